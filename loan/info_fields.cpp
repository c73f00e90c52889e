/*
 * Runs the keyboard loops behind the fields of the loan information screen. EditNumber and
 * EditText wait for a key, deal first with the keys that leave the field or show help, and pass
 * the rest to the in-place editors, which change the loan's value directly. An outer loop enters
 * the field afresh with a new editor state, and an inner one reads keys until the field is left or
 * must be entered again.
 */
#include "loan/info_fields.h"

#include "console/console.h"
#include "console/keys.h"
#include "loan/info_messages.h"

namespace amortix {
namespace {

bool IsForward(const std::string& key) { return keys::IsDown(key) || keys::IsEnter(key) || keys::IsRight(key); }

}  // namespace

// The cursor is visible only during the wait, so drawing done between keys does not show it.
std::string WaitFieldKey(App& app, int row, int column) {
  Locate(app.con, row, column, true, app.loan.CursorStartLine, app.loan.CursorStopLine);
  std::string key = EntryKey(app.con);
  Locate(app.con, row, column, false);
  return key;
}

// Differs from WaitFieldKey in reading through PromptKey instead of EntryKey.
std::string WaitAnswerKey(App& app, int row, int column) {
  Locate(app.con, row, column, true, app.loan.CursorStartLine, app.loan.CursorStopLine);
  std::string key = PromptKey(app.con);
  Locate(app.con, row, column, false);
  return key;
}

Move EditNumber(App& app, const NumberField& field, const SpecialKeys& special) {
  for (;;) {  // each pass enters the field afresh
    NumericEditor editor;
    ShowHint(app, field.hint.lines);
    // A solver may have left a value beyond the limit, too wide for the
    // picture: it is cleared before it is ever drawn.
    if (field.tooLarge && field.tooLarge()) {
      // Zero must pass the field's tooLarge test, or this pass would repeat without end.
      field.value.Set(0);
      field.draw(true);
      ShowMessage(app, field.tooLargeMessage);
      continue;
    }
    field.draw(true);
    // Setting entered to false ends this loop, and the outer one starts over with an untouched
    // editor and a digit count of 0.
    for (bool entered = true; entered;) {
      const std::string key = WaitFieldKey(app, field.row, NumericCursorColumn(editor, field.lastDigitColumn));
      if (keys::IsEsc(key)) return Move::Escape;
      if (keys::IsF1(key)) {
        ShowHelp(app, field.help.text);
        field.draw(false);
        return Move::Help;
      }
      // Must come before the tests for leaving, since IsForward also accepts Right.
      if ((keys::IsUp(key) && !field.upLeaves) || (keys::IsLeft(key) && !field.leftLeaves) ||
          (keys::IsRight(key) && !field.rightLeaves)) {
        continue;
      }
      if (keys::IsUp(key) || keys::IsLeft(key)) {
        field.draw(false);
        return keys::IsUp(key) ? Move::Up : Move::Left;
      }
      if (IsForward(key) || (field.slashAndMinusForward && (key == "-" || key == "/"))) {
        field.draw(false);
        return Move::Forward;
      }
      // Asked before the digit editor, so a field can give Del or another key its own meaning. The
      // handler sets LoanChanged itself if it alters the loan.
      switch (special ? special(key) : Special::NotMine) {
        case Special::Handled:
          field.draw(true);
          continue;
        case Special::Reenter:
          entered = false;
          continue;
        case Special::NotMine:
          break;
      }
      if (ApplyNumericKey(editor, field.rules, field.value, key) != NumericKey::Changed) continue;
      app.loan.LoanChanged = 1;
      field.draw(true);
      if (field.tooLarge && field.tooLarge()) {
        field.value.Set(0);
        field.draw(true);
        ShowMessage(app, field.tooLargeMessage);
        entered = false;
      }
    }
  }
}

Move EditText(App& app, const TextField& field) {
  for (;;) {
    TextEditor editor;
    ShowHint(app, field.hint);
    field.draw(true);
    for (bool entered = true; entered;) {
      // On an untouched field the cursor stands on the first character, as typing replaces the
      // whole text; afterwards it follows the end.
      const int cursor = field.column + (editor.untouched ? 0 : static_cast<int>(field.text.size()));
      std::string key = WaitFieldKey(app, field.row, cursor);
      if (keys::IsEsc(key)) return Move::Escape;
      if (keys::IsF1(key)) {
        ShowHelp(app, field.help);
        // Help counts as a new entry, so the next character typed replaces the text even if some
        // had been typed before.
        entered = false;
        continue;
      }
      // Turned into Backspace before the test for leaving, so Left shortens the text in such a
      // field and never exits it.
      if (keys::IsLeft(key) && field.leftRemoves) key = std::string(1, keys::kBackspace);
      if (keys::IsUp(key) || keys::IsLeft(key)) {
        field.draw(false);
        return keys::IsUp(key) ? Move::Up : Move::Left;
      }
      if (keys::IsDown(key) || keys::IsEnter(key) || (keys::IsRight(key) && field.rightForward)) {
        field.draw(false);
        return Move::Forward;
      }
      if (keys::IsDel(key)) {
        field.text.clear();
        app.loan.LoanChanged = 1;
        // Entering again redraws the emptied text and puts the cursor back at the start.
        entered = false;
        continue;
      }
      switch (ApplyTextKey(editor, field.rules, field.text, key)) {
        case TextKey::Cleared:
        case TextKey::Appended:
        case TextKey::Removed:
          app.loan.LoanChanged = 1;
          field.draw(true);
          break;
        case TextKey::NotMine:
        case TextKey::Ignored:
          break;
      }
    }
  }
}

}  // namespace amortix
