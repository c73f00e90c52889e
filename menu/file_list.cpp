/*
 * Shows the loan files in a window of names and lets the user open one, save under a typed or
 * picked name, or delete one. RunOpenList and RunSaveList share one key loop, RunList, and one
 * FileList, whose mode decides what the keys mean. ReadNames fills the names, the window functions
 * move the highlight over them, and the drawing functions paint from that state. Disk work goes
 * through OnDisk, which turns a runtime error into a ListFailure; Run catches it, reports it and
 * goes back to the main menu. After a change the window is drawn before the prompt line, because
 * the prompt line places the cursor.
 */
#include "menu/file_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/keys.h"
#include "console/runtime_error.h"
#include "core/disk.h"
#include "core/state_codes.h"
#include "formats/loan_file.h"
#include "menu/changed_file_question.h"
#include "menu/file_list_window.h"
#include "menu/loan_file_name.h"
#include "menu/menu_error.h"
#include "menu/yes_no_answer.h"

namespace amortix {
namespace {

enum class Mode { Open, Save };

constexpr int kFirstListRow = 3;
constexpr int kNameBarWidth = 13;
// Three blank cells remain between the 13-wide name bars.
constexpr int kListColumnWidth = 16;
constexpr int kPromptRow = 19;
constexpr int kPromptNameColumn = 36;
constexpr int kPromptNameWidth = 24;  // to the box's last column but one
constexpr int kQuestionYesColumn = 47;
// Must agree with the text "[YES]   [NO]" printed at column 47: five cells and three blanks put
// [NO] at 55.
constexpr int kQuestionNoColumn = 55;
constexpr int kRefusalSeconds = 3;
constexpr int kSavingSeconds = 2;

constexpr std::string_view kOpenHint = "      Use the arrow keys to highlight a file. Press Enter to open.";
constexpr std::string_view kSaveHint = "Type a new name or select a file with the space bar. Press Enter to save.";
constexpr std::string_view kReplaceHint = " [YES] replaces the stored file, [NO] allows you to type a new name.";
constexpr std::string_view kDeleteHint = "         Use arrow keys or space bar to select and Enter proceed.";

// The state of one visit to the list. view.count has to equal names.size(), and view.highlight is
// an index into names whenever there are any.
struct FileList {
  App& app;
  Mode mode;
  std::vector<std::string> names;
  FileListWindow view;
  std::string typed;           // Save: the name being typed, without ".LPF"
  bool typedFromList = false;  // Save: taken with Space (or emptied by [NO])
  // Open: [YES] to the changed-file question lets a file replace the loan;
  // the loan stays "changed" until one actually does.
  bool changesGivenUp = false;
};

// Cuts or fills to exactly the width, so that a short text wipes a longer one printed before it:
// "ABC" at width 13 gets ten blanks.
std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  return padded;
}

// Brings view.count in line with the names but leaves the highlight alone. A caller that may have
// lost or gained a file has to set the position again.
void ReadNames(FileList& list) {
  list.names = list.app.disk.ListFiles(std::string("*") + kLoanFileExtension);
  std::sort(list.names.begin(), list.names.end());  // by byte value
  list.view.count = static_cast<int>(list.names.size());
}

// Null for an empty list. The pointer leads into names and is good until the next ReadNames, so
// callers that need the name for longer copy it.
const std::string* Highlighted(const FileList& list) {
  return list.names.empty() ? nullptr : &list.names[static_cast<std::size_t>(list.view.highlight)];
}

// --- Drawing ---------------------------------------------------------------

void DrawName(FileList& list, int position, bool highlighted) {
  const LoanRecord& loan = list.app.loan;
  // Names run down a column before the next one starts: offset 0 is row 3, column 3, and offset
  // kListRows is row 3 again in column 3 + 16 = 19.
  const int offset = position - list.view.Start();
  const int row = kFirstListRow + offset % kListRows;
  const int column = 3 + kListColumnWidth * (offset / kListRows);
  if (highlighted) {
    SetColor(list.app.con, loan.ColorMenuText, loan.ColorMenuBackground);
  } else {
    SetColor(list.app.con, loan.ColorMainText, loan.ColorMainBackground);
  }
  PrintAt(list.app.con, row, column,
          Padded(ShownFileName(list.names[static_cast<std::size_t>(position)]), kNameBarWidth));
}

void DrawWindow(FileList& list) {
  Console& con = list.app.con;
  const LoanRecord& loan = list.app.loan;
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground);
  // Blanked first, as the new window may hold fewer names than the one on the screen.
  for (int row = kFirstListRow; row < kFirstListRow + kListRows; ++row) PrintAt(con, row, 3, RepeatChar(77, ' '));
  for (int position = list.view.Start(); position <= list.view.LastShown(); ++position) {
    DrawName(list, position, false);
  }
  if (!list.names.empty()) DrawName(list, list.view.highlight, true);
}

