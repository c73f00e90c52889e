/*
 * Carries a command over several loan files from its options to its written output.
 * AddLoanListCommand binds the command line to one shared LoanListOptions, which the command's run
 * function receives and can pass to the functions here. PrepareEachLoanFile yields one result per
 * file; PrepareLoanFiles then gives up at the first refusal, while UsableLoans reports refusals
 * and keeps the remaining loans. Refusals travel as message text until BadInput or WrittenOrFailed
 * turns them into an error line and an exit status.
 */
#include "app/loan_list.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/balance_chart.h"
#include "app/command_line.h"
#include "app/paper_option.h"
#include "base/quoted_name.h"
#include "console/picture_format.h"
#include "core/settings.h"
#include "cost/calendar_days.h"
#include "csv/csv_format.h"
#include "engine/loan_figures.h"
#include "formats/loan_file_reader.h"
#include "loan/calendar.h"
#include "options/analysis_preparation.h"
#include "platform/headless_platform.h"

namespace amortix {

Result<std::vector<Result<PreparedLoan>>> PrepareEachLoanFile(const LoanListOptions& options, std::size_t whatIfFrom) {
  // The events choice and the extras concern the whole list, so a refusal here returns before any
  // loan file is read.
  if (Result<void> choice = CheckEventsChoice(options.events, options.files); !choice) return Refusal{choice.message()};
  const Result<std::vector<WhatIfExtra>> extras = ExtraEventsOf(options.whatIf.extras);
  if (!extras) return Refusal{extras.message()};
  // Taken once, so that all the loans are prepared with the same report date.
  const std::string reportDate = BuildReportDate(HeadlessPlatform().TodayText());
  std::vector<Result<PreparedLoan>> loans;
  loans.reserve(options.files.size());
  for (const std::string& path : options.files) {
    PreparedLoan prepared{path, LoanRecord{}, {}, {}, {}};
    // Defaults go in before the file is read, so that what the file sets is laid over them and not
    // the reverse.
    ApplyDefaultSettings(prepared.loan);
    // The size of `loans` serves as the index of the current file, because each pass appends
    // exactly one entry, ready or refused. With `whatIfFrom` 1 and three files, the first stays as
    // saved and the other two get the what-ifs. A pass that appended nothing would shift this for
    // the files after it.
    const bool whatIf = loans.size() >= whatIfFrom;
    Result<void> ready = ReadLoanFileInto(path, prepared.loan);
    // What-ifs change the record before PrepareForAnalysis, so the preparation sees the changed
    // terms; a failed step skips the later ones and keeps its message.
    if (ready && whatIf) ready = ApplyWhatIf(options.whatIf, prepared.loan);
    if (ready) ready = PrepareForAnalysis(prepared.loan, reportDate);
    if (!ready) {
      loans.emplace_back(Refusal{QuotedName(path) + ": " + ready.message()});
      continue;
    }
    Result<LoanInputs> inputs =
        AttachLoanInputs(options.events, whatIf ? *extras : std::vector<WhatIfExtra>{}, path, prepared.loan);
    if (!inputs) {
      // The path is not put in front here, as it is above: this message already names the events
      // file or the --extra.
      loans.emplace_back(Refusal{inputs.message()});
      continue;
    }
    prepared.costs = std::move(inputs->costs);
    prepared.events = std::move(inputs->events);
    prepared.warning = std::move(inputs->warning);
    loans.emplace_back(std::move(prepared));
  }
  return loans;
}

Result<std::vector<PreparedLoan>> PrepareLoanFiles(const LoanListOptions& options, std::size_t whatIfFrom) {
  Result<std::vector<Result<PreparedLoan>>> each = PrepareEachLoanFile(options, whatIfFrom);
  if (!each) return Refusal{each.message()};
  std::vector<PreparedLoan> loans;
  for (Result<PreparedLoan>& loan : *each) {
    // All files have been prepared by now, so the refusal returned is the first in file order, and
    // loans already collected are dropped.
    if (!loan) return Refusal{loan.message()};
    loans.push_back(*std::move(loan));
  }
  return loans;
}

std::vector<PreparedLoan> UsableLoans(std::vector<Result<PreparedLoan>>& each, std::ostream& err, bool& refused) {
  std::vector<PreparedLoan> loans;
  for (Result<PreparedLoan>& loan : each) {
    if (loan) {
      loans.push_back(*std::move(loan));
    } else {
      BadInput(loan.message(), err);
      // Only ever set, never cleared: the caller must start it at false. The status BadInput
      // returns is not used here.
      refused = true;
    }
  }
  return loans;
}

void WarnAbout(const std::vector<PreparedLoan>& loans, std::ostream& err) {
  for (const PreparedLoan& prepared : loans) {
    if (!prepared.warning.empty()) err << "amortix: " << prepared.warning << '\n';
  }
}

Result<CostRequest> CostRequestOf(const LoanListOptions& options) {
  CostRequest request;
  request.apr = options.apr;
  request.discount = options.discount;
  // Written as a negated range so that NaN, which fails both comparisons, is refused too; 0 and
  // 100 themselves are accepted.
  if (options.discount && !(*options.discount >= 0 && *options.discount <= 100))
    return Refusal{"--discount: a rate in percent from 0 to 100"};
  if (!options.at.empty()) {
    const Result<cost::Day> at = cost::ParseIsoDay(options.at);
    if (!at) return Refusal{"--at " + QuotedName(options.at) + ": " + at.message()};
    request.at = *at;
  }
  return request;
}

Result<std::vector<CostFigures>> CostFiguresOfLoans(const std::vector<PreparedLoan>& loans,
                                                    const CostRequest& request) {
  std::vector<CostFigures> figures;
  for (const PreparedLoan& prepared : loans) {
    Result<CostFigures> loanFigures = CostFiguresOf(prepared.loan, prepared.costs, request);
    if (!loanFigures) return Refusal{QuotedName(prepared.path) + ": " + loanFigures.message()};
    figures.push_back(*loanFigures);
  }
  return figures;
}

TextOutput TextOutputOf(const LoanListOptions& options) {
  return {options.format, options.output, options.paper, options.standardOutputIsTerminal};
}

std::string TitleOf(const LoanListOptions& options, const std::string& command) {
  // One file "loans/home.lpf" with command "show" gives "home.lpf: show"; three files with
  // "compare" give "compare, 3 loans".
  if (options.files.size() == 1) return std::filesystem::path(options.files[0]).filename().string() + ": " + command;
  return command + ", " + std::to_string(options.files.size()) + " loans";
}

int BadInput(const std::string& line, std::ostream& err) {
  err << "amortix: " << line << '\n';
  return kExitBadInput;
}

int WrittenOrFailed(const Result<void>& written, std::ostream& err) {
  if (written) return kExitOk;
  err << "amortix: " << written.message() << '\n';
  return kExitWriteFailure;
}

int WriteListOutput(const std::string& text, const std::string& format, const LoanListOptions& options,
                    const std::vector<PreparedLoan>& loans, const std::string& command, std::ostream& out,
                    std::ostream& err) {
  // The chart's format is settled before the text is written, so an unusable --plot ends the
  // command with no output made.
  std::optional<render::PlotFormat> chart;
  if (!options.plot.empty()) {
    const Result<render::PlotFormat> plotFormat = PlotFormatFor(options.plot, "");
    if (!plotFormat) return BadInput("--plot: " + plotFormat.message(), err);
    chart = *plotFormat;
  }
  // Any status but zero returns at once, so no chart is written after the text has failed.
  if (const int status =
          WrittenOrFailed(WriteTextOutput(text, format, TextOutputOf(options), TitleOf(options, command), out), err))
    return status;
  if (!chart) return kExitOk;
  return WrittenOrFailed(WriteChart(LoansPlot(loans), options.plot, *chart, options.paper), err);
}

int WriteAll(const std::string& text, std::ostream& out, std::ostream& err) {
  // The flush pushes buffered text out now, so that a failed write shows in the stream's state
  // tested next.
  out << text << std::flush;
  if (out) return kExitOk;
  err << "amortix: cannot write to standard output\n";
  return kExitWriteFailure;
}

LoanListCommand AddLoanListCommand(CommandLine& commandLine, const std::string& name, const std::string& description,
                                   const std::string& filesHelp,
                                   int (*run)(const LoanListOptions&, std::ostream& out, std::ostream& err)) {
  // The options are bound by reference into this object and filled during parsing, after this
  // function has returned. The callback's copy of the shared pointer keeps it alive, and the plain
  // pointer handed back is valid only as long as that callback exists.
  auto options = std::make_shared<LoanListOptions>();
  CLI::App* command = commandLine.Add(name, description, [options, run] {
    options->standardOutputIsTerminal = ::isatty(STDOUT_FILENO) != 0;
    return run(*options, std::cout, std::cerr);
  });
  OneOf(command->add_option("-f,--format", options->format, "The output (default: from -o's extension, else text)"),
        {"text", "csv", "json", "pdf"});
  command->add_option("-o,--output", options->output, "The file to write (default: standard output)")
      ->type_name("FILE");
  AddPaperOption(*command, options->paper);
  command->add_option("FILE.LPF", options->files, filesHelp)->required()->type_name("");
  command->add_flag("--apr", options->apr, "The annual percentage rate even of a loan without fees or an advance date");
  command
      ->add_option("--discount", options->discount,
                   "The total paid and its present worth at this annual rate in percent")
      ->type_name("PERCENT");
  command->add_option("--at", options->at, "The balance on this date")->type_name("YYYY-MM-DD");
  command->add_option("--plot", options->plot, "Also a chart of the balances over time (FILE.pdf, .svg or .png)")
      ->type_name("FILE");
  AddWhatIfOptions(*command, options->whatIf);
  AddEventsOptions(*command, options->events);
  return {command, options.get()};
}

std::string FinalDateText(const LoanFigures& figures) {
  // The arguments go month, day, year, although the text begins with the year.
  return csv::Date(figures.finalMonth, figures.finalDay, figures.finalYear);
}

std::string MoneyText(double amount) {
  std::string text = PictureFormat("##,###,###,###,###.##", {amount});
  // The picture has a fixed width, so a smaller amount has leading blanks to strip. Were the text
  // all blanks, the search would give npos and the erase would empty it.
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace amortix
