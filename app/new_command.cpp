#include "app/new_command.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <utility>

#include "app/command_line.h"
#include "base/file_checks.h"
#include "base/quoted_name.h"
#include "base/result.h"
#include "console/runtime_error.h"
#include "core/real_disk.h"
#include "formats/events_file_reader.h"
#include "formats/loan_file.h"
#include "loan/calendar.h"
#include "loan/info_rules.h"
#include "loan/loan_derivation.h"
#include "options/analysis_preparation.h"
#include "platform/headless_platform.h"

namespace amortix {
namespace {

struct Date {
  float month = 0, day = 0, year = 0;
};

// "YYYY-MM-DD" into its parts; whether it is a date is the screen's check.
std::optional<Date> ParseIsoDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  }
  return Date{std::stof(text.substr(5, 2)), std::stof(text.substr(8, 2)), std::stof(text.substr(0, 4))};
}

// The first of the month after today.
Date FirstOfNextMonth() {
  const std::string today = HeadlessPlatform().TodayText();  // MM-DD-YYYY
  int month = std::stoi(today.substr(0, 2));
  int year = std::stoi(today.substr(6, 4));
  if (++month > 12) month = 1, ++year;
  return {static_cast<float>(month), 1, static_cast<float>(year)};
}

// The loan the options give, or the usage error (the last one found).
Result<LoanRecord> BuildLoan(const NewLoanOptions& o) {
  std::string error;
  LoanRecord loan;
  loan.LoanName = o.name;
  loan.InterestType = o.simple ? "S" : "M";
  loan.LoanAmount = o.amount;
  loan.TermYears = o.years;
  loan.InterestRate = o.rate;
  loan.PaymentsPerYear = o.paymentsPerYear;
  loan.PaymentAmount = o.payment;
  loan.CurrentBalance = o.balance.value_or(0);
  loan.PrincipalReduction = o.principalReduction;
  loan.AnnualReduction = o.annualReduction;
  loan.AnnualReductionMonth = o.annualMonth;
  loan.PaymentIncrease = o.paymentIncrease;
  loan.SubTotalsMonth = o.subTotalsMonth;
  const auto date = [&error](const std::string& option, const std::string& text, float& month, float& day,
                             float& year) {
    const std::optional<Date> parsed = ParseIsoDate(text);
    if (!parsed) {
      error = option + " " + QuotedName(text) + ": a date is written YYYY-MM-DD";
      return;
    }
    month = parsed->month, day = parsed->day, year = parsed->year;
  };
  if (o.first.empty()) {
    const Date next = FirstOfNextMonth();
    loan.NextPaymentMonth = next.month, loan.NextPaymentDay = next.day, loan.NextPaymentYear = next.year;
  } else {
    date("--first", o.first, loan.NextPaymentMonth, loan.NextPaymentDay, loan.NextPaymentYear);
  }
  if (!o.lastPaid.empty()) {
    if (!o.simple) error = "--last-paid applies to simple interest loans (--simple) only";
    date("--last-paid", o.lastPaid, loan.LastPaidMonth, loan.LastPaidDay, loan.LastPaidYear);
  }
  if (!o.final.empty()) date("--final", o.final, loan.FinalPaymentMonth, loan.FinalPaymentDay, loan.FinalPaymentYear);
  if (o.annualMonth != 0 && o.annualReduction == 0) error = "--annual-month needs --annual-reduction";
  // The screens take digits only: no sign, no infinity.
  const std::pair<const char*, double> numbers[] = {
      {"--amount", o.amount},
      {"--years", o.years},
      {"--rate", o.rate},
      {"--payments-per-year", o.paymentsPerYear},
      {"--payment", o.payment},
      {"--balance", o.balance.value_or(0)},
      {"--principal-reduction", o.principalReduction},
      {"--annual-reduction", o.annualReduction},
      {"--annual-month", o.annualMonth},
      {"--payment-increase", o.paymentIncrease},
      {"--subtotals-month", o.subTotalsMonth},
  };
  for (const auto& [option, value] : numbers) {
    if (!(value >= 0) || !std::isfinite(value)) error = std::string(option) + ": a number of 0 or more";
  }
  if (!error.empty()) return Refusal{error};
  return loan;
}

