#pragma once
// A refinance from its date on: the current loan's remaining payments
// against the new loan's, paired in order (the first of each, the second of
// each, ...), and the point where the payments saved have repaid the costs
// of the new loan.

#include <cstdint>
#include <optional>
#include <span>

#include "cost/actuarial.h"

namespace amortix::cost {

struct BreakEvenPoint {
  int payment = 0;  // counted from 1, the new loan's first payment
  Day date;         // of that payment (the current loan's, past the new loan's end)
};

struct BreakEven {
  std::optional<BreakEvenPoint> plain;       // the payments saved, as they fall, reach the costs
  std::optional<BreakEvenPoint> discounted;  // the same, each saving discounted to `start`
};

// The first payment by which the savings (each current payment less the
// new one paired with it; a loan that has ended pays nothing) add up to
// `costsCents`, plainly and discounted to `start` at an annual rate in
// percent over `unit`. Nullopt where the savings never get there.
BreakEven BreakEvenOf(std::span<const DatedAmount> current, std::span<const DatedAmount> replacement,
                      std::int64_t costsCents, Day start, UnitPeriod unit, double discountPercent);

// The amounts dated after `day`.
std::span<const DatedAmount> AmountsAfter(std::span<const DatedAmount> amounts, Day day);

}  // namespace amortix::cost
