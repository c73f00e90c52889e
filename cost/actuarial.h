#pragma once
// The actuarial method of the annual percentage rate (the general equation
// of US Regulation Z, Appendix J): the advances and the payments of a
// transaction, each discounted to the start of its term over whole unit
// periods at compound interest and over the fraction of a unit period at
// simple interest, are equal at the periodic rate i:
//
//   sum of A / ((1 + f i) (1 + i)^t)  =  sum of P / ((1 + f i) (1 + i)^t)
//
// t and f are the whole unit periods and the fraction of one from the start
// (the first advance) to each amount (cost/unit_period.h); the annual
// percentage rate is i times the unit periods in a year. The same
// discounting gives the present worth of a stream at any rate.

#include <cstdint>
#include <span>
#include <vector>

#include "base/result.h"
#include "cost/calendar_days.h"
#include "cost/unit_period.h"

namespace amortix::cost {

struct DatedAmount {
  Day date;
  std::int64_t cents = 0;
};

// A transaction: the money advanced to the borrower and the payments back,
// in any order of dates; the term starts on the first advance.
struct Transaction {
  UnitPeriod unit = UnitPeriod::Month;
  std::vector<DatedAmount> advances;
  std::vector<DatedAmount> payments;
};

// The amounts discounted to `start` at `periodicRate` (a fraction per unit
// period), in dollars, unrounded.
double DiscountedSum(std::span<const DatedAmount> amounts, Day start, UnitPeriod unit, double periodicRate);

// The amounts discounted to `start` at an annual rate in percent (the
// periodic rate is that over the unit periods in a year), rounded to cents.
std::int64_t PresentWorthCents(std::span<const DatedAmount> amounts, Day start, UnitPeriod unit,
                               double annualRatePercent);

// The annual percentage rate in percent, unrounded: solved to well within a
// millionth of a percent, so that rounding it to the hundredth is the
// rounding of the exact root. Refused for a transaction without advances or
// payments, with a payment before the first advance, or one that no rate
// between -99 % and 100,000 % a unit period balances.
Result<double> AnnualPercentageRate(const Transaction& transaction);

// The rate as it is shown: rounded to the hundredth of a percent, half up.
double ShownPercent(double percent);

}  // namespace amortix::cost
