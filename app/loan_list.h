#pragma once
// The loan files a command reads (`show`, `compare`): every file read and
// prepared (options/analysis_preparation.h) before anything is written.

#include <ostream>
#include <string>
#include <vector>

#include "base/result.h"
#include "core/loan_record.h"

namespace amortix {

struct LoanListOptions {
  std::string format = "text";  // text or csv
  std::vector<std::string> files;
};

struct PreparedLoan {
  std::string path;
  LoanRecord loan;
};

// The loans of `files`, ready for the engine; or refused with the line (less
// the program's name) naming the first file that cannot be used.
Result<std::vector<PreparedLoan>> PrepareLoanFiles(const std::vector<std::string>& files);

// Writes `text` to `out`; 0, or 1 after a line on `err` when it cannot.
int WriteAll(const std::string& text, std::ostream& out, std::ostream& err);

class CommandLine;

// Registers a command that takes --format text|csv and loan files, and runs
// `run` on them with standard output and standard error.
void AddLoanListCommand(CommandLine& commandLine, const std::string& name, const std::string& description,
                        const std::string& filesHelp,
                        int (*run)(const LoanListOptions&, std::ostream& out, std::ostream& err));

// Money with thousands separators for aligned text ("320,000.00").
std::string MoneyText(double amount);

}  // namespace amortix
