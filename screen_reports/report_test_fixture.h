#pragma once
// A program that runs MONITOR on a loan built by the testkit loan builder
// (the typical loan unless a test sets another), and a rule as the reports
// draw it.

#include <initializer_list>
#include <string>

#include "core/loan_record.h"
#include "core/report_pictures.h"
#include "screen_reports/monitor.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/program_fixture.h"

namespace amortix::testkit {

// A rule of `length` box characters, as the screen shows it.
inline std::string Rule(int length) { return Repeat("─", length); }

// A program with the loan set up and the report pictures loaded, as the
// dispatcher enters MONITOR.
struct ReportProgram : testkit::TestProgram {
  explicit ReportProgram(std::initializer_list<std::string> keys) : TestProgram(keys) {
    testkit::SetLoan(loan, {});
    LoadReportPictures(loan);
    // Colours that differ from each other, so a test sees which one is used.
    loan.ColorHighlightedText = 14;
    loan.ColorGraphPrincipal = 4;
  }
  // Runs MONITOR; true when it returned before the keys ran out.
  bool RunReports() { return Run(RunMonitor); }
};

}  // namespace amortix::testkit
