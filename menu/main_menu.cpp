/*
 * Shows the main menu, moves a highlight through its commands and carries out the chosen one.
 * RunMenu repeats MainMenuOnce for as long as the Outcome is ShowMenuAgain, and each showing is
 * drawn anew with Edit highlighted. Commands report back through the shared App: a state code in
 * the loan record says where to go next, and exitRequested ends the program. A changed loan is put
 * to a question before New Loan or Exit goes on, and the answer NO leads to the save list instead.
 */
#include "menu/main_menu.h"

#include <array>
#include <cctype>
#include <string_view>

#include "base/cp437.h"
#include "console/keys.h"
#include "core/screen_frame.h"
#include "core/state_codes.h"
#include "menu/changed_file_question.h"
#include "menu/customize_menu.h"
#include "menu/file_list.h"

namespace amortix {
namespace {

struct Command {
  std::string_view label;
  char hotKey;
  std::string_view hint;
};

// The order must match kCommands: an index picks the table entry, the screen row and the case in
// CarryOut.
enum CommandIndex { kEdit, kNewLoan, kOpen, kSave, kCustomize, kExit, kCommandCount };

// Labels are 16 characters wide, and their first three must stay blank because Highlight replaces
// them with the pointer.
constexpr std::array<Command, kCommandCount> kCommands = {{
    {"    Edit        ", 'E', "         Select Edit to continue editing the current loan."},
    {"    New Loan    ", 'N', "         Press Enter to analyze a loan for the first time."},
    {"    Open        ", 'O', "             Select Open to retrieve or delete a file."},
    {"    Save        ", 'S', "                    Saves the file to disk."},
    {"    Customize   ", 'C', "     Custom cover page, printer settings, screen colors, etc."},
    {"    Exit        ", 'X', "                   Have you saved your file?"},
}};

constexpr int kFirstCommandRow = 9;
constexpr int kLabelColumn = 32;

// What a command leaves behind: the module is done (StateCode set or the
// program ends), or the main menu is shown again from scratch.
enum class Outcome { Leave, ShowMenuAgain, NothingHappened };

void DrawMainMenu(App& app) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground, loan.ColorBorder);
  ClearScreen(con);
  DrawShadowedBox(app, 4, 22, 15, 57);

  constexpr std::string_view kTitle = "AMORTIX";
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  // Centred in the box's 36 columns: seven letters give (36 - 7) / 2 = 14, so the title starts in
  // column 36.
  PrintAt(con, 5, 22 + (36 - static_cast<int>(kTitle.size())) / 2, kTitle);
  SetColor(con, loan.ColorMenuText, loan.ColorMenuBackground);
  PrintAt(con, 7, 22, RepeatChar(36, 175));
  for (int i = 0; i < kCommandCount; ++i) PrintAt(con, kFirstCommandRow + i, kLabelColumn, kCommands[i].label);

  DrawProceedKeyBar(app, "X ═ Exit to DOS"_cp);
  PrintAt(con, 21, 1, RepeatChar(80, 196));
}

void Highlight(App& app, int current) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMenuText, loan.ColorMenuBackground);
  // Redrawing every label plainly wipes the pointer and colour of the previous choice, so no old
  // index has to be kept.
  for (int i = 0; i < kCommandCount; ++i) PrintAt(con, kFirstCommandRow + i, kLabelColumn, kCommands[i].label);
  const int row = kFirstCommandRow + current;
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  PrintAt(con, row, kLabelColumn, "  \x10" + std::string(kCommands[current].label.substr(3)));
  SetColor(con, loan.ColorHighlightedText, loan.ColorMainBackground);
  std::string hint(kCommands[current].hint);
  hint.resize(72, ' ');  // each hint overwrites the one before
  PrintAt(con, 23, 8, hint);
  Locate(con, row, 34, true, loan.CursorStartLine, loan.CursorStopLine);
}

void EndProgram(App& app) {
  SetColor(app.con, app.loan.ColorMainText, app.loan.ColorMainBackground);
  ClearScreen(app.con);
  PrintAt(app.con, 24, 7, "Press any key . . .");
  WaitAnyKey(app.con);
  // Set only after the key press, so the caller does not end the program while the prompt is still
  // waiting.
  app.exitRequested = true;
}

