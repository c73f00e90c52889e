#include "csv/csv_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "console/picture_format.h"

namespace amortix::csv {
namespace {

// The picture of every money field: room for the largest balance a run can
// hold (ten trillion) and a sign.
constexpr std::string_view kMoneyPicture = "################.##";
// Below ten trillion dollars the nearest double to an amount of whole cents
// lies well within half a cent of it, so the picture gives its plain digits;
// past it the picture's own rounding decides.
constexpr std::int64_t kPlainCentsLimit = 1'000'000'000'000'000;
// Counts below this are whole numbers the number formatter writes digit by digit.
constexpr float kPlainCountLimit = 1'000'000.0f;

std::string_view TrimLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

char* PutText(char* at, std::string_view text) {
  for (char c : text) *at++ = c;
  return at;
}

char* PutPictureMoney(char* at, double amount) {
  return PutText(at, TrimLeadingBlanks(PictureFormat(kMoneyPicture, {amount})));
}

// The two digits of every number below 100.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* PutTwoDigits(char* at, unsigned value) {
  at[0] = kDigitPairs[2 * value];
  at[1] = kDigitPairs[2 * value + 1];
  return at + 2;
}

// Writes `value` with at least `width` digits, zeros in front; returns the end.
char* PutPadded(char* at, int value, int width) {
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (int length = static_cast<int>(end - digits); length < width; ++length) *at++ = '0';
  return PutText(at, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// Appends what a Put function writes.
template <class Put>
void AppendPut(std::string& out, Put&& put) {
  char text[kMostNumberBytes];
  out.append(text, static_cast<std::size_t>(put(text) - text));
}

}  // namespace

void AppendField(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string Field(std::string_view text) {
  std::string field;
  AppendField(field, text);
  return field;
}

void AppendRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    AppendField(out, fields[i]);
  }
  out += "\r\n";
}

char* PutCents(char* at, std::int64_t cents) {
  if (cents <= -kPlainCentsLimit || cents >= kPlainCentsLimit)
    return PutPictureMoney(at, static_cast<double>(cents) / 100.0);
  if (cents < 0) *at++ = '-';
  const std::uint64_t magnitude = cents < 0 ? static_cast<std::uint64_t>(-cents) : static_cast<std::uint64_t>(cents);
  at = std::to_chars(at, at + 20, magnitude / 100).ptr;
  *at++ = '.';
  return PutTwoDigits(at, static_cast<unsigned>(magnitude % 100));
}

char* PutMoney(char* at, double amount) {
  // An amount that is a whole number of cents (as every stored sum is) is
  // written from its cents; anything else (a half cent, a fraction of one)
  // is left to the picture formatter's exact rounding.
  if (std::fabs(amount) < static_cast<double>(kPlainCentsLimit / 100)) {
    const double scaled = std::nearbyint(amount * 100.0);
    const auto cents = static_cast<std::int64_t>(scaled);
    if (static_cast<double>(cents) / 100.0 == amount) return PutCents(at, cents);
  }
  return PutPictureMoney(at, amount);
}

char* PutCount(char* at, float value) {
  if (std::fabs(value) < kPlainCountLimit && static_cast<float>(static_cast<int>(value)) == value)
    return std::to_chars(at, at + 16, static_cast<int>(value)).ptr;
  return PutText(at, NumberText(value, NumberForm::File));
}

char* PutWhole(char* at, int value) { return std::to_chars(at, at + 16, value).ptr; }

char* PutDate(char* at, float month, float day, float year) {
  if (month <= 0 || day <= 0 || year <= 0) return at;
  const auto y = static_cast<int>(year), m = static_cast<int>(month), d = static_cast<int>(day);
  if (y >= 1000 && y <= 9999 && m <= 99 && d <= 99) {  // every date a loan has: four digits, then two and two
    at = PutTwoDigits(PutTwoDigits(at, static_cast<unsigned>(y / 100)), static_cast<unsigned>(y % 100));
    *at++ = '-';
    at = PutTwoDigits(at, static_cast<unsigned>(m));
    *at++ = '-';
    return PutTwoDigits(at, static_cast<unsigned>(d));
  }
  at = PutPadded(at, y, 4);
  *at++ = '-';
  at = PutPadded(at, m, 2);
  *at++ = '-';
  return PutPadded(at, d, 2);
}

void AppendCents(std::string& out, std::int64_t cents) {
  AppendPut(out, [&](char* at) { return PutCents(at, cents); });
}

void AppendMoney(std::string& out, double amount) {
  AppendPut(out, [&](char* at) { return PutMoney(at, amount); });
}

std::string Money(double amount) {
  std::string text;
  AppendMoney(text, amount);
  return text;
}

void AppendCount(std::string& out, float value) {
  AppendPut(out, [&](char* at) { return PutCount(at, value); });
}

std::string Count(float value) {
  std::string text;
  AppendCount(text, value);
  return text;
}

void AppendDate(std::string& out, float month, float day, float year) {
  AppendPut(out, [&](char* at) { return PutDate(at, month, day, year); });
}

std::string Date(float month, float day, float year) {
  std::string text;
  AppendDate(text, month, day, year);
  return text;
}

}  // namespace amortix::csv
