/*
 * Turns typed text into whole cents with integers alone, so no amount passes through floating
 * point. The text is split at its first point, the whole part is built digit by digit with each
 * comma checked by its position, and two decimal digits are then appended.
 */
#include "app/money_argument.h"

namespace amortix {
namespace {

constexpr std::int64_t kLargestDollars = 90'000'000'000;
constexpr const char* kForm = "an amount is written like 4200, 4,200 or 4,200.50";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Result<std::int64_t> ParseMoneyCents(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if (whole.empty() && decimals.empty()) return Refusal{kForm};
  if (point != std::string_view::npos && (decimals.empty() || decimals.size() > 2)) return Refusal{kForm};
  std::int64_t dollars = 0;
  const bool grouped = whole.find(',') != std::string_view::npos;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const char c = whole[i];
    if (c == ',') {
      // Only between groups of three: a comma stands 4, 8, 12 ... places from the end.
      if (i == 0 || (whole.size() - i) % 4 != 0) return Refusal{kForm};
      continue;
    }
    // Once a comma is present, no digit may stand where a comma belongs: in "1234,567" the 1 is 8
    // places from the end, so it is refused.
    if (!IsDigit(c) || (grouped && (whole.size() - i) % 4 == 0)) return Refusal{kForm};
    dollars = dollars * 10 + (c - '0');
    // Tested after each digit, so a very long number is refused before it can overflow.
    if (dollars > kLargestDollars) return Refusal{"an amount up to 90,000,000,000"};
  }
  std::int64_t cents = dollars;
  // A missing decimal counts as 0: "17.6" goes from 17 to 176 to 1760.
  for (std::size_t i = 0; i < 2; ++i) {
    const char c = i < decimals.size() ? decimals[i] : '0';
    if (!IsDigit(c)) return Refusal{kForm};
    cents = cents * 10 + (c - '0');
  }
  // Catches what the dollar check lets through, such as 90,000,000,000.01.
  if (cents > kLargestDollars * 100) return Refusal{"an amount up to 90,000,000,000"};
  return cents;
}

}  // namespace amortix
