/*
 * Carries a loan from its current balance to its final payment, one payment per call, in whole
 * cents. StartRun copies what a run needs from the loan into an EngineState, and StepPayment then
 * works on that state alone, so a run must be started before it is stepped. Each step applies the
 * amount the step before it worked out, moves the due date on, closes the year if it is full, and
 * prepares the next amount. A closed year's sums stay in the state until the following step, so
 * callers read them between steps. The functions after StepPayment drive this loop or derive
 * figures from finished runs.
 */
#include "engine/amortization_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/event_steps.h"
#include "engine/step_arithmetic.h"
#include "loan/calendar_tables.h"
#include "loan/money_rounding.h"

namespace amortix {
namespace {

using engine::Cents;
using engine::kMaxRunBalanceCents;
using engine::RoundToCents;

bool IsWeeklyOrBiweekly(float paymentsPerYear) { return paymentsPerYear == 52 || paymentsPerYear == 26; }

// Interest of the coming payment on the current balance. The first payment
// of a simple-interest loan runs from the last payment date; every later one
// over the months of the previous payment's period.
Cents SimplePeriodInterest(EngineState& s, bool firstPayment) {
  s.daysInPeriod = engine::PeriodDays(s, firstPayment);
  return engine::SimpleInterestOn(s, s.cents.balance, s.daysInPeriod);
}

inline Cents PeriodInterest(EngineState& s, bool firstPayment) {
  if (!s.simpleInterest) return engine::MortgageInterestOn(s, s.cents.balance);
  return SimplePeriodInterest(s, firstPayment);
}

// Moves the next-payment date one period on; for 26 and 52 payments a year
// flags the payment that is the last one dated in the fiscal year's month.
void StepCalendar(EngineState& s) {
  // Tested before the date moves, while day and month still belong to the payment just applied.
  // Every 14 days with the year ending in December, a payment on the 20th gives 20 + 14 = 34 > 31,
  // so it is the last one in that year.
  if (s.dayStep > 0 && s.month == s.subTotalsMonth && s.day + s.dayStep > engine::DaysInMonth(s.month, s.year)) {
    s.yearEndFlag = true;
  }
  engine::StepDueDate(s.day, s.month, s.year, s.dayStep, s.paymentsPerYear);
}

// Amount of the coming payment: the regular payment plus at most one extra.
// `first` selects the rules of the run's first payment.
Cents NextPaymentAmount(EngineState& s, bool first) {
  const EngineCents& c = s.cents;
  switch (s.kind) {
    case RunKind::Base:
      return c.regularPayment;
    case RunKind::ReductionRow:
      return first ? c.rowAmount + c.regularPayment : c.regularPayment;
    case RunKind::IncreaseRow:
      return c.rowAmount + c.regularPayment;
    case RunKind::Accelerated:
      break;
  }
  // The extras exclude one another in this order. When the principal reduction takes the first
  // payment, annualApplied stays false, so a second payment in the same month can still carry the
  // annual reduction.
  if (first && s.hasReduction) return c.regularPayment + c.principalReduction;
  if (s.hasAnnual && !s.annualApplied && s.month == s.annualReductionMonth) {
    // Marked when the amount is worked out, not when it is paid, so each call must stand for one
    // coming payment. CloseYear clears the mark.
    s.annualApplied = true;
    return c.regularPayment + c.annualReduction;
  }
  if (s.hasIncrease) return c.regularPayment + c.paymentIncrease;
  return c.regularPayment;
}

// For 52 and 26 payments the date flag normally ends the year; the limits of 53 and 27 leave room
// for a year with one payment more.
bool YearCloses(const EngineState& s) { return s.yearEndFlag || s.paymentInYear >= YearPaymentLimit(s); }

// Adds a closed year to the totals; its sums stay readable until the next
// payment starts.
void CloseYear(EngineState& s) {
  // Totals take in a year only here or in FinishFinalPayment, so in mid-year they lag behind the
  // payments made.
  EngineCents& c = s.cents;
  c.totalInterest += c.yearInterest;
  c.totalPaid += c.yearPaid;
  c.totalPrincipal += c.yearPrincipal;
  s.yearEndFlag = false;
  s.annualApplied = false;
  s.yearsClosed += 1;
  s.yearPending = true;
}

void StartNextYear(EngineState& s) {
  EngineCents& c = s.cents;
  c.yearPrincipal = c.yearInterest = c.yearPaid = 0;
  c.interest = c.principal = 0;
  c.yearBeginBalance = c.balance;
  s.paymentInYear = 0;
  s.inFirstYear = false;
  if (s.numbering == YearNumbering::Chart) s.yearNumber += 1;
  s.yearPending = false;
}

// An annual payment kept on February 29 falls due on the 28th in common years.
void NoteDateOfPayment(EngineState& s) {
  // Every month has 28 days: only a later day asks the calendar.
  s.paymentDay = s.day <= 28 ? s.day : std::min(s.day, static_cast<float>(engine::DaysInMonth(s.month, s.year)));
  s.paymentMonth = s.month;
  s.paymentYear = s.year;
  if (s.numbering == YearNumbering::Schedule) s.yearNumber = s.year - s.firstPaymentYear;
}

// The last payment: cents.balance, which it pays, and its interest
// (cents.interest, worked out by the caller).
void FinishFinalPayment(EngineState& s) {
  // Closes the last year itself instead of through CloseYear. The balance must be read before it
  // is set to 0: 50,000 cents with 250 interest gives a payment of 50,250 and a principal of
  // 50,000.
  EngineCents& c = s.cents;
  s.paymentCount += 1;
  s.paymentInYear += 1;
  c.yearInterest += c.interest;
  c.totalInterest += c.yearInterest;
  c.yearPrincipal += c.balance;
  c.totalPrincipal += c.yearPrincipal;
  c.finalPayment = c.balance + c.interest;
  c.payment = c.finalPayment;
  c.principal = c.balance;
  c.yearPaid += c.payment;
  c.totalPaid += c.yearPaid;
  c.balance = 0;
  s.yearsClosed += 1;
  s.finished = true;
}

}  // namespace

EngineState StartRun(const LoanRecord& loan, RunKind kind, double amount, YearNumbering numbering) {
  EngineState s;
  EngineCents& c = s.cents;
  s.kind = kind;
  s.numbering = numbering;
  s.paymentsPerYear = PaymentsPerYearOf(loan);
  // Weekly and biweekly loans always carry mortgage interest.
  s.simpleInterest = IsSimpleInterest(loan) && s.paymentsPerYear <= 12;
  s.interestRate = loan.InterestRate;
  s.dailyRate = loan.DailyRate;
  s.rateUnits = engine::ScaledExactly(loan.InterestRate, 1e5);
  s.dailyRateUnits = engine::ScaledExactly(loan.DailyRate, 1e11);
  // The rate is in percent, hence 1e5 x 100. At 6% and 12 payments, 10,000,000 cents x 600,000 /
  // 120,000,000 = 50,000 cents of interest.
  s.interestDivisor = 10000000LL * static_cast<std::int64_t>(s.paymentsPerYear);
  s.interestScale = static_cast<double>(s.rateUnits) / static_cast<double>(s.interestDivisor);
  s.daysFirstPeriod = loan.DaysFirstPeriod;
  const bool monthsFromRecord =
      s.paymentsPerYear == 1 || s.paymentsPerYear == 2 || s.paymentsPerYear == 4 || s.paymentsPerYear == 6;
  // Without a usable record value, 4 payments a year give 3 months; 26 and 52 would give less than
  // one month and are held at 1.
  s.monthsPerPayment =
      monthsFromRecord && loan.MonthsPerPayment > 0 ? loan.MonthsPerPayment : std::max(1.0f, 12 / s.paymentsPerYear);
  s.paymentsBeforeFinal = loan.PaymentsBeforeFinal;
  s.subTotalsMonth = SubTotalsMonthOf(loan);
  s.firstPaymentYear = loan.NextPaymentYear;
  c.regularPayment = RoundToCents(loan.PaymentAmount);
  c.rowAmount = RoundToCents(amount);
  // Other run kinds leave these flags false and amounts 0, whatever extras the loan holds.
  if (kind == RunKind::Accelerated) {
    s.hasReduction = loan.PrincipalReduction > 0;
    s.hasAnnual = loan.AnnualReduction > 0;
    s.hasIncrease = loan.PaymentIncrease > 0;
    c.principalReduction = RoundToCents(loan.PrincipalReduction);
    c.annualReduction = RoundToCents(loan.AnnualReduction);
    c.paymentIncrease = RoundToCents(loan.PaymentIncrease);
    s.annualReductionMonth = AnnualReductionMonthOf(loan);
  }

  c.balance = RoundToCents(loan.CurrentBalance);
  c.yearBeginBalance = c.balance;
  s.day = loan.NextPaymentDay;
  s.month = loan.NextPaymentMonth;
  s.year = loan.NextPaymentYear;
  s.dayStep = s.paymentsPerYear == 52 ? 7.0f : s.paymentsPerYear == 26 ? 14.0f : 0.0f;
  s.periodMonthIndex = static_cast<int>(loan.NextPaymentMonthIndex);
  s.yearLimit = s.paymentsPerYear == 52 ? 53.0f : s.paymentsPerYear == 26 ? 27.0f : s.paymentsPerYear;
  // A first year of 0 payments (not derived) is taken as a full year.
  s.firstYearLimit = loan.PaymentsFirstYear >= 1 ? std::min(loan.PaymentsFirstYear, s.yearLimit) : s.yearLimit;
  s.yearNumber = numbering == YearNumbering::Chart ? 1 : 0;
  // Needs the amounts, flags and starting month set above, and may already mark the annual
  // reduction as applied. The events start last, on a complete state.
  c.nextPayment = NextPaymentAmount(s, true);
  if (loan.Events != nullptr && !loan.Events->empty()) engine::StartEvents(s, loan);
  return s;
}

float YearPaymentLimit(const EngineState& s) { return s.inFirstYear ? s.firstYearLimit : s.yearLimit; }

StepResult StepPayment(EngineState& s) {
  if (s.finished) return StepResult::Done;
  if (s.yearPending) StartNextYear(s);

  EngineCents& c = s.cents;
  // Read before paymentCount goes up; it selects the first period's interest.
  const bool first = s.paymentCount == 0;
  NoteDateOfPayment(s);
  bool withEvents = false;
  if (s.events != nullptr) [[unlikely]] {
    withEvents = !s.eventsIdle;
    if (s.eventsIdle) {  // the events are done: rows without notes
      s.notes = 0;
      s.rowBegin = s.rowEnd = s.at;
    }
  }
  if (withEvents) {
    if (engine::ApplyPaymentWithEvents(s, first)) {
      FinishFinalPayment(s);
      return StepResult::FinalPayment;
    }
  } else if (s.finalDue) {
    // Kept because FinishFinalPayment clears the balance; BaseSummary reads it afterwards.
    c.balanceBeforeFinal = c.balance;
    c.interest = PeriodInterest(s, false);
    FinishFinalPayment(s);
    return StepResult::FinalPayment;
  } else {
    c.payment = c.nextPayment;
    c.interest = PeriodInterest(s, first);
    // A payment smaller than the interest gives a negative principal, and the balance grows.
    // Normally 59,955 paid with 50,000 interest lowers 10,000,000 to 9,990,045.
    c.principal = c.payment - c.interest;
    c.balance -= c.principal;
  }
  c.yearPrincipal += c.principal;
  c.yearPaid += c.payment;
  c.yearInterest += c.interest;
  s.paymentCount += 1;
  s.paymentInYear += 1;

  // The order matters: the calendar sets the flag YearCloses reads, CloseYear frees the annual
  // reduction for the new year, and NextPaymentAmount needs both that and the new month.
  StepCalendar(s);
  const bool closes = YearCloses(s);
  if (closes) CloseYear(s);
  c.nextPayment = NextPaymentAmount(s, false);
  if (withEvents) engine::PrepareComingPayment(s, false);

  // The balance is compared without its coming interest, so a final payment can exceed the regular
  // one: 60,000 owed against a payment of 60,000 ends the loan with 60,000 plus interest.
  s.finalDue = (s.countEnds && s.paymentCount == s.paymentsBeforeFinal) || c.balance <= c.nextPayment;
  if (!s.finalDue && (s.paymentCount + 1 >= kMaxRunPayments || (closes && s.yearsClosed + 1 >= kMaxYearRecords) ||
                      c.balance > kMaxRunBalanceCents || c.balance < -kMaxRunBalanceCents)) {
    s.finalDue = true;
    s.stoppedAtLimit = true;
  }
  return closes ? StepResult::YearClosed : StepResult::Payment;
}

RunTotals TotalsOf(const EngineState& s) {
  return {s.paymentCount, s.TotalPrincipal(), s.TotalInterest(), s.TotalPaid(), s.FinalPayment(), s.yearsClosed};
}

RunTotals RunToEnd(EngineState& state, std::span<YearRecord> years) {
  std::size_t stored = 0;
  // An empty span is fine: nothing is stored, yet yearLines still counts every line.
  return RunToEndEach(state, [&](const EngineState& s) {
    if (stored < years.size()) years[stored++] = YearRecordOf(s);
  });
}

RunTotals BaseRun(const LoanRecord& loan, std::span<YearRecord> years) {
  EngineState s = StartBaseRun(loan);
  return RunToEnd(s, years);
}

RunTotals RowRun(const LoanRecord& loan, RunKind rowKind, double amount) {
  EngineState s = StartRun(loan, rowKind, amount);
  while (StepPayment(s) != StepResult::Done) {
  }
  return TotalsOf(s);
}

RunTotals AcceleratedRun(const LoanRecord& loan, std::span<YearRecord> years) {
  EngineState s = StartAcceleratedRun(loan);
  return RunToEnd(s, years);
}

// The run must be finished, since the final payment is 0 and the interest incomplete until then.
BaseSummaryResult SummaryOfFinishedRun(const EngineState& s) {
  return {s.paymentCount, s.TotalInterest(), s.FinalPayment()};
}

BaseSummaryResult BaseSummary(LoanRecord& loan) {
  EngineState s = StartBaseRun(loan);
  while (StepPayment(s) != StepResult::Done) {
  }
  BaseSummaryResult result = SummaryOfFinishedRun(s);
  // A larger balance before the final payment means the payment count ended the loan, not the
  // balance, so the loan's count is kept.
  if (IsWeeklyOrBiweekly(s.paymentsPerYear) && s.cents.balanceBeforeFinal <= s.cents.regularPayment) {
    // Skipped payments lengthen every run by themselves.
    const float skipped = s.paymentsBeforeFinal - loan.PaymentsBeforeFinal;
    // With 2 payments skipped by events, 602 made gives 602 - 1 - 2 = 599, so the next run can add
    // its skips again without counting them twice.
    loan.PaymentsBeforeFinal = result.paymentsRemaining - 1 - (s.events != nullptr ? skipped : 0);
  }
  return result;
}

bool BaseSummaryAdjustsTheLoan(const LoanRecord& loan) { return IsWeeklyOrBiweekly(loan.PaymentsPerYear); }

// The accelerated run differs from the base run only by the extras it is
// started with (StartRun) and pays (NextPaymentAmount).
bool AcceleratedRunIsTheBaseRun(const LoanRecord& loan) {
  // Uses the same "greater than 0" tests as StartRun, so the two agree on which extras count, even
  // for a NaN amount.
  return !(loan.PrincipalReduction > 0) && !(loan.AnnualReduction > 0) && !(loan.PaymentIncrease > 0) &&
         !BaseSummaryAdjustsTheLoan(loan);
}

AcceleratedSavings AcceleratedTotals(const BaseSummaryResult& base, const RunTotals& accelerated) {
  AcceleratedSavings result;
  result.savings = RoundCents(base.interestRemaining - accelerated.totalInterest);
  result.paymentsSaved = static_cast<float>(RoundCents(base.paymentsRemaining - accelerated.paymentCount));
  // Once payments are saved, the accelerated final payment is reported as 0: 360 against 300
  // payments saves 60.
  result.finalPaymentShown = result.paymentsSaved > 0 ? 0.0 : accelerated.finalPayment;
  return result;
}

YearsMonths PaymentsAsYearsMonths(float paymentCount, float paymentsPerYear) {
  if (paymentsPerYear <= 0) return {};
  const int count = static_cast<int>(paymentCount);
  const int perYear = static_cast<int>(paymentsPerYear);
  // The remainder is in payments and is scaled to months below: 130 quarterly payments are 32
  // years and 2 payments, so 6 months. For 12 a year it already is months.
  const int rest = count % perYear;
  int months = rest;
  if (perYear == 6) months = rest * 2;
  if (perYear == 4) months = rest * 3;
  if (perYear == 2) months = rest * 6;
  return {static_cast<float>(count / perYear), static_cast<float>(months)};
}

}  // namespace amortix
