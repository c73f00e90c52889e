/*
 * Turns cells of the 80-column screen into UTF-8 text without their colours; the whole-row form
 * uses the column form, which stops at column 80.
 */
#include "console/screen_model.h"

#include "base/cp437.h"

namespace amortix {

std::string RowText(const ScreenModel& screen, int row) { return RowText(screen, row, 1, kScreenColumns); }

std::string RowText(const ScreenModel& screen, int row, int column, int length) {
  std::string out;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    AppendUtf8(out, Cp437ToUnicode(screen.At(row, c).ch));
  }
  return out;
}

}  // namespace amortix
