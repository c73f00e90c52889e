// How the actuarial method counts time between two dates, by hand.

#include "cost/unit_period.h"

#include <gtest/gtest.h>

#include <vector>

namespace amortix::cost {
namespace {

// Checks unit-period arithmetic against results worked out by hand: the position of one date after
// another in whole units and a fraction, the date some units away, the unit that fits a series of
// dates, and the conversions between units, names and payments per year. The cases sit in tables
// that a loop walks, so a new case is one more row. The tests share no state and can run in any
// order. The messages of the date tests name the unit, dates or label, which is how a failing row
// is found.
TEST(UnitPosition, CountsAsTheMethodCounts) {
  const struct {
    UnitPeriod unit;
    Day start, date;
    std::int64_t whole;
    double fraction;
  } cases[] = {
      // Months back from the later date, the rest in days over 30.
      {UnitPeriod::Month, MakeDay(1978, 2, 10), MakeDay(1978, 4, 1), 1, 19.0 / 30},
      {UnitPeriod::Month, MakeDay(1978, 1, 10), MakeDay(1978, 1, 10), 0, 0},
      {UnitPeriod::Month, MakeDay(2027, 1, 31), MakeDay(2027, 3, 31), 2, 0},
      // Back from March 1 to January 31 is no whole month: February 1, 1 day.
      {UnitPeriod::Month, MakeDay(2027, 1, 31), MakeDay(2027, 3, 1), 1, 1.0 / 30},
      // Semimonths: (30 per month back + the days left) over 15.
      {UnitPeriod::Semimonth, MakeDay(1978, 2, 23), MakeDay(1978, 4, 16), 3, 6.0 / 15},
      // A quarter: the same days over 90.
      {UnitPeriod::Quarter, MakeDay(1978, 5, 23), MakeDay(1978, 10, 1), 1, 9.0 / 90 + 1.0 / 3},
      {UnitPeriod::HalfYear, MakeDay(2027, 1, 1), MakeDay(2027, 12, 1), 1, 5.0 / 6},
      // Days over the days of the unit.
      {UnitPeriod::Week, MakeDay(1978, 3, 20), MakeDay(1978, 4, 21), 4, 4.0 / 7},
      {UnitPeriod::TwoWeeks, MakeDay(2027, 1, 1), MakeDay(2027, 2, 1), 2, 3.0 / 14},
      {UnitPeriod::Day, MakeDay(2027, 1, 1), MakeDay(2028, 1, 1), 365, 0},
      // Years: whole years back; a rest of whole months over 12, else days over 365.
      {UnitPeriod::Year, MakeDay(2027, 1, 15), MakeDay(2029, 4, 15), 2, 3.0 / 12},
      {UnitPeriod::Year, MakeDay(1978, 1, 3), MakeDay(1978, 9, 15), 0, 255.0 / 365},
  };
  for (const auto& c : cases) {
    // The semimonth row shows the counting: from April 16 one month back is March 16, and February
    // 23 lies 21 days before that. 30 + 21 = 51 days, which is 3 units of 15 and 6 days over.
    const UnitPosition at = PositionOf(c.start, c.date, c.unit);
    EXPECT_EQ(at.whole, c.whole) << UnitName(c.unit) << " " << IsoText(c.start) << " to " << IsoText(c.date);
    // The fraction gets a tolerance because equal sums can differ in the last bits of a double:
    // the quarter row expects 9/90 + 1/3, which could as well be computed as 39/90.
    EXPECT_NEAR(at.fraction, c.fraction, 1e-12) << UnitName(c.unit) << " " << IsoText(c.date);
  }
}

// Month steps count from the original day, not from the previous result: January 31 gives February
// 28 after one month but March 31 after two. Adding single steps together would lose the 31st. An
// odd semimonth count adds 15 days to the whole months, so -1 from March 1 goes back to February 1
// and then on to February 16.
TEST(UnitSteps, KeepTheDayOfTheMonthAndHalveTheMonth) {
  const struct {
    UnitPeriod unit;
    Day from;
    int count;
    Day expected;
  } cases[] = {
      {UnitPeriod::Month, MakeDay(2027, 1, 31), 1, MakeDay(2027, 2, 28)},
      {UnitPeriod::Month, MakeDay(2027, 1, 31), 2, MakeDay(2027, 3, 31)},
      {UnitPeriod::Quarter, MakeDay(1978, 10, 1), 3, MakeDay(1979, 7, 1)},
      {UnitPeriod::Semimonth, MakeDay(1978, 3, 1), 1, MakeDay(1978, 3, 16)},
      {UnitPeriod::Semimonth, MakeDay(1978, 3, 1), 2, MakeDay(1978, 4, 1)},
      {UnitPeriod::Semimonth, MakeDay(1978, 3, 1), 3, MakeDay(1978, 4, 16)},
      {UnitPeriod::Semimonth, MakeDay(1978, 3, 1), -1, MakeDay(1978, 2, 16)},
      {UnitPeriod::TwoWeeks, MakeDay(2027, 12, 24), 1, MakeDay(2028, 1, 7)},
      {UnitPeriod::Year, MakeDay(2028, 2, 29), 1, MakeDay(2029, 2, 28)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsoText(StepUnits(c.from, c.unit, c.count)), IsoText(c.expected))
        << UnitName(c.unit) << " x" << c.count << " from " << IsoText(c.from);
  }
}

TEST(MostCommonUnit, TakesTheCommonestIntervalTheShorterOfATieElseTheNearestToTheAverage) {
  const struct {
    const char* what;
    std::vector<Day> dates;
    UnitPeriod expected;
  } cases[] = {
      {"monthly", {MakeDay(1978, 1, 10), MakeDay(1978, 2, 10), MakeDay(1978, 3, 10)}, UnitPeriod::Month},
      {"a month and a week, once each",
       {MakeDay(2027, 1, 1), MakeDay(2027, 2, 1), MakeDay(2027, 2, 8)},
       UnitPeriod::Week},
      {"two quarters and an odd interval",
       {MakeDay(2027, 1, 1), MakeDay(2027, 4, 1), MakeDay(2027, 7, 1), MakeDay(2027, 7, 20)},
       UnitPeriod::Quarter},
      {"semimonthly", {MakeDay(2027, 1, 1), MakeDay(2027, 1, 16), MakeDay(2027, 2, 1)}, UnitPeriod::Semimonth},
      // 32 and 29 days: no whole unit; 30.5 days on average is nearest a month.
      {"no whole unit", {MakeDay(2027, 1, 1), MakeDay(2027, 2, 2), MakeDay(2027, 3, 3)}, UnitPeriod::Month},
  };
  for (const auto& c : cases) {
    const std::optional<UnitPeriod> unit = MostCommonUnit(c.dates);
    // This must stop the test, since the next line dereferences the optional.
    ASSERT_TRUE(unit.has_value()) << c.what;
    EXPECT_EQ(UnitName(*unit), UnitName(c.expected)) << c.what;
  }
  // One date makes no interval, so there is nothing to choose a unit from and the result is empty.
  EXPECT_FALSE(MostCommonUnit(std::vector<Day>{MakeDay(2027, 1, 1)}).has_value());
}

TEST(UnitNames, ReadBackAndCountTheirYear) {
  for (UnitPeriod unit :
       {UnitPeriod::Day, UnitPeriod::Week, UnitPeriod::TwoWeeks, UnitPeriod::Semimonth, UnitPeriod::Month,
        UnitPeriod::TwoMonths, UnitPeriod::Quarter, UnitPeriod::HalfYear, UnitPeriod::Year}) {
    // A name that is not recognised gives an empty optional, which compares unequal to the unit
    // and so fails here too.
    EXPECT_EQ(UnitNamed(UnitName(unit)), unit);
  }
  EXPECT_FALSE(UnitNamed("fortnight").has_value());
  const struct {
    float paymentsPerYear;
    double perYear;
  } loans[] = {{52, 52}, {26, 26}, {12, 12}, {6, 6}, {4, 4}, {2, 2}, {1, 1}};
  // Goes from payments per year to a unit and back to a yearly count. The figures are small whole
  // numbers, which a double holds exactly, so plain equality is enough.
  for (const auto& l : loans) EXPECT_EQ(PeriodsPerYear(UnitOfPaymentsPerYear(l.paymentsPerYear)), l.perYear);
}

}  // namespace
}  // namespace amortix::cost
