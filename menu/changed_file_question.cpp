/*
 * Draws a boxed question over the current screen and turns the answer into a bool.
 * AskProceedWithoutSaving has the box drawn first, because its title, question and answer words
 * are then written on top of it, and leaves the waiting for a key to AskYesNo.
 */
#include "menu/changed_file_question.h"

#include "base/cp437.h"
#include "core/screen_frame.h"
#include "menu/loan_file_name.h"
#include "menu/yes_no_answer.h"

namespace amortix {
namespace {

constexpr int kPromptRow = 19;
constexpr int kYesColumn = 48;
constexpr int kNoColumn = 55;

}  // namespace

void DrawFilePromptBox(App& app) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground);
  PrintAt(con, 21, 1, RepeatChar(80, 196));
  DrawShadowedBox(app, 18, 19, 20, 60);
  SetColor(con, loan.ColorMenuText, loan.ColorMenuBackground);
  // At most 24 characters are shown, so a long name ends at column 59, inside the box edge at
  // column 60.
  PrintAt(con, 20, 36, ShownFileName(loan.CurrentFileName).substr(0, 24));
}

bool AskProceedWithoutSaving(App& app) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  DrawFilePromptBox(app);
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  PrintAt(con, 18, 24, "   CURRENT FILE HAS CHANGED!!   ");
  Locate(con, kPromptRow, 21, false);
  PrintText(con, "PROCEED WITHOUT SAVING?", Ending::Stay);
  PrintAt(con, kPromptRow, kYesColumn, "[YES]  [NO]");
  SetColor(con, loan.ColorHighlightedText, loan.ColorMainBackground);
  for (int row = 22; row <= 24; ++row) PrintAt(con, row, 2, RepeatChar(76, ' '));
  PrintAt(con, 23, 5, "      Select [NO] to save current file or your changes will be lost.");
  return AskYesNo(app, kPromptRow, kYesColumn, kNoColumn, false);
}

}  // namespace amortix
