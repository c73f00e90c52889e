/*
 * Converts between whole days and their calendar parts through `year_month_day`, which accepts
 * impossible parts until `ok()` is asked. The two readers of outside input check the form or range
 * first and the real date last. `MakeDay` checks nothing and relies on its caller.
 */
#include "cost/calendar_days.h"

#include <cstdio>

namespace amortix::cost {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;
using std::chrono::year_month_day_last;

Day MakeDay(int y, unsigned m, unsigned d) { return Day{year_month_day{year{y}, month{m}, day{d}}}; }

Day AddMonths(Day from, int months) {
  const year_month_day date{from};
  const std::chrono::year_month shifted = date.year() / date.month() + std::chrono::months{months};
  // Without this limit, day 31 of a 30-day month would run over on conversion: May 31 and one
  // month gives June 30, not July 1.
  const day last = year_month_day_last{shifted.year(), std::chrono::month_day_last{shifted.month()}}.day();
  return Day{shifted / (date.day() < last ? date.day() : last)};
}

Result<Day> ParseIsoDay(std::string_view text) {
  const auto digits = [&text](std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      value = value * 10 + (text[i] - '0');
    }
    return true;
  };
  int y = 0, m = 0, d = 0;
  // The size test comes first and ends the condition when it fails, so no index passes the end of
  // a short text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(0, 4, y) || !digits(5, 2, m) ||
      !digits(8, 2, d)) {
    return Refusal{"a date is written YYYY-MM-DD"};
  }
  if (y < 1900) return Refusal{"a year from 1900 on"};
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  if (!date.ok()) return Refusal{"no such date"};
  return Day{date};
}

std::string IsoText(Day when) {
  const year_month_day date{when};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

std::optional<Day> DayOfRecord(float m, float d, float y) {
  // Negating the in-range test also refuses NaN, which fails each comparison; the casts below need
  // values in range.
  if (!(m >= 1 && m <= 12 && d >= 1 && d <= 31 && y >= 1 && y <= 9999)) return std::nullopt;
  const year_month_day date{year{static_cast<int>(y)}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  if (!date.ok()) return std::nullopt;
  return Day{date};
}

}  // namespace amortix::cost
