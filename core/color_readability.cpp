/*
 * Compares colours after rounding and dropping the blink bit, so 28 and 12 count as equal.
 */
#include "core/color_readability.h"

#include <cmath>

namespace amortix {

int ShownColor(double color) { return static_cast<int>(std::lround(color)) & 15; }

bool ShowsAsItsBackground(const LoanRecord& loan, const ColorPair& pair) {
  return ShownColor(loan.*pair.text) == ShownColor(loan.*pair.background);
}

}  // namespace amortix
