#pragma once
// The true cost of a prepared loan for `show` and `compare`: its annual
// percentage rate with the fees and points counted, the amount financed,
// the total paid and its present worth at a discount rate, and the balance
// on a date, without and with the loan's extra payments.

#include <cstdint>
#include <optional>

#include "base/result.h"
#include "core/loan_record.h"
#include "cost/loan_cost.h"

namespace amortix {

// The figures asked for beyond the plain ones.
struct CostRequest {
  bool apr = false;                // --apr: the rate even of a loan without cost terms
  std::optional<double> discount;  // --discount: the annual rate in percent
  std::optional<cost::Day> at;     // --at: the date of a balance
};

struct CostFigures {
  bool showsApr = false;  // asked for, or the loan has cost terms
  double aprPercent = 0;  // rounded to the hundredth
  bool hasCharges = false;
  std::int64_t chargesCents = 0, amountFinancedCents = 0;
  cost::CostOfRun base, extras;                                   // with --discount
  std::int64_t balanceAtCents = 0, balanceAtWithExtrasCents = 0;  // with --at
};

// The figures of `loan` (PrepareForAnalysis made it ready) with `terms`;
// refused when its stream of money has no rate.
Result<CostFigures> CostFiguresOf(const LoanRecord& loan, const cost::CostTerms& terms, const CostRequest& request);

// "9.69"; "4.5" for a rate as given.
std::string PercentText(double percent);

}  // namespace amortix
