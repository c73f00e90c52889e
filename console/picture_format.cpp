#include "console/picture_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "console/decimal_digits.h"
#include "console/runtime_error.h"

namespace amortix {
namespace {

using errors::kIllegalFunctionCall;
using errors::kTypeMismatch;
constexpr int kLongestNumericField = 24;
constexpr int kMostIntegerDigits = 64;
constexpr int kSignificantDigits = 16;

struct Field {
  enum class Kind { None, Numeric, String };
  Kind kind = Kind::None;
  int positions = 0;  // integer positions, the '$' of "$$" included
  bool dollar = false;
  bool thousands = false;
  bool point = false;
  int decimals = 0;
  int width = 0;  // string field
};

Field ReadNumericField(std::string_view picture, size_t& pos) {
  Field f;
  f.kind = Field::Kind::Numeric;
  if (picture[pos] == '$') {
    f.dollar = true;
    f.positions = 2;
    pos += 2;
  }
  for (; pos < picture.size() && (picture[pos] == '#' || picture[pos] == ','); ++pos) {
    ++f.positions;
    if (picture[pos] == ',') f.thousands = true;
  }
  if (pos < picture.size() && picture[pos] == '.') {
    f.point = true;
    for (++pos; pos < picture.size() && picture[pos] == '#'; ++pos) ++f.decimals;
  }
  if (f.positions + (f.point ? 1 : 0) + f.decimals > kLongestNumericField) {
    throw RuntimeError(kIllegalFunctionCall, 0, "numeric field longer than 24 characters");
  }
  return f;
}

// Writes the literals from pos up to the next field and returns that field,
// with pos behind it; at the end of the picture no field is returned.
Field ScanToField(std::string_view picture, size_t& pos, std::string& out) {
  while (pos < picture.size()) {
    // Literal text up to the next character that may start a field.
    size_t special = pos;
    while (special < picture.size() && picture[special] != '#' && picture[special] != '$' && picture[special] != '\\')
      ++special;
    out.append(picture.substr(pos, special - pos));
    pos = special;
    if (pos == picture.size()) break;
    const char c = picture[pos];
    if (c == '#' || (c == '$' && pos + 1 < picture.size() && picture[pos + 1] == '$')) {
      return ReadNumericField(picture, pos);
    }
    if (c == '\\') {
      size_t close = pos + 1;
      while (close < picture.size() && picture[close] == ' ') ++close;
      if (close < picture.size() && picture[close] == '\\') {
        Field f;
        f.kind = Field::Kind::String;
        f.width = static_cast<int>(close - pos) + 1;
        pos = close + 1;
        return f;
      }
    }
    out += c;
    ++pos;
  }
  return {};
}

void PlaceText(const Field& f, std::string_view text, std::string& out) {
  const size_t shown = std::min(text.size(), static_cast<size_t>(f.width));
  out.append(text.substr(0, shown));
  out.append(f.width - shown, ' ');
}

// Digit at index i of the digit string, '0' beyond either end.
char DigitAt(const DecimalDigits& d, int i) {
  return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

std::string IntegerText(const DecimalDigits& d, int n, bool thousands) {
  std::string text;
  text.reserve(n + n / 3);
  for (int i = 0; i < n; ++i) {
    if (thousands && i > 0 && (n - i) % 3 == 0) text += ',';
    text += DigitAt(d, i);
  }
  return text;
}

void AppendDecimals(const DecimalDigits& d, int decimals, std::string& out) {
  out += '.';
  for (int i = 0; i < decimals; ++i) out += DigitAt(d, d.pointPos + i);
}

// Sign, '$', integer text and decimals, padded to the field's positions;
// with n == 0 a spare position shows a '0' before the point.
void AppendPadded(const Field& f, bool negative, int n, const std::string& integerText, const DecimalDigits& d,
                  std::string& out) {
  const int needed = static_cast<int>(integerText.size()) + (f.dollar ? 1 : 0) + (negative ? 1 : 0);
  int pad = std::max(f.positions - needed, 0);
  const bool leadingZero = n == 0 && pad > 0;
  if (leadingZero) --pad;
  out.append(pad, ' ');
  if (negative) out += '-';
  if (f.dollar) out += '$';
  if (leadingZero) out += '0';
  out += integerText;
  if (f.point) AppendDecimals(d, f.decimals, out);
}

void AppendExponent(char letter, int exponent, std::string& out) {
  out += letter;
  out += exponent < 0 ? '-' : '+';
  const std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 2) out += '0';
  out += digits;
}

// A value far too wide for its field: '%', then a mantissa that fills the
// field's digit positions, and an exponent.
void AppendScientific(const Field& f, DecimalDigits d, char letter, std::string& out) {
  int mantissaDigits = std::max(f.positions - 1 - (f.dollar ? 1 : 0), 0);
  if (mantissaDigits == 0 && f.decimals == 0) mantissaDigits = 1;
  RoundSignificant(d, mantissaDigits + f.decimals);
  const int exponent = d.pointPos - mantissaDigits;
  d.pointPos = mantissaDigits;
  out += '%';
  AppendPadded(f, d.negative, mantissaDigits, IntegerText(d, mantissaDigits, false), d, out);
  AppendExponent(letter, exponent, out);
}

// The value's digits before the field rounds them: exact for an integer,
// otherwise the exact binary value rounded half-up to 16 significant digits.
DecimalDigits ValueDigits(const FormatValue& v) {
  DecimalDigits d = ExactDecimal(v.number);
  if (v.kind != FormatValue::Kind::Integer) RoundSignificant(d, kSignificantDigits);
  return d;
}

char ExponentLetter(const FormatValue& v) { return v.kind == FormatValue::Kind::Double ? 'D' : 'E'; }

void PlaceNumber(const Field& f, const FormatValue& v, std::string& out) {
  if (!std::isfinite(v.number)) {
    out += '%';
    out += std::isnan(v.number) ? "NAN" : (v.number < 0 ? "-INF" : "INF");
    return;
  }
  // Most numbers a report formats are whole (counts, days, years) or, as
  // doubles, whole cents (money): their digits need no exact expansion.
  DecimalDigits digits;
  const bool shortWay = WholeNumberDigits(v.number, digits) ||
                        (v.kind == FormatValue::Kind::Double && WholeCentsDigits(v.number, f.decimals, digits));
  if (!shortWay) digits = ValueDigits(v);
  // The unrounded digits serve only a field far too narrow, which takes the
  // short way's from the exact expansion anyway: only the long way keeps them.
  std::optional<DecimalDigits> unrounded;
  if (!shortWay) unrounded = digits;
  DecimalDigits rounded = std::move(digits);
  RoundDecimals(rounded, f.decimals);
  const int n = rounded.IsZero() ? 0 : std::max(rounded.pointPos, 0);
  if (n > kMostIntegerDigits) return AppendScientific(f, ValueDigits(v), ExponentLetter(v), out);
  const std::string integerText = IntegerText(rounded, n, f.thousands);
  const int needed = static_cast<int>(integerText.size()) + (f.dollar ? 1 : 0) + (rounded.negative ? 1 : 0);
  const int excess = needed - f.positions;
  // Fewer significant digits show here: they come from the exact expansion.
  if (excess > 4)
    return AppendScientific(f, unrounded ? std::move(*unrounded) : ValueDigits(v), ExponentLetter(v), out);
  if (excess > 0) {
    out += '%';
    if (rounded.negative) out += '-';
    if (f.dollar) out += '$';
    out += integerText;
    if (f.point) AppendDecimals(rounded, f.decimals, out);
    return;
  }
  AppendPadded(f, rounded.negative, n, integerText, rounded, out);
}

void Place(const Field& f, const FormatValue& v, std::string& out) {
  const bool isText = v.kind == FormatValue::Kind::Text;
  if (isText != (f.kind == Field::Kind::String)) {
    throw RuntimeError(kTypeMismatch, 0, isText ? "text value for a numeric field" : "number for a string field");
  }
  if (isText) {
    PlaceText(f, v.text, out);
  } else {
    PlaceNumber(f, v, out);
  }
}

[[noreturn]] void ThrowNoField() { throw RuntimeError(kIllegalFunctionCall, 0, "picture without a field"); }

}  // namespace

std::string PictureFormat(std::string_view picture, std::span<const FormatValue> values) {
  std::string out;
  out.reserve(picture.size() + 8);
  size_t pos = 0;
  Field pending;
  if (values.empty()) {
    if (ScanToField(picture, pos, out).kind == Field::Kind::None) ThrowNoField();
    return {};
  }
  for (const FormatValue& v : values) {
    if (pending.kind == Field::Kind::None) {
      pos = 0;
      pending = ScanToField(picture, pos, out);
      if (pending.kind == Field::Kind::None) ThrowNoField();
    }
    Place(pending, v, out);
    pending = ScanToField(picture, pos, out);
  }
  return out;
}

std::string PictureFormat(std::string_view picture, std::initializer_list<FormatValue> values) {
  return PictureFormat(picture, std::span<const FormatValue>(values.begin(), values.size()));
}

}  // namespace amortix
