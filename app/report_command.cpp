#include "app/report_command.h"

#include <iostream>
#include <memory>

#include "app/command_line.h"

namespace amortix {

void AddReportCommand(CommandLine& commandLine) {
  auto options = std::make_shared<ReportOptions>();
  CLI::App* command = commandLine.Add("report", "Writes an analysis of loan files without the screen", [options] {
    // Placeholder until the report writer is built: the options are parsed, nothing is written.
    std::cerr << "amortix report: not available yet\n";
    return kExitBadInput;
  });
  command->add_option("--report", options->report, "loan, savings, accelerated or schedule")
      ->check(CLI::IsMember({"loan", "savings", "accelerated", "schedule"}))
      ->capture_default_str();
  command->add_option("--format", options->format, "text, csv, prn or pdf")
      ->check(CLI::IsMember({"text", "csv", "prn", "pdf"}))
      ->capture_default_str();
  command->add_option("--printer", options->printer, "Printer kind for prn and pdf: I, II or L (default: COVER5.DAT's)")
      ->check(CLI::IsMember({"I", "II", "L"}));
  command->add_option("--date", options->date, "The report date (default: today)");
  command->add_option("-o,--output", options->output, "The file to write (default: standard output)");
  command->add_option("files", options->files, "Loan files (.LPF)")->required();
}

}  // namespace amortix
