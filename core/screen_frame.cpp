/*
 * Draws shared screen pieces straight onto the console from the record's colours; each function
 * sets its own colours and leaves the last ones set for whatever prints next.
 */
#include "core/screen_frame.h"

#include "base/cp437.h"

namespace amortix {

void DrawShadowedBox(App& app, int top, int left, int bottom, int right) {
  const LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMenuText, loan.ColorMenuBackground);
  for (int row = top; row <= bottom; ++row) PrintAt(con, row, left, RepeatChar(right - left + 1, ' '));
  SetColor(con, 0, 0);
  for (int row = top + 1; row <= bottom; ++row) PrintAt(con, row, right + 1, " ");
  // Black on the main background lets the half-block characters paint only the half cell nearest
  // the shadow.
  SetColor(con, 0, loan.ColorMainBackground);
  PrintAt(con, top, right + 1, RepeatChar(1, 220));
  // For columns 10 to 20 this covers 11 to 21, meeting the black column at 21.
  PrintAt(con, bottom + 1, left + 1, RepeatChar(right - left + 1, 223));
}

void DrawProceedKeyBar(App& app, std::string_view firstKey, int width) {
  Console& con = app.con;
  SetColor(con, app.loan.ColorMainText, app.loan.ColorMainBackground);
  PrintAt(con, 25, 3, firstKey);
  // Counts the key's length, so with width 57 the arrows start at column 60 whatever the key;
  // firstKey must not exceed width.
  Spaces(con, width - static_cast<int>(firstKey.size()));
  PrintText(con, "\x18 \x19 Enter ═ Proceed"_cp, Ending::Stay);
}

void ClearMessageArea(App& app) {
  SetColor(app.con, app.loan.ColorMainText, app.loan.ColorMainBackground);
  for (int row = 22; row <= 24; ++row) PrintAt(app.con, row, 4, RepeatChar(74, ' '));
}

}  // namespace amortix
