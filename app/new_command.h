#pragma once
// `amortix new`: a loan file made on the command line, as the loan
// information screen would make it.
//
//   amortix new -o FILE.LPF [--amount X] [--years N] [--rate R] [--payment X]
//               [--name TEXT] [--payments-per-year N] [--simple]
//               [--first YYYY-MM-DD] [--last-paid YYYY-MM-DD] [--final YYYY-MM-DD]
//               [--balance X] [--principal-reduction X]
//               [--annual-reduction X --annual-month M] [--payment-increase X]
//               [--subtotals-month M] [--force] [-q]
//
// One of amount, years and rate may be left out (or 0) when a payment is
// given: it is solved. Without a payment the computed payment is taken,
// without a balance the loan amount, without a first payment date the first
// of next month. A number is written as its field on the screen takes it
// (digits, and no more decimals than the field has); the options screen's
// values go through its checks (options::CheckOption), the rest through the
// loan file reader's checks and the loan preparation
// (options/analysis_preparation.h), so a loan the screens would refuse is
// refused with their words. The file is named as the Save list names one
// and written by the one loan file writer; the loan's terms are then printed
// as `show` prints them.

#include <iosfwd>
#include <optional>
#include <string>

namespace amortix {

class CommandLine;

struct NewLoanOptions {
  std::string output;  // the file; "-" for standard output
  bool force = false;  // replace an existing file
  bool quiet = false;  // print nothing on success
  std::string name;
  bool simple = false;
  // The numbers as given; empty: not given.
  std::string amount, years, rate, paymentsPerYear, payment, balance;
  std::string principalReduction, annualReduction, annualMonth, paymentIncrease, subTotalsMonth;
  std::string first, lastPaid, final;  // YYYY-MM-DD; empty: not given
};

// Makes the loan and writes it; a failure is one line on `err`. Returns 0,
// 1 when the file cannot be written (or exists, without force), 2 for a loan
// the screens would refuse or a value they cannot take.
int RunNewLoan(const NewLoanOptions& options, std::ostream& out, std::ostream& err);

void AddNewCommand(CommandLine& commandLine);

}  // namespace amortix
