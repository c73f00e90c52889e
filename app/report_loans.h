#pragma once
// The work `amortix report` does for one loan file: read and derive it as
// the loan information and options screens leave it, then append its
// analysis (CSV records, a JSON object, the letter-quality text or the
// printer stream) to an output buffer. Each call works on its own record, so loans may be
// made on several threads at once.

#include <string>

#include "app/what_if.h"
#include "core/loan_record.h"
#include "csv/csv_tables.h"

namespace amortix {

struct ReportOptions;

// What every loan of one run shares.
struct ReportSetup {
  csv::Analysis table = csv::Analysis::LoanChart;
  const char* chartType = "F";  // the options screen's choice of chart
  std::string format;           // text, csv, json, prn, pdf
  std::string reportDate;
  bool fileColumn = false;  // CSV records start with the loan file's path
  bool compact = false;     // the compact printout (no cover page)
  LoanRecord settings;      // the settings and printer kind every loan starts from
  WhatIf whatIf;            // extra payments put over each file's own
};

// The run's setup from the command's options; COVER5.DAT of the current
// directory is read (never written) for the settings.
ReportSetup MakeReportSetup(const ReportOptions& options);

// What comes before the first loan and after the last: the CSV header
// record; the JSON document round the loans' objects; nothing for the
// printed formats.
std::string ReportHeader(const ReportSetup& setup);
std::string ReportFooter(const ReportSetup& setup);

// Reads and derives the loan file at `path` into `loan`. Returns "" or the
// failure's line ("amortix report: PATH: reason").
std::string PrepareLoan(const ReportSetup& setup, const std::string& path, LoanRecord& loan);

// Appends the analysis of the loan file at `path`, the loan at `position`
// (0 for the first), to `out`. Returns "" or the failure's line; `out` may
// then hold part of the loan's output.
std::string AppendLoanReport(const ReportSetup& setup, const std::string& path, std::size_t position, std::string& out);

}  // namespace amortix
