#pragma once
// Exact decimal digits of binary floating-point values, and half-up rounding
// on those digits. A double is a finite binary fraction, so its decimal
// expansion is finite too; every rounding the formatter does starts from
// that exact expansion.

#include <string>

namespace amortix {

// value = (negative ? -1 : 1) * 0.digits * 10^pointPos.
// digits holds no leading and no trailing zeros; it is empty for zero.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int pointPos = 0;

  bool IsZero() const { return digits.empty(); }
};

// The exact decimal expansion of a finite value. -0.0 gives plain zero.
DecimalDigits ExactDecimal(double value);

// Keeps the first `keep` digits and rounds half-up on the first dropped one
// (5 to 9 adds one, carrying through nines; a carry out of all nines gives a
// new leading 1). keep <= 0 drops digits in front of the first significant
// one as well. A value that rounds away entirely becomes zero; the sign is
// kept either way.
void RoundHalfUpAt(DecimalDigits& d, int keep);

inline void RoundSignificant(DecimalDigits& d, int significant) { RoundHalfUpAt(d, significant); }
inline void RoundDecimals(DecimalDigits& d, int places) { RoundHalfUpAt(d, d.pointPos + places); }

// The digits of a double that is the nearest one to a whole number of
// cents, from the integer cents: once rounded to `decimals` places they are
// the digits that the exact expansion rounded to 16 significant digits and
// then to `decimals` places gives, without working out the expansion.
// Returns false (and leaves `d` alone) for any other value, and where the
// two could differ: a magnitude so large that the binary error reaches the
// last place shown, or cents exactly on a rounding boundary of a field with
// fewer than two decimals, where the side of the binary error decides.
bool WholeCentsDigits(double value, int decimals, DecimalDigits& d);

// The digits of a whole number below 10^15 (of any width: its exact
// expansion, which 16 significant digits leave as it is). Returns false
// (and leaves `d` alone) for any other value.
bool WholeNumberDigits(double value, DecimalDigits& d);

}  // namespace amortix
