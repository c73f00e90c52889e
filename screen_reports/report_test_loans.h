#pragma once
// Loans for the screen report tests, set up as the loan information and
// options screens leave them (derived values included), and a program that
// runs MONITOR on them.

#include <initializer_list>
#include <string>

#include "core/loan_record.h"
#include "core/report_pictures.h"
#include "screen_reports/monitor.h"
#include "tests/testkit/program_fixture.h"

namespace amortix::report_tests {

// 100,000 at 10 % over 30 years, 877.57 a month from January 2027.
inline void SetTypicalLoan(LoanRecord& loan) {
  loan.LoanName = "Home Loan";
  loan.InterestType = "M";
  loan.LoanAmount = 100000;
  loan.TermYears = 30;
  loan.InterestRate = 10;
  loan.PaymentsPerYear = 12;
  loan.ComputedPayment = 877.57;
  loan.PaymentAmount = 877.57;
  loan.CurrentBalance = 100000;
  loan.ReportDate = "December 22, 2026";
  loan.NextPaymentMonth = 1;
  loan.NextPaymentDay = 1;
  loan.NextPaymentYear = 2027;
  loan.FinalPaymentMonth = 12;
  loan.FinalPaymentDay = 1;
  loan.FinalPaymentYear = 2056;
  loan.PeriodicRate = 0.00833333333;
  loan.DailyRate = 0.00027397260;
  loan.PaymentsFirstYear = 12;
  loan.PaymentsBeforeFinal = 359;
  loan.NextPaymentMonthIndex = (2027 - 1960) * 12 + 1;
  loan.BalloonFlag = "";
  loan.ChartType = "F";
  loan.OutputDevice = "S";
  loan.CompactPrintout = "N";
  loan.SubTotalsMonth = 12;
  loan.NextPaymentNumber = 1;
}

// A loan with `perYear` payments from `month`/1/2027 (1, 2, 4 or 12 a year).
inline void SetPeriodicLoan(LoanRecord& loan, float perYear, float years, double amount, double rate, double payment,
                            float month) {
  SetTypicalLoan(loan);
  loan.LoanAmount = amount;
  loan.CurrentBalance = amount;
  loan.TermYears = years;
  loan.InterestRate = rate;
  loan.PaymentsPerYear = perYear;
  loan.MonthsPerPayment = 12 / perYear;
  loan.ComputedPayment = payment;
  loan.PaymentAmount = payment;
  loan.NextPaymentMonth = month;
  loan.NextPaymentMonthIndex = (2027 - 1960) * 12 + month;
  loan.PaymentsFirstYear = static_cast<float>(static_cast<int>((12 - month) / (12 / perYear)) + 1);
  loan.PaymentsBeforeFinal = years * perYear - 1;
  loan.PeriodicRate = rate / (perYear * 100);
}

// Weekly payments from Monday January 4, 2027: 52 of them in 2027.
inline void SetWeeklyLoan(LoanRecord& loan, float years, double amount, double rate, double payment) {
  SetTypicalLoan(loan);
  loan.LoanAmount = amount;
  loan.CurrentBalance = amount;
  loan.TermYears = years;
  loan.InterestRate = rate;
  loan.PaymentsPerYear = 52;
  loan.ComputedPayment = payment;
  loan.PaymentAmount = payment;
  loan.NextPaymentDay = 4;
  loan.NextPaymentDayNumber = 0;
  loan.PaymentsFirstYear = 52;
  loan.PaymentsBeforeFinal = years * 52 - 1;
  loan.PeriodicRate = rate / 5200;
}

// A rule of `length` box characters, as the screen shows it.
inline std::string Rule(int length) {
  std::string rule;
  for (int i = 0; i < length; ++i) rule += "─";
  return rule;
}

// A program with the loan set up and the report pictures loaded, as the
// dispatcher enters MONITOR.
struct ReportProgram : testkit::TestProgram {
  explicit ReportProgram(std::initializer_list<std::string> keys) : TestProgram(keys) {
    SetTypicalLoan(loan);
    LoadReportPictures(loan);
    // Colours that differ from each other, so a test sees which one is used.
    loan.ColorHighlightedText = 14;
    loan.ColorGraphPrincipal = 4;
  }
  // Runs MONITOR; true when it returned before the keys ran out.
  bool RunReports() { return Run(RunMonitor); }
};

}  // namespace amortix::report_tests
