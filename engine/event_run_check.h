#pragma once
// What the loan's run with its events says of the events: every event is
// reached (one after the loan's end is an error, never dropped silently),
// and whether the events make a loan that never ends.

#include "base/result.h"
#include "core/loan_record.h"
#include "events/loan_events.h"

namespace amortix {

struct EventRunEnd {
  bool endsAtLimit = false;  // the payment never covers the interest: the run ends at the engine's limits
};

// The base run (no extra payments of the loan file) of `loan`, a record
// PrepareForAnalysis made ready with the events of `file` on it; refused
// for the first event the run never reaches, at its line and column ("9:1:
// 2061-03-01 extra comes after the loan's final payment (2056-12-01)"; the
// caller puts the file's name in front). Once every event is applied and
// the plain steps are sure to end the loan within the engine's limits (its
// level payment covers the interest), the run is not walked further.
Result<EventRunEnd> CheckEventRun(const LoanRecord& loan, const EventsFile& file);

}  // namespace amortix
