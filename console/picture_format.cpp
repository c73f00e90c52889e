#include "console/picture_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
// Room for the integer part of a field with its commas, and for its decimals.
constexpr int kIntegerTextRoom = kMostIntegerDigits + kMostIntegerDigits / 3;
constexpr int kFractionRoom = kLongestNumericField;
// The most a numeric field writes past its own width: the '%' and the four
// extra positions of a value a little too wide, or the '%' and an exponent
// letter, sign and three digits of one far too wide.
constexpr int kMostFieldExcess = 8;

// The most bytes a value may write into field f.
std::size_t FieldRoom(const PictureField& f) {
  if (f.kind == PictureField::Kind::String) return static_cast<std::size_t>(f.width);
  return static_cast<std::size_t>(f.positions + (f.point ? 1 : 0) + f.decimals + kMostFieldExcess);
}

// Short copies and fills, inline: a field's pieces are a few bytes long.
char* Put(char* at, std::string_view text) {
  for (char c : text) *at++ = c;
  return at;
}
char* PutBlanks(char* at, int count) {
  for (; count > 0; --count) *at++ = ' ';
  return at;
}

PictureField ReadNumericField(std::string_view picture, size_t& pos) {
  PictureField f;
  f.kind = PictureField::Kind::Numeric;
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
  f.tooLong = f.positions + (f.point ? 1 : 0) + f.decimals > kLongestNumericField;
  for (const bool negative : {false, true}) {
    const int room = f.positions - (f.dollar ? 1 : 0) - (negative ? 1 : 0);  // for digits and commas
    if (room < 0) continue;                                                  // not even a zero fits
    // Up to 10^19, past every integer part a value can have.
    std::uint64_t limit = 1;
    for (int digits = 0; digits < 19 && digits + 1 + (f.thousands ? digits / 3 : 0) <= room; ++digits) limit *= 10;
    f.wholeLimit[negative ? 1 : 0] = limit;
  }
  return f;
}

// Finds the next field from pos: returns whether there is one, with
// `start` where it begins and pos behind it. Everything skipped is literal.
bool NextField(std::string_view picture, size_t& pos, size_t& start, PictureField& field) {
  while (pos < picture.size()) {
    // Literal text up to the next character that may start a field.
    while (pos < picture.size() && picture[pos] != '#' && picture[pos] != '$' && picture[pos] != '\\') ++pos;
    if (pos == picture.size()) break;
    const char c = picture[pos];
    if (c == '#' || (c == '$' && pos + 1 < picture.size() && picture[pos + 1] == '$')) {
      start = pos;
      field = ReadNumericField(picture, pos);
      return true;
    }
    if (c == '\\') {
      size_t close = pos + 1;
      while (close < picture.size() && picture[close] == ' ') ++close;
      if (close < picture.size() && picture[close] == '\\') {
        start = pos;
        field = PictureField{};
        field.kind = PictureField::Kind::String;
        field.width = static_cast<int>(close - pos) + 1;
        pos = close + 1;
        return true;
      }
    }
    ++pos;  // a '$' or '\' that starts no field is a literal
  }
  return false;
}

// Digit at index i of the digit string, '0' beyond either end.
char DigitAt(const DecimalDigits& d, int i) {
  return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

// The integer digits, with a comma before every group of three when asked;
// returns the end.
char* PutInteger(char* at, std::string_view digits, bool thousands) {
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (thousands && i > 0 && (n - i) % 3 == 0) *at++ = ',';
    *at++ = digits[i];
  }
  return at;
}

// The first n integer digits of d (zeros past its digits), with commas when asked.
std::string_view IntegerText(const DecimalDigits& d, int n, bool thousands, char (&room)[kIntegerTextRoom]) {
  char digits[kMostIntegerDigits];
  for (int i = 0; i < n; ++i) digits[i] = DigitAt(d, i);
  return {room, static_cast<size_t>(PutInteger(room, std::string_view(digits, n), thousands) - room)};
}

