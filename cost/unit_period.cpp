/*
 * Converts between dates and counts of unit periods, with one constant table holding the facts of
 * each unit. A unit is counted either in days or in months, and the method branches on which of
 * the two is above 0; the semimonth has 0 for both and needs its own case. Positions in units not
 * counted in days rest on a count of whole months back from the later date. The unit of a series
 * of dates comes from testing each neighbouring pair for an exact fit, with the average interval
 * as the fallback.
 */
#include "cost/unit_period.h"

#include <array>
#include <cmath>
#include <map>

namespace amortix::cost {
namespace {

struct UnitFacts {
  UnitPeriod unit;
  std::string_view name;
  double perYear;
  int days;     // days of a unit counted in days; 0 for one counted in months
  int months;   // months of a unit counted in months
  double mean;  // its average length in days, for the rounding of an average interval
};

// In order of length.
constexpr std::array<UnitFacts, 9> kUnits = {{
    {UnitPeriod::Day, "day", 365, 1, 0, 1},
    {UnitPeriod::Week, "week", 52, 7, 0, 7},
    {UnitPeriod::TwoWeeks, "biweek", 26, 14, 0, 14},
    {UnitPeriod::Semimonth, "semimonth", 24, 0, 0, 365.25 / 24},
    {UnitPeriod::Month, "month", 12, 0, 1, 365.25 / 12},
    {UnitPeriod::TwoMonths, "bimonth", 6, 0, 2, 365.25 / 6},
    {UnitPeriod::Quarter, "quarter", 4, 0, 3, 365.25 / 4},
    {UnitPeriod::HalfYear, "halfyear", 2, 0, 6, 365.25 / 2},
    {UnitPeriod::Year, "year", 1, 0, 12, 365.25},
}};

// The enum value is the index into the table, so the rows must stay in the order of the
// enumerators.
const UnitFacts& FactsOf(UnitPeriod unit) { return kUnits[static_cast<std::size_t>(unit)]; }

std::int64_t DaysBetween(Day earlier, Day later) { return (later - earlier).count(); }

// Whole months measured back from `later` while not passing `start`, and the
// days from `start` to where the count stopped.
struct MonthsBack {
  std::int64_t months = 0;
  std::int64_t days = 0;
};
// The difference of the calendar months can be one too many, and the loop takes it back. From
// January 31 to March 1 it starts at 2, but January 1 lies before the start, so the result is 1
// month (back to February 1) and 1 day.
MonthsBack MeasureMonthsBack(Day start, Day later) {
  const std::chrono::year_month_day a{start}, b{later};
  int months =
      (static_cast<int>(b.year()) - static_cast<int>(a.year())) * 12 +
      (static_cast<int>(static_cast<unsigned>(b.month())) - static_cast<int>(static_cast<unsigned>(a.month())));
  while (months > 0 && AddMonths(later, -months) < start) --months;
  return {months, DaysBetween(start, AddMonths(later, -months))};
}

}  // namespace

double PeriodsPerYear(UnitPeriod unit) { return FactsOf(unit).perYear; }

std::string_view UnitName(UnitPeriod unit) { return FactsOf(unit).name; }

std::optional<UnitPeriod> UnitNamed(std::string_view name) {
  for (const UnitFacts& facts : kUnits) {
    // The match is exact, case included.
    if (facts.name == name) return facts.unit;
  }
  return std::nullopt;
}

// Written out by hand, so a change to a name in the table must be made here too.
std::string_view UnitNames() { return "day, week, biweek, semimonth, month, bimonth, quarter, halfyear or year"; }

UnitPeriod UnitOfPaymentsPerYear(float paymentsPerYear) {
  // These small whole numbers are exact in a float, so comparing with == is reliable.
  if (paymentsPerYear == 52) return UnitPeriod::Week;
  if (paymentsPerYear == 26) return UnitPeriod::TwoWeeks;
  if (paymentsPerYear == 6) return UnitPeriod::TwoMonths;
  if (paymentsPerYear == 4) return UnitPeriod::Quarter;
  if (paymentsPerYear == 2) return UnitPeriod::HalfYear;
  if (paymentsPerYear == 1) return UnitPeriod::Year;
  return UnitPeriod::Month;
}

Day StepUnits(Day from, UnitPeriod unit, int count) {
  const UnitFacts& facts = FactsOf(unit);
  if (facts.days > 0) return from + std::chrono::days{static_cast<std::int64_t>(facts.days) * count};
  if (unit == UnitPeriod::Semimonth) {
    // Rounds down for negative counts too, so the remainder is 0 or 1 and the 15 days are added,
    // never subtracted: 3 gives 1 month and 15 days, -1 gives a month back and 15 days on.
    const int months = count >= 0 ? count / 2 : -((1 - count) / 2);
    return AddMonths(from, months) + std::chrono::days{(count - 2 * months) * 15};
  }
  return AddMonths(from, facts.months * count);
}

UnitPosition PositionOf(Day start, Day date, UnitPeriod unit) {
  const UnitFacts& facts = FactsOf(unit);
  if (facts.days > 0) {
    const std::int64_t days = DaysBetween(start, date);
    // With weeks, 17 days are 2 whole units and 3/7.
    return {days / facts.days, static_cast<double>(days % facts.days) / facts.days};
  }
  const MonthsBack back = MeasureMonthsBack(start, date);
  if (unit == UnitPeriod::Month) return {back.months, static_cast<double>(back.days) / 30.0};
  if (unit == UnitPeriod::Year) {
    const std::int64_t years = back.months / 12;
    if (back.days == 0) return {years, static_cast<double>(back.months % 12) / 12.0};
    // Steps the date back by the whole years and counts real days from the start: January 10, 2026
    // to March 15, 2027 is 1 year and 64/365.
    return {years, static_cast<double>(DaysBetween(start, AddMonths(date, static_cast<int>(-12 * years)))) / 365.0};
  }
  // For a quarter, 5 months and 5 days make 155 days, which is 1 whole unit of 90 and 65/90.
  const std::int64_t days = 30 * back.months + back.days;
  const std::int64_t perUnit = unit == UnitPeriod::Semimonth ? 15 : 30 * facts.months;
  return {days / perUnit, static_cast<double>(days % perUnit) / static_cast<double>(perUnit)};
}

std::optional<UnitPeriod> ExactUnitBetween(Day earlier, Day later) {
  if (later <= earlier) return std::nullopt;
  for (const UnitFacts& facts : kUnits) {
    if (facts.days > 0 && DaysBetween(earlier, later) == facts.days) return facts.unit;
    if (facts.months > 0 && AddMonths(earlier, facts.months) == later) return facts.unit;
  }
  // A semimonth: 15 days on, or from the second payment of a month to the first of the next.
  const Day fifteenDays = earlier + std::chrono::days{15};
  // Moving back 15 days and on a month takes the 16th to the 1st of the next month, whatever the
  // month's length.
  if (later == fifteenDays || AddMonths(earlier - std::chrono::days{15}, 1) == later) return UnitPeriod::Semimonth;
  return std::nullopt;
}

std::optional<UnitPeriod> MostCommonUnit(std::span<const Day> dates) {
  if (dates.size() < 2) return std::nullopt;
  std::map<UnitPeriod, int> counts;
  for (std::size_t i = 1; i < dates.size(); ++i) {
    // An interval that fits no unit is left out, so a single exact one is enough to decide the
    // result without the average.
    if (const std::optional<UnitPeriod> unit = ExactUnitBetween(dates[i - 1], dates[i])) ++counts[*unit];
  }
  if (!counts.empty()) {
    // The map is in order of length: the first of the most frequent is the shorter.
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it) {
      if (it->second > best->second) best = it;
    }
    return best->first;
  }
  const double average =
      static_cast<double>(DaysBetween(dates.front(), dates.back())) / static_cast<double>(dates.size() - 1);
  const UnitFacts* nearest = &kUnits.front();
  for (const UnitFacts& facts : kUnits) {
    // The strict comparison keeps the shorter unit on a tie. An average of 40 days is 9.6 from a
    // month and 20.9 from two, so it counts as a month.
    if (std::fabs(average - facts.mean) < std::fabs(average - nearest->mean)) nearest = &facts;
  }
  return nearest->unit;
}

}  // namespace amortix::cost
