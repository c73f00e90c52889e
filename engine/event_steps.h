#pragma once
// The stepper's work for a loan with events (see events/event_plan.h and
// man/amortix-events.5 for the rules). The stepper calls these only when
// the run has events; a run without them never enters this file.
//
// The order of one payment: once the payment before it has been applied
// and the calendar stepped, PrepareComingPayment works out the coming
// payment (rates whose periods start, a reset, the end of an
// interest-only period, the payment worked out again, events on the
// payment due, payments actually made, lump sums) and its amount, so the
// stepper's end test sees it; ApplyPaymentWithEvents then applies it.

#include "core/loan_record.h"
#include "engine/amortization_engine.h"

namespace amortix::engine {

// The run's event state, from the loan, and the first payment prepared.
// Called by StartRun last, when the loan has events.
void StartEvents(EngineState& s, const LoanRecord& loan);

// Works out what the events make of the coming payment (s.coming) and its
// amount (cents.nextPayment). `first`: the run's first payment.
void PrepareComingPayment(EngineState& s, bool first);

// Applies the coming payment. A regular payment leaves cents.payment,
// interest, principal and balance set; true means it is the final payment,
// with cents.balance the principal it pays and cents.interest its interest.
bool ApplyPaymentWithEvents(EngineState& s, bool first);

}  // namespace amortix::engine
