#pragma once
// The unit period of the actuarial method: the interval the periodic rate
// is counted over, how many of them make a year, and how far a date lies
// from the start of a transaction in whole unit periods and a fraction of
// one, counted as the method counts them:
//
// - day, week, two weeks: the days between the dates divided by the days of
//   the unit period;
// - month: whole months measured back from the later date, the days left
//   over divided by 30;
// - semimonth and a multiple of a month (two months, a quarter, half a
//   year): 30 days for every whole month measured back from the later date,
//   plus the days left over, divided by 15 or by 30 for every month of the
//   unit period;
// - year: whole years (12 months) measured back from the later date; what is
//   left, in months divided by 12 when it is a whole number of months, else
//   in days divided by 365.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "cost/calendar_days.h"

namespace amortix::cost {

enum class UnitPeriod : std::uint8_t { Day, Week, TwoWeeks, Semimonth, Month, TwoMonths, Quarter, HalfYear, Year };

// Unit periods in a year: 365, 52, 26, 24, 12, 6, 4, 2, 1.
double PeriodsPerYear(UnitPeriod unit);

// The name on the command line ("day", "week", "biweek", "semimonth",
// "month", "bimonth", "quarter", "halfyear", "year"), and back.
std::string_view UnitName(UnitPeriod unit);
std::optional<UnitPeriod> UnitNamed(std::string_view name);
// Every name, in the order of the periods' lengths, for a usage message.
std::string_view UnitNames();

// The unit period of a loan with `paymentsPerYear` payments (1, 2, 4, 6, 12,
// 26 or 52; anything else counts as 12).
UnitPeriod UnitOfPaymentsPerYear(float paymentsPerYear);

// The date `count` unit periods after `from`: days and weeks by days, months
// by AddMonths from `from` itself (so a series of month ends stays on them);
// the second semimonth of each month falls 15 days after the first.
Day StepUnits(Day from, UnitPeriod unit, int count);

// Where `date` lies from `start` (not before it): whole unit periods and the
// fraction of one beyond them.
struct UnitPosition {
  std::int64_t whole = 0;
  double fraction = 0;
};
UnitPosition PositionOf(Day start, Day date, UnitPeriod unit);

// The unit period the interval from `earlier` to `later` is exactly, if any.
std::optional<UnitPeriod> ExactUnitBetween(Day earlier, Day later);

// The unit period of a transaction whose dates (in order) are `dates`: the
// interval that occurs most often among consecutive dates, the shorter one
// of two that occur equally often; when no interval is a whole unit period,
// the average interval rounded to the nearest unit period (to the shorter of
// two equally near). Nullopt for fewer than two dates.
std::optional<UnitPeriod> MostCommonUnit(std::span<const Day> dates);

}  // namespace amortix::cost
