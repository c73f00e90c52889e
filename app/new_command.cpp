/*
 * Makes a loan file from command line options, refusing what the loan screens would stop at.
 * Numbers arrive as text, are read by screen field kind into the options, and become a loan record
 * that is derived once for its terms and again after the extra payments are set. The finished
 * record is formatted and read back as a file before anything is written. Errors travel up as
 * refusals, and the run function turns them into one line on the error stream and an exit status.
 * Costs, when given, go to a second file beside the loan file.
 */
#include "app/new_command.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/screen_number.h"
#include "app/show_command.h"
#include "base/file_checks.h"
#include "base/file_replace.h"
#include "base/quoted_name.h"
#include "base/result.h"
#include "console/runtime_error.h"
#include "core/real_disk.h"
#include "formats/events_file_reader.h"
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

// The parts are floats because they are copied straight into the loan record's date fields.
struct Date {
  float month = 0, day = 0, year = 0;
};

// "YYYY-MM-DD" into its parts; whether it is a date is the screen's check.
std::optional<Date> ParseIsoDate(const std::string& text) {
  // The length is tested first, so the fixed positions read here and below exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    // The cast matters: isdigit is undefined for a negative char, which a non-ASCII byte can be.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  }
  // The digits are already checked, so stof cannot throw. "2024-13-45" passes here as month 13,
  // day 45.
  return Date{std::stof(text.substr(5, 2)), std::stof(text.substr(8, 2)), std::stof(text.substr(0, 4))};
}

// The first of the month after today.
Date FirstOfNextMonth() {
  const std::string today = HeadlessPlatform().TodayText();  // MM-DD-YYYY
  int month = std::stoi(today.substr(0, 2));
  int year = std::stoi(today.substr(6, 4));
  // In December the month becomes 13, which wraps to January of the following year.
  if (++month > 12) month = 1, ++year;
  return {static_cast<float>(month), 1, static_cast<float>(year)};
}

// The character of `text` at `at` as the user typed it: a UTF-8 character
// whole, any other byte escaped.
std::string CharacterAt(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte gives the length: 0xC3, which begins a two-byte letter, gives 2. A continuation
  // byte on its own (0x80 to 0xBF) counts as one byte.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
  // A character cut off by the end of the text falls back to its first byte, which also keeps the
  // loop below inside the text.
  if (at + length > text.size()) length = 1;
  for (std::size_t i = 1; i < length; ++i) {
    // Setting the length to 1 also ends the loop, so a broken sequence shows just its first byte.
    if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) length = 1;
  }
  return QuotedName(text.substr(at, length));
}

// The loan name field's rule: its characters and its length.
Result<void> CheckName(const std::string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (!LoanNameAccepts(static_cast<unsigned char>(name[i]))) {
      return Refusal{"--name " + GivenText(name) + ": a loan name cannot hold " + CharacterAt(name, i) +
                     "; it takes letters A to Z, digits, blanks and # & ' ( ) * + , - . / : ;"};
    }
  }
  // Reached only when every character was accepted, so a name with both faults is refused for the
  // character.
  if (name.size() > static_cast<std::size_t>(kNameMaxLength)) {
    return Refusal{"--name " + GivenText(name) + ": a loan name has up to " + std::to_string(kNameMaxLength) +
                   " characters, not " + std::to_string(name.size())};
  }
  return {};
}

// A name the Save list could have given: the Open list shows it whole, and
// the screen can save it again under the same name.
bool SaveListName(const std::string& fileName) {
  const std::string extension = kLoanFileExtension;
  // A name that is nothing but the extension has no stem and is refused, as is a stem longer than
  // kLongestFileName.
  if (fileName.size() <= extension.size() || fileName.size() > kLongestFileName + extension.size() ||
      !fileName.ends_with(extension))
    return false;
  for (std::size_t i = 0; i + extension.size() < fileName.size(); ++i) {
    const auto c = static_cast<unsigned char>(fileName[i]);
    // A character passes only if FileNameCharacter gives it back unchanged; one that it would
    // replace or reject makes the whole name unfit.
    if (FileNameCharacter(c) != static_cast<char>(c)) return false;
  }
  return true;
}

