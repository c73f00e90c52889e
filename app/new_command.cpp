#include "app/new_command.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/show_command.h"
#include "base/quoted_name.h"
#include "base/result.h"
#include "console/runtime_error.h"
#include "core/real_disk.h"
#include "engine/loan_figures.h"
#include "formats/loan_file.h"
#include "loan/calendar.h"
#include "loan/info_messages.h"
#include "loan/loan_derivation.h"
#include "loan/loan_limits.h"
#include "loan/loan_math.h"
#include "menu/loan_file_name.h"
#include "options/analysis_preparation.h"
#include "options/option_rules.h"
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

// A value the user gave, as a message shows it: in double quotes when it
// holds a blank, as git shows a name when it holds a control character.
std::string Given(const std::string& text) {
  const std::string quoted = QuotedName(text);
  if (quoted == text && text.find(' ') != std::string::npos) return '"' + text + '"';
  return quoted;
}

// How a number is written for its field: digits, then a point and no more
// decimals than the screen's editor takes, and what the field holds.
struct NumberForm {
  int decimals;
  const char* what;
};
constexpr NumberForm kMoney{2, "an amount in dollars and cents, such as 250000 or 1234.56"};
constexpr NumberForm kTerm{3, "a term in years with up to 3 decimals, such as 30 or 15.5"};
constexpr NumberForm kRate{4, "a rate in percent with up to 4 decimals, such as 6.875"};
constexpr NumberForm kPerYear{0, "one of 1, 2, 4, 6, 12, 26 and 52"};
constexpr NumberForm kMonth{0, "a month from 1 to 12"};

// One numeric option: its flag, its text, its form and where it goes.
struct NumberOption {
  const char* flag;
  const std::string* text;
  NumberForm form;
  double value = 0;
  bool given() const { return !text->empty(); }
};

Result<double> ParseNumber(const NumberOption& option) {
  const std::string& text = *option.text;
  std::size_t digits = 0, decimals = 0;
  bool point = false, accepted = !text.empty() && text.size() <= 20;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      ++(point ? decimals : digits);
    } else {
      accepted = false;
    }
  }
  accepted = accepted && digits + decimals > 0 && decimals <= static_cast<std::size_t>(option.form.decimals) &&
             !(point && option.form.decimals == 0);
  if (!accepted) return Refusal{std::string(option.flag) + " " + Given(text) + ": not " + option.form.what};
  return std::strtod(text.c_str(), nullptr);
}

// The character of `text` at `at` as the user typed it: a UTF-8 character
// whole, any other byte escaped.
std::string CharacterAt(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
  if (at + length > text.size()) length = 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) length = 1;
  }
  return QuotedName(text.substr(at, length));
}

// The loan name field's rule: its characters and its length.
Result<void> CheckName(const std::string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (!LoanNameAccepts(static_cast<unsigned char>(name[i]))) {
      return Refusal{"--name " + Given(name) + ": a loan name cannot hold " + CharacterAt(name, i) +
                     "; it takes letters A to Z, digits, blanks and # & ' ( ) * + , - . / : ;"};
    }
  }
  if (name.size() > static_cast<std::size_t>(kNameMaxLength)) {
    return Refusal{"--name " + Given(name) + ": a loan name has up to " + std::to_string(kNameMaxLength) +
                   " characters, not " + std::to_string(name.size())};
  }
  return {};
}

// A name the Save list could have given: the Open list shows it whole, and
// the screen can save it again under the same name.
bool SaveListName(const std::string& fileName) {
  const std::string extension = kLoanFileExtension;
  if (fileName.size() <= extension.size() || fileName.size() > kLongestFileName + extension.size() ||
      !fileName.ends_with(extension))
    return false;
  for (std::size_t i = 0; i + extension.size() < fileName.size(); ++i) {
    const auto c = static_cast<unsigned char>(fileName[i]);
    if (FileNameCharacter(c) != static_cast<char>(c)) return false;
  }
  return true;
}

Result<void> CheckFileName(const std::string& output) {
  const std::string fileName = std::filesystem::path(output).filename().string();
  if (SaveListName(fileName)) return {};
  std::string line = "-o " + Given(output) +
                     ": a loan file is named as the Save list names it, so that the Open list shows it: "
                     "1 to 8 letters A to Z, digits or @ ! # $ % & ' ( ) - ^ _ ` { } ~, then " +
                     kLoanFileExtension;
  std::string upper = fileName;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (SaveListName(upper)) line += " (" + upper + ")";
  return Refusal{line};
}

