#pragma once
// Loans for the engine tests and benchmarks, with the derived fields filled
// in as the loan information and options screens would leave them. The
// derivation here is written independently of the engine (real calendar
// dates, a textbook annuity formula) so that the tests check the engine
// against it rather than against itself.

#include <chrono>
#include <cmath>
#include <string>

#include "core/loan_record.h"

namespace amortix::engine_test {

struct LoanTerms {
  std::string interestType = "M";
  double balance = 100000;
  double ratePercent = 10;
  float paymentsPerYear = 12;
  double payment = 0;  // 0: the level payment for `payments`, rounded up to the cent
  int payments = 360;  // payments remaining, the final one included
  int nextMonth = 1, nextDay = 1, nextYear = 2027;
  float subTotalsMonth = 12;
  double daysFirstPeriod = 30;
};

// Level payment that amortizes `balance` in `payments` periods at the
// periodic rate ratePercent / (100 * paymentsPerYear), rounded up to cents.
inline double LevelPayment(double balance, double ratePercent, float paymentsPerYear, int payments) {
  const double r = ratePercent / (100.0 * paymentsPerYear);
  const double exact = r == 0 ? balance / payments : balance * r / (1 - std::pow(1 + r, -payments));
  return std::ceil(exact * 100 - 1e-7) / 100;
}

// Fiscal year of a date: the year in which the fiscal year containing it ends.
inline int FiscalYear(int month, int year, int subTotalsMonth) { return month > subTotalsMonth ? year + 1 : year; }

// Payments from the next payment to the end of its fiscal year, at most the
// payments remaining.
inline float PaymentsInFirstFiscalYear(const LoanTerms& t) {
  using namespace std::chrono;
  const int stm = static_cast<int>(t.subTotalsMonth);
  const int perYear = static_cast<int>(t.paymentsPerYear);
  int count = 0;
  if (perYear == 52 || perYear == 26) {
    const int step = perYear == 52 ? 7 : 14;
    sys_days date = year_month_day{year{t.nextYear}, month{static_cast<unsigned>(t.nextMonth)},
                                   day{static_cast<unsigned>(t.nextDay)}};
    const int fiscal = FiscalYear(t.nextMonth, t.nextYear, stm);
    for (;; date += days{step}) {
      const year_month_day ymd{date};
      if (FiscalYear(static_cast<int>(unsigned(ymd.month())), int(ymd.year()), stm) != fiscal) break;
      ++count;
    }
  } else {
    int m = t.nextMonth, y = t.nextYear;
    const int fiscal = FiscalYear(m, y, stm);
    while (FiscalYear(m, y, stm) == fiscal) {
      ++count;
      m += 12 / perYear;
      if (m > 12) m -= 12, ++y;
    }
  }
  return static_cast<float>(count < t.payments ? count : t.payments);
}

inline LoanRecord MakeLoan(const LoanTerms& t) {
  LoanRecord loan;
  loan.InterestType = t.interestType;
  loan.LoanAmount = t.balance;
  loan.CurrentBalance = t.balance;
  loan.InterestRate = t.ratePercent;
  loan.PaymentsPerYear = t.paymentsPerYear;
  loan.PaymentAmount =
      t.payment > 0 ? t.payment : LevelPayment(t.balance, t.ratePercent, t.paymentsPerYear, t.payments);
  loan.NextPaymentMonth = static_cast<float>(t.nextMonth);
  loan.NextPaymentDay = static_cast<float>(t.nextDay);
  loan.NextPaymentYear = static_cast<float>(t.nextYear);
  loan.SubTotalsMonth = t.subTotalsMonth;
  loan.PeriodicRate = std::round(t.ratePercent / (t.paymentsPerYear * 100.0) * 1e11) / 1e11;
  loan.DailyRate = std::round(t.ratePercent / 36500.0 * 1e11) / 1e11;
  loan.DaysFirstPeriod = t.interestType == "S" ? t.daysFirstPeriod : 0;
  const int perYear = static_cast<int>(t.paymentsPerYear);
  if (perYear == 1 || perYear == 2 || perYear == 4 || perYear == 6) loan.MonthsPerPayment = 12.0f / perYear;
  loan.NextPaymentMonthIndex = static_cast<float>((t.nextYear - 1960) * 12 + t.nextMonth);
  loan.PaymentsBeforeFinal = static_cast<float>(t.payments - 1);
  loan.PaymentsFirstYear = PaymentsInFirstFiscalYear(t);
  loan.NextPaymentNumber = 1;
  loan.AnnualReductionMonth = 1;
  return loan;
}

}  // namespace amortix::engine_test