void DrawHint(FileList& list, std::string_view hint) {
  SetColor(list.app.con, list.app.loan.ColorHighlightedText, list.app.loan.ColorMainBackground);
  PrintAt(list.app.con, 23, 5, Padded(hint, 75));
}

void DrawListHint(FileList& list) { DrawHint(list, list.mode == Mode::Open ? kOpenHint : kSaveHint); }

void DrawKeyBar(FileList& list) {
  Console& con = list.app.con;
  SetColor(con, list.app.loan.ColorMainText, list.app.loan.ColorMainBackground);
  // The arrows are given as code page bytes, while the text after them is converted by _cp.
  const std::string arrows = "\x18 \x19" + std::string(" Enter ═ Proceed"_cp);
  if (list.mode == Mode::Open) {
    PrintAt(con, 25, 3, "Esc ═ Done     \t          F3 ═ Delete\t           "_cp + arrows);
  } else {
    PrintAt(con, 25, 3, "Esc ═ Done      F3 ═ Delete     Space Bar ═ Select\t   "_cp + arrows);
  }
}

// Row 19: OPEN and the highlighted name, or SAVE and the typed name with the
// cursor after it.
void DrawPromptLine(FileList& list) {
  Console& con = list.app.con;
  const LoanRecord& loan = list.app.loan;
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  if (list.mode == Mode::Open) {
    // The blanks after the word reach into the name's columns, so the name has to be printed
    // second.
    PrintAt(con, kPromptRow, 30, "OPEN              ");
    const std::string* name = Highlighted(list);
    PrintAt(con, kPromptRow, kPromptNameColumn, Padded(name ? ShownFileName(*name) : "", kPromptNameWidth));
    Locate(con, kPromptRow, kPromptNameColumn, false);
  } else {
    PrintAt(con, kPromptRow, 30, "SAVE              ");
    const std::string typed = ShownFileName(list.typed);
    PrintAt(con, kPromptRow, kPromptNameColumn, Padded(typed + kLoanFileExtension, kPromptNameWidth));
    // With "HOUSE" typed the cursor is at 36 + 5 = 41, on the dot of the extension that is shown
    // but not typed. The minimum keeps it inside the field, at column 59 at most.
    const int cursor = kPromptNameColumn + std::min(static_cast<int>(typed.size()), kPromptNameWidth - 1);
    Locate(con, kPromptRow, cursor, true, loan.CursorStartLine, loan.CursorStopLine);
  }
}

void DrawPrompt(FileList& list) {
  DrawFilePromptBox(list.app);
  DrawPromptLine(list);
}

void DrawAll(FileList& list) {
  SetColor(list.app.con, list.app.loan.ColorMainText, list.app.loan.ColorMainBackground);
  for (int row = 22; row <= 24; ++row) PrintAt(list.app.con, row, 2, RepeatChar(76, ' '));
  DrawWindow(list);
  DrawListHint(list);
  DrawKeyBar(list);
  DrawPrompt(list);  // last: it places the cursor
}

// --- Moving the highlight ----------------------------------------------------

void Move(FileList& list, void (*move)(FileListWindow&)) {
  if (list.names.empty()) return;
  // A copy to compare with: a move inside the window repaints just the two names concerned, a
  // changed window is drawn afresh, and a move that leads nowhere draws no names.
  const FileListWindow before = list.view;
  move(list.view);
  if (list.view.window != before.window) {
    DrawWindow(list);
  } else if (list.view.highlight != before.highlight) {
    DrawName(list, before.highlight, false);
    DrawName(list, list.view.highlight, true);
  }
  DrawPromptLine(list);  // Open: the name follows; Save: the cursor returns to the typed name
}

