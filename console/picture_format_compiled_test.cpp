// The picture formatter against its former self: the formatter that scanned
// the picture again for every value and built every number from its exact
// decimal expansion (kept here, as it was, as the reference). Over many
// generated pictures and values, compiled once or not, both give the same
// bytes and refuse the same way, and the printer columns reported for the
// text are the ones its bytes give.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "console/decimal_digits.h"
#include "console/picture_format.h"
#include "console/runtime_error.h"

namespace amortix {
namespace former {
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

std::string FormerPictureFormat(std::string_view picture, std::span<const FormatValue> values) {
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

}  // namespace former

namespace {

// The text, or the number of the error raised.
struct Outcome {
  std::string text;
  int error = 0;
  bool operator==(const Outcome&) const = default;
  friend void PrintTo(const Outcome& o, std::ostream* os) { *os << "[" << o.text << "] error " << o.error; }
};

template <class Format>
Outcome Caught(Format&& format) {
  try {
    return {format(), 0};
  } catch (const RuntimeError& e) {
    return {"", e.number};
  }
}

// Pictures built of literal runs and fields of every shape, with the
// characters that only sometimes start a field ('$', '\') among the literals.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : rng_(seed) {}

  int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

  std::string Picture(std::vector<bool>& textFields) {
    std::string picture;
    const int pieces = Below(6);
    for (int i = 0; i < pieces; ++i) {
      picture += Literal();
      if (Chance(25)) {
        picture += '\\' + std::string(Below(5), ' ') + '\\';
        textFields.push_back(true);
      } else {
        picture += Numeric();
        textFields.push_back(false);
      }
    }
    if (Chance(60)) picture += Literal();
    return picture;
  }

  FormatValue Value(bool text, std::vector<std::string>& texts) {
    if (Chance(3)) text = !text;  // the wrong kind now and then
    if (text) {
      static const char* const kTexts[] = {"", "A", "Sep", ", ", "Loan\r\n", "\x01\x1b[x", "a long text of words"};
      texts.emplace_back(kTexts[Below(7)]);
      return FormatValue(std::string_view(texts.back()));
    }
    switch (Below(5)) {
      case 0:
        return FormatValue(static_cast<int>(rng_() % 65536) - 32768);
      case 1:
        return FormatValue(static_cast<float>(Number()));
      case 2:  // an amount held in whole cents, of any size
        return FormatValue::Cents(static_cast<std::int64_t>(rng_() >> (1 + Below(63))) * (Chance(20) ? -1 : 1));
      default:
        return FormatValue(Number());
    }
  }

 private:
  std::string Literal() {
    static const std::string kPieces[] = {"", " ", "  ", "-", "$", "\\", "/", ",", ".", "yr ", "\r", "\x07", "%"};
    std::string literal;
    for (int n = Below(3); n > 0; --n) literal += kPieces[Below(13)];
    return literal;
  }

  std::string Numeric() {
    std::string field = Chance(30) ? "$$" : (Chance(10) ? "," : "#");
    for (int n = Below(Chance(5) ? 26 : 12); n > 0; --n) field += Chance(15) ? ',' : '#';
    if (Chance(60)) {
      field += '.';
      field += std::string(Below(Chance(5) ? 20 : 7), '#');
    }
    return field;
  }

  // Whole cents (most money), whole numbers, half cents and boundaries,
  // values of any size, and the values no number should be.
  double Number() {
    const double sign = Chance(20) ? -1 : 1;
    const double scale = std::pow(10.0, Below(17));
    switch (Below(9)) {
      case 0:
      case 1:
      case 2:
        return sign * std::round(static_cast<double>(rng_() % 100000) * scale / 100) / 100;
      case 3:
        return sign * std::floor(static_cast<double>(rng_() % 1000000) * scale / 1000);
      case 4:
        return sign * (std::floor(static_cast<double>(rng_() % 100000)) + 0.005 + 0.01 * Below(3) - 0.01);
      case 5:
        return sign * (scale - (Below(3) == 0 ? 0.005 : 0.5 * Below(2)));
      case 6:
        return sign * std::ldexp(static_cast<double>(rng_() >> 11), Below(140) - 90);
      case 7: {
        static const double kOdd[] = {0.0,
                                      -0.0,
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(),
                                      1e300,
                                      5e-324,
                                      9.999999999999999e14};
        return kOdd[Below(8)];
      }
      default:
        return sign * static_cast<double>(rng_() % 1000) / 8;
    }
  }