// With a payment, one of amount, term and rate may be left out to be
// solved; without one, all three are needed.
Result<void> CheckTermsGiven(const std::vector<const NumberOption*>& terms, bool paymentGiven) {
  std::vector<std::string> missing;
  for (const NumberOption* term : terms) {
    if (term->value == 0) missing.emplace_back(term->flag);
  }
  if (missing.empty() || (paymentGiven && missing.size() == 1)) return {};
  std::string names;
  for (std::size_t i = 0; i < missing.size(); ++i)
    names += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
  if (missing.size() == 3) {
    return Refusal{std::string("the loan's terms are missing: give --amount, --years and --rate, or two of them ") +
                   (paymentGiven ? "with" : "and") + " --payment"};
  }
  if (paymentGiven)
    return Refusal{names + " are missing: with --payment only one of them is solved, so give the other"};
  if (missing.size() == 1) return Refusal{names + " is missing: give it, or --payment to solve it"};
  return Refusal{names + " are missing: give both, or one of them and --payment to solve the other"};
}

// The flag whose value a message of the loan information screen is about.
const char* FlagOfMessage(std::string_view message) {
  const std::pair<std::string_view, const char*> flags[] = {
      {kMsgLoanAmountTooLarge, "--amount"},
      {kMsgTooManyYears, "--years"},
      {kMsgRateTooLarge, "--rate"},
      {kMsgListedOptions, "--payments-per-year"},
      {kMsgPaymentAmountTooLarge, "--payment"},
      {kMsgBalanceTooLarge, "--balance"},
  };
  for (const auto& [text, flag] : flags) {
    if (message == text) return flag;
  }
  return nullptr;
}

// The values as a loan file holds them, read back by the loan file reader:
// what the reader refuses (a name the field would not take, a value past its
// limit) is refused here, and what is written will open again.
std::string CheckAsFile(LoanRecord& loan) {
  const LoanFileParse parse = ParseLoanFile(FormatLoanFile(loan));
  if (!parse.ok()) return parse.reason;
  const std::string fileName = loan.CurrentFileName;
  ApplyLoanFile(*parse.contents, loan);
  loan.CurrentFileName = fileName;
  return "";
}

// The loan as the screen leaves it. What the screen shows the user to copy
// (the computed payment) or what a new loan plainly has (a balance of the
// whole amount) fills a value left out, then the loan is prepared again.
std::string Derive(LoanRecord& loan, bool paymentGiven, bool balanceGiven) {
  const std::string reportDate = BuildReportDate(HeadlessPlatform().TodayText());
  for (int attempt = 0; attempt < 3; ++attempt) {
    LoanRecord trial = loan;
    const std::string reason = PrepareForAnalysis(trial, reportDate);
    if (reason == kMsgPaymentMissing && !paymentGiven && trial.ComputedPayment > 0) {
      loan.PaymentAmount = trial.ComputedPayment;
      paymentGiven = true;
      continue;
    }
    if (reason == kMsgBalanceMissing && !balanceGiven) {
      loan.CurrentBalance = trial.LoanAmount;  // solved by now, when it was the unknown
      balanceGiven = true;
      continue;
    }
    if (!reason.empty()) return reason;
    loan = trial;
    return "";
  }
  return "the loan could not be derived";
}

struct Built {
  LoanRecord loan;
  std::string error;  // a usage error or the screens' refusal
};