// The list's move for a key, or null. Keypad digits move only in Open: in
// Save they are name characters.
using MoveFunction = void (*)(FileListWindow&);
MoveFunction MoveFor(const FileList& list, const std::string& key) {
  const bool open = list.mode == Mode::Open;
  if (keys::IsDown(key) || (open && keys::Is(key, '2'))) return MoveDown;
  if (keys::IsUp(key) || (open && keys::Is(key, '8'))) return MoveUp;
  if (keys::IsRight(key) || (open && keys::Is(key, '6'))) return MoveRight;
  if (keys::IsLeft(key) || (open && keys::Is(key, '4'))) return MoveLeft;
  if (keys::IsHome(key)) return MoveHome;
  if (keys::IsEnd(key)) return MoveEnd;
  return nullptr;
}

// --- Questions and messages ---------------------------------------------------

bool AskDelete(FileList& list, const std::string& name) {
  Console& con = list.app.con;
  const LoanRecord& loan = list.app.loan;
  SetColor(con, loan.ColorMenuText, loan.ColorMenuBackground);
  PrintAt(con, kPromptRow, 20, RepeatChar(40, ' '));
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  Locate(con, kPromptRow, 22, false);
  // Cut to 15 characters, the text takes 7 + 15 + 2 = 24 cells from column 22 and ends at 45,
  // clear of [YES] at 47.
  PrintText(con, "DELETE " + ShownFileName(name).substr(0, 15) + " ?", Ending::Stay);
  PrintAt(con, kPromptRow, kQuestionYesColumn, "[YES]   [NO]");
  DrawHint(list, kDeleteHint);
  return AskYesNo(list.app, kPromptRow, kQuestionYesColumn, kQuestionNoColumn, true);
}

// Asked in row 18, so that the typed name stays readable in row 19 below.
bool AskReplace(FileList& list) {
  Console& con = list.app.con;
  const LoanRecord& loan = list.app.loan;
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  Locate(con, 18, 21, false);
  PrintText(con, "REPLACE EXISTING FILE ?   ", Ending::Stay);
  PrintAt(con, 18, kQuestionYesColumn, "[YES]   [NO]");
  DrawHint(list, kReplaceHint);
  return AskYesNo(list.app, 18, kQuestionYesColumn, kQuestionNoColumn, true);
}

// A file that cannot be used: which one and why, held for a moment.
void ShowRefusal(FileList& list, const std::string& name, const std::string& reason) {
  Console& con = list.app.con;
  SetColor(con, list.app.loan.ColorHighlightedText, list.app.loan.ColorMainBackground);
  for (int row = 22; row <= 24; ++row) PrintAt(con, row, 2, RepeatChar(76, ' '));
  const auto centred = [](const std::string& text) {
    // The cut also keeps 75 - cut.size() from wrapping round, since it is unsigned. A text of 25
    // characters gets (75 - 25) / 2 = 25 blanks in front.
    const std::string cut = text.substr(0, 75);
    return std::string((75 - cut.size()) / 2, ' ') + cut;
  };
  PrintAt(con, 22, 5, centred(ShownFileName(name) + " cannot be opened:"));
  PrintAt(con, 23, 5, centred(reason + "."));
  PauseSeconds(con, kRefusalSeconds);
  SetColor(con, list.app.loan.ColorMainText, list.app.loan.ColorMainBackground);
  for (int row = 22; row <= 24; ++row) PrintAt(con, row, 2, RepeatChar(76, ' '));
  DrawListHint(list);
  DrawPromptLine(list);
}

// --- Commands ------------------------------------------------------------------

// A disk failure in the list: reported by the MENU handler, then back to the
// main menu.
struct ListFailure {
  RuntimeError error;
  std::string whatFailed;
  int location;
};

// Gives back whatever the operation returns. A RuntimeError leaves as a ListFailure, which passes
// through RunList and is caught in Run, so the lines after a failed call are not reached. Other
// exceptions go through unchanged.
template <typename Operation>
auto OnDisk(std::string whatFailed, int location, Operation operation) {
  try {
    return operation();
  } catch (const RuntimeError& error) {
    throw ListFailure{error, std::move(whatFailed), location};
  }
}