// With a payment, one of amount, term and rate may be left out to be
// solved; without one, all three are needed.
Result<void> CheckTermsGiven(const NewLoanOptions& o) {
  // Zero stands for "left out" here, so --rate 0 and no --rate at all are treated alike.
  std::vector<std::string> missing;
  if (o.amount == 0) missing.emplace_back("--amount");
  if (o.years == 0) missing.emplace_back("--years");
  if (o.rate == 0) missing.emplace_back("--rate");
  const bool paymentGiven = o.payment != 0;
  // With a payment, one gap is the unknown to solve. Without one, nothing may be missing: --amount
  // and --years alone stop below, while adding --payment lets the rate be solved.
  if (missing.empty() || (paymentGiven && missing.size() == 1)) return {};
  std::string names;
  for (std::size_t i = 0; i < missing.size(); ++i)
    names += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
  // Must come before the messages below, which are worded for one or two missing names.
  if (missing.size() == 3) {
    return Refusal{std::string("the loan's terms are missing: give --amount, --years and --rate, or two of them ") +
                   (paymentGiven ? "with" : "and") + " --payment"};
  }
  if (paymentGiven)
    return Refusal{names + " are missing: with --payment only one of them is solved, so give the other"};
  if (missing.size() == 1) return Refusal{names + " is missing: give it, or --payment to solve it"};
  return Refusal{names + " are missing: give both, or one of them and --payment to solve the other"};
}

// A number for a message, in its shortest decimals ("30", "6.875").
template <class Number>
std::string Shown(Number value) {
  // The number is printed from its own type, so a float 6.1 shows as "6.1"; widened to double
  // first, it would show as 6.099999904632568. The buffer is well over the longest shortest-form
  // double.
  char text[48];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// The option that a message of the loan information screen is about, with
// its value ("--rate 95"), or "".
std::string OptionOfMessage(std::string_view message, const NewLoanOptions& o) {
  if (message == kMsgLoanAmountTooLarge) return "--amount " + Shown(o.amount);
  if (message == kMsgTooManyYears) return "--years " + Shown(o.years);
  if (message == kMsgRateTooLarge) return "--rate " + Shown(o.rate);
  // This option, the payment and the balance are named only if the user gave them, because a
  // default or a value filled in by Derive can lead to the same message.
  if (message == kMsgListedOptions && o.paymentsPerYear) return "--payments-per-year " + Shown(*o.paymentsPerYear);
  if (message == kMsgPaymentAmountTooLarge && o.payment != 0) return "--payment " + Shown(o.payment);
  if (message == kMsgBalanceTooLarge && o.balance) return "--balance " + Shown(*o.balance);
  return "";
}

// The values as a loan file holds them, read back by the loan file reader:
// what the reader refuses (a name the field would not take, a value past its
// limit) is refused here, and what is written will open again.
Result<void> CheckAsFile(LoanRecord& loan) {
  const Result<LoanFileContents> parsed = ParseLoanFile(FormatLoanFile(loan));
  if (!parsed) return Refusal{parsed.message()};
  // The file name is kept aside and put back, so the name taken from the output path survives
  // whatever applying the file's contents does to the record.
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
  // Three attempts are enough, since each of the two fills can happen once. With neither payment
  // nor balance given, the first attempt can stop at the payment, the second at the balance, and
  // the third runs with both filled.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Each attempt works on a copy, because a failed preparation leaves its record partly derived.
    // Only the one filled value is carried into the next attempt.
    LoanRecord trial = loan;
    const Result<void> prepared = PrepareForAnalysis(trial, reportDate);
    if (prepared) {
      loan = trial;
      return {};
    }
    const std::string& reason = prepared.message();
    // Without a positive computed payment there is nothing to fill in, so the screen's own message
    // is returned.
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
    return prepared;
  }
  return Refusal{"the loan could not be derived"};
}

