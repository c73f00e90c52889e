#pragma once
// The loan file: one line of 32 comma-separated values ended by CR LF.
//   1 LoanName, 2 InterestType (texts in double quotes), 3 LoanAmount,
//   4 TermYears, 5 InterestRate, 6 CurrentBalance, 7 PaymentsPerYear,
//   8 PaymentAmount, 9-11 last payment paid, 12-14 next payment,
//   15-17 final payment (month, day, year), 18 SubTotalsMonth,
//   19 NextPaymentNumber, 20 PrincipalReduction, 21 PaymentIncrease,
//   22 AnnualReduction, 23 AnnualReductionMonth, 24 reserved (written as 0,
//   ignored when read), 25-32 reserved (kept from the last file opened).
// Numbers are in their file form: 7 significant digits for singles, 15 for
// doubles, no leading blank, no 0 before the point.
//
// Reading is two steps so that a damaged file never touches the loan:
// ParseLoanFile checks the whole file into a LoanFileContents, and only a
// file that passes is applied to the record.

#include <array>
#include <string>
#include <string_view>

#include "base/result.h"
#include "core/loan_record.h"

namespace amortix {

inline constexpr const char* kLoanFileExtension = ".LPF";

// The file name of `path` (after its last "/") is a name and ".LPF", in any
// letter case: "HOME.LPF", "dir/home.lpf"; not ".LPF" alone nor "dir/".
bool HasLoanFileExtension(std::string_view path);

// The values a loan file holds, at the widths of their record fields.
struct LoanFileContents {
  std::string LoanName;
  std::string InterestType;
  double LoanAmount = 0;
  float TermYears = 0;
  double InterestRate = 0;
  double CurrentBalance = 0;
  float PaymentsPerYear = 0;
  double PaymentAmount = 0;
  float LastPaidMonth = 0, LastPaidDay = 0, LastPaidYear = 0;
  float NextPaymentMonth = 0, NextPaymentDay = 0, NextPaymentYear = 0;
  float FinalPaymentMonth = 0, FinalPaymentDay = 0, FinalPaymentYear = 0;
  float SubTotalsMonth = 0;
  float NextPaymentNumber = 0;
  double PrincipalReduction = 0;
  double PaymentIncrease = 0;
  double AnnualReduction = 0;
  float AnnualReductionMonth = 0;
  std::array<double, 8> Reserved{};
};

// The checked contents or, when the file cannot be used, the reason in a
// few words for the user ("the Term in Years is out of range"). Refuses only what the program cannot hold or show: a
// value that is not a number or not finite, the wrong count of values, a text with a double quote in it or too long for
// its field (or with a character the name field cannot hold), a number its field's editor cannot hold (beyond the loan
// information screen's limits, negative, a fraction where the field takes
// whole numbers, more digits than a month, day, year or payments-per-year
// field has), an interest type other than "M", "S" or empty. A value the
// screen can hold but would not let through (5 payments a year, month 13, an
// incomplete date) is taken: opening a file leads to the loan information
// screen, whose checks stop the user there before any analysis, and
// `amortix report` refuses such a loan with the screen's message. Values
// that are 0 mean "unknown" or "not set", as on the screens.
Result<LoanFileContents> ParseLoanFile(std::string_view bytes);

// Replaces the loan's file fields with the contents, keeps the reserved
// values, clears ChartType and sets OutputDevice "S" and CompactPrintout "N".
// The derived values no longer belong to the terms (DerivedValuesCurrent).
// The current file name is the caller's.
void ApplyLoanFile(const LoanFileContents& contents, LoanRecord& loan);

// Opens a checked file as the Open list does: applies it, marks the loan
// unchanged, makes `fileName` the current file name and leaves for the loan
// information screen.
void OpenLoanFile(const LoanFileContents& contents, const std::string& fileName, LoanRecord& loan);

// The exact line of the loan's file.
std::string FormatLoanFile(const LoanRecord& loan);

}  // namespace amortix