std::string_view FractionText(const DecimalDigits& d, int decimals, char (&room)[kFractionRoom]) {
  for (int i = 0; i < decimals; ++i) room[i] = DigitAt(d, d.pointPos + i);
  return {room, static_cast<size_t>(decimals)};
}

// A number laid out in its field: its sign, integer text (commas included;
// empty when the integer part is zero) and exactly `decimals` fraction digits.
struct NumberParts {
  bool negative = false;
  std::string_view integerText;
  std::string_view fraction;
};

// Sign, '$', integer text and decimals, padded to the field's positions;
// with no integer digits a spare position shows a '0' before the point.
// A value a little too wide for its field shows '%' in place of the pad.
// Writes at `at` and returns the end.
char* LayOut(const PictureField& f, const NumberParts& parts, bool overflowing, char* at) {
  bool leadingZero = false;
  if (overflowing) {
    *at++ = '%';
  } else {
    const int needed = static_cast<int>(parts.integerText.size()) + (f.dollar ? 1 : 0) + (parts.negative ? 1 : 0);
    int pad = std::max(f.positions - needed, 0);
    leadingZero = parts.integerText.empty() && pad > 0;
    if (leadingZero) --pad;
    at = PutBlanks(at, pad);
  }
  if (parts.negative) *at++ = '-';
  if (f.dollar) *at++ = '$';
  if (leadingZero) *at++ = '0';
  at = Put(at, parts.integerText);
  if (f.point) {
    *at++ = '.';
    at = Put(at, parts.fraction);
  }
  return at;
}

void AppendLaidOut(const PictureField& f, const NumberParts& parts, bool overflowing, std::string& out) {
  char text[4 + kIntegerTextRoom + 1 + kFractionRoom];
  out.append(text, static_cast<size_t>(LayOut(f, parts, overflowing, text) - text));
}

