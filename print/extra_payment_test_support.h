#pragma once
// Small helpers for the accelerated chart and schedule tests: a program
// with the loan ready to print as the dispatcher leaves it, and the printed
// bytes cut into lines.

#include <string>
#include <vector>

#include "core/report_pictures.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/program_fixture.h"

namespace amortix::print_test {

// What the dispatcher does before a printed report.
inline void ReadyToPrint(LoanRecord& loan) {
  loan.ReportDateWidth = static_cast<float>(loan.ReportDate.size());
  LoadReportPictures(loan);
}

// The printed bytes cut at every carriage return and line feed; a form feed
// stays at the start of the line that follows it.
inline std::vector<std::string> PrintedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  lines.push_back(bytes.substr(start));
  return lines;
}

// Index of the first line from `from` on that starts with `prefix`, or -1.
inline int FindLine(const std::vector<std::string>& lines, const std::string& prefix, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<std::size_t>(i)].rfind(prefix, 0) == 0) return i;
  }
  return -1;
}

}  // namespace amortix::print_test
