#include "engine/event_steps.h"

#include <algorithm>
#include <cmath>

#include "engine/step_arithmetic.h"
#include "loan/loan_limits.h"
#include "loan/loan_math.h"

namespace amortix::engine {
namespace {

constexpr std::int64_t kMaxRateUnits = static_cast<std::int64_t>(kMaxInterestRate) * kRateUnitsPerPercent;

std::int64_t CurrentRateUnits(const EngineState& s) {
  return s.rateUnits >= 0 ? s.rateUnits : std::llround(s.interestRate * static_cast<double>(kRateUnitsPerPercent));
}

// The annual rate from now on, with the daily rate the loan mathematics
// derives from it.
void SetRateUnits(EngineState& s, std::int64_t units) {
  s.rateUnits = units;
  s.interestRate = RatePercent(units);
  s.interestScale = static_cast<double>(units) / static_cast<double>(s.interestDivisor);
  s.dailyRate = DailyRateOf(s.interestRate);
  s.dailyRateUnits = ScaledExactly(s.dailyRate, 1e11);
}

// The regular payment worked out again: the level payment of the balance
// over the payments left to the plan's end, the coming one included.
void WorkOutPayment(EngineState& s) {
  const float left = std::max(1.0f, s.paymentsBeforeFinal + 1 - s.paymentCount);
  const Cents before = s.cents.regularPayment;
  s.cents.regularPayment =
      RoundToCents(LevelPaymentOf(Dollars(s.cents.balance), left, s.interestRate, s.paymentsPerYear, s.simpleInterest));
  s.countEnds = true;
  if (s.cents.regularPayment != before) s.coming.notes |= kNotePayment;
}

// An adjustable rate's reset, for the payment due on `dueDay`.
void ResetRate(EngineState& s, std::int32_t dueDay) {
  const EventPlan& plan = *s.events;
  const ArmTerms& terms = plan.arm.terms;
  const std::int64_t before = CurrentRateUnits(s);
  const std::int64_t cap = s.resetsMade == 0 ? terms.firstCap : terms.periodicCap;
  std::int64_t rate = before;
  bool moves = true;
  switch (plan.arm.scenario) {
    case ArmScenario::Worst:
      rate = before + cap;
      break;
    case ArmScenario::Best:
      rate = before - cap;
      break;
    case ArmScenario::Index: {
      while (s.at.index < plan.index.size() && plan.index[s.at.index].day <= dueDay) ++s.at.index;
      moves = s.at.index > 0;  // no index known yet: the rate stays
      if (moves) rate = std::clamp(plan.index[s.at.index - 1].rate + terms.margin, before - cap, before + cap);
      break;
    }
  }
  if (moves) {
    // Never below the margin nor more than the lifetime cap above the start.
    rate = std::min(std::max(rate, terms.margin), s.startRateUnits + terms.lifetimeCap);
    SetRateUnits(s, std::clamp<std::int64_t>(rate, 0, kMaxRateUnits));
  }
  s.resetsMade += 1;
  s.nextResetNumber += plan.arm.paymentsBetweenResets;
}

// The lump sums of the coming payment: up to `lastDay`; taken off the list
// only when `take` (mortgage interest: they all go with the payment).
void GatherExtras(EngineState& s, std::int32_t lastDay, bool take) {
  const std::vector<PlannedEvent>& extras = s.events->extras;
  ComingPayment& k = s.coming;
  std::uint32_t i = s.at.extras;
  for (; i < extras.size() && extras[i].day <= lastDay; ++i) {
    k.extras += extras[i].cents;
    k.recast = k.recast || extras[i].flag;
    k.notes |= kNoteExtra | (extras[i].flag ? kNoteRecast : 0);
  }
  if (take) s.at.extras = i;
}

// Simple interest: the period of the coming payment walked day by day to
// the day it ends, rates and lump sums acting from their own dates and each
// payment actually made paying the interest run up to its date first.
// Returns true when a payment clears the loan (then the final payment).
bool WalkSimplePeriod(EngineState& s, bool first) {
  const EventPlan& plan = *s.events;
  EngineCents& c = s.cents;
  const ComingPayment& k = s.coming;
  const double table = PeriodDays(s, first);
  const std::int32_t start =
      first ? k.dueDay - static_cast<std::int32_t>(std::llround(s.daysFirstPeriod)) : s.accrualDay;
  const double total = std::max(0.0, table + (first ? 0 : s.accrualLag) + (k.endDay - k.dueDay));
  s.daysInPeriod = total;

  const Cents startBalance = c.balance;
  Cents balance = c.balance, accrued = c.unpaidInterest, interestPaid = 0, paidTotal = 0, extras = 0;
  double used = 0;
  std::int32_t dayAt = start;
  // Interest on the balance from the last point to `day`; the day that
  // ends the period takes what is left of its days, so the period has
  // exactly its days.
  const auto accrueTo = [&](std::int32_t day, bool ends) {
    double days = ends ? total - used : std::min(static_cast<double>(std::max(0, day - dayAt)), total - used);
    days = std::max(0.0, days);
    accrued += SimpleInterestOn(s, balance, days);
    used += days;
    dayAt = std::max(dayAt, day);
  };

  bool cleared = false;
  std::uint32_t paidAt = k.paidBegin;
  for (;;) {
    const bool rateDue = s.at.rates < plan.rates.size() && plan.rates[s.at.rates].day <= k.endDay;
    const bool extraDue = s.at.extras < plan.extras.size() && plan.extras[s.at.extras].day <= k.endDay;
    const bool paidDue = paidAt < s.at.paid;
    if (!rateDue && !extraDue && !paidDue) break;
    // The earliest; on one day a rate first, then a lump sum, then a payment.
    const std::int32_t rateDay = rateDue ? plan.rates[s.at.rates].day : INT32_MAX;
    const std::int32_t extraDay = extraDue ? plan.extras[s.at.extras].day : INT32_MAX;
    const std::int32_t paidDay = paidDue ? plan.paid[paidAt].day : INT32_MAX;
    if (rateDue && rateDay <= extraDay && rateDay <= paidDay) {
      const PlannedEvent& e = plan.rates[s.at.rates++];
      accrueTo(e.day, false);
      SetRateUnits(s, e.rate);
      s.notes |= kNoteRate;
      if (e.flag) {
        s.countEnds = s.balloonLoan;
      } else {
        s.recomputeDue = true;
      }
    } else if (extraDue && extraDay <= paidDay) {
      const PlannedEvent& e = plan.extras[s.at.extras++];
      accrueTo(e.day, false);
      const Cents amount = std::min(e.cents, std::max<Cents>(balance, 0));
      balance -= amount;
      extras += amount;
      if (e.flag) s.recomputeDue = true;
    } else {
      const PlannedEvent& e = plan.paid[paidAt];
      const bool last = paidAt + 1 == s.at.paid;
      accrueTo(e.day, last);
      const Cents interestPart = std::min(e.cents, accrued);
      const Cents principalPart = e.cents - interestPart;
      if ((last && s.finalDue) || principalPart >= balance) {
        cleared = true;
        s.at.paid = paidAt + 1;  // payments after the one that clears the loan are not reached
        break;
      }
      balance -= principalPart;
      accrued -= interestPart;
      interestPaid += interestPart;
      paidTotal += e.cents;
      ++paidAt;
    }
  }
  if (!k.paid && !cleared) {
    accrueTo(k.endDay, true);
    // The payment due: its interest alone in an interest-only period.
    const Cents scheduled = s.interestOnly && !k.skip ? accrued + k.planExtra : k.scheduled;
    if (s.finalDue || scheduled - accrued >= balance) {
      cleared = true;
    } else {
      interestPaid += accrued;
      balance -= scheduled - accrued;
      paidTotal += scheduled;
      accrued = 0;
    }
  }
  c.eventExtras = extras;
  if (cleared) {
    // Everything owed: the balance the period started with (the lump sums
    // and payments of the period are part of it) and all its interest.
    c.balance = startBalance;
    c.balanceBeforeFinal = startBalance;
    c.interest = interestPaid + accrued;
    c.unpaidInterest = 0;
    return true;
  }
  c.payment = paidTotal + extras;
  c.interest = interestPaid;
  c.principal = c.payment - c.interest;
  c.balance = balance;
  c.unpaidInterest = accrued;
  if (accrued > 0) s.notes |= kNoteUnpaid;
  s.accrualDay = k.endDay;
  s.accrualLag = k.dueDay - k.endDay;
  return false;
}

}  // namespace

void StartEvents(EngineState& s, const LoanRecord& loan) {
  s.events = loan.Events.get();
  s.balloonLoan = HasBalloon(loan);
  s.firstNumber = static_cast<std::int32_t>(NextPaymentNumberOf(loan));
  s.startRateUnits = CurrentRateUnits(s);
  if (s.events->hasArm) {
    // Resets before the run are history: the loan file's rate is the one
    // they left.
    const ArmPlan& arm = s.events->arm;
    s.nextResetNumber = arm.firstResetNumber;
    while (s.nextResetNumber < s.firstNumber) {
      s.nextResetNumber += arm.paymentsBetweenResets;
      s.resetsMade += 1;
    }
  }
  PrepareComingPayment(s, true);
}

// Nothing of the events is left: every list applied, no adjustable rate,
// interest-only period, pending recast, unpaid interest or payment off its
// due date. The run then goes on with the plain steps, which give the same.
bool Idle(const EngineState& s) {
  const EventPlan& plan = *s.events;
  return s.at.extras >= plan.extras.size() && s.at.rates >= plan.rates.size() && s.at.due >= plan.due.size() &&
         s.at.paid >= plan.paid.size() && !plan.hasArm && !s.interestOnly && !s.recomputeDue &&
         s.cents.unpaidInterest == 0 && s.accrualLag == 0;
}

// Half a period and a day more: a payment actually made further than this
// after a due date is not that due date's.
std::int32_t HalfPeriodDays(float paymentsPerYear) {
  const std::int32_t longest = paymentsPerYear >= 26 ? 14 : 31 * std::max(1, static_cast<int>(12 / paymentsPerYear));
  return longest / 2 + 1;
}

// The first due day on which one of the lists' next events may act: an
// extra, a rate or an event on the payment due dated on or before it, or a
// payment made within half a period after it.
std::int32_t QuietBefore(const EngineState& s) {
  const EventPlan& plan = *s.events;
  std::int32_t before = INT32_MAX;
  const auto next = [&before](const std::vector<PlannedEvent>& list, std::uint32_t at, std::int32_t ahead) {
    if (at < list.size()) before = std::min(before, list[at].day - ahead);
  };
  next(plan.extras, s.at.extras, 0);
  next(plan.rates, s.at.rates, 0);
  next(plan.due, s.at.due, 0);
  next(plan.paid, s.at.paid, HalfPeriodDays(s.paymentsPerYear));
  return before;
}

bool SameLists(const EventCursor& a, const EventCursor& b) {
  return a.extras == b.extras && a.rates == b.rates && a.due == b.due && a.paid == b.paid;
}

// No event acts on the coming payment (due on s.coming.dueDay), nor is
// anything of one pending: the lists' next events all lie later, no rate
// period starts (a rate acts from the period after its date), no reset
// falls on it, no interest-only period runs. The lists' first day is kept
// while they stay where they are.
bool Untouched(EngineState& s, bool first) {
  const EventPlan& plan = *s.events;
  const std::int32_t due = s.coming.dueDay;
  if (first || s.recomputeDue || s.interestOnly || s.cents.unpaidInterest != 0 || s.accrualLag != 0) return false;
  if (plan.hasArm && s.firstNumber + static_cast<std::int32_t>(s.paymentCount) == s.nextResetNumber) return false;
  QuietStretch& q = s.quiet;
  if (!q.known || !SameLists(q.at, s.at)) {
    q.at = s.at;
    q.before = QuietBefore(s);
    q.known = true;
  }
  return due < q.before;
}

// DueDayNumber of the coming payment's date, with the start of its year
// kept from the payment before.
std::int32_t ComingDueDay(EngineState& s) {
  const int day = static_cast<int>(s.day), month = static_cast<int>(s.month), year = static_cast<int>(s.year);
  if (day > 28 || month < 1 || month > 12) return DueDayNumber(s.day, s.month, s.year);
  QuietStretch& q = s.quiet;
  if (!q.yearKnown || q.year != year) {
    q.year = year;
    q.yearStart = static_cast<std::int32_t>(DayNumberOfDate(1, 0, year));
    q.leapYear = IsGregorianLeapYear(year);
    q.yearKnown = true;
  }
  return q.yearStart + kDaysBeforeMonth[static_cast<std::size_t>(month - 1)] + day + (q.leapYear && month > 2 ? 1 : 0);
}

void PrepareComingPayment(EngineState& s, bool first) {
  const EventPlan& plan = *s.events;
  EngineCents& c = s.cents;
  ComingPayment& k = s.coming;
  if (Idle(s)) {
    s.eventsIdle = true;  // the stepper clears the notes of the rows from here
    return;
  }
  k = ComingPayment{};
  k.begin = s.at;
  k.dueDay = ComingDueDay(s);
  // The run's own extra of the coming payment, beside its regular payment.
  const Cents planExtra = c.nextPayment - c.regularPayment;
  if (Untouched(s, first)) {
    // As the whole of this function would leave it, in a few steps.
    k.paidBegin = s.at.paid;
    k.endDay = k.dueDay;
    k.planExtra = planExtra;
    k.scheduled = c.regularPayment + planExtra;
    return;
  }

  bool workOut = s.recomputeDue;
  s.recomputeDue = false;
  // Mortgage interest: a rate applies to the periods that start on or after
  // its date, so those of the last payment's period take effect now.
  if (!s.simpleInterest && !first && s.at.rates < plan.rates.size()) {
    const std::int32_t periodStart = DueDayNumber(s.paymentDay, s.paymentMonth, s.paymentYear);
    bool changed = false, keep = true;
    while (s.at.rates < plan.rates.size() && plan.rates[s.at.rates].day <= periodStart) {
      const PlannedEvent& e = plan.rates[s.at.rates++];
      SetRateUnits(s, e.rate);
      keep = keep && e.flag;
      changed = true;
    }
    if (changed) {
      k.notes |= kNoteRate;
      if (keep) {
        s.countEnds = s.balloonLoan;
      } else {
        workOut = true;
      }
    }
  }
  if (plan.hasArm && s.firstNumber + static_cast<std::int32_t>(s.paymentCount) == s.nextResetNumber) {
    ResetRate(s, k.dueDay);
    k.notes |= kNoteRate | kNoteReset;
    workOut = true;
  }
  if (s.interestOnly && k.dueDay > s.interestOnlyUntil) {
    s.interestOnly = false;  // the loan amortizes over what is left of its term
    workOut = true;
  }
  if (workOut) WorkOutPayment(s);

  // Events on the payment due: the first payment due on or after their date.
  while (s.at.due < plan.due.size() && plan.due[s.at.due].day <= k.dueDay) {
    const PlannedEvent& e = plan.due[s.at.due++];
    switch (e.kind) {
      case EventKind::Payment:
        c.regularPayment = e.cents;
        s.countEnds = s.balloonLoan;
        k.notes |= kNotePayment;
        break;
      case EventKind::Skip:
        if (!k.skip) s.paymentsBeforeFinal += 1;  // the loan runs one payment longer
        k.skip = true;
        break;
      case EventKind::InterestOnly:
        if (e.untilDay >= k.dueDay) {
          s.interestOnly = true;
          s.interestOnlyUntil = e.untilDay;
        }
        break;
      default:
        break;
    }
  }

  // Payments actually made: those dated nearer this due date than the next
  // (the next date is worked out only while some are left).
  k.paidBegin = s.at.paid;
  Cents paid = 0;
  std::int32_t lastPaidDay = k.dueDay;
  std::int32_t nearest = k.dueDay;
  if (s.at.paid < plan.paid.size()) {
    float day = s.day, month = s.month, year = s.year;
    StepDueDate(day, month, year, s.dayStep, s.paymentsPerYear);
    nearest = k.dueDay + (DueDayNumber(day, month, year) - k.dueDay) / 2;
  }
  while (s.at.paid < plan.paid.size() && plan.paid[s.at.paid].day <= nearest) {
    paid += plan.paid[s.at.paid].cents;
    lastPaidDay = plan.paid[s.at.paid].day;
    ++s.at.paid;
    k.paid = true;
  }
  if (k.paid) {
    k.notes |= kNotePaid;
    if (k.skip) s.paymentsBeforeFinal -= 1;  // it was made after all
    k.skip = false;
  }
  if (k.skip) k.notes |= kNoteSkip;
  if (s.interestOnly && !k.paid && !k.skip) k.notes |= kNoteInterestOnly;
  k.endDay = s.simpleInterest && k.paid ? lastPaidDay : k.dueDay;

  // Lump sums: with mortgage interest those of the period go with the
  // payment; with simple interest those up to the day it ends, each from
  // its own date.
  GatherExtras(s, k.endDay, !s.simpleInterest);

  k.planExtra = planExtra;
  if (k.paid) {
    k.scheduled = paid;
  } else if (k.skip) {
    k.scheduled = 0;
  } else if (s.interestOnly) {
    // Simple interest: the interest is known once the period is walked.
    k.scheduled = (s.simpleInterest ? 0 : MortgageInterestOn(s, c.balance)) + planExtra;
  } else {
    k.scheduled = c.regularPayment + planExtra;
  }
  c.nextPayment = k.scheduled + k.extras;
}

bool ApplyPaymentWithEvents(EngineState& s, bool first) {
  EngineCents& c = s.cents;
  const ComingPayment& k = s.coming;
  s.notes = k.notes;
  s.rowBegin = k.begin;
  s.rowRegularPayment = c.regularPayment;
  if (s.simpleInterest) {
    const bool final = WalkSimplePeriod(s, first);
    s.rowEnd = s.at;
    s.rowRateUnits = CurrentRateUnits(s);
    return final;
  }
  s.rowEnd = s.at;
  s.rowRateUnits = CurrentRateUnits(s);

  // Mortgage interest: on the balance at the period's start.
  c.interest = MortgageInterestOn(s, c.balance);
  c.eventExtras = k.extras;
  if (k.recast) s.recomputeDue = true;
  if (s.finalDue || c.nextPayment - c.interest >= c.balance) {
    c.balanceBeforeFinal = c.balance;
    return true;
  }
  c.payment = c.nextPayment;
  c.principal = c.payment - c.interest;
  c.balance -= c.principal;
  return false;
}

}  // namespace amortix::engine
