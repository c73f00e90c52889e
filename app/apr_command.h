#pragma once
// `amortix apr`: the annual percentage rate of any stream of money, by the
// actuarial method (cost/actuarial.h), as the regulators' own calculators
// give it.
//
//   amortix apr [--unit UNIT] [--format text|csv] ADVANCE@DATE FLOW...
//
// Each FLOW is AMOUNT@DATE (one payment) or NxAMOUNT@DATE (N payments one
// unit period apart from DATE); dates are YYYY-MM-DD, amounts like 4,200.50.
// Without --unit the unit period is the interval that is most common among
// the dates written (a month when none is a whole unit period but payments
// come in series; the term, at most a year, for a single payment).

#include <iosfwd>
#include <string>
#include <vector>

#include "base/result.h"
#include "cost/actuarial.h"

namespace amortix {

class CommandLine;

struct AprOptions {
  std::string unit;  // empty: from the dates
  std::string format = "text";
  std::vector<std::string> flows;  // the advance first
};

// The transaction the arguments describe, the series spread out over the
// unit period; refused with the line for the user (without "amortix: ").
Result<cost::Transaction> AprTransactionOf(const AprOptions& options);

// Prints the rate to the hundredth of a percent; a failure is one line on
// `err`. Returns 0, 1 when the output cannot be written, 2 for bad input.
int RunApr(const AprOptions& options, std::ostream& out, std::ostream& err);

void AddAprCommand(CommandLine& commandLine);

}  // namespace amortix
