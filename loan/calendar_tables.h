#pragma once
// Constant calendar data read by the calendar, the options screen, the
// engine and the reports.

#include <array>
#include <string_view>

namespace amortix {

// Days before each month in a common year, January first.
inline constexpr std::array<int, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Month lengths over four years, each year's list beginning with December,
// the first year a leap year, then a closing 1 that sends a reader back to
// the first entry. The month with index (year - 1960) * 12 + month has entry
// index mod 48 (December 1959 is entry 0).
inline constexpr std::array<int, 49> kFourYearMonthDays = {31, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30,  //
                                                           31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30,  //
                                                           31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30,  //
                                                           31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30,  //
                                                           1};

// Days in a month by the program's calendar rule, the same as the four-year
// table's: February has 29 days in every year divisible by 4.
constexpr int MonthLength(int month, int year) {
  switch (month) {
    case 2:
      return year % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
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
