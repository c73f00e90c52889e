#include "engine/event_run_check.h"

#include <algorithm>
#include <vector>

#include "engine/amortization_engine.h"
#include "engine/step_arithmetic.h"

namespace amortix {

namespace {

// The refusal of the event on line `index`, which the run that ended on
// `finalDate` never reached.
Refusal Unreached(const EventsFile& file, std::size_t index, EventDate finalDate) {
  const LoanEvent& e = *file.lines[index].event;
  const std::string final = DateText(finalDate);
  const bool dateAfter = e.date > finalDate;
  const bool interestOnlyPast = e.kind == EventKind::InterestOnly && !dateAfter;
  const EventPlace place = PlaceOf(file, index, interestOnlyPast ? 2 : 0);
  const std::string at = std::to_string(place.line) + ":" + std::to_string(place.column) + ": ";
  if (interestOnlyPast)
    return Refusal{at + "the interest-only period runs past the loan's final payment (" + final + ")"};
  const std::string event = DateText(e.date) + " " + std::string(KindWord(e.kind));
  if (!dateAfter) return Refusal{at + event + " comes after the payment that pays the loan off (" + final + ")"};
  return Refusal{at + event + " comes after the loan's final payment (" + final + ")"};
}

// Every event applied, and the plain steps from here end the loan by its
// planned count of payments at the latest, within the engine's limits: its
// payment is the level one (or it is a balloon loan) and covers the
// interest of a period, so the balance falls to the end.
bool EndsPlainly(const EngineState& s) {
  if (!s.eventsIdle || !s.countEnds || s.finalDue) return false;
  const float paymentsLeft = s.paymentsBeforeFinal + 1 - s.paymentCount;
  if (s.paymentsBeforeFinal + 2 >= static_cast<float>(kMaxRunPayments)) return false;
  if (static_cast<float>(s.yearsClosed) + paymentsLeft / s.paymentsPerYear + 3 >= static_cast<float>(kMaxYearRecords))
    return false;
  // The longest period's interest: a year of days for the simple kind.
  const engine::Cents interest = s.simpleInterest
                                     ? engine::SimpleInterestOn(s, s.cents.balance, 366.0 / s.paymentsPerYear + 31)
                                     : engine::MortgageInterestOn(s, s.cents.balance);
  return s.cents.regularPayment > interest;
}

}  // namespace

Result<EventRunEnd> CheckEventRun(const LoanRecord& loan, const EventsFile& file) {
  EventRunEnd end;
  EngineState s = StartBaseRun(loan);
  while (StepPayment(s) != StepResult::Done) {
    if (EndsPlainly(s)) return end;  // every event reached, and no limit ahead
  }
  end.endsAtLimit = s.stoppedAtLimit;
  if (s.events == nullptr) return end;
  const EventDate finalDate{static_cast<int>(s.paymentYear), static_cast<int>(s.paymentMonth),
                            static_cast<int>(s.paymentDay)};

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
  if (first >= 0 && static_cast<std::size_t>(first) < file.lines.size() && file.lines[first].event)
    return Unreached(file, static_cast<std::size_t>(first), finalDate);
  return end;
}

}  // namespace amortix