// The list must not be empty; RunList checks that before the call.
void DeleteHighlighted(FileList& list) {
  const std::string name = *Highlighted(list);
  if (AskDelete(list, name)) {
    OnDisk("Could not delete " + ShownFileName(name) + ".", kMenuDeleteFile, [&] { list.app.disk.RemoveFile(name); });
    OnDisk("Could not read the list of loan files.", kMenuListFiles, [&] { ReadNames(list); });
    // The highlight keeps its index and so lands on the name after the deleted one. Deleting the
    // last of five gives min(4, 3) = 3, and deleting the sole file gives min(0, 0) = 0.
    const int position = std::min(list.view.highlight, std::max(list.view.count - 1, 0));
    list.view.highlight = position;
    if (!list.view.Shows(position)) ShowPosition(list.view, position);
    DrawWindow(list);
  }
  DrawListHint(list);
  DrawPrompt(list);
}

// Enter in Open. True when the loan was replaced by the file.
bool OpenHighlighted(FileList& list) {
  LoanRecord& loan = list.app.loan;
  const std::string name = *Highlighted(list);
  if (loan.LoanChanged == 1 && !list.changesGivenUp) {
    // [YES] lets the next Enter open the file; [NO] keeps the loan.
    list.changesGivenUp = AskProceedWithoutSaving(list.app);
    // Drawn in full after either answer. The file is not opened by this Enter, and after [NO] the
    // next one asks again.
    DrawAll(list);
    return false;
  }
  // A file that cannot be read ends the list through ListFailure, whereas one that reads but does
  // not parse is refused below and the list goes on.
  const std::string content = OnDisk("Could not open " + ShownFileName(name) + ".", kMenuOpenFile,
                                     [&] { return list.app.disk.ReadFile(name); });
  const Result<LoanFileContents> parsed = ParseLoanFile(content);
  if (!parsed) {
    ShowRefusal(list, name, parsed.message());
    return false;
  }
  // The loan is touched only here, after the parse has succeeded, so a refused file leaves it as
  // it was.
  OpenLoanFile(*parsed, name, loan);
  return true;
}

void ShowSaving(FileList& list) {
  Console& con = list.app.con;
  const LoanRecord& loan = list.app.loan;
  Locate(con, 18, 21, false);
  // The blinking colours run from 16 to 31, and 16 less is the same colour without blinking: 26
  // becomes 10. The brackets are steady and just the word blinks.
  SetColor(con, loan.ColorBlinkingNo - 16, loan.ColorMenuBackground);
  PrintText(con, "           <<< ", Ending::Stay);
  SetColor(con, loan.ColorBlinkingNo, loan.ColorMenuBackground);
  PrintText(con, "SAVING", Ending::Stay);
  SetColor(con, loan.ColorBlinkingNo - 16, loan.ColorMenuBackground);
  PrintText(con, " >>>             ", Ending::Stay);
  PauseSeconds(con, kSavingSeconds);
}

// Compares with SameFileName and not byte by byte, so the entry found may be spelt differently
// from the name asked for. -1 when there is none.
int PositionOf(const FileList& list, std::string_view fileName) {
  for (std::size_t i = 0; i < list.names.size(); ++i) {
    if (SameFileName(list.names[i], fileName)) return static_cast<int>(i);
  }
  return -1;
}

// The replace question over the list, with the file brought into view
// when the list holds it. [NO] empties the typed name.
bool ConfirmReplace(FileList& list, int existing) {
  // Can be -1 even though the name is taken: the disk refused to create the file, but the fresh
  // list does not hold it. The question is then asked without moving the highlight.
  if (existing >= 0) {
    ShowPosition(list.view, existing);
    DrawWindow(list);
  }
  if (AskReplace(list)) return true;
  list.typed.clear();
  // Counts the empty name as taken from the list, so Backspace does nothing until the next
  // character starts a new name.
  list.typedFromList = true;
  DrawListHint(list);
  DrawPrompt(list);
  return false;
}

