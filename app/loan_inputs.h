#pragma once
// What a command takes for a loan beyond its loan file: its events (the
// events file beside it or --events, with the what-if extras of the command
// line put in for the run), put on the record where every engine run finds
// them, and the cost terms among them (fees, points, the advance date).

#include <optional>
#include <string>
#include <vector>

#include "app/event_loading.h"
#include "app/what_if.h"
#include "base/result.h"
#include "core/loan_record.h"
#include "cost/loan_cost.h"
#include "events/loan_events.h"

namespace amortix {

struct LoanInputs {
  std::optional<EventsFile> events;  // the events file as read, with the what-ifs in; none without either
  cost::CostTerms costs;
  std::string warning;  // the line to warn with (without "amortix: "), if any
};

// A what-if lump sum: as given on the command line, and as an event.
struct WhatIfExtra {
  std::string given;  // DATE:AMOUNT
  LoanEvent event;
};

// The what-if extras (DATE:AMOUNT each) as events; refused with the option's
// line.
Result<std::vector<WhatIfExtra>> ExtraEventsOf(const std::vector<std::string>& extras);

// The inputs of the loan file at `loanPath`, `loan` as PrepareForAnalysis
// leaves it; `extras` go into its events for this run. A refusal is one line
// without "amortix: ", naming the events file and its line, or the --extra.
// `checkRun` false leaves out the check of the events with the loan's run
// (for a loan checked before): no warning then.
Result<LoanInputs> AttachLoanInputs(const EventsChoice& choice, const std::vector<WhatIfExtra>& extras,
                                    const std::string& loanPath, LoanRecord& loan, bool checkRun = true);

}  // namespace amortix