// How much wider than the field the value is (0 or less: it fits).
int Excess(const PictureField& f, const NumberParts& parts) {
  return static_cast<int>(parts.integerText.size()) + (f.dollar ? 1 : 0) + (parts.negative ? 1 : 0) - f.positions;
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
void AppendScientific(const PictureField& f, DecimalDigits d, char letter, std::string& out) {
  int mantissaDigits = std::max(f.positions - 1 - (f.dollar ? 1 : 0), 0);
  if (mantissaDigits == 0 && f.decimals == 0) mantissaDigits = 1;
  RoundSignificant(d, mantissaDigits + f.decimals);
  const int exponent = d.pointPos - mantissaDigits;
  d.pointPos = mantissaDigits;
  out += '%';
  char integerRoom[kIntegerTextRoom], fractionRoom[kFractionRoom];
  AppendLaidOut(
      f,
      {d.negative, mantissaDigits == 0 ? std::string_view{} : IntegerText(d, mantissaDigits, false, integerRoom),
       FractionText(d, f.decimals, fractionRoom)},
      false, out);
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

// Any number, from its exact decimal expansion.
void AppendExactly(const PictureField& f, const FormatValue& v, std::string& out) {
  if (!std::isfinite(v.number)) {
    out += '%';
    out += std::isnan(v.number) ? "NAN" : (v.number < 0 ? "-INF" : "INF");
    return;
  }
  const DecimalDigits digits = ValueDigits(v);
  DecimalDigits rounded = digits;
  RoundDecimals(rounded, f.decimals);
  const int n = rounded.IsZero() ? 0 : std::max(rounded.pointPos, 0);
  if (n > kMostIntegerDigits) return AppendScientific(f, digits, ExponentLetter(v), out);
  char integerRoom[kIntegerTextRoom], fractionRoom[kFractionRoom];
  const NumberParts parts{rounded.negative, IntegerText(rounded, n, f.thousands, integerRoom),
                          FractionText(rounded, f.decimals, fractionRoom)};
  const int excess = Excess(f, parts);
  // Fewer significant digits show here: they come from the exact expansion.
  if (excess > 4) return AppendScientific(f, digits, ExponentLetter(v), out);
  AppendLaidOut(f, parts, excess > 0, out);
}

// The decimal digits of a whole number; none for 0. The bit length times
// log10(2) (1233 / 4096) is the count or one more, which one comparison
// tells.
int DigitCount(std::uint64_t value) {
  static constexpr std::uint64_t kPowersOfTen[] = {1ull,
                                                   10ull,
                                                   100ull,
                                                   1000ull,
                                                   10000ull,
                                                   100000ull,
                                                   1000000ull,
                                                   10000000ull,
                                                   100000000ull,
                                                   1000000000ull,
                                                   10000000000ull,
                                                   100000000000ull,
                                                   1000000000000ull,
                                                   10000000000000ull,
                                                   100000000000000ull,
                                                   1000000000000000ull,
                                                   10000000000000000ull,
                                                   100000000000000000ull,
                                                   1000000000000000000ull,
                                                   10000000000000000000ull};
  if (value == 0) return 0;
  const int estimate = (std::bit_width(value) * 1233) >> 12;
  return estimate - (value < kPowersOfTen[estimate] ? 1 : 0) + 1;
}

// The two digits of every number below 100.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// A number whose digits come straight from an integer: its sign, the
// magnitude of its integer part, the cents past it (with two decimals or
// more) and how many positions its sign, '$' and integer text need (for a
// value too wide for its field).
struct IntegerParts {
  bool negative = false;
  std::uint64_t whole = 0;
  unsigned hundredths = 0;
  int needed = 0;
};

// 10 to the power of a field's decimals.
constexpr double kDecimalScales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

// Whole cents below this many take the short way in a field of two decimals:
// far inside the limit the double's own test sets (8e14 after scaling).
constexpr std::int64_t kDirectCentsLimit = 100'000'000'000'000;

// Most numbers a report formats are whole (counts, days, years) or, as
// doubles, whole cents (money) in a field of two decimals or more: their
// digits come straight from an integer, the ones the exact expansion
// rounded to 16 significant digits and then to the field's decimals gives
// (see WholeNumberDigits and WholeCentsDigits), with nothing to round.
// Returns false for every other value, which takes the exact way; leaves
// `needed` to IntegerPartsOf.
inline bool WholeAndCentsOf(const PictureField& f, const FormatValue& v, IntegerParts& parts) {
  if (v.fromCents && f.decimals == 2 && v.cents < kDirectCentsLimit && v.cents > -kDirectCentsLimit) {
    parts.negative = v.cents < 0;
    const auto magnitude = static_cast<std::uint64_t>(parts.negative ? -v.cents : v.cents);
    parts.whole = magnitude / 100;
    parts.hundredths = static_cast<unsigned>(magnitude % 100);
  } else {
    const double x = v.number;
    // Conversions that truncate, in place of trunc and nearbyint (which keep
    // the floating-point state and cost more than all the rest): below 10^15
    // a whole value converts exactly, and a double nearest to whole cents
    // lies so close to them that adding a half and truncating finds them.
    const double magnitude = std::fabs(x);
    if (magnitude < 1e15 && static_cast<double>(static_cast<std::int64_t>(x)) == x) {
      const auto value = static_cast<std::int64_t>(x);
      parts.negative = value < 0;
      parts.whole = static_cast<std::uint64_t>(parts.negative ? -value : value);
    } else if (v.kind == FormatValue::Kind::Double && f.decimals >= 2 && f.decimals <= 6 &&
               magnitude * kDecimalScales[f.decimals] < 8e14) {
      const double scaled = x * 100.0;
      const auto cents = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
      if (static_cast<double>(cents) / 100.0 != x) return false;
      parts.negative = cents < 0;
      const auto centsMagnitude = static_cast<std::uint64_t>(parts.negative ? -cents : cents);
      parts.whole = centsMagnitude / 100;
      parts.hundredths = static_cast<unsigned>(centsMagnitude % 100);
    } else {
      return false;
    }
  }
  return true;
}

// WholeAndCentsOf with the positions the value needs.
bool IntegerPartsOf(const PictureField& f, const FormatValue& v, IntegerParts& parts) {
  if (!WholeAndCentsOf(f, v, parts)) return false;
  const int digits = DigitCount(parts.whole);  // of the integer part; none for a zero
  const int commas = f.thousands && digits > 0 ? (digits - 1) / 3 : 0;
  parts.needed = digits + commas + (f.dollar ? 1 : 0) + (parts.negative ? 1 : 0);
  return true;
}

// Whether the value's integer part fits its field.
bool Fits(const PictureField& f, const IntegerParts& parts) {
  return parts.whole < f.wholeLimit[parts.negative ? 1 : 0];
}

// A number that fits its field, written from its last byte back: the field
// is exactly as wide as the picture shows it (LayOut's text for the same
// value, without the copies). The blanks before the sign are written only
// when asked: a blank line has them already.
template <bool kPad>
char* PutFitting(const PictureField& f, const IntegerParts& parts, char* at) {
  char* const end = at + f.positions + (f.point ? 1 + f.decimals : 0);
  char* p = end;
  if (f.point) {
    for (int i = f.decimals; i > 2; --i) *--p = '0';
    if (f.decimals >= 2) {
      p -= 2;
      p[0] = kDigitPairs[2 * parts.hundredths];
      p[1] = kDigitPairs[2 * parts.hundredths + 1];
    } else if (f.decimals == 1) {
      *--p = '0';  // a whole number: cents come only with two decimals or more
    }
    *--p = '.';
  }
  std::uint64_t whole = parts.whole;
  const bool noDigits = whole == 0;
  if (f.thousands) {
    while (whole >= 1000) {
      const auto group = static_cast<unsigned>(whole % 1000);
      whole /= 1000;
      p -= 3;
      p[0] = static_cast<char>('0' + group / 100);
      p[1] = kDigitPairs[2 * (group % 100)];
      p[2] = kDigitPairs[2 * (group % 100) + 1];
      *--p = ',';
    }
  }
  while (whole >= 100) {  // the first group's, or every digit without commas
    const auto pair = static_cast<unsigned>(whole % 100);
    whole /= 100;
    p -= 2;
    p[0] = kDigitPairs[2 * pair];
    p[1] = kDigitPairs[2 * pair + 1];
  }
  if (whole >= 10) {
    p -= 2;
    p[0] = kDigitPairs[2 * whole];
    p[1] = kDigitPairs[2 * whole + 1];
  } else if (whole > 0) {
    *--p = static_cast<char>('0' + whole);
  }
  // With no integer digits a spare position shows a '0' before the point.
  const bool leadingZero = noDigits && (f.dollar ? 1 : 0) + (parts.negative ? 1 : 0) < f.positions;
  if (leadingZero) *--p = '0';
  if (f.dollar) *--p = '$';
  if (parts.negative) *--p = '-';
  if constexpr (kPad) {
    while (p > at) *--p = ' ';
  }
  return end;
}

// The value's field written from its integer parts at `at`, and the end;
// null for a value that takes the exact way or is far too wide for its field.
char* PutFromInteger(const PictureField& f, const FormatValue& v, char* at) {
  IntegerParts whole;
  if (!IntegerPartsOf(f, v, whole)) return nullptr;
  if (whole.needed <= f.positions) return PutFitting<true>(f, whole, at);
  // Too wide: the integer text, commas included, from its last digit back.
  char integerRoom[kIntegerTextRoom];
  char* const integerEnd = integerRoom + sizeof integerRoom;
  char* first = integerEnd;
  for (int placed = 0; whole.whole != 0; whole.whole /= 10, ++placed) {
    if (f.thousands && placed > 0 && placed % 3 == 0) *--first = ',';
    *--first = static_cast<char>('0' + whole.whole % 10);
  }
  char fractionRoom[kFractionRoom];
  std::fill_n(fractionRoom, f.decimals, '0');
  if (f.decimals >= 2) {
    fractionRoom[0] = static_cast<char>('0' + whole.hundredths / 10);
    fractionRoom[1] = static_cast<char>('0' + whole.hundredths % 10);
  }
  const NumberParts parts{whole.negative,
                          {first, static_cast<size_t>(integerEnd - first)},
                          {fractionRoom, static_cast<size_t>(f.decimals)}};
  if (Excess(f, parts) > 4) return nullptr;
  return LayOut(f, parts, true, at);
}

// Writes the value's field at `at` (room for FieldRoom(f) bytes) and
// returns the end; `advance` moves by the printer columns of the text. A
// number that takes the exact way goes to `exact` instead, and null is
// returned.
char* Place(const PictureField& f, const FormatValue& v, char* at, ColumnAdvance& advance, std::string& exact) {
  const bool isText = v.kind == FormatValue::Kind::Text;
  if (isText != (f.kind == PictureField::Kind::String)) {
    throw RuntimeError(kTypeMismatch, 0, isText ? "text value for a numeric field" : "number for a string field");
  }
  char* const start = at;
  if (isText) {
    const std::string_view shown = v.text.substr(0, static_cast<size_t>(f.width));
    at = PutBlanks(Put(at, shown), f.width - static_cast<int>(shown.size()));
    advance.Add(ColumnAdvanceOf(shown));
    advance.columns += f.width - static_cast<int>(shown.size());
    return at;
  }
  char* const end = PutFromInteger(f, v, at);
  if (end == nullptr) {
    exact.clear();
    AppendExactly(f, v, exact);
    advance.columns += static_cast<int>(exact.size());  // a number's text is all printable
    return nullptr;
  }
  advance.columns += static_cast<int>(end - start);
  return end;
}

// The width of a field a value that fits it fills.
std::size_t FixedWidth(const PictureField& f) {
  if (f.kind == PictureField::Kind::String) return static_cast<std::size_t>(f.width);
  return static_cast<std::size_t>(f.positions + (f.point ? 1 + f.decimals : 0));
}

// One pass of the picture, one value a field, onto its blank line: returns
// false, with `out` as it was, when a value is of the wrong kind, a number
// does not fit its field or takes the exact way, or a text holds a control
// byte (each is left to the pass piece by piece, which says what it does).
bool AppendOnBlankLine(std::string& out, const CompiledPicture& picture, std::span<const FormatValue> values) {
  const std::size_t start = out.size();
  out.append(picture.BlankLine());
  char* const line = out.data() + start;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const PictureField& f = picture.Field(k);
    const FormatValue& v = values[k];
    char* const at = line + picture.FieldOffset(k);
    bool placed = false;
    if (f.kind == PictureField::Kind::String) {
      if (v.kind == FormatValue::Kind::Text) {
        const std::string_view shown = v.text.substr(0, static_cast<size_t>(f.width));
        unsigned char lowest = 255;
        for (std::size_t i = 0; i < shown.size(); ++i) {
          at[i] = shown[i];
          lowest = std::min(lowest, static_cast<unsigned char>(shown[i]));
        }
        placed = lowest >= 32;
      }
    } else if (v.kind != FormatValue::Kind::Text) {
      IntegerParts parts;
      placed = WholeAndCentsOf(f, v, parts) && Fits(f, parts);
      if (placed) PutFitting<false>(f, parts, at);
    }
    if (!placed) {
      out.resize(start);
      return false;
    }
  }
  return true;
}

// Whether every byte is 32 or more (no carriage return, no other control
// byte), eight bytes at a time: a byte below 32 is one whose subtraction of
// 32 borrows while its own top bit is clear.
bool AllPrintable(std::string_view bytes) {
  constexpr std::uint64_t kThirtyTwos = 0x2020202020202020ull;
  constexpr std::uint64_t kTopBits = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    if (((word - kThirtyTwos) & ~word & kTopBits) != 0) return false;
  }
  for (; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) < 32) return false;
  }
  return true;
}

