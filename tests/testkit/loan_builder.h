#pragma once
// One loan builder for every test and benchmark: a loan set up as the loan
// information and options screens leave it, derived values included.
//
//   LoanRecord loan = testkit::MakeLoan({});                 // the typical loan
//   testkit::SetLoan(p.loan, {.ratePercent = 8, .termYears = 15});
//
// The derivation is written independently of the program (real calendar
// dates from <chrono>, a textbook annuity formula), so that tests check the
// program against it rather than against itself.

#include <string>

#include "core/loan_record.h"

namespace amortix::testkit {

struct LoanTerms {
  std::string name = "Home Loan";
  std::string interestType = "M";  // "M" mortgage, "S" simple
  double amount = 100000;          // LoanAmount
  double balance = -1;             // CurrentBalance; below 0: the amount
  double ratePercent = 10;
  float paymentsPerYear = 12;
  float termYears = 30;
  // 0: the level payment that pays the balance off in `payments`, to the
  // nearest cent.
  double payment = 0;
  // Payments remaining, the final one included; 0: termYears × paymentsPerYear.
  int payments = 0;
  int nextMonth = 1, nextDay = 1, nextYear = 2027;
  float subTotalsMonth = 12;
  double daysFirstPeriod = 30;  // simple interest only
  std::string reportDate = "December 22, 2026";
  bool balloon = false;  // BalloonFlag "B": the final payment is a balloon
};

// The longest loan the program holds: 250,000 at 6 % over a 105-year term
// of weekly payments, the final date ten years past the term (115 years of
// payments), the next payment December 30, 2026.
LoanTerms LongestWeeklyTerms();

// Level payment that amortizes `balance` in `payments` periods at the
// periodic rate ratePercent / (100 × paymentsPerYear): the textbook annuity
// formula, to the nearest cent, or rounded up to the cent (a payment that
// never leaves a larger final payment).
double LevelPayment(double balance, double ratePercent, float paymentsPerYear, int payments);
double LevelPaymentRoundedUp(double balance, double ratePercent, float paymentsPerYear, int payments);

// Fiscal year of a date: the year in which the fiscal year containing it ends.
int FiscalYear(int month, int year, int subTotalsMonth);

// The date of the payment `steps` payments after the next one.
struct BuiltDate {
  int month, day, year;
};
BuiltDate PaymentDate(const LoanTerms& terms, int steps);

// Payments from the next payment to the end of its fiscal year, at most the
// payments remaining.
float PaymentsInFirstFiscalYear(const LoanTerms& terms);

// Sets the loan terms, dates, derived values and options (chart "F" on the
// screen, no extra payments, payment numbers from 1) on an existing record;
// settings and colours are left as they are.
void SetLoan(LoanRecord& loan, const LoanTerms& terms);
LoanRecord MakeLoan(const LoanTerms& terms);

}  // namespace amortix::testkit
