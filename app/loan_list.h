#pragma once
// The loan files a command reads (`show`, `compare`): every file read and
// prepared (options/analysis_preparation.h) before anything is written,
// each that cannot be used named on a line of its own.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/cost_figures.h"
#include "app/event_loading.h"
#include "app/loan_inputs.h"
#include "app/text_output.h"
#include "app/what_if.h"
#include "base/result.h"
#include "core/loan_record.h"
#include "cost/loan_cost.h"

namespace amortix {

struct LoanListOptions {
  std::string format;  // text, csv, json or pdf; empty: from the output's name, else text
  std::string output;  // empty or "-": standard output
  std::string paper;   // for pdf
  std::vector<std::string> files;
  WhatIf whatIf;
  EventsChoice events;
  bool apr = false;
  std::optional<double> discount;
  std::string at;                         // YYYY-MM-DD; empty: not asked
  std::string plot;                       // a chart of the balances (.pdf, .svg, .png); empty: none
  bool standardOutputIsTerminal = false;  // as the command line finds it
  std::string date;                       // show: the day a history is split at, YYYY-MM-DD; empty: today
};

struct PreparedLoan {
  std::string path;
  LoanRecord loan;  // its events on it
  cost::CostTerms costs;
  std::optional<EventsFile> events;  // as read, with the what-if extras in
  std::string warning;               // the events' warning (without "amortix: "), if any
};

// Each of these is the value or, refused, the line (less the program's
// name) for standard error.

// Each loan of `options.files`, in their order, ready for the engine or
// refused with the line naming its file, the what-ifs put over the files
// from the one at `whatIfFrom` on; refused as a whole for options that
// cannot be used with any file.
Result<std::vector<Result<PreparedLoan>>> PrepareEachLoanFile(const LoanListOptions& options,
                                                              std::size_t whatIfFrom = 0);

// The loans of `each` that can be used, in their order; each one that
// cannot is named on a line of `err`, and `refused` is then set.
std::vector<PreparedLoan> UsableLoans(std::vector<Result<PreparedLoan>>& each, std::ostream& err, bool& refused);

// The same, refused for the first file that cannot be used.
Result<std::vector<PreparedLoan>> PrepareLoanFiles(const LoanListOptions& options, std::size_t whatIfFrom = 0);

// The events' warnings, a line each on `err`.
void WarnAbout(const std::vector<PreparedLoan>& loans, std::ostream& err);

// The cost figures asked for; refused for an option that cannot be used.
Result<CostRequest> CostRequestOf(const LoanListOptions& options);

// The cost figures of each loan; refused for the first loan whose figures
// cannot be had.
Result<std::vector<CostFigures>> CostFiguresOfLoans(const std::vector<PreparedLoan>& loans, const CostRequest& request);

// Writes "amortix: " and `line` to `err`; the status of bad input.
int BadInput(const std::string& line, std::ostream& err);

// 0 for an output written, else 1 after its line on `err`.
int WrittenOrFailed(const Result<void>& written, std::ostream& err);

// Writes the text, then the chart of the loans when --plot asks for one.
int WriteListOutput(const std::string& text, const std::string& format, const LoanListOptions& options,
                    const std::vector<PreparedLoan>& loans, const std::string& command, std::ostream& out,
                    std::ostream& err);

// Writes `text` to `out`; 0, or 1 after a line on `err` when it cannot.
int WriteAll(const std::string& text, std::ostream& out, std::ostream& err);

class CommandLine;

// The output of the options, and a PDF's title naming the loan files and the command.
TextOutput TextOutputOf(const LoanListOptions& options);
std::string TitleOf(const LoanListOptions& options, const std::string& command);

// Registers a command that takes -f,--format text|csv|json|pdf, -o and loan
// files, and runs `run` on them with standard output and standard error.
// Returns the command and its options, for options of its own.
struct LoanListCommand {
  CLI::App* command;
  LoanListOptions* options;
};
LoanListCommand AddLoanListCommand(CommandLine& commandLine, const std::string& name, const std::string& description,
                                   const std::string& filesHelp,
                                   int (*run)(const LoanListOptions&, std::ostream& out, std::ostream& err));

// Money with thousands separators for aligned text ("320,000.00").
std::string MoneyText(double amount);

struct LoanFigures;
// "YYYY-MM-DD" of the final payment.
std::string FinalDateText(const LoanFigures& figures);

}  // namespace amortix
