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
  } else if (options.report == "accelerated") {
    setup.table = csv::Analysis::AcceleratedChart;
    setup.chartType = "P";
  } else if (options.report == "schedule") {
    setup.table = csv::Analysis::Schedule;
    setup.chartType = "A";
  }
  setup.format = options.format;
  setup.reportDate = options.date.empty() ? BuildReportDate(HeadlessPlatform().TodayText()) : options.date;
  setup.settings = SettingsOnly();
  setup.whatIf = options.whatIf;
  setup.events = options.events;
  setup.events.notesAfterRows = options.format == "text";
  if (options.format == "text") {
    setup.settings.PrinterType = PrinterCode(PrinterKind::LetterQuality);
  } else if (!options.printer.empty()) {
    setup.settings.PrinterType = options.printer;
  }
  return setup;
}

std::string ReportHeader(const ReportSetup& setup) {
  std::string header;
  if (setup.format != "csv") return header;
  const std::optional<std::string> fileColumn = setup.fileColumn ? std::optional<std::string>("file") : std::nullopt;
  csv::AppendRecord(header, csv::Header(setup.table, fileColumn, setup.noteColumn));
  return header;
}

std::string PrepareLoan(const ReportSetup& setup, const std::string& path, LoanRecord& loan, std::string* warning) {
  const auto refuse = [&path](std::string_view reason) {
    return kCommand + QuotedName(path) + ": " + std::string(reason);
  };
  loan = setup.settings;
  if (const Result<void> read = ReadLoanFileInto(path, loan); !read) return refuse(read.message());
  if (const Result<void> applied = ApplyWhatIf(setup.whatIf, loan); !applied) return refuse(applied.message());
  loan.ChartType = setup.chartType;
  if (const Result<void> ready = PrepareForAnalysis(loan, setup.reportDate); !ready) return refuse(ready.message());
  const Result<LoanEventsRead> events = AttachEvents(setup.events, path, loan);
  if (!events) return kCommand + events.message();
  if (warning != nullptr && !events->warning.empty()) *warning += kCommand + events->warning + "\n";
  return "";
}

std::string AppendLoanReport(const ReportSetup& setup, const std::string& path, std::string& out,
                             std::string* warning) {
  LoanRecord loan;
  if (std::string failure = PrepareLoan(setup, path, loan, warning); !failure.empty()) return failure;
  if (setup.format == "csv") {
    csv::AppendRecords(out, loan, setup.table, setup.fileColumn ? std::optional<std::string>(path) : std::nullopt,
                       setup.noteColumn);
  } else if (setup.format == "text") {
    AppendWithLineFeeds(out, PrintedBytes(loan));
  } else {
    out += PrintedBytes(loan);
  }
  return "";
}

}  // namespace amortix