Built BuildLoan(const NewLoanOptions& o) {
  Built built;
  const auto refuse = [&built](std::string line) {
    built.error = std::move(line);
    return std::move(built);
  };
  if (Result<void> name = CheckName(o.name); !name) return refuse(name.message());

  NumberOption amount{"--amount", &o.amount, kMoney}, years{"--years", &o.years, kTerm}, rate{"--rate", &o.rate, kRate},
      perYear{"--payments-per-year", &o.paymentsPerYear, kPerYear}, payment{"--payment", &o.payment, kMoney},
      balance{"--balance", &o.balance, kMoney}, principal{"--principal-reduction", &o.principalReduction, kMoney},
      annual{"--annual-reduction", &o.annualReduction, kMoney}, month{"--annual-month", &o.annualMonth, kMonth},
      increase{"--payment-increase", &o.paymentIncrease, kMoney},
      subTotals{"--subtotals-month", &o.subTotalsMonth, kMonth};
  for (NumberOption* option :
       {&amount, &years, &rate, &perYear, &payment, &balance, &principal, &annual, &month, &increase, &subTotals}) {
    if (!option->given()) continue;
    const Result<double> parsed = ParseNumber(*option);
    if (!parsed) return refuse(parsed.message());
    option->value = *parsed;
  }
  if (perYear.given() && perYear.value == 0)
    return refuse("--payments-per-year " + o.paymentsPerYear + ": " + std::string(kMsgListedOptions));
  if (month.given() && annual.value == 0) return refuse("--annual-month needs --annual-reduction");
  if (Result<void> terms = CheckTermsGiven({&amount, &years, &rate}, payment.value != 0); !terms)
    return refuse(terms.message());

  LoanRecord& loan = built.loan;
  loan.LoanName = o.name;
  loan.InterestType = o.simple ? "S" : "M";
  loan.LoanAmount = amount.value;
  loan.TermYears = static_cast<float>(years.value);
  loan.InterestRate = rate.value;
  loan.PaymentsPerYear = perYear.given() ? static_cast<float>(perYear.value) : 12;
  loan.PaymentAmount = payment.value;
  loan.CurrentBalance = balance.value;
  const auto date = [&built](const std::string& option, const std::string& text, float& m, float& d, float& y) {
    const std::optional<Date> parsed = ParseIsoDate(text);
    if (!parsed) {
      built.error = option + " " + QuotedName(text) + ": a date is written YYYY-MM-DD";
      return;
    }
    m = parsed->month, d = parsed->day, y = parsed->year;
  };
  if (o.first.empty()) {
    const Date next = FirstOfNextMonth();
    loan.NextPaymentMonth = next.month, loan.NextPaymentDay = next.day, loan.NextPaymentYear = next.year;
  } else {
    date("--first", o.first, loan.NextPaymentMonth, loan.NextPaymentDay, loan.NextPaymentYear);
  }
  if (!o.lastPaid.empty()) {
    if (!o.simple) return refuse("--last-paid applies to simple interest loans (--simple) only");
    date("--last-paid", o.lastPaid, loan.LastPaidMonth, loan.LastPaidDay, loan.LastPaidYear);
  }
  if (!o.final.empty()) date("--final", o.final, loan.FinalPaymentMonth, loan.FinalPaymentDay, loan.FinalPaymentYear);
  if (!built.error.empty()) return built;

  // The terms first, as the loan information screen takes them.
  loan.CurrentFileName = std::filesystem::path(o.output).filename().string();
  if (std::string reason = Derive(loan, payment.value != 0, balance.given()); !reason.empty()) {
    if (const char* flag = FlagOfMessage(reason)) {
      for (const NumberOption* option : {&amount, &years, &rate, &perYear, &payment, &balance}) {
        if (option->flag == std::string(flag) && option->given())
          reason = std::string(flag) + " " + *option->text + ": " + reason;
      }
    }
    if (reason == kMsgDateMissing && o.simple && o.lastPaid.empty())
      reason += " (a simple interest loan needs --last-paid)";
    if (reason == kMsgFinalDateNeeded && o.final.empty()) reason += " (--final gives it)";
    return refuse(reason);
  }

  // Then the options, each as the options screen takes a typed value: one
  // it would reset, clear or wait on is refused.
  loan.SubTotalsMonth = static_cast<float>(subTotals.value);
  loan.PrincipalReduction = principal.value;
  loan.AnnualReduction = annual.value;
  loan.AnnualReductionMonth = static_cast<float>(month.value);
  loan.PaymentIncrease = increase.value;
  const std::pair<const NumberOption*, int> fields[] = {
      {&subTotals, options::kSubTotalsField}, {&principal, options::kPrincipalField}, {&annual, options::kAnnualField},
      {&month, options::kStartMonthField},    {&increase, options::kIncreaseField},
  };
  for (const auto& [option, field] : fields) {
    if (!option->given()) continue;
    if (Result<void> checked = options::CheckOption(loan, field); !checked)
      return refuse(std::string(option->flag) + " " + *option->text + ": " + checked.message());
  }
  if (std::string reason = Derive(loan, true, true); !reason.empty()) return refuse(reason);
  return built;
}

}  // namespace

