#pragma once
// A history (the payments actually made) against the plan, split at a
// date: what was paid so far, its interest and principal, the balance on
// that date against the planned one (ahead or behind, by how much and by
// how many payments), then the rest of the loan from the real balance.

#include <cstdint>

#include "core/loan_record.h"
#include "events/loan_events.h"

namespace amortix {

struct LoanHistory {
  EventDate today;                 // the split: payments due on or before it are the history
  int payments = 0;                // payments due so far
  std::int64_t paidCents = 0;      // what was paid for them
  std::int64_t interestCents = 0;  // ... as interest
  std::int64_t principalCents = 0;
  std::int64_t balanceCents = 0;         // the balance after them
  std::int64_t plannedBalanceCents = 0;  // the plan's balance after as many payments
  // The plan's balance less the real one: above 0 the loan is ahead.
  std::int64_t aheadCents = 0;
  // Whole payments ahead of the plan (below 0: behind): aheadCents in the
  // plan's regular payments of the day, the part of one left out.
  int aheadPayments = 0;
  // The rest of the loan from today on.
  int paymentsToGo = 0;
  std::int64_t interestToGo = 0;
  EventDate finalDate;
};

// `loan` (prepared, its events on it, a history among them) split at
// `today`; the plan is the same loan with every event but the payments
// made.
LoanHistory HistoryOf(const LoanRecord& loan, EventDate today);

}  // namespace amortix
