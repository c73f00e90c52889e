#include "app/report_loans.h"

#include "app/dispatcher.h"
#include "app/loan_inputs.h"
#include "app/report_command.h"
#include "base/quoted_name.h"
#include "console/console.h"
#include "console/runtime_error.h"
#include "core/app.h"
#include "core/printer_kind.h"
#include "core/real_disk.h"
#include "core/settings.h"
#include "csv/csv_format.h"
#include "formats/loan_file_reader.h"
#include "json/json_tables.h"
#include "json/loan_json.h"
#include "loan/calendar.h"
#include "options/analysis_preparation.h"
#include "platform/headless_platform.h"

namespace amortix {
namespace {

constexpr const char* kCommand = "amortix: ";

// The settings the printed reports read, from COVER5.DAT when it is there
// and readable, else the defaults.
LoanRecord SettingsOnly() {
  LoanRecord loan;
  // Only RuntimeError is caught below; any other exception reaches the caller.
  ApplyDefaultSettings(loan);
  try {
    ReadSettings(RealDisk(".").ReadFile(kSettingsFile), loan);
  } catch (const RuntimeError&) {
    // Missing, unreadable or cut short: the defaults stand.
  }
  return loan;
}

// Appends the printed report of the loan to `out` as the printer receives
// it, or with plain line feeds for the printer's CR LF line ends.
void AppendPrinted(LoanRecord& loan, std::string& out, bool lineFeeds) {
  HeadlessPlatform platform(out, lineFeeds);
  Console con(platform);
  RealDisk disk;
  App app{loan, con, disk};
  SetOutput(loan, OutputKind::Printer);
  loan.PaperFeed = "T";  // nobody is there to feed single sheets
  loan.ReportDateWidth = static_cast<float>(loan.ReportDate.size());
  PrepareReport(loan);
  PrintReport(app, RouteFor(loan));
  platform.printer.Bytes();  // a carriage return held back goes out too
}

}  // namespace

ReportSetup MakeReportSetup(const ReportOptions& options) {
  ReportSetup setup;
  if (options.report == "savings") {
    setup.table = csv::Analysis::SavingsChart;
  } else if (options.report == "screen-savings") {
    setup.table = csv::Analysis::ScreenSavingsChart;
  } else if (options.report == "accelerated") {
    setup.table = csv::Analysis::AcceleratedChart;
    setup.chart = ChartKind::Accelerated;
  } else if (options.report == "schedule") {
    setup.table = csv::Analysis::Schedule;
    setup.chart = ChartKind::Schedule;
  }
  setup.format = options.format;
  setup.compact = options.noCover;
  setup.reportDate = options.date.empty() ? BuildReportDate(HeadlessPlatform().TodayText()) : options.date;
  setup.settings = SettingsOnly();
  setup.whatIf = options.whatIf;
  setup.events = options.events;
  setup.events.notesAfterRows = options.format == "text";
  // Checked by the command before the setup is made.
  if (Result<std::vector<WhatIfExtra>> extras = ExtraEventsOf(options.whatIf.extras)) setup.extras = std::move(*extras);
  if (options.format == "text") {
    setup.settings.PrinterType = PrinterCode(PrinterKind::LetterQuality);
  } else if (!options.printer.empty()) {
    setup.settings.PrinterType = options.printer;
  }
  return setup;
}

std::string ReportHeader(const ReportSetup& setup) {
  std::string header;
  if (setup.format == "json")
    return "{\"report\":\"" + std::string(json::AnalysisName(setup.table)) + "\",\"loans\":[\n";
  if (setup.format != "csv") return header;
  const std::optional<std::string> fileColumn = setup.fileColumn ? std::optional<std::string>("file") : std::nullopt;
  csv::AppendRecord(header, csv::Header(setup.table, fileColumn, setup.noteColumn));
  return header;
}

std::string ReportFooter(const ReportSetup& setup) { return setup.format == "json" ? "\n]}\n" : ""; }

namespace {

Refusal Refused(const std::string& path, std::string_view reason) {
  return Refusal{kCommand + QuotedName(path) + ": " + std::string(reason)};
}

// The loan file applied to the settings and derived, its events not yet on it.
Result<void> DeriveFileLoan(const ReportSetup& setup, const std::string& path, const LoanFileRead& file,
                            LoanRecord& loan) {
  loan = setup.settings;
  ApplyLoanFile(file.contents, loan);
  loan.CurrentFileName = file.fileName;
  if (const Result<void> applied = ApplyWhatIf(setup.whatIf, loan); !applied) return Refused(path, applied.message());
  SetChart(loan, setup.chart);
  if (setup.compact) {
    // The options screen refuses a compact printout of a long loan: its check decides.
    loan.CompactPrintout = "Y";
    SetOutput(loan, OutputKind::Printer);
  }
  if (const Result<void> ready = PrepareForAnalysis(loan, setup.reportDate); !ready)
    return Refused(path, ready.message());
  return {};
}

}  // namespace

Result<CheckedLoan> CheckLoan(const ReportSetup& setup, const std::string& path, int& payments) {
  Result<LoanFileRead> read = ReadLoanFile(path);
  if (!read) return Refused(path, read.message());
  LoanRecord loan;
  if (Result<void> derived = DeriveFileLoan(setup, path, *read, loan); !derived) return Refusal{derived.message()};
  const Result<LoanInputs> inputs = AttachLoanInputs(setup.events, setup.extras, path, loan);
  if (!inputs) return Refusal{kCommand + inputs.message()};
  payments = static_cast<int>(loan.PaymentsBeforeFinal) + 1;
  return CheckedLoan{std::move(*read), loan.Events, inputs->warning};
}

Result<void> PrepareLoan(const ReportSetup& setup, const std::string& path, const CheckedLoan& checked,
                         LoanRecord& loan, std::string* warning) {
  if (Result<void> derived = DeriveFileLoan(setup, path, checked.file, loan); !derived) return derived;
  loan.Events = checked.events;
  if (warning != nullptr && !checked.eventsWarning.empty()) *warning += kCommand + checked.eventsWarning + "\n";
  return {};
}

void AppendAnalysis(const ReportSetup& setup, const std::string& path, std::size_t position, LoanRecord& loan,
                    std::string& out) {
  if (setup.format == "json") {
    if (position > 0) out += ",\n";
    out += json::Text(json::ReportLoan(path, loan, setup.table));
  } else if (setup.format == "csv") {
    csv::AppendRecords(out, loan, setup.table, setup.fileColumn ? std::optional<std::string>(path) : std::nullopt,
                       setup.noteColumn);
  } else {
    AppendPrinted(loan, out, setup.format == "text");
  }
}

}  // namespace amortix
