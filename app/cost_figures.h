#pragma once
// The true cost of a prepared loan for `show` and `compare`: its annual
// percentage rate with the fees and points counted, the amount financed,
// the total paid and its present worth at a discount rate, and the balance
// on a date, without and with the loan's extra payments.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/result.h"
#include "core/loan_record.h"
#include "cost/loan_cost.h"
#include "json/json_values.h"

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

// The cost figures a run of several loans shows: those asked for, and the
// rate and the charges as soon as one of its loans has them.
struct CostColumns {
  bool apr = false, charges = false, discount = false, at = false;
};
CostColumns CostColumnsOf(const std::vector<CostFigures>& figures, const CostRequest& request);

// The figures of `columns` as keys of a loan's JSON object, under the names
// of the CSV columns (the rate null for a loan that shows none).
void AddCostKeys(json::Json& object, const CostColumns& columns, const CostFigures& f);

// "9.69"; "4.5" for a rate as given.
std::string PercentText(double percent);

}  // namespace amortix
