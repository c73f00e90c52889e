/*
 * Blanks the panel, then draws its shadow outside the given corners, in column right + 1 and row
 * bottom + 1.
 */
#include "core/shadowed_box.h"

namespace amortix {

void DrawShadowedBox(App& app, int top, int left, int bottom, int right) {
  const LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMenuText, loan.ColorMenuBackground);
  for (int row = top; row <= bottom; ++row) PrintAt(con, row, left, RepeatChar(right - left + 1, ' '));
  SetColor(con, 0, 0);
  for (int row = top + 1; row <= bottom; ++row) PrintAt(con, row, right + 1, " ");
  // Half blocks in black leave the other half of each cell in the main background.
  SetColor(con, 0, loan.ColorMainBackground);
  PrintAt(con, top, right + 1, RepeatChar(1, 220));
  PrintAt(con, bottom + 1, left + 1, RepeatChar(right - left + 1, 223));
}

}  // namespace amortix