// The loan's terms and dates as the options give them; refused with the
// usage line.
Result<LoanRecord> BuildLoan(const NewLoanOptions& o) {
  if (Result<void> name = CheckName(o.name); !name) return Refusal{name.message()};
  // Zero must be refused here: unlike the amount, term and rate, an absent value is an empty
  // optional that becomes 12, so a typed 0 would otherwise reach the record.
  if (o.paymentsPerYear && *o.paymentsPerYear == 0)
    return Refusal{"--payments-per-year 0: " + std::string(kMsgListedOptions)};
  if (o.annualMonth && o.annualReduction == 0) return Refusal{"--annual-month needs --annual-reduction"};
  if (Result<void> terms = CheckTermsGiven(o); !terms) return Refusal{terms.message()};

  LoanRecord loan;
  loan.LoanName = o.name;
  loan.InterestType = o.simple ? "S" : "M";
  loan.LoanAmount = o.amount;
  loan.TermYears = o.years;
  loan.InterestRate = o.rate;
  loan.PaymentsPerYear = o.paymentsPerYear.value_or(12);
  loan.PaymentAmount = o.payment;
  loan.CurrentBalance = o.balance.value_or(0);
  // Shared by the date calls below and tested once after them. A malformed date leaves its fields
  // untouched and sets this text; if several are malformed, the last one is reported.
  std::string error;
  const auto date = [&error](const std::string& option, const std::string& text, float& m, float& d, float& y) {
    const std::optional<Date> parsed = ParseIsoDate(text);
    if (!parsed) {
      error = option + " " + QuotedName(text) + ": a date is written YYYY-MM-DD";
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
    // Returns at once, so a misplaced --last-paid is reported ahead of a malformed --first.
    if (!o.simple) return Refusal{"--last-paid applies to simple interest loans (--simple) only"};
    date("--last-paid", o.lastPaid, loan.LastPaidMonth, loan.LastPaidDay, loan.LastPaidYear);
  }
  if (!o.final.empty()) date("--final", o.final, loan.FinalPaymentMonth, loan.FinalPaymentDay, loan.FinalPaymentYear);
  if (!error.empty()) return Refusal{error};
  return loan;
}

}  // namespace

// Judges only the last part of the path, so the directories may have any names. The refusal
// suggests a corrected name when changing the case is all that is needed.
Result<void> CheckLoanFileName(const std::string& output) {
  const std::string fileName = std::filesystem::path(output).filename().string();
  if (SaveListName(fileName)) return {};
  std::string line = "-o " + GivenText(output) +
                     ": a loan file is named as the Save list names it, so that the Open list shows it: "
                     "1 to 8 letters A to Z, digits or @ ! # $ % & ' ( ) - ^ _ ` { } ~, then " +
                     kLoanFileExtension;
  std::string upper = fileName;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The capitals are offered only if they pass the same rule: "home.lpf" brings the hint HOME.LPF,
  // while a stem that is too long gets no hint.
  if (SaveListName(upper)) line += " (" + upper + ")";
  return Refusal{line};
}

