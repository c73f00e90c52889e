#include "menu/changed_file_question.h"

#include "console/cp437.h"
#include "console/keys.h"
#include "core/screen_frame.h"

namespace amortix {
namespace {

constexpr int kPromptRow = 19;
constexpr int kYesColumn = 48;
constexpr int kNoColumn = 55;

void DrawPromptBox(App& app) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground);
  PrintAt(con, 21, 1, RepeatChar(80, 196));
  DrawShadowedBox(app, 18, 19, 20, 60);

  SetColor(con, loan.ColorMenuText, loan.ColorMenuBackground);
  PrintAt(con, 20, 36, loan.CurrentFileName);
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  PrintAt(con, 18, 24, "   CURRENT FILE HAS CHANGED!!   ");
  Locate(con, kPromptRow, 21, false);
  PrintText(con, "PROCEED WITHOUT SAVING?", Ending::Stay);
  PrintAt(con, kPromptRow, kYesColumn, "[YES]  [NO]");
}

// The chosen word blinks between steady brackets; the other is drawn plainly.
void DrawAnswer(App& app, bool yes) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  const double blinking = yes ? loan.ColorBlinkingYes : loan.ColorBlinkingNo;
  const int column = yes ? kYesColumn : kNoColumn;
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  PrintAt(con, kPromptRow, yes ? kNoColumn : kYesColumn, yes ? "[NO]" : "[YES]");
  SetColor(con, blinking - 16, loan.ColorMenuBackground);
  PrintAt(con, kPromptRow, column, "[");
  SetColor(con, blinking, loan.ColorMenuBackground);
  PrintText(con, yes ? "YES" : "NO", Ending::Stay);
  SetColor(con, blinking - 16, loan.ColorMenuBackground);
  PrintText(con, "]", Ending::Stay);
}

}  // namespace

bool AskProceedWithoutSaving(App& app) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  DrawPromptBox(app);
  bool yes = false;
  DrawAnswer(app, yes);
  SetColor(con, loan.ColorHighlightedText, loan.ColorMainBackground);
  for (int row = 22; row <= 24; ++row) PrintAt(con, row, 2, RepeatChar(76, ' '));
  PrintAt(con, 23, 5, "      Select [NO] to save current file or your changes will be lost.");
  for (;;) {
    const std::string key = PromptKey(con);
    if (keys::IsEnter(key)) return yes;
    if (keys::IsRight(key) || (keys::IsSpace(key) && yes)) {
      yes = false;
    } else if (keys::IsLeft(key) || keys::IsSpace(key)) {
      yes = true;
    } else {
      continue;
    }
    DrawAnswer(app, yes);
  }
}

}  // namespace amortix