[[noreturn]] void ThrowNoField() { throw RuntimeError(kIllegalFunctionCall, 0, "picture without a field"); }

void CheckReached(const PictureField& f) {
  if (f.tooLong) throw RuntimeError(kIllegalFunctionCall, 0, "numeric field longer than 24 characters");
}

}  // namespace

ColumnAdvance ColumnAdvanceOf(std::string_view bytes) {
  if (AllPrintable(bytes)) return {static_cast<int>(bytes.size()), false};
  ColumnAdvance advance;
  for (std::size_t i = bytes.size(); i > 0; --i) {
    const auto c = static_cast<unsigned char>(bytes[i - 1]);
    if (c == '\r') {
      advance.fromLineStart = true;
      break;
    }
    advance.columns += c >= 32 ? 1 : 0;
  }
  return advance;
}

CompiledPicture::CompiledPicture(std::string_view picture, Use use) : picture_(picture) {
  size_t pos = 0, literalStart = 0, fieldStart = 0;
  for (PictureField field; NextField(picture_, pos, fieldStart, field); literalStart = pos) {
    literals_.push_back({literalStart, fieldStart - literalStart, {}});
    fields_.push_back(field);
  }
  literals_.push_back({literalStart, picture_.size() - literalStart, {}});
  for (std::size_t k = 0; k < literals_.size(); ++k) literals_[k].advance = ColumnAdvanceOf(Literal(k));
  mostBytes_ = picture_.size();
  for (const PictureField& field : fields_) mostBytes_ += FieldRoom(field);
  const bool everyFieldFixed =
      !fields_.empty() && std::none_of(fields_.begin(), fields_.end(), [](const PictureField& f) { return f.tooLong; });
  if (use == Use::Once || !everyFieldFixed) return;
  for (std::size_t k = 0; k < fields_.size(); ++k) {
    blankLine_ += Literal(k);
    fieldOffsets_.push_back(blankLine_.size());
    blankLine_.append(FixedWidth(fields_[k]), ' ');
  }
  blankLine_ += Literal(fields_.size());
  blankLineAdvance_ = ColumnAdvanceOf(blankLine_);
}

