// The break-even of a refinance, worked by hand from level payments.

#include "cost/refinance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace amortix::cost {
namespace {

// The level payment of the annuity formula, to the cent.
std::int64_t LevelCents(double amount, double ratePercent, int payments) {
  const double r = ratePercent / 1200;
  return std::llround(amount * r / (1 - std::pow(1 + r, -payments)) * 100);
}

std::vector<DatedAmount> Monthly(Day first, int count, std::int64_t cents) {
  std::vector<DatedAmount> payments;
  for (int k = 0; k < count; ++k) payments.push_back({AddMonths(first, k), cents});
  return payments;
}

TEST(BreakEven, OfARefinanceWorkedByHand) {
  // 200,000 left at 7 % over 25 years is 1,413.56 a month; at 5.5 % over 25
  // years 1,228.17: 185.39 saved a month, and 4,000 / 185.39 = 21.58, so
  // the 22nd payment repays the costs. Discounted at 5.5 % (i = 0.0045833 a
  // month) the savings are worth 185.39 (1 - 1.0045833^-k) / i, which
  // passes 4,000 at k = -ln(1 - 4,000 i / 185.39) / ln(1 + i) = 22.77: the 23rd.
  ASSERT_EQ(LevelCents(200000, 7, 300), 141356);
  ASSERT_EQ(LevelCents(200000, 5.5, 300), 122817);
  const Day start = MakeDay(2027, 1, 1);
  const std::vector<DatedAmount> current = Monthly(MakeDay(2027, 2, 1), 300, 141356);
  const std::vector<DatedAmount> replacement = Monthly(MakeDay(2027, 2, 1), 300, 122817);
  const BreakEven at = BreakEvenOf(current, replacement, 400000, start, UnitPeriod::Month, 5.5);
  ASSERT_TRUE(at.plain && at.discounted);
  EXPECT_EQ(at.plain->payment, 22);
  EXPECT_EQ(IsoText(at.plain->date), "2028-11-01");
  EXPECT_EQ(at.discounted->payment, 23);
  // At 7 % the same savings are worth less: 23.13, still the 24th payment.
  EXPECT_EQ(BreakEvenOf(current, replacement, 400000, start, UnitPeriod::Month, 7).discounted->payment, 24);
}

TEST(BreakEven, ComesAtOnceNeverOrWhenTheLoansEndDifferently) {
  const Day start = MakeDay(2027, 1, 1);
  const Day first = MakeDay(2027, 2, 1);
  const struct {
    const char* what;
    std::vector<DatedAmount> current, replacement;
    std::int64_t costs;
    int plain, discounted;  // 0: never
  } cases[] = {
      {"no costs", Monthly(first, 12, 10000), Monthly(first, 12, 9000), 0, 1, 1},
      {"a dearer loan", Monthly(first, 12, 10000), Monthly(first, 12, 11000), 100, 0, 0},
      // 10.00 saved for 12 payments, then the new loan's 4 further ones:
      // 100.00 is reached at the 10th (at 0.5 % a month the 10th is worth
      // 10.00 x 9.7304 = 97.30, the 11th 106.77), 130.00 never.
      {"costs reached before the old loan ends", Monthly(first, 12, 10000), Monthly(first, 16, 9000), 10000, 10, 11},
      {"costs beyond the savings", Monthly(first, 12, 10000), Monthly(first, 16, 9000), 13000, 0, 0},
      // The new loan ends first: 50.00 more for 6 payments, then 100.00 less
      // for 6; 300.00 is made up at the 12th, but never in today's money
      // (the later savings are worth less than the earlier costs).
      {"a shorter new loan", Monthly(first, 12, 10000), Monthly(first, 6, 15000), 30000, 12, 0},
  };
  for (const auto& c : cases) {
    const BreakEven at = BreakEvenOf(c.current, c.replacement, c.costs, start, UnitPeriod::Month, 6);
    EXPECT_EQ(at.plain ? at.plain->payment : 0, c.plain) << c.what;
    EXPECT_EQ(at.discounted ? at.discounted->payment : 0, c.discounted) << c.what;
  }
}

TEST(BreakEven, AmountsAfterADayLeaveOutThoseOnAndBeforeIt) {
  const std::vector<DatedAmount> payments = Monthly(MakeDay(2027, 1, 1), 12, 100);
  EXPECT_EQ(AmountsAfter(payments, MakeDay(2027, 3, 1)).size(), 9u);
  EXPECT_EQ(AmountsAfter(payments, MakeDay(2026, 12, 31)).size(), 12u);
  EXPECT_EQ(AmountsAfter(payments, MakeDay(2027, 12, 1)).size(), 0u);
}

}  // namespace
}  // namespace amortix::cost
