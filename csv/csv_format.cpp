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

void AppendPictureMoney(std::string& out, double amount) {
  out += TrimLeadingBlanks(PictureFormat(kMoneyPicture, {amount}));
}

// Appends the characters from `begin` to `end` (one copy, no iterator walk).
void AppendRange(std::string& out, const char* begin, const char* end) {
  out.append(begin, static_cast<std::size_t>(end - begin));
}

// Writes `value` with at least `width` digits, zeros in front; returns the end.
char* PutPadded(char* at, char* limit, int value, int width) {
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (int length = static_cast<int>(end - digits); length < width && at < limit; ++length) *at++ = '0';
  for (const char* d = digits; d < end && at < limit; ++d) *at++ = *d;
  return at;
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

void AppendCents(std::string& out, std::int64_t cents) {
  if (cents <= -kPlainCentsLimit || cents >= kPlainCentsLimit) {
    AppendPictureMoney(out, static_cast<double>(cents) / 100.0);
    return;
  }
  char text[24];
  char* p = text;
  if (cents < 0) *p++ = '-';
  const std::uint64_t magnitude = cents < 0 ? static_cast<std::uint64_t>(-cents) : static_cast<std::uint64_t>(cents);
  p = std::to_chars(p, text + sizeof text, magnitude / 100).ptr;
  const unsigned hundredths = static_cast<unsigned>(magnitude % 100);
  *p++ = '.';
  *p++ = static_cast<char>('0' + hundredths / 10);
  *p++ = static_cast<char>('0' + hundredths % 10);
  AppendRange(out, text, p);
}

void AppendMoney(std::string& out, double amount) {
  // An amount that is a whole number of cents (as every stored sum is) is
  // written from its cents; anything else (a half cent, a fraction of one)
  // is left to the picture formatter's exact rounding.
  if (std::fabs(amount) < static_cast<double>(kPlainCentsLimit / 100)) {
    const double scaled = std::nearbyint(amount * 100.0);
    const auto cents = static_cast<std::int64_t>(scaled);
    if (static_cast<double>(cents) / 100.0 == amount) {
      AppendCents(out, cents);
      return;
    }
  }
  AppendPictureMoney(out, amount);
}

std::string Money(double amount) {
  std::string text;
  AppendMoney(text, amount);
  return text;
}

void AppendCount(std::string& out, float value) {
  if (std::fabs(value) < kPlainCountLimit && value == std::trunc(value)) {
    char digits[16];
    AppendRange(out, digits, std::to_chars(digits, digits + sizeof digits, static_cast<int>(value)).ptr);
    return;
  }
  out += NumberText(value, NumberForm::File);
}

std::string Count(float value) {
  std::string text;
  AppendCount(text, value);
  return text;
}

void AppendDate(std::string& out, float month, float day, float year) {
  if (month <= 0 || day <= 0 || year <= 0) return;
  char text[48];
  char* const limit = text + sizeof text;
  char* p = PutPadded(text, limit, static_cast<int>(year), 4);
  *p++ = '-';
  p = PutPadded(p, limit, static_cast<int>(month), 2);
  *p++ = '-';
  p = PutPadded(p, limit, static_cast<int>(day), 2);
  AppendRange(out, text, p);
}

std::string Date(float month, float day, float year) {
  std::string text;
  AppendDate(text, month, day, year);
  return text;
}

}  // namespace amortix::csv