// The values as a loan file holds them, read back by the loan file reader:
// what the reader refuses (a name the field would not take, a value past its
// limit) is refused here, and what is written will open again.
Result<void> CheckAsFile(LoanRecord& loan) {
  const Result<LoanFileContents> parsed = ParseLoanFile(FormatLoanFile(loan));
  if (!parsed) return Refusal{parsed.message()};
  const std::string fileName = loan.CurrentFileName;
  ApplyLoanFile(*parsed, loan);
  loan.CurrentFileName = fileName;
  return {};
}

// The loan as the screen leaves it. What the screen shows the user to copy
// (the computed payment) or what a new loan plainly has (a balance of the
// whole amount) fills a value left out, then the loan is prepared again.
Result<void> Derive(LoanRecord& loan, bool paymentGiven, bool balanceGiven) {
  const std::string reportDate = BuildReportDate(HeadlessPlatform().TodayText());
  for (int attempt = 0; attempt < 3; ++attempt) {
    LoanRecord trial = loan;
    const Result<void> prepared = PrepareForAnalysis(trial, reportDate);
    if (prepared) {
      loan = trial;
      return {};
    }
    const std::string& reason = prepared.message();
    // The screen's Space where it stopped, on the loan as it stopped there.
    if (reason == kMsgPaymentMissing && !paymentGiven && trial.ComputedPayment > 0) {
      CopyComputedPayment(trial);
      loan.PaymentAmount = trial.PaymentAmount;
      paymentGiven = true;
      continue;
    }
    if (reason == kMsgPaymentMissing && !paymentGiven)
      return Refusal{std::string(kMsgPaymentMissing) +
                     " (--payment solves the one of --amount, --years, --rate left out)"};
    if (reason == kMsgBalanceMissing && !balanceGiven) {
      CopyLoanAmount(trial);  // the amount is solved by now, when it was the unknown
      loan.CurrentBalance = trial.CurrentBalance;
      balanceGiven = true;
      continue;
    }
    return prepared;
  }
  return Refusal{"the loan could not be derived"};
}

}  // namespace

Result<LoanRecord> MakeNewLoan(const NewLoanOptions& options) {
  Result<LoanRecord> built = BuildLoan(options);
  if (!built) return built;
  LoanRecord& loan = *built;
  loan.CurrentFileName = std::filesystem::path(options.output).filename().string();
  if (const Result<void> derived = Derive(loan, options.payment != 0, options.balance.has_value()); !derived) {
    std::string reason = derived.message();
    if (reason == kMsgDateMissing && options.simple && options.lastPaid.empty())
      reason += " (a simple interest loan needs --last-paid)";
    if (reason == kMsgFinalDateNeeded && options.final.empty()) reason += " (--final gives it)";
    return Refusal{reason};
  }
  if (const Result<void> checked = CheckAsFile(loan); !checked) return Refusal{checked.message()};
  return built;
}

int RunNewLoan(const NewLoanOptions& options, std::ostream& out, std::ostream& err) {
  const auto fail = [&err](int status, const std::string& line) {
    err << "amortix: " << line << '\n';
    return status;
  };
  const bool toStandardOutput = options.output == "-";
  if (!toStandardOutput && !HasLoanFileExtension(options.output))
    return fail(kExitBadInput, "-o " + QuotedName(options.output) + ": a loan file is named NAME.LPF");
  const Result<EventsFile> costs = CostEventsOf(options.costs);
  if (!costs) return fail(kExitBadInput, costs.message());
  if (options.costs.Any() && toStandardOutput)
    return fail(kExitBadInput,
                "--fee, --points and --advanced go into an events file beside the loan file (-o NAME.LPF)");
  NewLoanOptions charged = options;
  charged.amount = AmountWithCharges(options.amount, *costs);
  const Result<LoanRecord> loan = MakeNewLoan(charged);
  if (!loan) return fail(kExitBadInput, loan.message());
  if (const Result<void> advanced = CheckAdvanceDate(*costs, *loan); !advanced)
    return fail(kExitBadInput, advanced.message());
  if (!options.costs.Any()) {
    const Result<void> written = WriteNewLoanFile(options.output, options.force, FormatLoanFile(*loan), out);
    return written ? kExitOk : fail(kExitWriteFailure, written.message());
  }
  const std::string eventsPath = EventsPathFor(options.output);
  std::error_code ec;
  if (!options.force && !std::filesystem::exists(std::filesystem::symlink_status(options.output, ec)) &&
      std::filesystem::exists(std::filesystem::symlink_status(eventsPath, ec)))
    return fail(kExitWriteFailure, QuotedName(eventsPath) + " exists (use --force)");
  if (const Result<void> written = WriteNewLoanFile(options.output, options.force, FormatLoanFile(*loan), out);
      !written)
    return fail(kExitWriteFailure, written.message());
  if (const Result<void> written = WriteEventsFile(eventsPath, *costs); !written)
    return fail(kExitWriteFailure, written.message());
  return kExitOk;
}

