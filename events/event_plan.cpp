#include "events/event_plan.h"

#include <algorithm>
#include <string>

#include "loan/calendar.h"
#include "loan/calendar_tables.h"

namespace amortix {
namespace {

Refusal At(EventPlace place, const std::string& message) {
  return Refusal{std::to_string(place.line) + ":" + std::to_string(place.column) + ": " + message};
}

std::string PaymentsText(float perYear) {
  const int n = static_cast<int>(perYear);
  if (n == 1) return "payments made once a year";
  if (n == 2) return "payments made twice a year";
  return "payments made " + std::to_string(n) + " times a year";
}

// Whether a payment made on `date`, before the loan's next payment `next`,
// is that payment made early: a payment made belongs to the nearest due
// date, and one nearer the due date before has been counted by the loan
// file already. Half the period after `next` measures what is near, as the
// engine measures it after every due date.
bool PaidEarlyForNextPayment(EventDate date, EventDate next, float perYear) {
  const CalendarDate nextDate{static_cast<float>(next.month), static_cast<float>(next.day),
                              static_cast<float>(next.year)};
  const CalendarDate stepped = StepPaymentDate(nextDate, perYear);
  EventDate after{static_cast<int>(stepped.Year), static_cast<int>(stepped.Month), static_cast<int>(stepped.Day)};
  after.day = std::min(after.day, MonthLength(after.month, after.year));  // the day kept, within its month
  const int nextDay = DayNumberOf(next);
  return nextDay - DayNumberOf(date) <= (DayNumberOf(after) - nextDay) / 2;
}

void SortByDay(std::vector<PlannedEvent>& events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const PlannedEvent& a, const PlannedEvent& b) { return a.day < b.day; });
}

}  // namespace

Result<EventPlan> PlanEvents(const EventsFile& file, const LoanRecord& loan, ArmScenario scenario) {
  EventPlan plan;
  const EventDate next{static_cast<int>(loan.NextPaymentYear), static_cast<int>(loan.NextPaymentMonth),
                       static_cast<int>(loan.NextPaymentDay)};
  const float perYear = PaymentsPerYearOf(loan);
  int firstIndexLine = -1;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    if (!file.lines[i].event) continue;
    const LoanEvent& e = *file.lines[i].event;
    if (e.kind == EventKind::Arm) {
      const int months = e.arm.resetMonths;
      if ((months * static_cast<int>(perYear)) % 12 != 0) {
        return At(PlaceOf(file, i, 2),
                  "resets every " + std::to_string(months) + " months do not fall on " + PaymentsText(perYear));
      }
      plan.hasArm = true;
      plan.armLine = static_cast<int>(i);
      plan.arm.terms = e.arm;
      plan.arm.scenario = scenario;
      plan.arm.firstResetNumber = e.arm.initialYears * static_cast<int>(perYear) + 1;
      plan.arm.paymentsBetweenResets = months * static_cast<int>(perYear) / 12;
      continue;
    }
    // The money is advanced before the first payment the loan file has
    // still to make: later, the costs of the loan would count it back.
    if (e.kind == EventKind::Advanced && !(e.date < next)) {
      return At(PlaceOf(file, i, 1), "the money is advanced on " + DateText(e.date) +
                                         ", not before the loan's next payment (" + DateText(next) + ")");
    }
    if (!IsDated(e.kind)) continue;  // fees, points, the advance date: the costs of the loan
    if (e.date < next && e.kind == EventKind::Paid && !PaidEarlyForNextPayment(e.date, next, perYear)) {
      return At(PlaceOf(file, i), DateText(e.date) + " is nearer the payment before the loan's next one (" +
                                      DateText(next) + "), which the loan file has counted already");
    }
    if (e.date < next && e.kind != EventKind::Paid) {
      return At(PlaceOf(file, i), DateText(e.date) + " is before the loan's next payment (" + DateText(next) + ")");
    }
    PlannedEvent planned;
    planned.day = DayNumberOf(e.date);
    planned.kind = e.kind;
    planned.cents = e.cents;
    planned.rate = e.rate;
    planned.line = static_cast<std::int32_t>(i);
    switch (e.kind) {
      case EventKind::Extra:
        planned.flag = e.effect == ExtraEffect::Recast;
        plan.extras.push_back(planned);
        break;
      case EventKind::Rate:
        planned.flag = e.keepPayment;
        plan.rates.push_back(planned);
        break;
      case EventKind::InterestOnly:
        planned.untilDay = DayNumberOf(e.until);
        plan.due.push_back(planned);
        break;
      case EventKind::Payment:
      case EventKind::Skip:
        plan.due.push_back(planned);
        break;
      case EventKind::Paid:
        plan.paid.push_back(planned);
        break;
      case EventKind::Index:
        if (firstIndexLine < 0) firstIndexLine = static_cast<int>(i);
        plan.index.push_back(planned);
        break;
      default:
        break;
    }
  }
  if (firstIndexLine >= 0 && !plan.hasArm) {
    return At(PlaceOf(file, static_cast<std::size_t>(firstIndexLine), 1),
              "an index moves an adjustable rate: the file needs an arm line");
  }
  for (std::vector<PlannedEvent>* list : {&plan.extras, &plan.rates, &plan.due, &plan.paid, &plan.index}) {
    SortByDay(*list);
  }
  return plan;
}

EventPlan WithoutHistory(const EventPlan& plan) {
  EventPlan planned = plan;
  planned.paid.clear();
  return planned;
}

}  // namespace amortix
