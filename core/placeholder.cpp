/*
 * Centres two lines of text on a screen painted in the loan record's colours.
 */
#include "core/placeholder.h"

namespace amortix {

void ShowPlaceholder(App& app, std::string_view title, std::string_view what, const std::string& nextCode) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground, loan.ColorBorder);
  ClearScreen(con);
  SetColor(con, loan.ColorTitle, loan.ColorMainBackground);
  // Centred on column 41: a 20-byte title starts at column 31, and more than 81 bytes would put
  // the start below column 1.
  PrintAt(con, 10, 41 - static_cast<int>(title.size()) / 2, title);
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground);
  PrintAt(con, 12, 41 - static_cast<int>(what.size()) / 2, what);
  SetColor(con, loan.ColorHighlightedText, loan.ColorMainBackground);
  PrintAt(con, 23, 27, "Press any key to go back.");
  Locate(con, 22, 1, false);
  PromptKey(con);
  loan.StateCode = nextCode;
}

}  // namespace amortix
