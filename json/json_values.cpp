/*
 * Turns amounts, counts and dates into single JSON values, giving null where an amount or number
 * is not finite or a date part is empty.
 */
#include "json/json_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "loan/money_rounding.h"

namespace amortix::json {

Json Money(double amount) {
  if (!std::isfinite(amount)) return nullptr;
  return RoundCents(amount);
}

Json Cents(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

Json Number(float value) {
  if (!std::isfinite(value)) return nullptr;
  // Whole values below a billion become integers, so 30 prints as 30 and not 30.0; larger ones
  // take the decimal route below.
  if (value == std::trunc(value) && std::fabs(value) < 1e9f) return static_cast<std::int64_t>(value);
  // The shortest decimal that reads back as this single, read as a double.
  char digits[32];
  // One byte is held back for the terminator strtod needs, since to_chars writes none.
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits - 1, value);
  *written.ptr = '\0';
  return std::strtod(digits, nullptr);
}

Json Number(double value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

Json Date(float month, float day, float year) {
  if (month <= 0 || day <= 0 || year <= 0) return nullptr;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(year), static_cast<int>(month),
                static_cast<int>(day));
  return std::string(text);
}

}  // namespace amortix::json
