#pragma once
// What the loan's run with its events says of the events: the first one it
// never reaches (an event after the loan's end is an error, never dropped
// silently), and whether the events make a loan that never ends.

#include <cstdint>

#include "core/loan_record.h"
#include "events/loan_events.h"

namespace amortix {

struct EventRunCheck {
  int lineAfterEnd = -1;     // the line (from 0) of the first event after the loan's end, or -1
  EventDate finalDate;       // the date of the loan's final payment
  float payments = 0;        // payments of the run, the final one included
  bool endsAtLimit = false;  // the payment never covers the interest: the run ends at the engine's limits
};

// The base run (no extra payments of the loan file) of `loan`, a record
// PrepareForAnalysis made ready, with its events.
EventRunCheck CheckEventRun(const LoanRecord& loan);

}  // namespace amortix