ColumnAdvance AppendPicture(std::string& out, const CompiledPicture& picture, std::span<const FormatValue> values) {
  const std::size_t fields = picture.FieldCount();
  if (fields == 0) ThrowNoField();
  if (values.size() == fields && !picture.BlankLine().empty() && AppendOnBlankLine(out, picture, values)) {
    return picture.BlankLineAdvance();
  }
  ColumnAdvance advance;
  if (values.empty()) {
    CheckReached(picture.Field(0));
    return advance;
  }
  // The text is written in place: room for the most it can take, then cut
  // to what was written (on a refusal too).
  const std::size_t cycles = (values.size() + fields - 1) / fields;
  std::size_t written = out.size();
  out.resize(written + cycles * picture.MostBytes());
  struct CutToWritten {
    std::string& out;
    std::size_t& written;
    ~CutToWritten() { out.resize(written); }
  } cut{out, written};
  char* at = out.data() + written;
  std::string exact;       // a number that takes the exact way
  std::size_t k = fields;  // the field the next value fills; `fields`: start the picture again
  for (const FormatValue& v : values) {
    if (k == fields) {
      k = 0;
      at = Put(at, picture.Literal(0));
      advance.Add(picture.LiteralAdvance(0));
      CheckReached(picture.Field(0));
    }
    const PictureField& field = picture.Field(k);
    if (char* const end = Place(field, v, at, advance, exact); end != nullptr) {
      at = end;
    } else {
      if (exact.size() > FieldRoom(field)) {  // more than any field takes: room made all the same
        const std::size_t offset = static_cast<std::size_t>(at - out.data());
        out.resize(out.size() + exact.size());
        at = out.data() + offset;
      }
      at = Put(at, exact);
    }
    ++k;
    at = Put(at, picture.Literal(k));
    advance.Add(picture.LiteralAdvance(k));
    written = static_cast<std::size_t>(at - out.data());
    if (k < fields) CheckReached(picture.Field(k));
  }
  return advance;
}

std::string PictureFormat(std::string_view picture, std::span<const FormatValue> values) {
  std::string out;
  out.reserve(picture.size() + 8);
  AppendPicture(out, CompiledPicture(picture, CompiledPicture::Use::Once), values);
  return out;
}

std::string PictureFormat(std::string_view picture, std::initializer_list<FormatValue> values) {
  return PictureFormat(picture, std::span<const FormatValue>(values.begin(), values.size()));
}

}  // namespace amortix
