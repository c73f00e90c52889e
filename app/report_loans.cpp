#include "app/report_loans.h"

#include "app/dispatcher.h"
#include "app/loan_file_reader.h"
#include "app/report_command.h"
#include "console/console.h"
#include "console/runtime_error.h"
#include "core/app.h"
#include "core/real_disk.h"
#include "core/settings.h"
#include "csv/csv_format.h"
#include "loan/calendar.h"
#include "loan/loan_derivation.h"
#include "options/extra_payments.h"
#include "options/fiscal_year.h"
#include "options/option_defaults.h"
#include "options/options_view.h"
#include "platform/headless_platform.h"

namespace amortix {
namespace {

constexpr const char* kCommand = "amortix report: ";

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

// Why the options screen would not confirm the loan's extra payments, or "".
std::string ExtraPaymentsRefused(const LoanRecord& loan) {
  using options::ExtraPayment;
  for (ExtraPayment extra :
       {ExtraPayment::PrincipalReduction, ExtraPayment::AnnualReduction, ExtraPayment::PaymentIncrease}) {
    const std::string name(options::ExtraPaymentName(extra));
    if (options::ExtraPaymentTooLarge(loan, extra)) return name + " too large. Please redo.";
    if (options::ExtraPaymentTooSmall(loan, extra)) return name + " too small. Please redo.";
  }
  if (loan.AnnualReduction != 0 && !options::IsPaymentMonth(loan, loan.AnnualReductionMonth)) {
    std::string message = "Starting Month " + csv::Count(loan.AnnualReductionMonth) + " has no payment." +
                          options::ValidMonthsText(options::PaymentMonths(loan));
    message.erase(message.find_last_not_of(' ') + 1);
    return message;
  }
  if (loan.ChartType == "P" && loan.PrincipalReduction == 0 && loan.AnnualReduction == 0 && loan.PaymentIncrease == 0) {
    return "the accelerated chart needs a Principal Reduction, an Annual Reduction or a Payment Increase";
  }
  return "";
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

void AppendWithLineFeeds(std::string& out, const std::string& bytes) {
  out.reserve(out.size() + bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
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
  if (options.format == "text") {
    setup.settings.PrinterType = "L";
  } else if (!options.printer.empty()) {
    setup.settings.PrinterType = options.printer;
  }
  return setup;
}

std::string ReportHeader(const ReportSetup& setup) {
  std::string header;
  if (setup.format != "csv") return header;
  const std::optional<std::string> fileColumn = setup.fileColumn ? std::optional<std::string>("file") : std::nullopt;
  csv::AppendRecord(header, csv::Header(setup.table, fileColumn));
  return header;
}

std::string PrepareLoan(const ReportSetup& setup, const std::string& path, LoanRecord& loan) {
  const auto refuse = [&path](std::string_view reason) { return kCommand + path + ": " + std::string(reason); };
  loan = setup.settings;
  if (const std::string reason = ReadLoanFileInto(path, loan); !reason.empty()) return refuse(reason);
  if (const LoanResult derived = DeriveLoan(loan, setup.reportDate); !derived.ok()) return refuse(derived.message);
  options::ApplyOptionDefaults(loan);
  loan.ChartType = setup.chartType;
  loan.PaymentsFirstYear = options::PaymentsInFirstFiscalYear(loan, static_cast<int>(loan.SubTotalsMonth));
  if (const std::string reason = ExtraPaymentsRefused(loan); !reason.empty()) return refuse(reason);
  return "";
}

std::string AppendLoanReport(const ReportSetup& setup, const std::string& path, std::string& out) {
  LoanRecord loan;
  if (std::string failure = PrepareLoan(setup, path, loan); !failure.empty()) return failure;
  if (setup.format == "csv") {
    csv::AppendRecords(out, loan, setup.table, setup.fileColumn ? std::optional<std::string>(path) : std::nullopt);
  } else if (setup.format == "text") {
    AppendWithLineFeeds(out, PrintedBytes(loan));
  } else {
    out += PrintedBytes(loan);
  }
  return "";
}

}  // namespace amortix
