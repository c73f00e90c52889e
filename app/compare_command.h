#pragma once
// `amortix compare [-f text|csv|json] A.LPF B.LPF [C.LPF...]`: the loans
// side by side (payment, payments left, final payment date, total interest,
// total paid, balloon), without and with each loan's own extra payments; for
// two loans a last column gives the second less the first: which offer is
// cheaper, and by how much.

#include <iosfwd>

#include "app/loan_list.h"

namespace amortix {

class CommandLine;

// Writes to `out` only when every file could be used; each that cannot is
// named on a line of `err`. Returns 0, 1 when `out` cannot be written, 2 for a loan file that
// cannot be used.
int RunCompare(const LoanListOptions& options, std::ostream& out, std::ostream& err);

void AddCompareCommand(CommandLine& commandLine);

}  // namespace amortix