// Enter in Save. True when the file was written.
bool SaveTyped(FileList& list) {
  LoanRecord& loan = list.app.loan;
  std::string fileName = list.typed + kLoanFileExtension;
  int existing = PositionOf(list, fileName);
  bool written = false;
  if (existing < 0) {
    // Free when the list was read: written only while it stays free, so a
    // file that took the name since is never replaced without the question.
    written = OnDisk("Could not save " + ShownFileName(fileName) + ".", kMenuSaveFile,
                     [&] { return list.app.disk.WriteNewFile(fileName, FormatLoanFile(loan)); });
    if (!written) {
      // The name was taken after the list was read, so the names are read again to find the file
      // the question is about.
      OnDisk("Could not read the list of loan files.", kMenuListFiles, [&] { ReadNames(list); });
      existing = PositionOf(list, fileName);
    }
  }
  if (!written) {
    if (!ConfirmReplace(list, existing)) return false;
    if (existing >= 0) fileName = list.names[static_cast<std::size_t>(existing)];  // the name the disk has
    OnDisk("Could not save " + ShownFileName(fileName) + ".", kMenuSaveFile,
           [&] { list.app.disk.WriteFile(fileName, FormatLoanFile(loan)); });
  }
  // Reached only after a successful write. A failure or a [NO] has left before this, with
  // LoanChanged and CurrentFileName as they were.
  loan.LoanChanged = 0;
  loan.CurrentFileName = fileName;

  // Read again so that a new file appears in the window, highlighted, while the saving message is
  // shown.
  OnDisk("Could not read the list of loan files.", kMenuListFiles, [&] { ReadNames(list); });
  ShowPosition(list.view, std::max(PositionOf(list, fileName), 0));
  DrawWindow(list);
  DrawPrompt(list);
  ShowSaving(list);
  return true;
}

// Save: a name character, Backspace or Del. False for any other key.
bool EditTypedName(FileList& list, const std::string& key) {
  if (keys::IsDel(key)) {
    list.typed.clear();
    list.typedFromList = false;
  } else if (keys::IsBackspace(key)) {
    if (list.typedFromList || list.typed.empty()) return true;
    list.typed.pop_back();
  } else if (key.size() == 1 && FileNameCharacter(static_cast<unsigned char>(key[0])) != 0) {
    const char character = FileNameCharacter(static_cast<unsigned char>(key[0]));
    if (list.typedFromList) {
      list.typed.clear();
      list.typedFromList = false;
    }
    if (list.typed.size() >= kLongestFileName) return true;
    list.typed += character;
  } else {
    return false;
  }
  DrawPromptLine(list);
  return true;
}

// The list's key loop until the user leaves it.
FileListResult RunList(FileList& list) {
  const bool open = list.mode == Mode::Open;
  OnDisk("Could not read the list of loan files.", kMenuListFiles, [&] { ReadNames(list); });
  // The current file's name counts as typed and not as picked, so Backspace shortens it instead of
  // being ignored.
  if (!open) list.typed = WithoutExtension(list.app.loan.CurrentFileName);
  DrawAll(list);
  for (;;) {
    const std::string key = EntryKey(list.app.con);
    if (keys::IsEsc(key)) return FileListResult::BackToMenu;
    // Asked before the editing keys: in Open the digits 2, 4, 6 and 8 are moves, while in Save
    // MoveFor returns null for them and they reach EditTypedName.
    if (const MoveFunction move = MoveFor(list, key)) {
      Move(list, move);
    } else if (keys::IsF3(key)) {
      if (!list.names.empty()) DeleteHighlighted(list);
    } else if (keys::IsSpace(key)) {
      if (list.names.empty()) continue;
      if (!open) {
        // Copies the highlighted name into the field. Space is handled before EditTypedName and so
        // cannot become part of a name.
        list.typed = WithoutExtension(*Highlighted(list));
        list.typedFromList = true;
      }
      DrawPromptLine(list);
    } else if (keys::IsEnter(key)) {
      // A false from OpenHighlighted or SaveTyped keeps the loop going: the file was refused, a
      // question was answered with [NO], or the user still has to press Enter again.
      if (open && !list.names.empty() && OpenHighlighted(list)) return FileListResult::Opened;
      if (!open && !list.typed.empty() && SaveTyped(list)) return FileListResult::BackToMenu;
    } else if (!open) {
      EditTypedName(list, key);
    }
  }
}

FileListResult Run(App& app, Mode mode) {
  // Each visit starts with changesGivenUp false, so a [YES] from an earlier visit does not count.
  FileList list{app, mode, {}, {}, {}, false, false};
  try {
    return RunList(list);
  } catch (const ListFailure& failure) {
    ReportMenuError(app, failure.error, failure.whatFailed, failure.location);
    return FileListResult::BackToMenu;
  }
}

}  // namespace

FileListResult RunOpenList(App& app) { return Run(app, Mode::Open); }

// The result can be dropped, because in Save the loop ends with BackToMenu alone.
void RunSaveList(App& app) { Run(app, Mode::Save); }

}  // namespace amortix
