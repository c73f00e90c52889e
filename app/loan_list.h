#pragma once
// The loan files a command reads (`show`, `compare`): every file read and
// prepared (options/analysis_preparation.h) before anything is written,
// each that cannot be used named on a line of its own.

#include <ostream>
#include <string>
#include <vector>

#include "core/loan_record.h"

namespace amortix {

struct LoanListOptions {
  std::string format = "text";  // text, csv or json
  std::vector<std::string> files;
};

struct PreparedLoan {
  std::string path;
  LoanRecord loan;
};

struct PreparedLoans {
  std::vector<PreparedLoan> loans;  // those that can be used, in the order given
  bool refused = false;             // a file could not be used
};

// The loans of `files`, ready for the engine; a line naming each file that
// cannot be used, and why, goes to `err`.
PreparedLoans PrepareLoanFiles(const std::vector<std::string>& files, std::ostream& err);

// Writes `text` to `out`; 0, or 1 after a line on `err` when it cannot.
int WriteAll(const std::string& text, std::ostream& out, std::ostream& err);

class CommandLine;

// Registers a command that takes -f,--format text|csv|json and loan files,
// and runs `run` on them with standard output and standard error.
void AddLoanListCommand(CommandLine& commandLine, const std::string& name, const std::string& description,
                        const std::string& filesHelp,
                        int (*run)(const LoanListOptions&, std::ostream& out, std::ostream& err));

// Money with thousands separators for aligned text ("320,000.00").
std::string MoneyText(double amount);

struct LoanFigures;
// "YYYY-MM-DD" of the final payment.
std::string FinalDateText(const LoanFigures& figures);

}  // namespace amortix
