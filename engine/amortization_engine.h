#pragma once
// The amortization engine: steps a loan from its current balance to the
// final payment, payment by payment, in cents, and groups the payments into
// (fiscal) years. Every analysis on the screen and on paper drives the same
// stepper, so the reports can draw, print and poll the keyboard between
// payments and between years. A loan with events (loan.Events,
// events/event_plan.h) is stepped by the same stepper, the events changing
// its state at their dates; without them a run is the loan as planned.
//
// Typical use:
//   EngineState s = StartBaseRun(loan);
//   for (StepResult r; (r = StepPayment(s)) != StepResult::Done;) {
//     if (r != StepResult::Payment) DrawYearLine(s);   // year closed or final
//   }
//
// A run never allocates; a state is a plain value and may be copied.

#include <cstdint>
#include <span>

#include "core/loan_record.h"
#include "events/event_plan.h"

namespace amortix {

// Year lines of the longest loan accepted (105 years, final date up to ten
// years past the term, a partial first year and the final payment on a line
// of its own) fit comfortably; no run produces more lines than this.
inline constexpr int kMaxYearRecords = 120;
// Safety bound on the payments of one run (115 years of 52 payments is
// 5,980); a run that reaches it makes its final payment there.
inline constexpr int kMaxRunPayments = 6400;
// A balance beyond this (ten trillion dollars: a payment far below the
// interest) also ends the run at once.
inline constexpr double kMaxRunBalance = 1e13;

// What the run adds to the regular payment.
enum class RunKind : std::uint8_t {
  Base,          // regular payment only
  ReductionRow,  // one extra amount added to the first payment
  IncreaseRow,   // one extra amount added to every payment
  Accelerated,   // the loan's principal reduction, annual reduction and payment increase
};

// Which number `yearNumber` holds.
enum class YearNumbering : std::uint8_t {
  Chart,     // 1 for the first line, one more for every following line
  Schedule,  // calendar years since NextPaymentYear of the payment just applied
};

enum class StepResult : std::uint8_t {
  Payment,       // a regular payment was applied; the year goes on
  YearClosed,    // a regular payment was applied and closed its year (year sums and totals readable)
  FinalPayment,  // the final payment was applied; the last year is closed and the totals complete
  Done,          // nothing left to apply
};

// The engine's money, in whole cents: every sum and difference is a whole
// number of cents, so integers hold exactly the values the reports show.
struct EngineCents {
  std::int64_t balance = 0, payment = 0, nextPayment = 0, interest = 0, principal = 0;
  std::int64_t yearPrincipal = 0, yearInterest = 0, yearPaid = 0, yearBeginBalance = 0;
  std::int64_t totalPrincipal = 0, totalInterest = 0, totalPaid = 0, finalPayment = 0, balanceBeforeFinal = 0;
  std::int64_t regularPayment = 0, rowAmount = 0, principalReduction = 0, annualReduction = 0, paymentIncrease = 0;
  // Events only: the lump sums of the payment just applied, and interest a
  // payment actually made did not cover (simple interest), carried into
  // the next period's interest.
  std::int64_t eventExtras = 0, unpaidInterest = 0;
};

// What the events did to the payment just applied (EngineState::notes).
enum RowNote : std::uint16_t {
  kNoteExtra = 1U << 0,         // a lump sum (eventExtras)
  kNoteRecast = 1U << 1,        // ... after which the payment is worked out again
  kNoteRate = 1U << 2,          // the rate changed (the rate now: interestRate)
  kNotePayment = 1U << 3,       // the regular payment changed (regularPayment)
  kNoteSkip = 1U << 4,          // the payment due was not made
  kNoteInterestOnly = 1U << 5,  // the period's interest alone
  kNotePaid = 1U << 6,          // a payment actually made
  kNoteReset = 1U << 7,         // an adjustable rate's reset
  kNoteUnpaid = 1U << 8,        // interest left unpaid (unpaidInterest)
};

// Where the run stands in each of the plan's lists: the next event not yet
// applied.
struct EventCursor {
  std::uint32_t extras = 0, rates = 0, due = 0, paid = 0, index = 0;
};

// What the stepper keeps to tell quickly that a coming payment is one no
// event acts on: the day before which none of the lists' next events falls
// (as the lists stood at `at`), and the day number of January 0 of `year`.
struct QuietStretch {
  EventCursor at;
  std::int32_t before = 0;
  bool known = false;
  std::int32_t year = 0;
  std::int32_t yearStart = 0;
  bool yearKnown = false, leapYear = false;
};

// What the events make of the coming payment, worked out once the payment
// before it has been applied.
struct ComingPayment {
  std::int32_t dueDay = 0;      // day number of its due date
  std::int32_t endDay = 0;      // interest runs to here: the due date, or the day it was paid
  std::int64_t scheduled = 0;   // cents paid that are no lump sum of the events
  std::int64_t planExtra = 0;   // the run's own extra (principal reduction, a savings row ...), in scheduled
  std::int64_t extras = 0;      // the events' lump sums
  EventCursor begin;            // the lists where its events begin
  std::uint32_t paidBegin = 0;  // the payments actually made for it: paid[paidBegin, at.paid)
  bool paid = false, skip = false, recast = false;
  std::uint16_t notes = 0;
};

// Whole cents as the dollar amount a screen or page formats.
inline double Dollars(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

struct EngineState {
  // Inputs, copied from the loan record when the run starts.
  RunKind kind = RunKind::Base;
  YearNumbering numbering = YearNumbering::Chart;
  bool simpleInterest = false;
  float paymentsPerYear = 12;
  double interestRate = 0;
  double dailyRate = 0;
  std::int64_t rateUnits = -1;       // InterestRate x 1e5 when it has at most 5 decimals, else -1
  std::int64_t dailyRateUnits = -1;  // DailyRate x 1e11 when it has at most 11 decimals, else -1
  std::int64_t interestDivisor = 0;  // 1e7 x payments per year: cents x rateUnits / this = interest cents
  double interestScale = 0;          // rateUnits / interestDivisor
  double daysFirstPeriod = 0;
  float monthsPerPayment = 1;  // months between payments (1 for 12 a year)
  float paymentsBeforeFinal = 0;
  float subTotalsMonth = 12;
  float firstPaymentYear = 0;                                         // NextPaymentYear
  bool hasReduction = false, hasAnnual = false, hasIncrease = false;  // the user's extras greater than 0
  float annualReductionMonth = 1;

  // The money of the run, kept current after every step. The accessors
  // below give the same figures in dollars.
  EngineCents cents;

  float paymentCount = 0;   // payments applied, the final one included once made
  float yearNumber = 0;     // see YearNumbering; 1 (or 0) during the first year
  float paymentInYear = 0;  // position of the payment just applied within its year
  float firstYearLimit = 0, yearLimit = 0;
  float day = 0, month = 0, year = 0;  // date of the next payment (calendar stepping)
  float dayStep = 0;                   // 7 for 52 and 14 for 26 payments a year
  bool yearEndFlag = false;            // set by the calendar stepping at the fiscal year end
  double daysInPeriod = 0;             // days of the period of the payment just applied (simple interest)
  bool annualApplied = false;          // annual reduction already paid in this fiscal year
  // Date of the payment just applied.
  float paymentDay = 0, paymentMonth = 0, paymentYear = 0;

  // Run control.
  int periodMonthIndex = 0;     // month-table position of the payment just applied (simple interest)
  int yearsClosed = 0;          // years closed so far, the final one included once made
  bool inFirstYear = true;      // the current year is the first one
  bool yearPending = false;     // a year closed; its sums are cleared when the next payment starts
  bool finalDue = false;        // the next payment is the final one
  bool finished = false;        // the final payment has been applied
  bool stoppedAtLimit = false;  // the run hit kMaxRunPayments, kMaxYearRecords or an absurd balance and ended there

  // Events (loan.Events); none for the loan as planned.
  const EventPlan* events = nullptr;
  EventCursor at;
  ComingPayment coming;
  std::uint16_t notes = 0;             // RowNote bits of the payment just applied
  EventCursor rowBegin, rowEnd;        // its events: [rowBegin, rowEnd) of each list
  std::int64_t rowRateUnits = 0;       // its annual rate (at the end of its period), in rate units
  std::int64_t rowRegularPayment = 0;  // the regular payment in force for it, in cents
  bool countEnds = true;               // the payment count (paymentsBeforeFinal) ends the loan
  bool balloonLoan = false;            // ... always: the loan's final payment is a balloon
  bool interestOnly = false;           // in an interest-only period, to interestOnlyUntil
  bool recomputeDue = false;           // the payment is worked out again before the coming payment
  bool eventsIdle = false;             // nothing of the events is left to do: the plain steps from here
  std::int32_t interestOnlyUntil = 0;  // day number
  std::int32_t accrualDay = 0;         // simple interest: the day interest has run to
  std::int32_t accrualLag = 0;         // the last payment's due day less accrualDay
  std::int32_t firstNumber = 1;        // the schedule's number of the run's first payment
  std::int32_t nextResetNumber = 0;    // the payment number of the adjustable rate's next reset
  std::int32_t resetsMade = 0;
  std::int64_t startRateUnits = 0;  // the rate the loan started with (rate units)
  QuietStretch quiet;               // see QuietStretch; the stepper's own

  double RegularPayment() const { return Dollars(cents.regularPayment); }  // R(PaymentAmount)
  double RowAmount() const { return Dollars(cents.rowAmount); }  // extra amount of a savings row, rounded to cents
  double Balance() const { return Dollars(cents.balance); }      // balance after the last payment applied
  // Payment just applied, extras included (the final payment once it is made).
  double Payment() const { return Dollars(cents.payment); }
  double NextPayment() const { return Dollars(cents.nextPayment); }  // the coming regular payment, extras included
  double Interest() const { return Dollars(cents.interest); }        // interest of the payment just applied
  double Principal() const { return Dollars(cents.principal); }      // principal of the payment just applied
  double YearPrincipal() const { return Dollars(cents.yearPrincipal); }
  double YearInterest() const { return Dollars(cents.yearInterest); }
  double YearPaid() const { return Dollars(cents.yearPaid); }
  double YearBeginBalance() const { return Dollars(cents.yearBeginBalance); }
  double TotalPrincipal() const { return Dollars(cents.totalPrincipal); }
  double TotalInterest() const { return Dollars(cents.totalInterest); }
  double TotalPaid() const { return Dollars(cents.totalPaid); }
  double FinalPayment() const { return Dollars(cents.finalPayment); }  // balance plus interest of the last payment
  double BalanceBeforeFinal() const { return Dollars(cents.balanceBeforeFinal); }  // balance the final payment paid
};

// Starting values of a run, from the loan record (which the run never reads
// again). `amount` is the extra of a savings row (ignored for Base and
// Accelerated).
EngineState StartRun(const LoanRecord& loan, RunKind kind, double amount = 0,
                     YearNumbering numbering = YearNumbering::Chart);
inline EngineState StartBaseRun(const LoanRecord& loan, YearNumbering numbering = YearNumbering::Chart) {
  return StartRun(loan, RunKind::Base, 0, numbering);
}
inline EngineState StartAcceleratedRun(const LoanRecord& loan, YearNumbering numbering = YearNumbering::Chart) {
  return StartRun(loan, RunKind::Accelerated, 0, numbering);
}

// Applies the next payment (regular or final) and reports what happened.
StepResult StepPayment(EngineState& state);

// Payments that close the current year: the first-year limit in the first
// year, the later-year limit afterwards.
float YearPaymentLimit(const EngineState& state);

// One chart line.
struct YearRecord {
  float yearNumber = 0;
  double beginBalance = 0;
  double principal = 0;
  double interest = 0;
  double paid = 0;
  float payments = 0;  // payments in the year
};

inline YearRecord YearRecordOf(const EngineState& s) {
  return {s.yearNumber, s.YearBeginBalance(), s.YearPrincipal(), s.YearInterest(), s.YearPaid(), s.paymentInYear};
}

struct RunTotals {
  float paymentCount = 0;  // the final payment included
  double totalPrincipal = 0;
  double totalInterest = 0;
  double totalPaid = 0;
  double finalPayment = 0;
  int yearLines = 0;  // year lines of the run, the final one included
};

RunTotals TotalsOf(const EngineState& state);

// Steps a started run to its end, calling onYear(const EngineState&) for
// every closed year and for the final one.
template <class OnYear>
RunTotals RunToEndEach(EngineState& state, OnYear&& onYear) {
  for (StepResult r; (r = StepPayment(state)) != StepResult::Done;) {
    if (r != StepResult::Payment) onYear(static_cast<const EngineState&>(state));
  }
  return TotalsOf(state);
}

// Steps a started run to its end, storing its year lines in `years` (lines
// beyond its size are counted in yearLines but not stored).
RunTotals RunToEnd(EngineState& state, std::span<YearRecord> years);

// The loan without extra payments, with its year lines.
RunTotals BaseRun(const LoanRecord& loan, std::span<YearRecord> years);

// The loan with one savings-row amount; only the totals.
RunTotals RowRun(const LoanRecord& loan, RunKind rowKind, double amount);

// The loan with the user's extra payments, with its year lines.
RunTotals AcceleratedRun(const LoanRecord& loan, std::span<YearRecord> years);

struct BaseSummaryResult {
  float paymentsRemaining = 0;
  double interestRemaining = 0;
  double balloon = 0;  // the final payment
};

// The loan without extra payments, totals only. For 26 and 52 payments a
// year, when the balance before the final payment is not greater than the
// regular payment, sets loan.PaymentsBeforeFinal to payments remaining - 1.
BaseSummaryResult BaseSummary(LoanRecord& loan);
// Whether BaseSummary can change the loan: only with 26 or 52 payments a year.
bool BaseSummaryAdjustsTheLoan(const LoanRecord& loan);
// Whether the run with the user's extra payments is the base run itself:
// the loan has no extra payment, and BaseSummary never changes it.
bool AcceleratedRunIsTheBaseRun(const LoanRecord& loan);
// BaseSummary read off a finished run that is the base run.
BaseSummaryResult SummaryOfFinishedRun(const EngineState& finished);

struct AcceleratedSavings {
  double savings = 0;            // interest remaining without extras minus the accelerated interest
  float paymentsSaved = 0;       // payments remaining without extras minus the accelerated payment count
  double finalPaymentShown = 0;  // the accelerated final payment, 0 when payments were saved
};

AcceleratedSavings AcceleratedTotals(const BaseSummaryResult& base, const RunTotals& accelerated);

struct YearsMonths {
  float years = 0;
  float months = 0;
};

// Payment count as years and months (months meaningful for 12 or fewer
// payments a year).
YearsMonths PaymentsAsYearsMonths(float paymentCount, float paymentsPerYear);

}  // namespace amortix
