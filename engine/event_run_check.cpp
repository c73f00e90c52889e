#include "engine/event_run_check.h"

#include <algorithm>
#include <vector>

#include "engine/amortization_engine.h"
#include "engine/step_arithmetic.h"

namespace amortix {

EventRunCheck CheckEventRun(const LoanRecord& loan) {
  EventRunCheck check;
  EngineState s = StartBaseRun(loan);
  while (StepPayment(s) != StepResult::Done) {
  }
  check.finalDate = {static_cast<int>(s.paymentYear), static_cast<int>(s.paymentMonth), static_cast<int>(s.paymentDay)};
  check.payments = s.paymentCount;
  check.endsAtLimit = s.stoppedAtLimit;
  if (s.events == nullptr) return check;

  const EventPlan& plan = *s.events;
  const std::int32_t finalDay = engine::DueDayNumber(s.paymentDay, s.paymentMonth, s.paymentYear);
  int first = -1;
  const auto note = [&first](const PlannedEvent& e) {
    if (first < 0 || e.line < first) first = e.line;
  };
  const auto unreached = [&](const std::vector<PlannedEvent>& list, std::uint32_t from) {
    for (std::size_t i = from; i < list.size(); ++i) note(list[i]);
  };
  unreached(plan.extras, s.at.extras);
  unreached(plan.rates, s.at.rates);
  unreached(plan.due, s.at.due);
  unreached(plan.paid, s.at.paid);
  for (const PlannedEvent& e : plan.index) {
    if (e.day > finalDay) note(e);
  }
  // An interest-only period that would run past the end.
  for (std::size_t i = 0; i < std::min<std::size_t>(s.at.due, plan.due.size()); ++i) {
    if (plan.due[i].kind == EventKind::InterestOnly && plan.due[i].untilDay > finalDay) note(plan.due[i]);
  }
  check.lineAfterEnd = first;
  return check;
}

}  // namespace amortix
