/*
 * Turns a handful of loan terms into a complete LoanRecord. SetLoan drives the work: Payments
 * settles how many payments remain, LevelPayment prices them, and PaymentDate steps along the
 * calendar for the final date and, through PaymentsInFirstFiscalYear, for the first year's count.
 * The helpers keep no state, so each can also be called by itself to work out an expected value.
 */
#include "tests/testkit/loan_builder.h"

#include <chrono>
#include <cmath>

namespace amortix::testkit {
namespace {

using namespace std::chrono;

sys_days ToDays(int m, int d, int y) {
  return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
}

// The program counts days from a fixed origin of its own: 1/1/1970 is day
// 719,529 there, so a day number is the <chrono> count plus that.
constexpr long kDayOf1970 = 719529;

int Payments(const LoanTerms& t) {
  return t.payments > 0 ? t.payments : static_cast<int>(std::lround(t.termYears * t.paymentsPerYear));
}

}  // namespace

double ExactLevelPayment(double balance, double ratePercent, float paymentsPerYear, int payments) {
  const double r = ratePercent / (100.0 * paymentsPerYear);
  // At a zero rate the annuity formula would be 0 / 0, so the balance is simply divided evenly.
  return r == 0 ? balance / payments : balance * r / (1 - std::pow(1 + r, -payments));
}

double LevelPayment(double balance, double ratePercent, float paymentsPerYear, int payments) {
  return std::round(ExactLevelPayment(balance, ratePercent, paymentsPerYear, payments) * 100) / 100;
}

double LevelPaymentRoundedUp(double balance, double ratePercent, float paymentsPerYear, int payments) {
  // The 1e-7 of a cent absorbs floating-point noise: an exact 87757 cents computed as
  // 87757.00000001 would otherwise be raised to 87758.
  return std::ceil(ExactLevelPayment(balance, ratePercent, paymentsPerYear, payments) * 100 - 1e-7) / 100;
}

// With a fiscal year ending in June (6), July 2026 belongs to 2027 and June 2026 to 2026; with 12
// it is the calendar year.
int FiscalYear(int month, int year, int subTotalsMonth) { return month > subTotalsMonth ? year + 1 : year; }

BuiltDate PaymentDate(const LoanTerms& t, int steps) {
  const int perYear = static_cast<int>(t.paymentsPerYear);
  if (perYear == 52 || perYear == 26) {
    // Weekly and two-weekly payments are counted in days, so month lengths and leap years are left
    // to the calendar arithmetic.
    const year_month_day ymd{ToDays(t.nextMonth, t.nextDay, t.nextYear) + days{steps * (perYear == 52 ? 7 : 14)}};
    return {static_cast<int>(unsigned(ymd.month())), static_cast<int>(unsigned(ymd.day())), int(ymd.year())};
  }
  // Months are counted from 0 so that division carries into the year: a quarterly loan from
  // November, one step on, gives 10 + 3 = 13, which is February of the next year. The frequency
  // has to divide 12 evenly here.
  const int months = t.nextMonth - 1 + steps * (12 / perYear);
  const int y = t.nextYear + months / 12, m = months % 12 + 1;
  // A day past the month's end falls on its last day.
  const year_month_day_last end{year{y}, month_day_last{month{static_cast<unsigned>(m)}}};
  // Each date is worked out from the original day, not from the previous payment, so a monthly
  // loan on the 31st goes to February 28 and back to March 31.
  const int last = static_cast<int>(unsigned(end.day()));
  return {m, t.nextDay < last ? t.nextDay : last, y};
}

float PaymentsInFirstFiscalYear(const LoanTerms& t) {
  const int stm = static_cast<int>(t.subTotalsMonth);
  const int fiscal = FiscalYear(t.nextMonth, t.nextYear, stm);
  const int total = Payments(t);
  int count = 0;
  // Walks the real payment dates until one falls in another fiscal year. Monthly from October with
  // a December year end counts 3; a loan that ends sooner stops at its total.
  while (count < total) {
    const BuiltDate d = PaymentDate(t, count);
    if (FiscalYear(d.month, d.year, stm) != fiscal) break;
    ++count;
  }
  return static_cast<float>(count);
}

void SetLoan(LoanRecord& loan, const LoanTerms& t) {
  const int payments = Payments(t);
  const double balance = t.balance < 0 ? t.amount : t.balance;
  const int perYear = static_cast<int>(t.paymentsPerYear);
  loan.LoanName = t.name;
  loan.InterestType = t.interestType;
  loan.LoanAmount = t.amount;
  loan.CurrentBalance = balance;
  loan.TermYears = t.termYears;
  loan.InterestRate = t.ratePercent;
  loan.PaymentsPerYear = t.paymentsPerYear;
  // This payment comes from the original amount over the full term, whereas PaymentAmount below
  // comes from the current balance over the payments remaining. The two differ once a loan is
  // partly paid off.
  loan.ComputedPayment =
      LevelPayment(t.amount, t.ratePercent, t.paymentsPerYear, static_cast<int>(std::lround(t.termYears * perYear)));
  loan.PaymentAmount = t.payment > 0 ? t.payment : LevelPayment(balance, t.ratePercent, t.paymentsPerYear, payments);
  loan.ReportDate = t.reportDate;
  loan.NextPaymentMonth = static_cast<float>(t.nextMonth);
  loan.NextPaymentDay = static_cast<float>(t.nextDay);
  loan.NextPaymentYear = static_cast<float>(t.nextYear);
  // The next payment is step 0, so the last of 360 is step 359: from January 2027 that is December
  // 2056.
  const BuiltDate final = PaymentDate(t, payments - 1);
  loan.FinalPaymentMonth = static_cast<float>(final.month);
  loan.FinalPaymentDay = static_cast<float>(final.day);
  loan.FinalPaymentYear = static_cast<float>(final.year);
  // Both rates are rounded to 11 decimals: 10 % monthly becomes 0.00833333333.
  loan.PeriodicRate = std::round(t.ratePercent / (t.paymentsPerYear * 100.0) * 1e11) / 1e11;
  loan.DailyRate = std::round(t.ratePercent / 36500.0 * 1e11) / 1e11;
  loan.DaysFirstPeriod = t.interestType == "S" ? t.daysFirstPeriod : 0;
  // Monthly loans get 0 here, as weekly and two-weekly ones do; quarterly gives 3.
  loan.MonthsPerPayment = (perYear == 1 || perYear == 2 || perYear == 4 || perYear == 6) ? 12.0f / perYear : 0;
  loan.NextPaymentDayNumber =
      (perYear == 52 || perYear == 26)
          ? static_cast<float>(ToDays(t.nextMonth, t.nextDay, t.nextYear).time_since_epoch().count() + kDayOf1970)
          : 0;
  // Months are numbered from January 1960 as 1, so January 2027 is 67 × 12 + 1 = 805.
  loan.NextPaymentMonthIndex = static_cast<float>((t.nextYear - 1960) * 12 + t.nextMonth);
  loan.PaymentsBeforeFinal = static_cast<float>(payments - 1);
  loan.SubTotalsMonth = t.subTotalsMonth;
  loan.PaymentsFirstYear = PaymentsInFirstFiscalYear(t);
  loan.BalloonFlag = t.balloon ? "B" : "";
  loan.ChartType = "F";
  loan.OutputDevice = "S";
  loan.CompactPrintout = "N";
  loan.NextPaymentNumber = 1;
  loan.PrincipalReduction = 0;
  loan.AnnualReduction = 0;
  loan.AnnualReductionMonth = 1;
  loan.PaymentIncrease = 0;
  // Comes last, when the fields above are all set.
  HandOnDerivedValues(loan);
}

LoanTerms LongestWeeklyTerms() {
  return {.amount = 250000,
          .ratePercent = 6,
          .paymentsPerYear = 52,
          .termYears = 105,
          .payments = 52 * 115,
          .nextMonth = 12,
          .nextDay = 30,
          .nextYear = 2026};
}

LoanRecord MakeLoan(const LoanTerms& terms) {
  LoanRecord loan;
  SetLoan(loan, terms);
  return loan;
}

}  // namespace amortix::testkit
