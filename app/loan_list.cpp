#include "app/loan_list.h"

#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "base/quoted_name.h"
#include "console/picture_format.h"
#include "core/settings.h"
#include "formats/loan_file_reader.h"
#include "loan/calendar.h"
#include "options/analysis_preparation.h"
#include "platform/headless_platform.h"

namespace amortix {

Result<std::vector<PreparedLoan>> PrepareLoanFiles(const std::vector<std::string>& files) {
  const std::string reportDate = BuildReportDate(HeadlessPlatform().TodayText());
  std::vector<PreparedLoan> loans;
  loans.reserve(files.size());
  for (const std::string& path : files) {
    PreparedLoan prepared{path, LoanRecord{}};
    ApplyDefaultSettings(prepared.loan);
    Result<void> ready = ReadLoanFileInto(path, prepared.loan);
    if (ready) ready = PrepareForAnalysis(prepared.loan, reportDate);
    if (!ready) return Refusal{QuotedName(path) + ": " + ready.message()};
    loans.push_back(std::move(prepared));
  }
  return loans;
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
  command->add_option("--format", options->format, "text or csv")
      ->check(CLI::IsMember({"text", "csv"}))
      ->capture_default_str();
  command->add_option("FILE.LPF", options->files, filesHelp)->required();
}

std::string MoneyText(double amount) {
  std::string text = PictureFormat("##,###,###,###,###.##", {amount});
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace amortix