// Reads the typed texts by the kind of screen field each belongs to. On a refusal `o` may already
// hold some of the values, so the caller must not use it.
Result<void> ReadNewLoanNumbers(const NewLoanNumbers& typed, NewLoanOptions& o) {
  // Empty text means the option was not given, and the target keeps what it had. That is how
  // defaults and empty optionals survive.
  const auto read = [](const char* flag, const std::string& text, ScreenField field, auto& into) -> Result<void> {
    if (text.empty()) return {};
    const Result<double> value = ReadScreenNumber(flag, text, field);
    if (!value) return Refusal{value.message()};
    // The cast goes to the target's own type, so one lambda fills plain numbers and optionals
    // alike; for an optional it also marks the value as given.
    into = static_cast<std::remove_reference_t<decltype(into)>>(*value);
    return {};
  };
  // These go through doubles of their own and are narrowed to float at the end, once no option has
  // been refused.
  std::optional<double> perYear, annualMonth, subTotalsMonth;
  double years = 0;
  // The whole list is built before the loop starts, so every option is read, in this order; the
  // loop then returns the first refusal. With both --amount and --rate unreadable, the amount is
  // reported.
  for (Result<void> read_ :
       {read("--amount", typed.amount, ScreenField::Money, o.amount),
        read("--years", typed.years, ScreenField::Term, years), read("--rate", typed.rate, ScreenField::Rate, o.rate),
        read("--payments-per-year", typed.paymentsPerYear, ScreenField::Count, perYear),
        read("--payment", typed.payment, ScreenField::Money, o.payment),
        read("--balance", typed.balance, ScreenField::Money, o.balance),
        read("--principal-reduction", typed.principalReduction, ScreenField::Money, o.principalReduction),
        read("--annual-reduction", typed.annualReduction, ScreenField::Money, o.annualReduction),
        read("--annual-month", typed.annualMonth, ScreenField::Month, annualMonth),
        read("--payment-increase", typed.paymentIncrease, ScreenField::Money, o.paymentIncrease),
        read("--subtotals-month", typed.subTotalsMonth, ScreenField::Month, subTotalsMonth)}) {
    if (!read_) return read_;
  }
  o.years = static_cast<float>(years);
  if (perYear) o.paymentsPerYear = static_cast<float>(*perYear);
  if (annualMonth) o.annualMonth = static_cast<float>(*annualMonth);
  if (subTotalsMonth) o.subTotalsMonth = static_cast<float>(*subTotalsMonth);
  return {};
}

// Builds the loan in two rounds, terms first and extra payments second, so that a refusal in the
// first round can be traced to a term. The result is ready to be formatted, and nothing is written
// here.
Result<LoanRecord> MakeNewLoan(const NewLoanOptions& o) {
  Result<LoanRecord> built = BuildLoan(o);
  if (!built) return built;
  // A reference into `built`, so the changes below are in the result returned at the end.
  LoanRecord& loan = *built;
  loan.CurrentFileName = std::filesystem::path(o.output).filename().string();

  // The terms first, as the loan information screen takes them.
  if (const Result<void> derived = Derive(loan, o.payment != 0, o.balance.has_value()); !derived) {
    // The screen's message is kept, and the option that caused it is put in front or a hint added
    // behind, because a command line user sees no field to look at.
    std::string reason = derived.message();
    if (const std::string option = OptionOfMessage(reason, o); !option.empty()) reason = option + ": " + reason;
    if (reason == kMsgDateMissing && o.simple && o.lastPaid.empty())
      reason += " (a simple interest loan needs --last-paid)";
    if (reason == kMsgFinalDateNeeded && o.final.empty()) reason += " (--final gives it)";
    return Refusal{reason};
  }

  // Then the options, each as the options screen takes a typed value: one
  // it would reset, clear or wait on is refused.
  loan.SubTotalsMonth = o.subTotalsMonth.value_or(0);
  loan.PrincipalReduction = o.principalReduction;
  loan.AnnualReduction = o.annualReduction;
  loan.AnnualReductionMonth = o.annualMonth.value_or(0);
  loan.PaymentIncrease = o.paymentIncrease;
  struct Given {
    const char* flag;
    std::optional<double> value;
    int field;
  };
  const Given given[] = {
      {"--subtotals-month", o.subTotalsMonth, options::kSubTotalsField},
      {"--principal-reduction", o.principalReduction, options::kPrincipalField},
      {"--annual-reduction", o.annualReduction, options::kAnnualField},
      {"--annual-month", o.annualMonth, options::kStartMonthField},
      {"--payment-increase", o.paymentIncrease, options::kIncreaseField},
  };
  for (const Given& option : given) {
    // The month options are skipped when absent, so a month the user never typed is not blamed for
    // a refusal.
    if (!option.value) continue;
    if (Result<void> checked = options::CheckOption(loan, option.field); !checked)
      return Refusal{std::string(option.flag) + " " + Shown(*option.value) + ": " + checked.message()};
  }
  // The second round takes the options into account. Passing true twice turns off the filling, as
  // the payment and balance were settled in the first round.
  if (const Result<void> derived = Derive(loan, true, true); !derived) return Refusal{derived.message()};
  // Comes last so that the finished values are the ones tested, and the record returned holds them
  // as the file gives them back.
  if (const Result<void> checked = CheckAsFile(loan); !checked) return Refusal{checked.message()};
  return built;
}

