#pragma once
// A program ready to print: the testkit program with a loan from the loan
// builder, the report pictures and the report date width the dispatcher
// sets, and helpers that cut the printed bytes into lines and pages.

#include <string>
#include <string_view>
#include <vector>

#include "core/report_pictures.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/program_fixture.h"

namespace amortix::testkit {

struct PrintProgram : TestProgram {
  explicit PrintProgram(const LoanTerms& terms = {}, std::initializer_list<std::string> keys = {}) : TestProgram(keys) {
    SetLoan(loan, terms);
    LoadReportPictures(loan);
    loan.ReportDateWidth = static_cast<float>(loan.ReportDate.size());
    loan.PrinterType = "L";
    loan.PaperFeed = "T";
    loan.CompactPrintout = "N";
    loan.ChartType = "F";
    loan.OutputDevice = "P";
  }
  const std::string& Printed() const { return platform.printer.bytes; }
};

// The printed lines: the stream cut at each CR LF (a form feed stays at the
// start of the line that follows it).
inline std::vector<std::string> PrintedLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string_view::npos; start = end + 2) {
    lines.emplace_back(bytes.substr(start, end - start));
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

// Index of the first line from `from` on that starts with `prefix`, or -1.
inline int FindLine(const std::vector<std::string>& lines, std::string_view prefix, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<std::size_t>(i)].starts_with(prefix)) return i;
  }
  return -1;
}

inline std::size_t CountOf(std::string_view haystack, std::string_view needle) {
  std::size_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string_view::npos; at = haystack.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace amortix::testkit
