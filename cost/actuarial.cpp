#include "cost/actuarial.h"

#include <algorithm>
#include <cmath>

#include "loan/money_rounding.h"

namespace amortix::cost {
namespace {

Day StartOf(const Transaction& transaction) {
  Day start = transaction.advances.front().date;
  for (const DatedAmount& advance : transaction.advances) start = std::min(start, advance.date);
  return start;
}

// An amount with its place in unit periods from the start; payments count
// positive, advances negative.
struct Placed {
  double whole = 0, fraction = 0, dollars = 0;
};

void Place(std::vector<Placed>& placed, std::span<const DatedAmount> amounts, Day start, UnitPeriod unit, double sign) {
  for (const DatedAmount& amount : amounts) {
    const UnitPosition at = PositionOf(start, amount.date, unit);
    placed.push_back({static_cast<double>(at.whole), at.fraction, sign * static_cast<double>(amount.cents) / 100.0});
  }
}

// An amount of nothing counts nothing, also where the discount factor of a
// rate near -100 % over many periods is too small for a double.
double Discounted(std::span<const Placed> placed, double i) {
  double sum = 0;
  for (const Placed& p : placed) {
    if (p.dollars != 0) sum += p.dollars / ((1.0 + p.fraction * i) * std::pow(1.0 + i, p.whole));
  }
  return sum;
}

constexpr double kLowestRate = -0.99;    // a unit period's rate
constexpr double kHighestRate = 1000.0;  // 100,000 %

}  // namespace

double DiscountedSum(std::span<const DatedAmount> amounts, Day start, UnitPeriod unit, double periodicRate) {
  std::vector<Placed> placed;
  Place(placed, amounts, start, unit, 1);
  return Discounted(placed, periodicRate);
}

std::int64_t PresentWorthCents(std::span<const DatedAmount> amounts, Day start, UnitPeriod unit,
                               double annualRatePercent) {
  const double periodic = annualRatePercent / 100.0 / PeriodsPerYear(unit);
  return static_cast<std::int64_t>(std::llround(RoundCents(DiscountedSum(amounts, start, unit, periodic)) * 100.0));
}

Result<double> AnnualPercentageRate(const Transaction& t) {
  if (t.advances.empty()) return Refusal{"no money is advanced"};
  if (t.payments.empty()) return Refusal{"no payment is made"};
  const Day start = StartOf(t);
  for (const DatedAmount& payment : t.payments) {
    if (payment.date < start) return Refusal{"a payment falls before the money is advanced"};
  }
  // Payments less advances, discounted: positive below the rate, negative
  // above it, for money advanced before it is paid back.
  std::vector<Placed> placed;
  Place(placed, t.payments, start, t.unit, 1);
  Place(placed, t.advances, start, t.unit, -1);
  // Worth beyond a double's range at a rate near -100 % (advances after the
  // start against payments after them) is no number: it stops the search.
  bool lost = false;
  const auto balance = [&placed, &lost](double i) {
    const double worth = Discounted(placed, i);
    lost = lost || std::isnan(worth);
    return worth;
  };
  // Bisection between a rate the payments exceed and one they fall short of.
  double low = 0, high = 0;
  if (balance(0) > 0) {
    high = 1.0 / 1024;
    while (balance(high) > 0) {
      low = high;
      high *= 2;
      if (high > kHighestRate) return Refusal{"the payments repay the advance at no rate below 100,000 %"};
    }
  } else {
    low = -1.0 / 1024;
    while (balance(low) <= 0) {
      high = low;
      low = std::max(low * 2, kLowestRate);
      if (low == kLowestRate && balance(low) <= 0)
        return Refusal{"the payments repay the advance at no rate above -99 %"};
    }
  }
  for (int step = 0; step < 200 && high - low > 1e-15; ++step) {
    const double middle = (low + high) / 2;
    (balance(middle) > 0 ? low : high) = middle;
  }
  if (lost) return Refusal{"the payments' worth is out of range near -100 %"};
  return (low + high) / 2 * PeriodsPerYear(t.unit) * 100.0;
}

double ShownPercent(double percent) { return RoundCents(percent); }

}  // namespace amortix::cost
