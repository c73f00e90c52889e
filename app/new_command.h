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
//               [--points "P [financed]"] [--advanced YYYY-MM-DD] [--force]
//
// One of amount, years and rate may be left out (or 0) when a payment is
// given: it is solved. Without a payment the computed payment is taken,
// without a balance the loan amount, without a first payment date the first
// of next month. Every value then goes through the loan file reader's checks
// and the loan preparation (options/analysis_preparation.h), so a loan the screens
// would refuse is refused with their words; the file is written by the one
// loan file writer.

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
  std::string name;
  bool simple = false;
  double amount = 0;
  float years = 0;
  double rate = 0;
  float paymentsPerYear = 12;
  double payment = 0;
  std::optional<double> balance;
  std::string first, lastPaid, final;  // YYYY-MM-DD; empty: not given
  double principalReduction = 0, annualReduction = 0, paymentIncrease = 0;
  float annualMonth = 0, subTotalsMonth = 0;
  NewLoanCosts costs;  // fees, points, advance date: the new loan's events file
};

// The loan the options describe, derived and checked as `new` writes it
// (CurrentFileName from the output's name); refused with the line `new`
// would give, without the program's name.
Result<LoanRecord> MakeNewLoan(const NewLoanOptions& options);

// Makes the loan and writes it; a failure is one line on `err`. Returns 0,
// 1 when the file cannot be written (or exists, without force), 2 for a loan
// the screens would refuse.
int RunNewLoan(const NewLoanOptions& options, std::ostream& out, std::ostream& err);

// Writes the loan file's `line` to `output` ("-": `out`) as `new` does:
// never over an existing file without `force`, never over anything but a
// regular file. Refused with the line for standard error (less the
// program's name): the output could not be written.
Result<void> WriteNewLoanFile(const std::string& output, bool force, const std::string& line, std::ostream& out);

void AddNewCommand(CommandLine& commandLine);

}  // namespace amortix
