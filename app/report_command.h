#pragma once
// `amortix report`: the analyses of loan files without the screen, as CSV,
// the letter-quality text, the printer stream or PDF.

#include <string>
#include <vector>

namespace amortix {

class CommandLine;

struct ReportOptions {
  std::string report = "loan";  // loan, savings, accelerated, schedule
  std::string format = "text";  // text, csv, prn, pdf
  std::string printer;          // I, II, L; empty: the settings file's
  std::string date;             // the report date; empty: today
  std::string output;           // empty: standard output
  std::vector<std::string> files;
};

// Registers `report` with its options.
void AddReportCommand(CommandLine& commandLine);

}  // namespace amortix
