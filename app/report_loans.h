#pragma once
// The work `amortix report` does for one loan file: read and check it,
// derive it as the loan information and options screens leave it, then
// append its analysis (CSV records, the letter-quality text or the printer
// stream) to an output buffer. Each call works on its own record, so loans
// may be made on several threads at once.

#include <string>
#include <vector>

#include "app/event_loading.h"
#include "app/loan_inputs.h"
#include "app/what_if.h"
#include "base/result.h"
#include "core/analysis_choice.h"
#include "core/loan_record.h"
#include "csv/csv_tables.h"
#include "formats/loan_file_reader.h"

namespace amortix {

struct ReportOptions;

// What every loan of one run shares.
struct ReportSetup {
  csv::Analysis table = csv::Analysis::LoanChart;
  ChartKind chart = ChartKind::LoanSavings;  // the options screen's choice of chart
  std::string format;                        // text, csv, prn, pdf
  std::string reportDate;
  bool fileColumn = false;          // CSV records start with the loan file's path
  LoanRecord settings;              // the settings and printer kind every loan starts from
  WhatIf whatIf;                    // extra payments put over each file's own
  std::vector<WhatIfExtra> extras;  // the what-if lump sums (whatIf.extras), put into each loan's events
  EventsChoice events;              // the loans' events
  bool noteColumn = false;          // the CSV schedule has the events' note column
};

// The run's setup from the command's options; COVER5.DAT of the current
// directory is read (never written) for the settings.
ReportSetup MakeReportSetup(const ReportOptions& options);

// The CSV header record, or nothing for the other formats.
std::string ReportHeader(const ReportSetup& setup);

// A loan file as read and checked: all its report needs, so the file is
// not read again; and what the check found of its events, so their run
// is not checked again (the events file itself is read again: it may be
// large, and the plan is made per loan).
struct CheckedLoan : LoanFileRead {
  CheckedLoan() = default;
  explicit CheckedLoan(LoanFileRead read) : LoanFileRead(std::move(read)) {}
  bool eventsChecked = false;  // the events were checked with the loan's run
  std::string eventsWarning;   // ... and its warning's line for standard error, if any
};

// Reads and checks the loan file at `path`, and derives it as its report
// will: the file's contents, or the command's line for the refusal
// ("amortix: PATH: reason").
Result<CheckedLoan> CheckLoan(const ReportSetup& setup, const std::string& path);

// The loan of a checked file (named `path`), derived into `loan` with its
// events on it, and ready for its analysis; or the refusal's line. A
// warning's line (events that make the loan never end) goes to `warning`.
Result<void> PrepareLoan(const ReportSetup& setup, const std::string& path, const CheckedLoan& checked,
                         LoanRecord& loan, std::string* warning = nullptr);

// Appends the analysis of a prepared loan to `out`.
void AppendAnalysis(const ReportSetup& setup, const std::string& path, LoanRecord& loan, std::string& out);

}  // namespace amortix
