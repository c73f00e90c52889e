#pragma once
// `amortix new`: a loan file made on the command line, as the loan
// information screen would make it.
//
//   amortix new -o FILE.LPF [--amount X] [--years N] [--rate R] [--payment X]
//               [--name TEXT] [--payments-per-year N] [--simple]
//               [--first YYYY-MM-DD] [--last-paid YYYY-MM-DD] [--final YYYY-MM-DD]
//               [--balance X] [--principal-reduction X]
//               [--annual-reduction X --annual-month M] [--payment-increase X]
//               [--subtotals-month M] [--fee "X [financed] [WORDS]"]...
//               [--points "P [financed]"] [--advanced YYYY-MM-DD] [--force] [-q]
//
// One of amount, years and rate may be left out (or 0) when a payment is
// given: it is solved. Without a payment the computed payment is taken,
// without a balance the loan amount, without a first payment date the first
// of next month. A number is written as its field on the screen takes it
// (app/screen_number.h); the options screen's values go through its checks
// (options::CheckOption), the rest through the loan file reader's checks and
// the loan preparation (options/analysis_preparation.h), so a loan the
// screens would refuse is refused with their words. The file is named as
// the Save list names one and written by the one loan file writer; the
// loan's terms are then printed as `show` prints them.

#include <iosfwd>
#include <optional>
#include <string>

#include "app/new_loan_costs.h"
#include "base/result.h"
#include "core/loan_record.h"

namespace amortix {

class CommandLine;

struct NewLoanOptions {
  std::string output;  // the file; "-" for standard output
  bool force = false;  // replace an existing file
  bool quiet = false;  // print nothing on success
  std::string name;
  bool simple = false;
  double amount = 0;
  float years = 0;
  double rate = 0;
  std::optional<float> paymentsPerYear;  // absent: 12
  double payment = 0;
  std::optional<double> balance;
  std::string first, lastPaid, final;  // YYYY-MM-DD; empty: not given
  double principalReduction = 0, annualReduction = 0, paymentIncrease = 0;
  std::optional<float> annualMonth, subTotalsMonth;  // absent: the options screen's defaults
  NewLoanCosts costs;                                // fees, points, advance date: the new loan's events file
};

// The numbers of `new`'s command line as typed ("" when not given).
struct NewLoanNumbers {
  std::string amount, years, rate, paymentsPerYear, payment, balance;
  std::string principalReduction, annualReduction, annualMonth, paymentIncrease, subTotalsMonth;
};

// `typed` read into `options` as the screen's fields take numbers; refused
// with the line for the first that is not written as its field takes it.
Result<void> ReadNewLoanNumbers(const NewLoanNumbers& typed, NewLoanOptions& options);

// The loan the options describe, derived and checked as `new` writes it
// (CurrentFileName from the output's name); refused with the line `new`
// would give, without the program's name.
Result<LoanRecord> MakeNewLoan(const NewLoanOptions& options);

// Makes the loan and writes it; a failure is one line on `err`. Returns 0,
// 1 when the file cannot be written (or exists, without force), 2 for a loan
// the screens would refuse, a value they cannot take, or a name the Save
// list would not give.
int RunNewLoan(const NewLoanOptions& options, std::ostream& out, std::ostream& err);

// Writes the loan file's `line` to `output` ("-": `out`) as `new` does:
// never over an existing file without `force`, never over anything but a
// regular file. The name is the caller's to check (CheckLoanFileName).
// Refused with the line for standard error (less the program's name): the
// output could not be written.
Result<void> WriteNewLoanFile(const std::string& output, bool force, const std::string& line, std::ostream& out);

// `output` names a loan file as the Save list names one, so that the Open
// list shows it whole: refused with the rule (and the upper-case name when
// that is one).
Result<void> CheckLoanFileName(const std::string& output);

void AddNewCommand(CommandLine& commandLine);

}  // namespace amortix