// Runs every check before the first write, so a refused option leaves no file behind. Bad input
// and failed writes give different exit statuses.
int RunNewLoan(const NewLoanOptions& options, std::ostream& out, std::ostream& err) {
  if (options.output != "-") {
    if (Result<void> named = CheckLoanFileName(options.output); !named) {
      err << "amortix: " << named.message() << '\n';
      return kExitBadInput;
    }
  }
  const auto fail = [&err](int status, const std::string& line) {
    err << "amortix: " << line << '\n';
    return status;
  };
  const bool toStandardOutput = options.output == "-";
  const Result<EventsFile> costs = CostEventsOf(options.costs);
  if (!costs) return fail(kExitBadInput, costs.message());
  // Standard output carries only the loan file's text, which leaves no path to put an events file
  // beside.
  if (options.costs.Any() && toStandardOutput)
    return fail(kExitBadInput,
                "--fee, --points and --advanced go into an events file beside the loan file (-o NAME.LPF)");
  // The charges are applied to a copy, so the loan is derived from the adjusted amount while
  // `options` keeps the typed one.
  NewLoanOptions charged = options;
  charged.amount = AmountWithCharges(options.amount, *costs);
  const Result<LoanRecord> loan = MakeNewLoan(charged);
  if (!loan) return fail(kExitBadInput, loan.message());
  // Has to follow MakeNewLoan, because the advance date is checked against the finished loan.
  if (const Result<void> advanced = CheckAdvanceDate(*costs, *loan); !advanced)
    return fail(kExitBadInput, advanced.message());
  if (options.costs.Any()) {
    const std::string eventsPath = EventsPathFor(options.output);
    std::error_code ec;
    // Asked before the loan file is written, so an events file in the way does not leave a new
    // loan file on its own. If the loan file exists too, this is passed over and WriteNewLoanFile
    // refuses with the loan file's name.
    if (!options.force && !std::filesystem::exists(std::filesystem::symlink_status(options.output, ec)) &&
        std::filesystem::exists(std::filesystem::symlink_status(eventsPath, ec)))
      return fail(kExitWriteFailure, QuotedName(eventsPath) + " exists (use --force)");
    // The loan file goes first: when it is refused, no events file is written or replaced.
    if (const Result<void> written = WriteNewLoanFile(options.output, options.force, FormatLoanFile(*loan), out);
        !written)
      return fail(kExitWriteFailure, written.message());
    if (const Result<void> written = WriteEventsFile(eventsPath, *costs); !written)
      return fail(kExitWriteFailure, written.message());
  } else if (const Result<void> written = WriteNewLoanFile(options.output, options.force, FormatLoanFile(*loan), out);
             !written) {
    return fail(kExitWriteFailure, written.message());
  }
  // With "-" the loan itself has gone to standard output, and the terms printed after it would
  // spoil the text for whoever reads it.
  if (options.quiet || toStandardOutput) return kExitOk;
  // What was solved or worked out is seen at once, as `show` gives it.
  out << ShowText(options.output, *loan, cost::CostTermsOf(TermsOf(*costs))) << std::flush;
  // The flush above makes a full disk or closed pipe show in the stream's state by now.
  if (out) return kExitOk;
  err << "amortix: cannot write to standard output\n";
  return kExitWriteFailure;
}

