/*
 * Steps the loan twice through the engine, once with its history and once without, and compares
 * the balances after the same number of payments. The real run goes first because its count of due
 * payments sets how far the plan is stepped. Amounts stay in whole cents throughout.
 */
#include "engine/loan_history.h"

#include <memory>

#include "engine/amortization_engine.h"
#include "engine/step_arithmetic.h"
#include "events/event_plan.h"

namespace amortix {
namespace {

bool DueBy(const EngineState& s, std::int32_t today) { return engine::DueDayNumber(s.day, s.month, s.year) <= today; }

}  // namespace

LoanHistory HistoryOf(const LoanRecord& loan, EventDate today) {
  LoanHistory history;
  history.today = today;
  const std::int32_t todayNumber = DayNumberOf(today);

  // The loan as it went: every payment due by today, then the rest.
  EngineState real = StartBaseRun(loan);
  while (!real.finished && DueBy(real, todayNumber) && StepPayment(real) != StepResult::Done) {
    history.payments += 1;
    history.paidCents += real.cents.payment;
    history.interestCents += real.cents.interest;
    history.principalCents += real.cents.principal;
  }
  // Must be read between the loops, since the next one carries the same state on to the end of the
  // loan.
  history.balanceCents = real.cents.balance;
  while (StepPayment(real) != StepResult::Done) {
    history.paymentsToGo += 1;
    history.interestToGo += real.cents.interest;
  }
  history.finalDate = {static_cast<int>(real.paymentYear), static_cast<int>(real.paymentMonth),
                       static_cast<int>(real.paymentDay)};

  // The plan, as many payments on.
  LoanRecord planned = loan;
  // The copy gets its own event plan, so the caller's loan keeps its history.
  if (loan.Events != nullptr) planned.Events = std::make_shared<const EventPlan>(WithoutHistory(*loan.Events));
  EngineState plan = StartBaseRun(planned);
  for (int n = 0; n < history.payments && StepPayment(plan) != StepResult::Done; ++n) {
  }
  history.plannedBalanceCents = plan.finished ? 0 : plan.cents.balance;
  history.aheadCents = history.plannedBalanceCents - history.balanceCents;
  // In whole payments of the plan's regular payment then.
  const std::int64_t payment = plan.cents.regularPayment;
  // Division drops the fraction toward zero: 250000 cents ahead at 80000 a payment gives 3, and
  // the same amount behind gives -3. A zero payment gives 0 instead of dividing.
  history.aheadPayments = payment > 0 ? static_cast<int>(history.aheadCents / payment) : 0;
  return history;
}

}  // namespace amortix
