#include "app/report_command.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>

#include "app/command_line.h"
#include "app/dispatcher.h"
#include "app/loan_file_reader.h"
#include "console/console.h"
#include "console/runtime_error.h"
#include "core/app.h"
#include "core/printer_kind.h"
#include "core/quoted_name.h"
#include "core/real_disk.h"
#include "core/settings.h"
#include "csv/csv_format.h"
#include "csv/csv_tables.h"
#include "loan/calendar.h"
#include "loan/info_editors.h"
#include "loan/info_layout.h"
#include "options/analysis_preparation.h"
#include "platform/headless_platform.h"
#include "render/pdf_file.h"

namespace amortix {
namespace {

constexpr const char* kCommand = "amortix report: ";

struct Analysis {
  csv::Analysis table;
  const char* chartType;  // the options screen's choice of chart
};

Analysis AnalysisNamed(const std::string& name) {
  if (name == "savings") return {csv::Analysis::SavingsChart, "F"};
  if (name == "accelerated") return {csv::Analysis::AcceleratedChart, "P"};
  if (name == "schedule") return {csv::Analysis::Schedule, "A"};
  return {csv::Analysis::LoanChart, "F"};
}

// A failure that ends the command: its one line and exit status.
struct Failure {
  int status;
  std::string line;
};

// The settings the printed reports read, from COVER5.DAT when it is there
// and readable, else the defaults. The file is never written.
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

std::optional<Failure> CheckReportDate(const std::string& date) {
  bool accepted = static_cast<int>(date.size()) <= kReportDateMaxLength;
  for (unsigned char c : date) accepted = accepted && ReportDateAccepts(c);
  if (accepted) return std::nullopt;
  return Failure{kExitBadInput, std::string(kCommand) + "--date: up to " + std::to_string(kReportDateMaxLength) +
                                    " letters, digits, blanks and , - . / are allowed"};
}

// Reads and derives one loan as the loan information and options screens
// leave it, ready for the analysis.
std::optional<Failure> PrepareLoan(const std::string& path, const Analysis& analysis, const std::string& reportDate,
                                   LoanRecord& loan) {
  const auto refuse = [&path](std::string_view reason) {
    return Failure{kExitBadInput, std::string(kCommand) + QuotedName(path) + ": " + std::string(reason)};
  };
  if (const std::string reason = ReadLoanFileInto(path, loan); !reason.empty()) return refuse(reason);
  loan.ChartType = analysis.chartType;
  if (const std::string message = PrepareForAnalysis(loan, reportDate); !message.empty()) return refuse(message);
  return std::nullopt;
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

std::string WithLineFeeds(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i];
  }
  return text;
}

// The printer streams of every report as one PDF, each loan's drawn and
// written out as it is made, so memory does not grow with the loans. The
// file is opened with the first loan's report; it is put in place whole at
// the end, or not at all.
class PdfOutput {
 public:
  explicit PdfOutput(std::string path) : path_(std::move(path)) {}

  std::optional<Failure> Feed(std::string_view printerBytes) {
    if (!file_) file_.emplace(path_);
    if (file_->Feed(printerBytes)) return std::nullopt;
    return FailureOf(file_->result());
  }
  std::optional<Failure> Finish() {
    if (!file_) file_.emplace(path_);
    const render::PdfFileResult written = file_->Finish();
    if (written.ok()) return std::nullopt;
    return FailureOf(written);
  }

 private:
  static Failure FailureOf(const render::PdfFileResult& result) {
    const bool refused = result.failure == render::PdfFileResult::Failure::TooManyPages;
    return Failure{refused ? kExitBadInput : kExitWriteFailure, std::string(kCommand) + result.message};
  }

