#include "app/loan_list.h"

#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "base/quoted_name.h"
#include "console/picture_format.h"
#include "core/settings.h"
#include "csv/csv_format.h"
#include "engine/loan_figures.h"
#include "formats/loan_file_reader.h"
#include "loan/calendar.h"
#include "options/analysis_preparation.h"
#include "platform/headless_platform.h"

namespace amortix {

PreparedLoans PrepareLoanFiles(const std::vector<std::string>& files, std::ostream& err) {
  const std::string reportDate = BuildReportDate(HeadlessPlatform().TodayText());
  PreparedLoans prepared;
  prepared.loans.reserve(files.size());
  for (const std::string& path : files) {
    PreparedLoan loan{path, LoanRecord{}};
    ApplyDefaultSettings(loan.loan);
    std::string reason = ReadLoanFileInto(path, loan.loan);
    if (reason.empty()) reason = PrepareForAnalysis(loan.loan, reportDate);
    if (!reason.empty()) {
      err << "amortix: " << QuotedName(path) << ": " << reason << '\n';
      prepared.refused = true;
      continue;
    }
    prepared.loans.push_back(std::move(loan));
  }
  return prepared;
}

int WriteAll(const std::string& text, std::ostream& out, std::ostream& err) {
  out << text << std::flush;
  if (out) return kExitOk;
  err << "amortix: cannot write to standard output\n";
  return kExitWriteFailure;
}

void AddLoanListCommand(CommandLine& commandLine, const std::string& name, const std::string& description,
                        const std::string& filesHelp,
                        int (*run)(const LoanListOptions&, std::ostream& out, std::ostream& err)) {
  auto options = std::make_shared<LoanListOptions>();
  CLI::App* command =
      commandLine.Add(name, description, [options, run] { return run(*options, std::cout, std::cerr); });
  OneOf(command->add_option("-f,--format", options->format, "The output (default: text)"), {"text", "csv", "json"});
  command->add_option("FILE.LPF", options->files, filesHelp)->required()->type_name("");
}

std::string FinalDateText(const LoanFigures& figures) {
  return csv::Date(figures.finalMonth, figures.finalDay, figures.finalYear);
}

std::string MoneyText(double amount) {
  std::string text = PictureFormat("##,###,###,###,###.##", {amount});
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace amortix
