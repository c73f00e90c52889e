// NumberText: the text of a number without a picture.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/decimal_digits.h"
#include "console/picture_format.h"
#include "console/runtime_error.h"

namespace amortix {
namespace {

using errors::kTypeMismatch;

std::string ScientificText(const DecimalDigits& d, char letter) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) {
    text += '.';
    text.append(d.digits, 1);
  }
  const int exponent = d.pointPos - 1;
  text += letter;
  text += exponent < 0 ? '-' : '+';
  const std::string expDigits = std::to_string(std::abs(exponent));
  if (expDigits.size() < 2) text += '0';
  return text + expDigits;
}

std::string PlainText(const DecimalDigits& d) {
  const int length = static_cast<int>(d.digits.size());
  if (d.pointPos >= length) return d.digits + std::string(d.pointPos - length, '0');
  if (d.pointPos > 0) return d.digits.substr(0, d.pointPos) + '.' + d.digits.substr(d.pointPos);
  return '.' + std::string(-d.pointPos, '0') + d.digits;
}

// Digits of the magnitude: exact for an integer; a single rounded half-up to
// 7 significant digits and a double to 15, in scientific notation when the
// value has more integer digits or decimal places than that.
std::string MagnitudeText(const FormatValue& v, bool& negative) {
  negative = false;
  if (v.kind == FormatValue::Kind::Text) throw RuntimeError(kTypeMismatch, 0, "text where a number is expected");
  if (!std::isfinite(v.number)) {
    negative = v.number < 0;
    return std::isnan(v.number) ? "NAN" : "INF";
  }
  // A whole number of at most 7 digits (a count, a day, a year, a page) is
  // its digits in every kind.
  if (std::fabs(v.number) < 1e7 && static_cast<double>(static_cast<std::int32_t>(v.number)) == v.number) {
    const auto whole = static_cast<std::int32_t>(v.number);
    negative = whole < 0;
    return std::to_string(negative ? -whole : whole);
  }
  DecimalDigits d = ExactDecimal(v.number);
  negative = d.negative;
  if (d.IsZero()) return "0";
  if (v.kind == FormatValue::Kind::Integer) return PlainText(d);
  const bool single = v.kind == FormatValue::Kind::Single;
  const int precision = single ? 7 : 15;
  RoundSignificant(d, precision);
  const int decimalPlaces = static_cast<int>(d.digits.size()) - d.pointPos;
  if (d.pointPos > precision || decimalPlaces > precision) return ScientificText(d, single ? 'E' : 'D');
  return PlainText(d);
}

}  // namespace

std::string NumberText(FormatValue value, NumberForm form) {
  bool negative = false;
  const std::string magnitude = MagnitudeText(value, negative);
  switch (form) {
    case NumberForm::Display:
      return (negative ? "-" : " ") + magnitude + " ";
    case NumberForm::String:
      return (negative ? "-" : " ") + magnitude;
    case NumberForm::File:
      break;
  }
  return (negative ? "-" : "") + magnitude;
}

}  // namespace amortix
