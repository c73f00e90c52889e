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

}  // namespace amortix
