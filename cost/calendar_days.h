#pragma once
// Dates of the cost figures as whole days (std::chrono::sys_days), with the
// month arithmetic that the actuarial method counts by.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace amortix::cost {

using Day = std::chrono::sys_days;

// The day of a valid Gregorian date.
Day MakeDay(int year, unsigned month, unsigned day);

// `months` calendar months after `from` (before it when negative), on the
// same day of the month, or on the month's last day when it has fewer days
// (January 31 and one month is February 28 or 29).
Day AddMonths(Day from, int months);

// "YYYY-MM-DD" of a real date (1900 to 9999); the refusal says what is wrong.
Result<Day> ParseIsoDay(std::string_view text);

// "YYYY-MM-DD".
std::string IsoText(Day day);

// A date of the loan record (month, day, full year as singles); nullopt when
// a part is 0 or the parts make no date.
std::optional<Day> DayOfRecord(float month, float day, float year);

}  // namespace amortix::cost
