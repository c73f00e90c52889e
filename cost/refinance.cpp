/*
 * Walks two payment streams side by side, matched by position and not by date, and keeps a plain
 * and a discounted running sum of the differences until both have reached the costs. The filter by
 * date returns a view into the caller's amounts, so these must outlive it.
 */
#include "cost/refinance.h"

#include <algorithm>

namespace amortix::cost {

BreakEven BreakEvenOf(std::span<const DatedAmount> current, std::span<const DatedAmount> replacement,
                      std::int64_t costsCents, Day start, UnitPeriod unit, double discountPercent) {
  BreakEven result;
  const double periodic = discountPercent / 100.0 / PeriodsPerYear(unit);
  std::int64_t saved = 0;
  double savedWorth = 0;
  const std::size_t count = std::max(current.size(), replacement.size());
  for (std::size_t j = 0; j < count && !(result.plain && result.discounted); ++j) {
    const std::int64_t was = j < current.size() ? current[j].cents : 0;
    const std::int64_t is = j < replacement.size() ? replacement[j].cents : 0;
    const Day date = j < replacement.size() ? replacement[j].date : current[j].date;
    const DatedAmount saving{date, was - is};
    saved += saving.cents;
    // The discounted sum is kept in dollars, hence the factor of 100 where it meets the costs.
    savedWorth += DiscountedSum(std::span(&saving, 1), start, unit, periodic);
    const BreakEvenPoint point{static_cast<int>(j) + 1, date};
    // A later negative saving can pull the sum back down, so only the first crossing is kept.
    if (!result.plain && saved >= costsCents) result.plain = point;
    // Half a cent short counts as there: the discounted sum is rounded to cents.
    if (!result.discounted && savedWorth * 100.0 >= static_cast<double>(costsCents) - 0.5) result.discounted = point;
  }
  return result;
}

std::span<const DatedAmount> AmountsAfter(std::span<const DatedAmount> amounts, Day day) {
  // The search stops at the first later date, so the amounts must be in date order; if none is
  // later, the view is empty.
  const auto first =
      std::find_if(amounts.begin(), amounts.end(), [day](const DatedAmount& amount) { return amount.date > day; });
  return amounts.subspan(static_cast<std::size_t>(first - amounts.begin()));
}

}  // namespace amortix::cost