Outcome SaveCommand(App& app) {
  // Without a loan amount nothing is drawn, so the menu on screen stays valid and its loop simply
  // goes on.
  if (app.loan.LoanAmount <= 0) return Outcome::NothingHappened;
  RunSaveList(app);
  return Outcome::ShowMenuAgain;
}

// [NO] to the changed-file question saves; the question box is gone either way.
Outcome SaveAfterQuestion(App& app) {
  // The result is ignored: without a loan it would be NothingHappened, and the menu would go on
  // with the question box still on it.
  SaveCommand(app);
  return Outcome::ShowMenuAgain;
}

Outcome CarryOut(App& app, int command) {
  LoanRecord& loan = app.loan;
  switch (command) {
    case kEdit:
      loan.StateCode = state::kMenuInfoMod;
      return Outcome::Leave;
    case kNewLoan:
      // The question appears only for a changed loan. YES falls through to clear the flag, so the
      // discarded changes are not asked about again.
      if (loan.LoanChanged == 1 && !AskProceedWithoutSaving(app)) return SaveAfterQuestion(app);
      loan.LoanChanged = 0;
      loan.StateCode = state::kMenuInfoClr;
      return Outcome::Leave;
    case kOpen:
      return RunOpenList(app) == FileListResult::Opened ? Outcome::Leave : Outcome::ShowMenuAgain;
    case kSave:
      return SaveCommand(app);
    case kCustomize:
      return RunCustomizeMenu(app) ? Outcome::Leave : Outcome::ShowMenuAgain;
    default:
      // Unlike New Loan, Exit also needs a positive loan amount before it asks.
      if (loan.LoanChanged == 1 && loan.LoanAmount > 0 && !AskProceedWithoutSaving(app)) return SaveAfterQuestion(app);
      loan.LoanChanged = 0;
      EndProgram(app);
      return Outcome::Leave;
  }
}

int HotKeyCommand(const std::string& key) {
  // Hot keys are single characters; a longer key string is no hot key, whatever its first letter.
  if (key.size() != 1) return -1;
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  for (int i = 0; i < kCommandCount; ++i) {
    if (kCommands[i].hotKey == upper) return i;
  }
  return -1;
}

// One showing of the main menu, until a command is carried out.
Outcome MainMenuOnce(App& app) {
  DrawMainMenu(app);
  int current = kEdit;
  Highlight(app, current);
  for (;;) {
    const std::string key = EntryKey(app.con);
    if (keys::IsDown(key) || keys::Is(key, '2') || keys::IsSpace(key)) {
      current = (current + 1) % kCommandCount;
    } else if (keys::IsUp(key) || keys::Is(key, '8')) {
      // Adding the count keeps the left side from going negative: from Edit (0 + 6 - 1) % 6 = 5,
      // which is Exit, whereas -1 % 6 would stay -1.
      current = (current + kCommandCount - 1) % kCommandCount;
    } else if (keys::IsEnter(key) || HotKeyCommand(key) >= 0) {
      if (!keys::IsEnter(key)) {
        current = HotKeyCommand(key);
        // The highlight moves before the command runs, so a Save that does nothing still leaves
        // the pointer on Save.
        Highlight(app, current);
      }
      const Outcome outcome = CarryOut(app, current);
      if (outcome != Outcome::NothingHappened) return outcome;
      continue;
    } else {
      continue;
    }
    Highlight(app, current);
  }
}

}  // namespace

void RunMenu(App& app) {
  LoanRecord& loan = app.loan;
  if (loan.StateCode == state::kMainMenuCust || loan.StateCode == state::kMainMenuSave) {
    // Cleared before the customize menu runs, so that a code found afterwards is a new one. If
    // that menu returns false, the main menu follows.
    loan.StateCode.clear();
    if (RunCustomizeMenu(app)) return;
  }
  loan.StateCode.clear();
  while (MainMenuOnce(app) == Outcome::ShowMenuAgain) {
    loan.StateCode.clear();
  }
}

}  // namespace amortix