int RunNewLoan(const NewLoanOptions& options, std::ostream& out, std::ostream& err) {
  const auto fail = [&err](int status, const std::string& line) {
    err << "amortix: " << line << '\n';
    return status;
  };
  const bool toStandardOutput = options.output == "-";
  if (!toStandardOutput) {
    if (Result<void> named = CheckFileName(options.output); !named) return fail(kExitBadInput, named.message());
  }
  Built built = BuildLoan(options);
  if (!built.error.empty()) return fail(kExitBadInput, built.error);
  LoanRecord& loan = built.loan;
  if (std::string reason = CheckAsFile(loan); !reason.empty()) return fail(kExitBadInput, reason);
  const std::string line = FormatLoanFile(loan);

  if (toStandardOutput) {
    out << line << std::flush;
    return out ? kExitOk : fail(kExitWriteFailure, "cannot write to standard output");
  }
  const std::filesystem::path file(options.output);
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)) && !options.force)
    return fail(kExitWriteFailure, QuotedName(options.output) + " exists; --force replaces it");
  const std::filesystem::file_status target = std::filesystem::status(file, ec);
  if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target))
    return fail(kExitWriteFailure, QuotedName(options.output) + " is not a regular file");
  if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec))
    return fail(kExitWriteFailure,
                QuotedName(options.output) + ": no such directory " + QuotedName(file.parent_path().string()));
  try {
    RealDisk(file.has_parent_path() ? file.parent_path().string() : ".").WriteFile(file.filename().string(), line);
  } catch (const RuntimeError& error) {
    return fail(kExitWriteFailure, QuotedName(options.output) + ": " + error.what());
  }
  if (options.quiet) return kExitOk;
  // What was solved or worked out is seen at once, as `show` gives it.
  out << ShowText(options.output, loan, FiguresOf(loan).base) << std::flush;
  return out ? kExitOk : fail(kExitWriteFailure, "cannot write to standard output");
}

void AddNewCommand(CommandLine& commandLine) {
  auto o = std::make_shared<NewLoanOptions>();
  CLI::App* command = commandLine.Add("new", "Makes a loan file from its terms, as the loan information screen would",
                                      [o] { return RunNewLoan(*o, std::cout, std::cerr); });
  command->add_option("-o,--output", o->output, "The loan file to write (NAME.LPF; - for standard output)")
      ->required()
      ->type_name("FILE.LPF");
  command->add_flag("--force", o->force, "Replace the file when it exists");
  command->add_flag("-q,--quiet", o->quiet, "Print nothing when done (else the loan's terms, as show gives them)");
  command->add_option("--name", o->name, "The loan's name (up to 23 characters)")->type_name("TEXT");
  command->add_option("--amount", o->amount, "Loan amount (0 or absent: solved from the payment)")->type_name("AMOUNT");
  command->add_option("--years", o->years, "Term in years (0 or absent: solved)")->type_name("YEARS");
  command->add_option("--rate", o->rate, "Annual interest rate in percent (0 or absent: solved)")->type_name("PERCENT");
  command->add_option("--payments-per-year", o->paymentsPerYear, "1, 2, 4, 6, 12 (default), 26 or 52")->type_name("N");
  command->add_option("--payment", o->payment, "Payment amount (default: the computed level payment)")
      ->type_name("AMOUNT");
  command->add_option("--balance", o->balance, "Current balance (default: the loan amount)")->type_name("AMOUNT");
  command->add_flag("--simple", o->simple, "Simple daily interest (365-day basis) instead of mortgage interest");
  command->add_option("--first", o->first, "Next payment date (default: the first of next month)")
      ->type_name("YYYY-MM-DD");
  command->add_option("--last-paid", o->lastPaid, "Last payment paid (simple interest)")->type_name("YYYY-MM-DD");
  command->add_option("--final", o->final, "Final payment date (default: worked out; needed for a balloon)")
      ->type_name("YYYY-MM-DD");
  command->add_option("--principal-reduction", o->principalReduction, "One extra payment with the next payment")
      ->type_name("AMOUNT");
  command->add_option("--annual-reduction", o->annualReduction, "An extra payment once a year")->type_name("AMOUNT");
  command->add_option("--annual-month", o->annualMonth, "The month of the annual reduction (default 1)")
      ->type_name("MONTH");
  command->add_option("--payment-increase", o->paymentIncrease, "An extra amount with every payment")
      ->type_name("AMOUNT");
  command->add_option("--subtotals-month", o->subTotalsMonth, "The last month of the fiscal year (default 12)")
      ->type_name("MONTH");
}

}  // namespace amortix
