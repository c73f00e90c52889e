#pragma once
// The work `amortix report` does for one loan file: read and derive it as
// the loan information and options screens leave it, then append its
// analysis (CSV records, the letter-quality text or the printer stream) to
// an output buffer. Each call works on its own record, so loans may be
// made on several threads at once.

#include <string>

#include "app/event_loading.h"
#include "app/what_if.h"
#include "core/loan_record.h"
#include "csv/csv_tables.h"

namespace amortix {

struct ReportOptions;

// What every loan of one run shares.
struct ReportSetup {
  csv::Analysis table = csv::Analysis::LoanChart;
  const char* chartType = "F";  // the options screen's choice of chart
  std::string format;           // text, csv, prn, pdf
  std::string reportDate;
  bool fileColumn = false;  // CSV records start with the loan file's path
  LoanRecord settings;      // the settings and printer kind every loan starts from
  WhatIf whatIf;            // extra payments put over each file's own
  EventsChoice events;      // the loans' events
  bool noteColumn = false;  // the CSV schedule has the events' note column
};

// The run's setup from the command's options; COVER5.DAT of the current
// directory is read (never written) for the settings.
ReportSetup MakeReportSetup(const ReportOptions& options);

// The CSV header record, or nothing for the other formats.
std::string ReportHeader(const ReportSetup& setup);

// Reads and derives the loan file at `path` into `loan`, its events on it.
// Returns "" or the failure's line ("amortix report: PATH: reason"); a
// warning's line (events that make the loan never end) goes to `warning`.
std::string PrepareLoan(const ReportSetup& setup, const std::string& path, LoanRecord& loan,
                        std::string* warning = nullptr);

// Appends the analysis of the loan file at `path` to `out`. Returns "" or
// the failure's line; `out` may then hold part of the loan's output.
std::string AppendLoanReport(const ReportSetup& setup, const std::string& path, std::string& out,
                             std::string* warning = nullptr);

}  // namespace amortix