  std::mt19937_64 rng_;
};

TEST(CompiledPicture, GivesTheFormerFormattersBytesAndRefusals) {
  Generator gen(20261231);
  int compared = 0, refused = 0;
  for (int round = 0; round < 20000; ++round) {
    std::vector<bool> textFields;
    const std::string picture = gen.Picture(textFields);
    const CompiledPicture compiled(picture);
    // Several value lists for one compiled picture: it is read once, used often.
    for (int use = 0; use < 6; ++use) {
      std::vector<std::string> texts;
      texts.reserve(64);
      std::vector<FormatValue> values;
      // One value a field first (a report's usual line), then any count.
      const int count =
          use < 2 ? static_cast<int>(textFields.size()) : gen.Below(static_cast<int>(textFields.size()) * 2 + 2);
      for (int i = 0; i < count; ++i) {
        values.push_back(gen.Value(!textFields.empty() && textFields[i % textFields.size()], texts));
      }
      const Outcome expected = Caught([&] { return former::FormerPictureFormat(picture, values); });
      ColumnAdvance advance;
      const Outcome appended = Caught([&] {
        std::string out = "before";
        advance = AppendPicture(out, compiled, values);
        return out.substr(6);
      });
      ASSERT_EQ(appended, expected) << "picture [" << picture << "], " << values.size() << " values, use " << use;
      ASSERT_EQ(Caught([&] { return PictureFormat(picture, values); }), expected) << "picture [" << picture << "]";
      if (expected.error == 0) {
        const ColumnAdvance scanned = ColumnAdvanceOf(expected.text);
        ASSERT_EQ(advance.columns, scanned.columns) << "picture [" << picture << "]";
        ASSERT_EQ(advance.fromLineStart, scanned.fromLineStart) << "picture [" << picture << "]";
      }
      ++compared;
      refused += expected.error != 0 ? 1 : 0;
    }
  }
  // The generator reaches both sides: texts and refusals.
  EXPECT_GT(refused, compared / 50);
  EXPECT_LT(refused, compared / 2);
}

// The money fields of the printed reports over a sweep of amounts in whole
// cents, from a cent to past a trillion dollars, both signs: every one comes
// from the integer cents now, and must still read as the exact expansion did.
TEST(CompiledPicture, ReportMoneyFieldsOverASweepOfCents) {
  const char* const kPictures[] = {"#####,######.##",   "####,######.##",      "####,#######.##", "####,#####.##",
                                   "$$####,#######.##", "################.##", "###.###",         "##.####"};
  std::mt19937_64 rng(7);
  for (const char* picture : kPictures) {
    const CompiledPicture compiled(picture);
    for (std::int64_t magnitude = 1; magnitude < 10'000'000'000'000'000; magnitude = magnitude * 3 + 1) {
      for (int step = 0; step < 40; ++step) {
        const std::int64_t cents = (magnitude + static_cast<std::int64_t>(rng() % 1000)) * (step % 2 ? -1 : 1);
        const double amount = static_cast<double>(cents) / 100.0;
        const std::string expected = former::FormerPictureFormat(picture, std::vector<FormatValue>{amount});
        std::string out;
        AppendPicture(out, compiled, {amount});
        ASSERT_EQ(out, expected) << picture << " " << cents;
        out.clear();
        AppendPicture(out, compiled, {FormatValue::Cents(cents)});
        ASSERT_EQ(out, expected) << picture << " " << cents << " as cents";
      }
    }
  }
}

// A carriage return in a literal or a text value counts from column 1.
TEST(CompiledPicture, ColumnAdvanceCountsFromTheLastCarriageReturn) {
  struct Case {
    const char* picture;
    std::vector<FormatValue> values;
    int columns;
    bool fromLineStart;
  };
  const std::vector<Case> cases = {
      {"#### \\ \\", {12, "ab"}, 8, false},
      {"ab\r###", {5}, 3, true},
      {"\\  \\", {"x\ry"}, 2, true},  // "x\ry ": y and the blank
      {"\x07## ", {3}, 3, false},     // the bell moves no column
  };
  for (const Case& c : cases) {
    std::string out;
    const ColumnAdvance advance = AppendPicture(out, CompiledPicture(c.picture), c.values);
    EXPECT_EQ(advance.columns, c.columns) << c.picture;
    EXPECT_EQ(advance.fromLineStart, c.fromLineStart) << c.picture;
  }
}

}  // namespace
}  // namespace amortix
