#pragma once
// The work `amortix report` does for one loan file: read and check it,
// derive it as the loan information and options screens leave it, then
// append its analysis (CSV records, a JSON object, the letter-quality text
// or the printer stream) to an output buffer. Each call works on its own record, so loans
// may be made on several threads at once.

#include <memory>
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
  std::string format;                        // text, csv, json, prn, pdf
  std::string reportDate;
  bool fileColumn = false;          // CSV records start with the loan file's path
  bool compact = false;             // the compact printout (no cover page)
  LoanRecord settings;              // the settings and printer kind every loan starts from
  WhatIf whatIf;                    // extra payments put over each file's own
  std::vector<WhatIfExtra> extras;  // the what-if lump sums (whatIf.extras), put into each loan's events
  EventsChoice events;              // the loans' events
  bool noteColumn = false;          // the CSV schedule has the events' note column
};

// The run's setup from the command's options; COVER5.DAT of the current
// directory is read (never written) for the settings.
ReportSetup MakeReportSetup(const ReportOptions& options);

// What comes before the first loan and after the last: the CSV header
// record; the JSON document round the loans' objects; nothing for the
// printed formats.
std::string ReportHeader(const ReportSetup& setup);
std::string ReportFooter(const ReportSetup& setup);

// A loan as read and checked: all its report needs, so neither its loan
// file nor its events file is read again, nor its events checked again.
struct CheckedLoan {
  LoanFileRead file;
  std::shared_ptr<const EventPlan> events;  // its events as checked against it; null without any
  std::string eventsWarning;                // the line to warn with (without "amortix: ") when they make it never end
};

// Reads and checks the loan file at `path` and its events, and derives it
// as its report will: what the report needs of it, with the number of its
// payments (how long its report will be) in `payments`; or the command's
// line for the refusal ("amortix: PATH: reason").
Result<CheckedLoan> CheckLoan(const ReportSetup& setup, const std::string& path, int& payments);

// The loan checked before (named `path`), derived into `loan` with its
// events and ready for its analysis; or the refusal's line. The warning's
// line for standard error, when its events make it never end, is added to
// `warning`.
Result<void> PrepareLoan(const ReportSetup& setup, const std::string& path, const CheckedLoan& checked,
                         LoanRecord& loan, std::string* warning = nullptr);

// Appends the analysis of a prepared loan, the run's loan at `position`
// (0 for the first), to `out`.
void AppendAnalysis(const ReportSetup& setup, const std::string& path, std::size_t position, LoanRecord& loan,
                    std::string& out);

}  // namespace amortix
