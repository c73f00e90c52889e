// The annual percentage rate against the worked examples of US Regulation Z,
// Appendix J (each published to the hundredth of a percent), and present
// worth against figures worked by hand.

#include "cost/actuarial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace amortix::cost {
namespace {

struct Series {
  int count = 1;
  std::int64_t cents = 0;
  Day first;
};

struct AppendixCase {
  std::string name;
  UnitPeriod unit;
  std::int64_t advanceCents;
  Day advanced;
  std::vector<Series> payments;
  double apr;  // as published
};

Transaction TransactionOf(const AppendixCase& c) {
  Transaction t{c.unit, {{c.advanced, c.advanceCents}}, {}};
  for (const Series& s : c.payments) {
    for (int k = 0; k < s.count; ++k) t.payments.push_back({StepUnits(s.first, c.unit, k), s.cents});
  }
  return t;
}

// How each case counts its time, by the Appendix's own rules:
// - monthly cases: whole months measured back from each payment date, the
//   days left over divided by 30 (odd first period: February 10 to April 1,
//   1978 is one month back to March 1 and 19 days, so f = 19/30);
// - semimonthly: 30 days for each whole month measured back plus the days
//   left, divided by 15 (February 23 to March 1 is 6 days: f = 6/15);
// - quarterly: the same days divided by 90 (May 23 to October 1 is one
//   quarter back to July 1, then one month back to June 1 and 9 days:
//   39 days, so t = 1 and f = 39/90);
// - weekly: the days between the dates divided by 7 (March 20 to April 21
//   is 32 days: t = 4, f = 4/7);
// - a single payment: the unit period is the term, at most a year; counted
//   as a year, the 255 days from January 3 to September 15, 1978 that are no
//   whole number of months give f = 255/365 (a unit period of the term
//   itself gives the same rate: t = 1 over 365/255 periods a year).
const std::vector<AppendixCase>& AppendixCases() {
  static const std::vector<AppendixCase> cases = {
      {"SingleAdvanceMonthly",
       UnitPeriod::Month,
       500000,
       MakeDay(1978, 1, 10),
       {{24, 23000, MakeDay(1978, 2, 10)}},
       9.69},
      {"OddFirstPeriod", UnitPeriod::Month, 600000, MakeDay(1978, 2, 10), {{36, 20000, MakeDay(1978, 4, 1)}}, 11.82},
      {"Semimonthly", UnitPeriod::Semimonth, 500000, MakeDay(1978, 2, 23), {{24, 21917, MakeDay(1978, 3, 1)}}, 10.34},
      {"QuarterlyLongFirstPeriod",
       UnitPeriod::Quarter,
       1000000,
       MakeDay(1978, 5, 23),
       {{40, 38500, MakeDay(1978, 10, 1)}},
       8.97},
      {"Weekly", UnitPeriod::Week, 50000, MakeDay(1978, 3, 20), {{30, 1760, MakeDay(1978, 4, 21)}}, 14.96},
      {"LargerFirstPayment",
       UnitPeriod::Month,
       500000,
       MakeDay(1978, 1, 10),
       {{1, 25000, MakeDay(1978, 2, 10)}, {23, 23000, MakeDay(1978, 3, 10)}},
       10.08},
      {"LargerFinalPayment",
       UnitPeriod::Month,
       500000,
       MakeDay(1978, 1, 10),
       {{23, 23000, MakeDay(1978, 2, 10)}, {1, 28000, MakeDay(1980, 1, 10)}},
       10.50},
      {"SinglePayment", UnitPeriod::Year, 100000, MakeDay(1978, 1, 3), {{1, 108000, MakeDay(1978, 9, 15)}}, 11.45},
  };
  return cases;
}

class AppendixJ : public testing::TestWithParam<AppendixCase> {};

TEST_P(AppendixJ, GivesThePublishedRate) {
  const Result<double> apr = AnnualPercentageRate(TransactionOf(GetParam()));
  ASSERT_TRUE(apr.ok()) << apr.message();
  EXPECT_DOUBLE_EQ(ShownPercent(*apr), GetParam().apr) << *apr;
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, AppendixJ, testing::ValuesIn(AppendixCases()),
                         [](const testing::TestParamInfo<AppendixCase>& info) { return info.param.name; });

TEST(AnnualPercentageRate, OfALevelLoanIsItsNoteRate) {
  // 1,000 at 12 % over 12 monthly payments of 88.85 (the annuity formula
  // gives 88.8488), advanced a month before the first: the rate that makes
  // these payments worth 1,000 lies within a hundredth of 12 %.
  Transaction t{UnitPeriod::Month, {{MakeDay(2027, 1, 1), 100000}}, {}};
  for (int k = 1; k <= 12; ++k) t.payments.push_back({AddMonths(MakeDay(2027, 1, 1), k), 8885});
  const Result<double> apr = AnnualPercentageRate(t);
  ASSERT_TRUE(apr.ok());
  EXPECT_NEAR(*apr, 12.0, 0.01);
  EXPECT_GT(*apr, 12.0);  // 88.85 is a little more than the exact payment
}

TEST(AnnualPercentageRate, RefusesWhatNoRateBalances) {
  const Day start = MakeDay(2027, 1, 1);
  const struct {
    const char* what;
    Transaction t;
    const char* message;
  } cases[] = {
      {"no payment", {UnitPeriod::Month, {{start, 100000}}, {}}, "no payment is made"},
      {"no advance", {UnitPeriod::Month, {}, {{start, 100000}}}, "no money is advanced"},
      {"paid first",
       {UnitPeriod::Month, {{start, 100000}}, {{start - std::chrono::days{1}, 100000}}},
       "a payment falls before the money is advanced"},
      {"paid back at once, no time",
       {UnitPeriod::Month, {{start, 100000}}, {{start, 200000}}},
       "the payments repay the advance at no rate below 100,000 %"},
  };
  for (const auto& c : cases) {
    const Result<double> apr = AnnualPercentageRate(c.t);
    ASSERT_FALSE(apr.ok()) << c.what;
    EXPECT_EQ(apr.message(), c.message) << c.what;
  }
  // Payments of nothing for 30 years: at -99 % a week their discount factor
  // is below a double's range; nothing is still worth nothing.
  Transaction nothing{UnitPeriod::Week, {{start, 50000}}, {}};
  for (int k = 0; k < 1600; ++k) nothing.payments.push_back({StepUnits(start, UnitPeriod::Week, k + 1), 0});
  const Result<double> none = AnnualPercentageRate(nothing);
  ASSERT_FALSE(none.ok()) << *none;
  EXPECT_EQ(none.message(), "the payments repay the advance at no rate above -99 %");
}

TEST(AnnualPercentageRate, IsNegativeWhenLessIsPaidBack) {
  // 1,000 advanced, 990 paid back a year later: -1 % a year.
  const Transaction t{UnitPeriod::Year, {{MakeDay(2027, 1, 1), 100000}}, {{MakeDay(2028, 1, 1), 99000}}};
  const Result<double> apr = AnnualPercentageRate(t);
  ASSERT_TRUE(apr.ok()) << apr.message();
  EXPECT_NEAR(*apr, -1.0, 1e-9);
}

TEST(PresentWorth, DiscountsWholePeriodsCompoundAndTheFractionSimple) {
  const Day start = MakeDay(2027, 1, 1);
  const std::vector<DatedAmount> amounts = {{MakeDay(2027, 2, 1), 10100}, {MakeDay(2027, 3, 16), 10201}};
  // 12 % a year is 1 % a month: 101.00 a month on is worth 100.00; 102.01
  // two months and 15 days on is worth 102.01 / (1.01^2 x 1.005) = 99.50.
  EXPECT_EQ(PresentWorthCents(amounts, start, UnitPeriod::Month, 12), 10000 + 9950);
  // At 0 % every amount counts whole.
  EXPECT_EQ(PresentWorthCents(amounts, start, UnitPeriod::Month, 0), 10100 + 10201);
}

}  // namespace
}  // namespace amortix::cost
