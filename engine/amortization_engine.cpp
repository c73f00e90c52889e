#include "engine/amortization_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine_rounding.h"
#include "loan/calendar_tables.h"

namespace amortix {
namespace {

using engine_internal::RoundCents;

bool IsWeeklyOrBiweekly(float paymentsPerYear) { return paymentsPerYear == 52 || paymentsPerYear == 26; }

int MonthTableEntry(int monthIndex) {
  int entry = monthIndex % 48;
  return entry < 0 ? entry + 48 : entry;
}

// Days from the payment at `monthIndex` to the next one: the days of the
// months of one payment period, starting with the month of that payment.
double DaysOfPeriod(int monthIndex, int months) {
  int days = 0;
  for (int k = 0; k < months; ++k) days += kFourYearMonthDays[MonthTableEntry(monthIndex + k)];
  return days;
}

int DaysInMonth(float month, float year) {
  if (month == 2) return std::fmod(year, 4.0f) == 0 ? 29 : 28;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

// n / d rounded half up (d > 0), as floor(n / d + 1/2).
template <class Int>
Int DivideRoundingHalfUp(Int n, Int d) {
  Int q = n / d, r = n % d;
  if (r < 0) {  // make the remainder non-negative: q = floor(n / d)
    q -= 1;
    r += d;
  }
  return r >= d - r ? q + 1 : q;
}

// A rate as a whole number of `units` per 1, or -1 when it has more decimals.
std::int64_t ScaledExactly(double rate, double units) {
  const double scaled = rate * units;
  const double whole = std::round(scaled);
  return std::fabs(scaled - whole) < 1e-4 && whole >= 0 && whole < 9e15 ? static_cast<std::int64_t>(whole) : -1;
}

std::int64_t CentsOf(double amount) { return std::llround(amount * 100); }

// Period interest rounded to the cent. The rates are held to 5 (annual, in
// percent) and 11 (daily) decimals and balances are whole cents, so the
// product is formed in integers and an exact half cent always rounds up;
// rates with more decimals fall back to double arithmetic.
double MortgageInterest(const EngineState& s) {
  if (s.rateUnits < 0) {
    return std::floor(s.balance / static_cast<double>(s.paymentsPerYear) * s.interestRate + 0.5) / 100.0;
  }
  // cents * (rate% * 1e5) / (1e5 * 100 * paymentsPerYear) cents
  const std::int64_t cents = CentsOf(s.balance);
  const std::int64_t divisor = 10000000LL * static_cast<std::int64_t>(s.paymentsPerYear);
  if (cents < 1000000000000LL && cents > -1000000000000LL) {
    return static_cast<double>(DivideRoundingHalfUp<std::int64_t>(cents * s.rateUnits, divisor)) / 100.0;
  }
  const __int128 product = static_cast<__int128>(cents) * s.rateUnits;
  return static_cast<double>(DivideRoundingHalfUp<__int128>(product, divisor)) / 100.0;
}

double SimpleInterest(const EngineState& s, double days) {
  const std::int64_t wholeDays = std::llround(days);
  if (s.dailyRateUnits < 0 || static_cast<double>(wholeDays) != days) return RoundCents(days * s.balance * s.dailyRate);
  // cents * (daily rate * 1e11) * days / 1e11 cents
  const __int128 product = static_cast<__int128>(CentsOf(s.balance)) * s.dailyRateUnits * wholeDays;
  return static_cast<double>(DivideRoundingHalfUp<__int128>(product, static_cast<__int128>(100000000000LL))) / 100.0;
}

// Interest of the coming payment on the current balance. The first payment
// of a simple-interest loan runs from the last payment date; every later one
// over the months of the previous payment's period.
double PeriodInterest(EngineState& s, bool firstPayment) {
  if (!s.simpleInterest) return MortgageInterest(s);
  if (firstPayment) {
    s.daysInPeriod = s.daysFirstPeriod;
  } else {
    s.daysInPeriod = DaysOfPeriod(s.periodMonthIndex, static_cast<int>(s.monthsPerPayment));
    s.periodMonthIndex += static_cast<int>(s.monthsPerPayment);
  }
  return SimpleInterest(s, s.daysInPeriod);
}

// Moves the next-payment date one period on; for 26 and 52 payments a year
// flags the payment that is the last one dated in the fiscal year's month.
void StepCalendar(EngineState& s) {
  if (s.dayStep > 0) {
    const int monthDays = DaysInMonth(s.month, s.year);
    if (s.month == s.subTotalsMonth && s.day + s.dayStep > monthDays) s.yearEndFlag = true;
    s.day += s.dayStep;
    if (s.day > monthDays) {
      s.day -= monthDays;
      s.month += 1;
    }
  } else {
    s.month += 12 / s.paymentsPerYear;
  }
  if (s.month > 12) {
    s.month -= 12;
    s.year += 1;
  }
}

double WithExtra(double payment, double extra) { return RoundCents(payment + extra); }

// Payment amount of the coming payment (regular payment plus at most one
// extra). `first` selects the rules of the run's first payment.
double NextPaymentAmount(EngineState& s, bool first) {
  switch (s.kind) {
    case RunKind::Base:
      return s.regularPayment;
    case RunKind::ReductionRow:
      return first ? WithExtra(s.rowAmount, s.regularPayment) : s.regularPayment;
    case RunKind::IncreaseRow:
      return WithExtra(s.rowAmount, s.regularPayment);
    case RunKind::Accelerated:
      break;
  }
  if (first && s.principalReduction > 0) return WithExtra(s.regularPayment, s.principalReduction);
  if (s.annualReduction > 0 && !s.annualApplied && s.month == s.annualReductionMonth) {
    s.annualApplied = true;
    return WithExtra(s.regularPayment, s.annualReduction);
  }
  if (s.paymentIncrease > 0) return WithExtra(s.regularPayment, s.paymentIncrease);
  return s.regularPayment;
}

bool YearCloses(const EngineState& s) { return s.yearEndFlag || s.paymentInYear >= YearPaymentLimit(s); }

// Adds a closed year to the totals; its sums stay readable until the next
// payment starts.
void CloseYear(EngineState& s) {
  s.totalInterest = RoundCents(s.totalInterest + s.yearInterest);
  s.totalPaid = RoundCents(s.totalPaid + s.yearPaid);
  s.totalPrincipal = RoundCents(s.yearPrincipal + s.totalPrincipal);
  s.yearEndFlag = false;
  s.annualApplied = false;
  s.yearsClosed += 1;
  s.yearPending = true;
}

void StartNextYear(EngineState& s) {
  s.yearPrincipal = 0;
  s.yearInterest = 0;
  s.yearPaid = 0;
  s.interest = 0;
  s.principal = 0;
  s.yearBeginBalance = RoundCents(s.balance);
  s.paymentInYear = 0;
  s.inFirstYear = false;
  if (s.numbering == YearNumbering::Chart) s.yearNumber += 1;
  s.yearPending = false;
}

void NoteDateOfPayment(EngineState& s) {
  s.paymentDay = s.day;
  s.paymentMonth = s.month;
  s.paymentYear = s.year;
  if (s.numbering == YearNumbering::Schedule) s.yearNumber = s.year - s.firstPaymentYear;
}

void ApplyFinalPayment(EngineState& s) {
  NoteDateOfPayment(s);
  s.balanceBeforeFinal = s.balance;
  s.interest = PeriodInterest(s, false);
  s.paymentCount += 1;
  s.paymentInYear += 1;
  s.yearInterest = RoundCents(s.interest + s.yearInterest);
  s.totalInterest = RoundCents(s.totalInterest + s.yearInterest);
  s.yearPrincipal = RoundCents(s.yearPrincipal + s.balance);
  s.totalPrincipal = RoundCents(s.yearPrincipal + s.totalPrincipal);
  s.finalPayment = RoundCents(s.balance + s.interest);
  s.payment = s.finalPayment;
  s.principal = s.balance;
  s.yearPaid = RoundCents(s.yearPaid + s.payment);
  s.totalPaid = RoundCents(s.totalPaid + s.yearPaid);
  s.balance = 0;
  s.yearsClosed += 1;
  s.finished = true;
}

}  // namespace

EngineState StartRun(const LoanRecord& loan, RunKind kind, double amount, YearNumbering numbering) {
  EngineState s;
  s.kind = kind;
  s.numbering = numbering;
  s.paymentsPerYear = loan.PaymentsPerYear > 0 ? loan.PaymentsPerYear : 12;
  // Weekly and biweekly loans always carry mortgage interest.
  s.simpleInterest = loan.InterestType == "S" && s.paymentsPerYear <= 12;
  s.interestRate = loan.InterestRate;
  s.dailyRate = loan.DailyRate;
  s.rateUnits = ScaledExactly(loan.InterestRate, 1e5);
  s.dailyRateUnits = ScaledExactly(loan.DailyRate, 1e11);
  s.daysFirstPeriod = loan.DaysFirstPeriod;
  const bool monthsFromRecord =
      s.paymentsPerYear == 1 || s.paymentsPerYear == 2 || s.paymentsPerYear == 4 || s.paymentsPerYear == 6;
  s.monthsPerPayment =
      monthsFromRecord && loan.MonthsPerPayment > 0 ? loan.MonthsPerPayment : std::max(1.0f, 12 / s.paymentsPerYear);
  s.paymentsBeforeFinal = loan.PaymentsBeforeFinal;
  s.subTotalsMonth = loan.SubTotalsMonth >= 1 && loan.SubTotalsMonth <= 12 ? loan.SubTotalsMonth : 12;
  s.firstPaymentYear = loan.NextPaymentYear;
  s.regularPayment = RoundCents(loan.PaymentAmount);
  s.rowAmount = RoundCents(amount);
  if (kind == RunKind::Accelerated) {
    s.principalReduction = loan.PrincipalReduction;
    s.annualReduction = loan.AnnualReduction;
    s.paymentIncrease = loan.PaymentIncrease;
    s.annualReductionMonth = loan.AnnualReductionMonth >= 1 ? loan.AnnualReductionMonth : 1;
  }

  s.balance = RoundCents(loan.CurrentBalance);
  s.yearBeginBalance = RoundCents(loan.CurrentBalance);
  s.day = loan.NextPaymentDay;
  s.month = loan.NextPaymentMonth;
  s.year = loan.NextPaymentYear;
  s.dayStep = s.paymentsPerYear == 52 ? 7.0f : s.paymentsPerYear == 26 ? 14.0f : 0.0f;
  s.periodMonthIndex = static_cast<int>(loan.NextPaymentMonthIndex);
  s.yearLimit = s.paymentsPerYear == 52 ? 53.0f : s.paymentsPerYear == 26 ? 27.0f : s.paymentsPerYear;
  // A first year of 0 payments (not derived) is taken as a full year.
  s.firstYearLimit = loan.PaymentsFirstYear >= 1 ? std::min(loan.PaymentsFirstYear, s.yearLimit) : s.yearLimit;
  s.yearNumber = numbering == YearNumbering::Chart ? 1 : 0;
  s.nextPayment = NextPaymentAmount(s, true);
  return s;
}

float YearPaymentLimit(const EngineState& s) { return s.inFirstYear ? s.firstYearLimit : s.yearLimit; }

StepResult StepPayment(EngineState& s) {
  if (s.finished) return StepResult::Done;
  if (s.yearPending) StartNextYear(s);
  if (s.finalDue) {
    ApplyFinalPayment(s);
    return StepResult::FinalPayment;
  }

  const bool first = s.paymentCount == 0;
  NoteDateOfPayment(s);
  s.payment = s.nextPayment;
  s.interest = PeriodInterest(s, first);
  s.principal = RoundCents(s.payment - s.interest);
  s.yearPrincipal = RoundCents(s.principal + s.yearPrincipal);
  s.yearPaid = RoundCents(s.yearPaid + s.payment);
  s.yearInterest = RoundCents(s.interest + s.yearInterest);
  s.balance = RoundCents(s.balance - s.principal);
  s.paymentCount += 1;
  s.paymentInYear += 1;

  StepCalendar(s);
  const bool closes = YearCloses(s);
  if (closes) CloseYear(s);
  s.nextPayment = NextPaymentAmount(s, false);

  s.finalDue = s.paymentCount == s.paymentsBeforeFinal || s.balance <= s.nextPayment;
  if (!s.finalDue && (s.paymentCount + 1 >= kMaxRunPayments || (closes && s.yearsClosed + 1 >= kMaxYearRecords))) {
    s.finalDue = true;
    s.stoppedAtLimit = true;
  }
  return closes ? StepResult::YearClosed : StepResult::Payment;
}

RunTotals TotalsOf(const EngineState& s) {
  return {s.paymentCount, s.totalPrincipal, s.totalInterest, s.totalPaid, s.finalPayment, s.yearsClosed};
}

RunTotals RunToEnd(EngineState& state, std::span<YearRecord> years) {
  std::size_t stored = 0;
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

BaseSummaryResult BaseSummary(LoanRecord& loan) {
  EngineState s = StartBaseRun(loan);
  while (StepPayment(s) != StepResult::Done) {
  }
  BaseSummaryResult result{s.paymentCount, s.totalInterest, s.finalPayment};
  if (IsWeeklyOrBiweekly(s.paymentsPerYear) && s.balanceBeforeFinal <= s.regularPayment) {
    loan.PaymentsBeforeFinal = result.paymentsRemaining - 1;
  }
  return result;
}

AcceleratedSavings AcceleratedTotals(const BaseSummaryResult& base, const RunTotals& accelerated) {
  AcceleratedSavings result;
  result.savings = RoundCents(base.interestRemaining - accelerated.totalInterest);
  result.paymentsSaved = static_cast<float>(RoundCents(base.paymentsRemaining - accelerated.paymentCount));
  result.finalPaymentShown = result.paymentsSaved > 0 ? 0.0 : accelerated.finalPayment;
  return result;
}

YearsMonths PaymentsAsYearsMonths(float paymentCount, float paymentsPerYear) {
  if (paymentsPerYear <= 0) return {};
  const int count = static_cast<int>(paymentCount);
  const int perYear = static_cast<int>(paymentsPerYear);
  const int rest = count % perYear;
  int months = rest;
  if (perYear == 6) months = rest * 2;
  if (perYear == 4) months = rest * 3;
  if (perYear == 2) months = rest * 6;
  return {static_cast<float>(count / perYear), static_cast<float>(months)};
}

}  // namespace amortix
