/*
 * Checks the shape of a number typed for a screen field and turns it into a double.
 * ReadScreenNumber and the validator from ScreenNumberCheck share one reader, so both accept the
 * same texts; the first adds the flag and the given text to a refusal, the second rewrites an
 * accepted text in place. Money goes through ParseMoneyCents, the other fields through a count of
 * digits and decimals.
 */
#include "app/screen_number.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "app/money_argument.h"
#include "base/quoted_name.h"

namespace amortix {
namespace {

struct Form {
  std::size_t decimals;
  const char* what;
};

Form FormOf(ScreenField field) {
  switch (field) {
    case ScreenField::Term:
      return {3, "a term in years with up to 3 decimals, such as 30 or 15.5"};
    case ScreenField::Rate:
      // The field takes four; a rate is kept to five (a solved one has them).
      return {5, "a rate in percent with up to 5 decimals, such as 6.875"};
    case ScreenField::Count:
      return {0, "one of 1, 2, 4, 6, 12, 26 and 52"};
    case ScreenField::Month:
    case ScreenField::Money:
      break;
  }
  return {0, "a month from 1 to 12"};
}

// The value of `text`, or what is wrong with it.
Result<double> ReadNumber(const std::string& text, ScreenField field) {
  if (field == ScreenField::Money) {
    const Result<std::int64_t> cents = ParseMoneyCents(text);
    if (!cents) return Refusal{cents.message()};
    return static_cast<double>(*cents) / 100.0;
  }
  const Form form = FormOf(field);
  std::size_t digits = 0, decimals = 0;
  bool point = false, accepted = !text.empty() && text.size() <= 20;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      ++(point ? decimals : digits);
    } else {
      accepted = false;
    }
  }
  // The digit count refuses a lone point, and a field without decimals refuses even "30." for its
  // point. As a Rate, "6.875" counts 1 digit and 3 decimals and passes; as a Month its point
  // refuses it.
  accepted = accepted && digits + decimals > 0 && decimals <= form.decimals && !(point && form.decimals == 0);
  if (!accepted) return Refusal{std::string("not ") + form.what};
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

std::string GivenText(const std::string& text) {
  const std::string quoted = QuotedName(text);
  // Quotes are added only when QuotedName left the text unchanged, so nothing is quoted twice.
  if (quoted == text && text.find(' ') != std::string::npos) return '"' + text + '"';
  return quoted;
}

Result<double> ReadScreenNumber(const std::string& flag, const std::string& text, ScreenField field) {
  Result<double> value = ReadNumber(text, field);
  if (!value) return Refusal{flag + " " + GivenText(text) + ": " + value.message()};
  return value;
}

CLI::Validator ScreenNumberCheck(ScreenField field) {
  return CLI::Validator(
      [field](std::string& text) {
        const Result<double> value = ReadNumber(text, field);
        if (!value) return value.message();
        char plain[48];
        // to_chars writes no terminating null, so written.ptr marks where the text ends.
        const std::to_chars_result written = std::to_chars(plain, plain + sizeof plain, *value);
        text.assign(plain, written.ptr);
        return std::string();
      },
      "");
}

}  // namespace amortix
