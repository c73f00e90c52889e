#pragma once
// Constant calendar data read by the calendar, the options screen, the
// engine and the reports.

#include <array>
#include <cstddef>
#include <string_view>

namespace amortix {

// Days before each month in a common year, January first.
inline constexpr std::array<int, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Gregorian leap year: divisible by 4, and not by 100 unless by 400.
constexpr bool IsGregorianLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The day number of a date (the calendar's WholeDayNumber): inline, as the
// engine takes one at every payment of a loan with events. A month outside
// 1 to 12 counts as the nearest.
constexpr long DayNumberOfDate(long month, long day, long year) {
  const long m = month < 1 ? 1 : month > 12 ? 12 : month;
  long n =
      365 * year + kDaysBeforeMonth[static_cast<std::size_t>(m - 1)] + year / 4 + day + 1 - year / 100 + year / 400;
  if (IsGregorianLeapYear(static_cast<int>(year)) && m <= 2) --n;
  return n;
}

// Days in a month of the Gregorian calendar, the one rule for stepping and
// checking dates everywhere.
constexpr int MonthLength(int month, int year) {
  switch (month) {
    case 2:
      return IsGregorianLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

// Days in the month with month index (year - 1960) * 12 + month.
constexpr int MonthLengthAtIndex(int monthIndex) {
  const int fromJanuary1960 = monthIndex - 1;
  const int years = fromJanuary1960 >= 0 ? fromJanuary1960 / 12 : -((11 - fromJanuary1960) / 12);
  return MonthLength(fromJanuary1960 - years * 12 + 1, 1960 + years);
}

inline constexpr std::array<std::string_view, 12> kMonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "Jan" ... "Dec" for months 1 to 12; three blanks for a month a loan not
// yet derived may hold.
constexpr std::string_view MonthAbbreviation(float month) {
  if (month < 1 || month > 12) return "   ";
  return kMonthAbbreviations[static_cast<std::size_t>(month) - 1];
}

inline constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                                 "May",       "June",     "July",     "August",
                                                                 "September", "October",  "November", "December"};

}  // namespace amortix
