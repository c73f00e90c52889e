/*
 * Draws and asks a two-way question, with the answer held in a local value that an arrow key or
 * Space sets and redraws until Enter returns it.
 */
#include "menu/yes_no_answer.h"

#include "console/keys.h"

namespace amortix {

void DrawYesNoAnswer(App& app, int row, int yesColumn, int noColumn, bool yes) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  const double blinking = yes ? loan.ColorBlinkingYes : loan.ColorBlinkingNo;
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  PrintAt(con, row, yes ? noColumn : yesColumn, yes ? "[NO]" : "[YES]");
  // Taking 16 off leaves the same colour without the blink, so both settings must be 16 or more;
  // 31 gives 15.
  SetColor(con, blinking - 16, loan.ColorMenuBackground);
  // Sets the position from which the word and the closing bracket continue.
  PrintAt(con, row, yes ? yesColumn : noColumn, "[");
  SetColor(con, blinking, loan.ColorMenuBackground);
  PrintText(con, yes ? "YES" : "NO", Ending::Stay);
  SetColor(con, blinking - 16, loan.ColorMenuBackground);
  PrintText(con, "]", Ending::Stay);
}

bool AskYesNo(App& app, int row, int yesColumn, int noColumn, bool yes) {
  DrawYesNoAnswer(app, row, yesColumn, noColumn, yes);
  for (;;) {
    const std::string key = PromptKey(app.con);
    if (keys::IsEnter(key)) return yes;
    // Space toggles: this branch takes it while YES is chosen, so the next one sees it only for
    // NO.
    if (keys::IsRight(key) || (keys::IsSpace(key) && yes)) {
      yes = false;
    } else if (keys::IsLeft(key) || keys::IsSpace(key)) {
      yes = true;
    } else {
      continue;
    }
    DrawYesNoAnswer(app, row, yesColumn, noColumn, yes);
  }
}

}  // namespace amortix