  std::string path_;
  std::optional<render::PrinterStreamPdfFile> file_;
};

// The whole output, or the failure that stops it before anything is written.
// With `pdf`, the printer streams go there instead, a loan at a time.
std::optional<Failure> BuildOutput(const ReportOptions& options, std::string& output, PdfOutput* pdf = nullptr) {
  const Analysis analysis = AnalysisNamed(options.report);
  const LoanRecord settings = SettingsOnly();
  const std::string reportDate = options.date.empty() ? BuildReportDate(HeadlessPlatform().TodayText()) : options.date;
  const bool severalFiles = options.files.size() > 1;
  const std::optional<std::string> fileColumn = severalFiles ? std::optional<std::string>("file") : std::nullopt;

  if (options.format == "csv") csv::AppendRecord(output, csv::Header(analysis.table, fileColumn));
  for (const std::string& path : options.files) {
    LoanRecord loan = settings;
    if (options.format == "text")
      loan.PrinterType = PrinterCode(PrinterKind::LetterQuality);
    else if (!options.printer.empty())
      loan.PrinterType = options.printer;
    if (std::optional<Failure> failure = PrepareLoan(path, analysis, reportDate, loan)) return failure;

    if (options.format == "csv") {
      csv::AppendRecords(output, loan, analysis.table, severalFiles ? std::optional<std::string>(path) : std::nullopt);
    } else if (options.format == "text") {
      output += WithLineFeeds(PrintedBytes(loan));
    } else if (pdf != nullptr) {
      if (std::optional<Failure> failure = pdf->Feed(PrintedBytes(loan))) return failure;
    } else {
      output += PrintedBytes(loan);
    }
  }
  return std::nullopt;
}

std::optional<Failure> WriteOutput(const ReportOptions& options, const std::string& output, std::ostream& out) {
  if (options.output.empty() || options.output == "-") {
    out.write(output.data(), static_cast<std::streamsize>(output.size()));
    out.flush();
    if (!out) return Failure{kExitWriteFailure, std::string(kCommand) + "cannot write to standard output"};
    return std::nullopt;
  }
  const std::filesystem::path file(options.output);
  // A FIFO or a device there would be replaced by a plain file.
  std::error_code ec;
  const std::filesystem::file_status target = std::filesystem::status(file, ec);
  if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target))
    return Failure{kExitWriteFailure, std::string(kCommand) + QuotedName(options.output) + " is not a regular file"};
  const std::string directory = file.has_parent_path() ? file.parent_path().string() : ".";
  try {
    // A temporary file beside the target, renamed over it once complete.
    RealDisk(directory).WriteFile(file.filename().string(), output);
  } catch (const RuntimeError& error) {
    return Failure{kExitWriteFailure, std::string(kCommand) + QuotedName(options.output) + ": " + error.what()};
  }
  return std::nullopt;
}

// Writing the output over a loan file being read would lose the loan, and
// over the settings file the run reads, the user's settings.
std::optional<Failure> CheckOutputIsNoInput(const ReportOptions& options) {
  if (options.output.empty() || options.output == "-") return std::nullopt;
  const auto same = [&options](const std::string& input) {
    std::error_code ec;
    if (std::filesystem::equivalent(input, options.output, ec)) return true;
    const auto output = std::filesystem::weakly_canonical(options.output, ec);
    return !ec && output == std::filesystem::weakly_canonical(input, ec) && !ec;
  };
  const auto refuse = [&options](const std::string& what, const std::string& input) {
    return Failure{kExitBadInput, std::string(kCommand) + "the output " + QuotedName(options.output) +
                                      " would replace the " + what + " " + QuotedName(input)};
  };
  for (const std::string& path : options.files) {
    if (same(path)) return refuse("loan file", path);
  }
  if (same(kSettingsFile)) return refuse("settings file", kSettingsFile);
  return std::nullopt;
}

std::optional<Failure> Run(const ReportOptions& options, std::ostream& out) {
  const bool pdf = options.format == "pdf";
  if (pdf && (options.output.empty() || options.output == "-")) {
    return Failure{kExitBadInput, std::string(kCommand) + "--format pdf needs an output file (-o FILE.pdf)"};
  }
  if (std::optional<Failure> failure = CheckReportDate(options.date)) return failure;
  if (std::optional<Failure> failure = CheckOutputIsNoInput(options)) return failure;
  std::string output;
  if (pdf) {
    PdfOutput document(options.output);
    if (std::optional<Failure> failure = BuildOutput(options, output, &document)) return failure;
    return document.Finish();
  }
  if (std::optional<Failure> failure = BuildOutput(options, output)) return failure;
  return WriteOutput(options, output, out);
}

}  // namespace

int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  std::optional<Failure> failure;
  try {
    failure = Run(options, out);
  } catch (const std::bad_alloc&) {
    throw;  // the command line's one line for it
  } catch (const std::exception& error) {
    // A fault of the program (a report that asked for a key, say): nothing is written.
    failure = Failure{kExitWriteFailure, std::string(kCommand) + "the report could not be made: " + error.what()};
  }
  if (!failure) return kExitOk;
  err << failure->line << '\n';
  return failure->status;
}

void AddReportCommand(CommandLine& commandLine) {
  auto options = std::make_shared<ReportOptions>();
  CLI::App* command = commandLine.Add("report", "Writes an analysis of loan files without the screen",
                                      [options] { return RunReport(*options, std::cout, std::cerr); });
  command->add_option("--report", options->report, "loan, savings, accelerated or schedule")
      ->check(CLI::IsMember({"loan", "savings", "accelerated", "schedule"}))
      ->capture_default_str();
  command->add_option("--format", options->format, "text, csv, prn or pdf")
      ->check(CLI::IsMember({"text", "csv", "prn", "pdf"}))
      ->capture_default_str();
  command->add_option("--printer", options->printer, "Printer kind for prn and pdf: I, II or L (default: COVER5.DAT's)")
      ->check(CLI::IsMember(std::vector<std::string>(kPrinterCodes.begin(), kPrinterCodes.end())));
  command->add_option("--date", options->date, "The report date (default: today, as in \"July 4, 2027\")");
  command->add_option("-o,--output", options->output, "The file to write (default: standard output)");
  command->add_option("files", options->files, "Loan files (.LPF)")->required();
}

}  // namespace amortix
