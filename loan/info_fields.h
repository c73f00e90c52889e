#pragma once
// The key loop shared by the fields of the loan information screen: a field
// is entered (hint, highlighted value, fresh editor), reads keys until one
// leaves it, and reports how it was left. Checks on leaving belong to the
// screen's field sequence.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/app.h"
#include "loan/info_editors.h"
#include "loan/info_help.h"

namespace amortix {

enum class Move { Forward, Up, Left, Escape, Help };

// Shows the cursor at the field, waits for one key, then hides the cursor
// again. A field takes every key of a burst (EntryKey); a question such as
// the final [Y/N] discards the keys typed before it (PromptKey).
std::string WaitFieldKey(App& app, int row, int column);
std::string WaitAnswerKey(App& app, int row, int column);

// A key the field handles itself before the editor sees it.
enum class Special { NotMine, Handled, Reenter };
using SpecialKeys = std::function<Special(const std::string& key)>;

// The hint shown as a field is entered and the help at [F1]: the loan
// information screen's own topics, or texts of another screen that edits
// its numbers the same way.
struct FieldHint {
  FieldHint(InfoHint topic) : lines(InfoHintLines(topic)) {}
  FieldHint(const HintLines& hint) : lines(hint) {}
  HintLines lines;
};
struct FieldHelp {
  FieldHelp(InfoField field) : text(InfoHelpText(field)) {}
  FieldHelp(HelpText help) : text(std::move(help)) {}
  HelpText text;
};

struct NumberField {
  int row;
  int lastDigitColumn;
  NumberRef value;
  NumericRules rules;
  std::function<void(bool active)> draw;
  std::function<bool()> tooLarge;  // empty: no limit
  std::string_view tooLargeMessage;
  FieldHint hint;
  FieldHelp help;
  bool slashAndMinusForward = false;  // date parts
  // Arrows that have no role in the field are ignored there; otherwise Up
  // and Left go back and Right forward.
  bool upLeaves = true;
  bool leftLeaves = true;
  bool rightLeaves = true;
};

// Edits a number until a key leaves the field. [F1] shows the help and
// returns Move::Help; the caller decides where editing resumes.
Move EditNumber(App& app, const NumberField& field, const SpecialKeys& special = {});

struct TextField {
  int row;
  int column;
  std::string& text;
  TextRules rules;
  std::function<void(bool active)> draw;
  InfoHint hint;
  InfoField help;     // the field whose help [F1] shows
  bool leftRemoves;   // Left acts as Backspace instead of going back
  bool rightForward;  // Right leaves forward; otherwise it is ignored
};

// Edits a text until a key leaves the field; [F1] shows the help and the
// field is entered again.
Move EditText(App& app, const TextField& field);

}  // namespace amortix
