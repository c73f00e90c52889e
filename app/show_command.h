#pragma once
// `amortix show [-f text|csv|json|pdf] FILE.LPF...`: each loan's terms and
// the values derived from them (payment, final payment date, payments left,
// balloon, total interest, and the cost figures asked for), as aligned
// text, one CSV table, one JSON document or the text's pages as a PDF.

#include <iosfwd>
#include <string>

#include "app/loan_list.h"

namespace amortix {

class CommandLine;

// Writes the loans that can be used and names each of the others on a line
// of `err`. Returns 0, 1 when the output cannot be written, 2 when a loan
// file cannot be used.
int RunShow(const LoanListOptions& options, std::ostream& out, std::ostream& err);

void AddShowCommand(CommandLine& commandLine);

// The text `show` gives for one prepared loan at `path` with the fees,
// points and advance date of its events file (`new` prints it).
std::string ShowText(const std::string& path, const LoanRecord& loan, const cost::CostTerms& costs);

}  // namespace amortix