// Writes the text to standard output or to a file, and replaces an existing file only with
// `force`. Problems with the path come back as refusals naming the output.
Result<void> WriteNewLoanFile(const std::string& output, bool force, const std::string& line, std::ostream& out) {
  if (output == "-") {
    // Flushed before the test, since a buffered write can fail only when it is sent.
    out << line << std::flush;
    if (!out) return Refusal{"cannot write to standard output"};
    return {};
  }
  const std::filesystem::path file(output);
  std::error_code ec;
  const Refusal exists{QuotedName(output) + " exists (use --force)"};
  // symlink_status does not follow links, so even a link whose target is gone counts as existing
  // and is kept.
  if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)) && !force) return exists;
  // Applies with --force as well, which allows replacing a regular file but nothing else.
  if (Result<void> kind = CheckRegularFileOrNone(output); !kind) return kind;
  if (std::string missing = MissingDirectoryLine(output, ENOENT); !missing.empty()) return Refusal{missing};
  try {
    // The disk works in one directory, so the path is split; a bare file name has no parent and
    // uses the current directory.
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

// Registers the command and binds its options to two shared objects. Numbers are bound as text, so
// that ReadNewLoanNumbers applies the screen's rules to them instead of the option parser's.
void AddNewCommand(CommandLine& commandLine) {
  // Held by shared pointers because parsing and the callback happen after this function has
  // returned; the callback's copies keep the bound fields alive.
  auto o = std::make_shared<NewLoanOptions>();
  auto typed = std::make_shared<NewLoanNumbers>();
  CLI::App* command =
      commandLine.Add("new", "Makes a loan file from its terms, as the loan information screen would", [o, typed] {
        // The texts are turned into numbers only when the command runs, before anything else uses
        // the options.
        if (Result<void> read = ReadNewLoanNumbers(*typed, *o); !read) {
          std::cerr << "amortix: " << read.message() << '\n';
          return kExitBadInput;
        }
        return RunNewLoan(*o, std::cout, std::cerr);
      });
  command->add_option("-o,--output", o->output, "The loan file to write (NAME.LPF; - for standard output)")
      ->required()
      ->type_name("FILE.LPF");
  command->add_flag("--force", o->force, "Replace the file when it exists");
  command->add_flag("-q,--quiet", o->quiet, "Print nothing when done (else the loan's terms, as show gives them)");
  command->add_option("--name", o->name, "The loan's name (up to 23 characters)")->type_name("TEXT");
  // Given no default here: an absent number stays empty text, which the reader skips.
  command->add_option("--amount", typed->amount, "Loan amount (0 or absent: solved from the payment)")
      ->type_name("AMOUNT");
  command->add_option("--years", typed->years, "Term in years (0 or absent: solved)")->type_name("YEARS");
  command->add_option("--rate", typed->rate, "Annual interest rate in percent (0 or absent: solved)")
      ->type_name("PERCENT");
  command->add_option("--payments-per-year", typed->paymentsPerYear, "1, 2, 4, 6, 12 (default), 26 or 52")
      ->type_name("N");
  command->add_option("--payment", typed->payment, "Payment amount (default: the computed level payment)")
      ->type_name("AMOUNT");
  command->add_option("--balance", typed->balance, "Current balance (default: the loan amount)")->type_name("AMOUNT");
  command->add_flag("--simple", o->simple, "Simple daily interest (365-day basis) instead of mortgage interest");
  command->add_option("--first", o->first, "Next payment date (default: the first of next month)")
      ->type_name("YYYY-MM-DD");
  command->add_option("--last-paid", o->lastPaid, "Last payment paid (simple interest)")->type_name("YYYY-MM-DD");
  command->add_option("--final", o->final, "Final payment date (default: worked out; needed for a balloon)")
      ->type_name("YYYY-MM-DD");
  command->add_option("--principal-reduction", typed->principalReduction, "One extra payment with the next payment")
      ->type_name("AMOUNT");
  command->add_option("--annual-reduction", typed->annualReduction, "An extra payment once a year")
      ->type_name("AMOUNT");
  command->add_option("--annual-month", typed->annualMonth, "The month of the annual reduction (default 1)")
      ->type_name("MONTH");
  command->add_option("--payment-increase", typed->paymentIncrease, "An extra amount with every payment")
      ->type_name("AMOUNT");
  command->add_option("--subtotals-month", typed->subTotalsMonth, "The last month of the fiscal year (default 12)")
      ->type_name("MONTH");
  AddNewLoanCostOptions(*command, o->costs);
}

}  // namespace amortix
