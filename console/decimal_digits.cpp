#include "console/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace amortix {
namespace {

// Significant digits needed to print |value| exactly, with a small margin.
// value = m * 2^k with m odd: an integer when k >= 0, otherwise
// m * 5^-k / 10^-k, whose digit count is that of m * 5^-k.
int ExactDigitCount(double magnitude) {
  int exp2 = 0;
  const double fraction = std::frexp(magnitude, &exp2);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int k = exp2 - 53;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++k;
  }
  const double estimate =
      k >= 0 ? std::log10(magnitude) : std::log10(static_cast<double>(mantissa)) + (-k) * std::log10(5.0);
  return std::clamp(static_cast<int>(estimate) + 3, 1, 800);
}

void DropTrailingZeros(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.pointPos = 0;
}

}  // namespace

DecimalDigits ExactDecimal(double value) {
  DecimalDigits d;
  if (value == 0 || !std::isfinite(value)) return d;
  d.negative = value < 0;
  const double magnitude = std::fabs(value);
  // to_chars with a precision is exact; asking for at least as many digits
  // as the expansion has gives it unrounded, padded with zeros.
  const int count = ExactDigitCount(magnitude);
  char buffer[850];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, count - 1);
  const char* p = buffer;
  d.digits.reserve(count);
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, exponent);
  d.pointPos = exponent + 1;
  DropTrailingZeros(d);
  return d;
}

void RoundHalfUpAt(DecimalDigits& d, int keep) {
  if (d.IsZero() || keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    d.pointPos = 0;
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.pointPos;
    }
  }
  DropTrailingZeros(d);
}

namespace {

// d = (negative ? -1 : 1) * magnitude / 10^decimals.
void SetDigits(DecimalDigits& d, std::uint64_t magnitude, bool negative, int decimals) {
  d = DecimalDigits{};
  if (magnitude == 0) return;
  char text[24] = {};  // to_chars writes at least one digit; zeroed, no compiler has to prove it
  const char* end = std::to_chars(text, text + sizeof text, magnitude).ptr;
  d.negative = negative;
  d.pointPos = static_cast<int>(end - text) - decimals;
  while (end[-1] == '0') --end;
  d.digits.assign(text, static_cast<std::size_t>(end - text));
}

}  // namespace

// Rounded to 16 significant digits, the nearest double to c / 100 lies
// within |value| x 6.2e-16 of it (half a binary place and half the 16th
// digit). Rounding that to `decimals` places gives the digits of c / 100
// when the distance stays under half of the last place and under the half
// cent that separates the cents from the nearest rounding boundary:
// |value| x 10^max(decimals, 2) < 8e14.
bool WholeCentsDigits(double value, int decimals, DecimalDigits& d) {
  constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  if (decimals < 0 || decimals > 6) return false;
  if (!(std::fabs(value) * kPowers[std::max(decimals, 2)] < 8e14)) return false;
  const auto cents = static_cast<std::int64_t>(std::nearbyint(value * 100.0));
  if (static_cast<double>(cents) / 100.0 != value) return false;
  const std::uint64_t magnitude = cents < 0 ? static_cast<std::uint64_t>(-cents) : static_cast<std::uint64_t>(cents);
  if ((decimals == 0 && magnitude % 100 == 50) || (decimals == 1 && magnitude % 10 == 5)) return false;
  SetDigits(d, magnitude, cents < 0, 2);
  return true;
}

bool WholeNumberDigits(double value, DecimalDigits& d) {
  if (!(std::fabs(value) < 1e15) || value != std::trunc(value)) return false;
  const auto whole = static_cast<std::int64_t>(value);
  SetDigits(d, static_cast<std::uint64_t>(whole < 0 ? -whole : whole), whole < 0, 0);
  return true;
}

}  // namespace amortix
