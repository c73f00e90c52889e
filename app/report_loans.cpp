#include "app/report_loans.h"

#include "app/dispatcher.h"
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
  ApplyDefaultSettings(loan);
  try {
    ReadSettings(RealDisk(".").ReadFile(kSettingsFile), loan);
  } catch (const RuntimeError&) {
    // Missing, unreadable or cut short: the defaults stand.
  }
  return loan;
}

// The printed report of the loan as the printer receives it.
std::string PrintedBytes(LoanRecord& loan) {
  HeadlessPlatform platform;
  Console con(platform);
  RealDisk disk;
  App app{loan, con, disk};
  loan.OutputDevice = "P";
  loan.PaperFeed = "T";  // nobody is there to feed single sheets
  loan.ReportDateWidth = static_cast<float>(loan.ReportDate.size());
  PrepareReport(loan);
  PrintReport(app, RouteFor(loan));
  return platform.printer.Bytes();
}

// The printer's CR LF line ends as plain line feeds.
void AppendWithLineFeeds(std::string& out, std::string_view bytes) {
  for (std::size_t start = 0;;) {
    const std::size_t lineEnd = bytes.find("\r\n", start);
    if (lineEnd == std::string_view::npos) {
      out.append(bytes.substr(start));
      return;
    }
    out.append(bytes.substr(start, lineEnd - start));
    start = lineEnd + 1;  // the line feed starts the next piece
  }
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
    setup.chartType = "P";
  } else if (options.report == "schedule") {
    setup.table = csv::Analysis::Schedule;
    setup.chartType = "A";
  }
  setup.format = options.format;
  setup.compact = options.noCover;
  setup.reportDate = options.date.empty() ? BuildReportDate(HeadlessPlatform().TodayText()) : options.date;
  setup.settings = SettingsOnly();
  setup.whatIf = options.whatIf;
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
  csv::AppendRecord(header, csv::Header(setup.table, fileColumn));
  return header;
}

std::string ReportFooter(const ReportSetup& setup) { return setup.format == "json" ? "\n]}\n" : ""; }

std::string PrepareLoan(const ReportSetup& setup, const std::string& path, LoanRecord& loan) {
  const auto refuse = [&path](std::string_view reason) {
    return kCommand + QuotedName(path) + ": " + std::string(reason);
  };
  loan = setup.settings;
  if (const Result<void> read = ReadLoanFileInto(path, loan); !read) return refuse(read.message());
  if (const Result<void> applied = ApplyWhatIf(setup.whatIf, loan); !applied) return refuse(applied.message());
  loan.ChartType = setup.chartType;
  if (setup.compact) {
    // The options screen refuses a compact printout of a long loan: its check decides.
    loan.CompactPrintout = "Y";
    loan.OutputDevice = "P";
  }
  if (const Result<void> ready = PrepareForAnalysis(loan, setup.reportDate); !ready) return refuse(ready.message());
  return "";
}

std::string AppendLoanReport(const ReportSetup& setup, const std::string& path, std::size_t position,
                             std::string& out) {
  LoanRecord loan;
  if (std::string failure = PrepareLoan(setup, path, loan); !failure.empty()) return failure;
  if (setup.format == "json") {
    if (position > 0) out += ",\n";
    out += json::Text(json::ReportLoan(path, loan, setup.table));
  } else if (setup.format == "csv") {
    csv::AppendRecords(out, loan, setup.table, setup.fileColumn ? std::optional<std::string>(path) : std::nullopt);
  } else if (setup.format == "text") {
    AppendWithLineFeeds(out, PrintedBytes(loan));
  } else {
    out += PrintedBytes(loan);
  }
  return "";
}

}  // namespace amortix
