#pragma once
// `amortix show [--format text|csv] FILE.LPF...`: each loan's terms and the
// values derived from them (payment, final payment date, payments left,
// balloon, total interest), as aligned text or one CSV table.

#include <iosfwd>

#include "app/loan_list.h"

namespace amortix {

class CommandLine;

// Writes to `out` only when every file could be used; a failure is one line
// on `err`. Returns 0, 1 when `out` cannot be written, 2 for a loan file that
// cannot be used.
int RunShow(const LoanListOptions& options, std::ostream& out, std::ostream& err);

void AddShowCommand(CommandLine& commandLine);

}  // namespace amortix
