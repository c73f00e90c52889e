#pragma once
// The fees, points and advance date of `amortix new` (--fee, --points,
// --advanced): written as the fee, points and advanced lines of the new
// loan's events file (HOME.LPF -> HOME.events), in the events file's own
// words, since the loan file has no room for them. Financed charges raise
// the loan amount, so that what is left once they are paid is the amount
// given.

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "base/result.h"
#include "core/loan_record.h"
#include "events/loan_events.h"

namespace amortix {

struct NewLoanCosts {
  std::vector<std::string> fees;  // "AMOUNT [financed|closing] [WORDS]" each
  std::string points;             // "PERCENT [financed|closing]"
  std::string advanced;           // YYYY-MM-DD

  bool Any() const { return !fees.empty() || !points.empty() || !advanced.empty(); }
};

void AddNewLoanCostOptions(CLI::App& command, NewLoanCosts& costs);

// The events file of the costs (lines in the loan's order); refused with
// the option's line.
Result<EventsFile> CostEventsOf(const NewLoanCosts& costs);

// The amount `new` makes the loan for: `amount` with the financed charges
// of `events` (0, a loan amount to be solved, stays 0).
double AmountWithCharges(double amount, const EventsFile& events);

// The advance date falls before the loan's next payment.
Result<void> CheckAdvanceDate(const EventsFile& events, const LoanRecord& loan);

}  // namespace amortix
