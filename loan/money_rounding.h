#pragma once
// Rounding of money and rates. Every stored money sum and difference goes
// through RoundCents; mortgage payments use RoundCentsHalfDown, rates
// RoundRate11. All are computed in double precision with INT as the floor.

#include <cmath>

namespace amortix {

// Decimal constants that the loan arithmetic uses as single-precision
// values: their exact single values, widened to double.
inline constexpr double kSingle0_01 = static_cast<double>(0.01f);        // 0.009999999776482582
inline constexpr double kSingle0_0175 = static_cast<double>(0.0175f);    // 0.017500000074505806
inline constexpr double kSingle0_98 = static_cast<double>(0.98f);        // 0.9800000190734863
inline constexpr double kSingle1_00005 = static_cast<double>(1.00005f);  // 1.0000499486923218
inline constexpr double kSingle1_4 = static_cast<double>(1.4f);          // 1.399999976158142
inline constexpr double kSingle0_3 = static_cast<double>(0.3f);          // 0.30000001192092896

// The half-down bias 0.5 - 3 * 2^-28 (0.4999999888241291): a value exactly
// on a half cent rounds down.
inline constexpr double kHalfDownBias = 0.5 - 3.0 / 268435456.0;

// INT(x * 100 + 0.5) / 100.
inline double RoundCents(double x) { return std::floor(x * 100.0 + 0.5) / 100.0; }

// INT(x * 100 + 0.4999999888241291) / 100.
inline double RoundCentsHalfDown(double x) { return std::floor(x * 100.0 + kHalfDownBias) / 100.0; }

// INT(x * 10^11 + 0.5) / 10^11.
inline double RoundRate11(double x) { return std::floor(x * 1e11 + 0.5) / 1e11; }

// INT(rate * 100000 + 0.5) / 100000: an annual rate in percent kept to five
// decimals, as the rate is stored when its field is left.
inline double RoundRate5(double rate) { return std::floor(rate * 100000.0 + 0.5) / 100000.0; }

}  // namespace amortix