Result<void> WriteNewLoanFile(const std::string& output, bool force, const std::string& line, std::ostream& out) {
  if (output == "-") {
    out << line << std::flush;
    if (!out) return Refusal{"cannot write to standard output"};
    return {};
  }
  const std::filesystem::path file(output);
  std::error_code ec;
  const Refusal exists{QuotedName(output) + " exists (use --force)"};
  if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)) && !force) return exists;
  if (Result<void> kind = CheckRegularFileOrNone(output); !kind) return kind;
  try {
    RealDisk disk(file.has_parent_path() ? file.parent_path().string() : ".");
    // Without --force a file that appears while this one is written is kept.
    if (force) {
      disk.WriteFile(file.filename().string(), line);
    } else if (!disk.WriteNewFile(file.filename().string(), line)) {
      return exists;
    }
  } catch (const RuntimeError& error) {
    return Refusal{QuotedName(output) + ": " + error.what()};
  }
  return {};
}

void AddNewCommand(CommandLine& commandLine) {
  auto o = std::make_shared<NewLoanOptions>();
  CLI::App* command = commandLine.Add("new", "Makes a loan file from its terms, as the loan information screen would",
                                      [o] { return RunNewLoan(*o, std::cout, std::cerr); });
  command->add_option("-o,--output", o->output, "The loan file to write (NAME.LPF; - for standard output)")->required();
  command->add_flag("--force", o->force, "Replace the file when it exists");
  command->add_option("--name", o->name, "The loan's name (up to 23 characters)");
  command->add_option("--amount", o->amount, "Loan amount (0 or absent: solved from the payment)");
  command->add_option("--years", o->years, "Term in years (0 or absent: solved)");
  command->add_option("--rate", o->rate, "Annual interest rate in percent (0 or absent: solved)");
  command->add_option("--payments-per-year", o->paymentsPerYear, "1, 2, 4, 6, 12 (default), 26 or 52");
  command->add_option("--payment", o->payment, "Payment amount (default: the computed level payment)");
  command->add_option("--balance", o->balance, "Current balance (default: the loan amount)");
  command->add_flag("--simple", o->simple, "Simple daily interest (365-day basis) instead of mortgage interest");
  command->add_option("--first", o->first, "Next payment date, YYYY-MM-DD (default: the first of next month)");
  command->add_option("--last-paid", o->lastPaid, "Last payment paid, YYYY-MM-DD (simple interest)");
  command->add_option("--final", o->final,
                      "Final payment date, YYYY-MM-DD (default: worked out; needed for a balloon)");
  command->add_option("--principal-reduction", o->principalReduction, "One extra payment with the next payment");
  command->add_option("--annual-reduction", o->annualReduction, "An extra payment once a year");
  command->add_option("--annual-month", o->annualMonth, "The month (1-12) of the annual reduction (default 1)");
  command->add_option("--payment-increase", o->paymentIncrease, "An extra amount with every payment");
  command->add_option("--subtotals-month", o->subTotalsMonth, "The last month (1-12) of the fiscal year (default 12)");
  AddNewLoanCostOptions(*command, o->costs);
}

}  // namespace amortix
