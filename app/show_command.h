#pragma once
// `amortix show [-f text|csv|json] FILE.LPF...`: each loan's terms and the
// values derived from them (payment, final payment date, payments left,
// balloon, total interest), as aligned text, one CSV table or one JSON
// document.

#include <iosfwd>
#include <string>

#include "app/loan_list.h"

namespace amortix {

class CommandLine;

// Writes the loans that can be used to `out` and names each of the others
// on a line of `err`. Returns 0, 1 when `out` cannot be written, 2 when a
// loan file cannot be used.
int RunShow(const LoanListOptions& options, std::ostream& out, std::ostream& err);

void AddShowCommand(CommandLine& commandLine);

struct LoanFigures;
// The text `show` gives for one loan (`new` prints it too).
std::string ShowText(const std::string& path, const LoanRecord& loan, const LoanFigures& figures);

}  // namespace amortix
