/*
 * Turns the text of a loan file into checked values and a loan record back into that text.
 * ParseLoanFile splits the bytes and walks the table from Fields(), where the position of a row is
 * the position of its value; ReadNumberInto stores each number and then tests it against the
 * limits of its row. ApplyLoanFile copies the result into the record, and OpenLoanFile adds the
 * state that goes with opening a file. FormatLoanFile does not use the table but lists the same
 * order by hand, so a change of field must be made in all three places.
 */
#include "formats/loan_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <variant>
#include <vector>

#include "base/file_values.h"
#include "console/picture_format.h"
#include "core/analysis_choice.h"
#include "core/state_codes.h"
#include "loan/loan_limits.h"
#include "loan/loan_math.h"
#include "options/extra_payments.h"

namespace amortix {
namespace {

constexpr std::size_t kValueCount = 32;
constexpr std::size_t kFirstReserved = 24;  // values 25 to 32, counted from 0
// What the loan information screen's fields can hold: a year of four digits,
// a month, a day and the payments per year of two. Whether the screen would
// let such a value through is its own check, made when the field is left.
constexpr double kLastYear = 9999;
constexpr double kLargestTwoDigits = 99;

using TextMember = std::string LoanFileContents::*;
using SingleMember = float LoanFileContents::*;
using DoubleMember = double LoanFileContents::*;

// One value of the file, in file order: where it goes and what it may hold.
// A number must lie in [low, high], or be 0 when `zeroAllowed`; a whole one
// must have no fraction at the width of its field.
struct FileField {
  // Used in refusals only. The month, day and year of a date share one label, so the message names
  // the date and not the part.
  const char* label;
  std::variant<std::monostate, TextMember, SingleMember, DoubleMember> member;  // monostate: value 24
  double low = 0;
  double high = 0;
  bool whole = false;
  // Every row of Fields() leaves this true, so 0 passes as "not set" even where `low` is the
  // smallest reduction or increase.
  bool zeroAllowed = true;
};

using C = LoanFileContents;
// The rows must stay in file order and number exactly kFirstReserved, because the reserved values
// are read from that index on. Text rows give no limits, as none are applied to them.
const std::vector<FileField>& Fields() {
  static const std::vector<FileField> fields = {
      {"Loan Name", &C::LoanName},
      {"Interest Type", &C::InterestType},
      {"Loan Amount", &C::LoanAmount, 0, kMaxLoanAmount},
      {"Term in Years", &C::TermYears, 0, kMaxTermYears},
      {"Interest Rate", &C::InterestRate, 0, kMaxInterestRate},
      {"Current Balance", &C::CurrentBalance, 0, kMaxCurrentBalance},
      {"Payments per Year", &C::PaymentsPerYear, 0, kLargestTwoDigits, true},
      {"Payment Amount", &C::PaymentAmount, 0, kMaxPayment},
      {"Last Payment Paid date", &C::LastPaidMonth, 0, kLargestTwoDigits, true},
      {"Last Payment Paid date", &C::LastPaidDay, 0, kLargestTwoDigits, true},
      {"Last Payment Paid date", &C::LastPaidYear, 0, kLastYear, true},
      {"Next Payment Due date", &C::NextPaymentMonth, 0, kLargestTwoDigits, true},
      {"Next Payment Due date", &C::NextPaymentDay, 0, kLargestTwoDigits, true},
      {"Next Payment Due date", &C::NextPaymentYear, 0, kLastYear, true},
      {"Final Payment Due date", &C::FinalPaymentMonth, 0, kLargestTwoDigits, true},
      {"Final Payment Due date", &C::FinalPaymentDay, 0, kLargestTwoDigits, true},
      {"Final Payment Due date", &C::FinalPaymentYear, 0, kLastYear, true},
      {"Sub-Totals Month", &C::SubTotalsMonth, 0, 12, true},
      {"Next Payment Number", &C::NextPaymentNumber, 0, kLastPaymentNumber, true},
      {"Principal Reduction", &C::PrincipalReduction, kSmallestReduction, kLargestExtraPayment},
      {"Payment Increase", &C::PaymentIncrease, kSmallestIncrease, kLargestExtraPayment},
      {"Annual Reduction", &C::AnnualReduction, kSmallestReduction, kLargestExtraPayment},
      {"Starting Month", &C::AnnualReductionMonth, 0, 12, true},
      {"value 24", std::monostate{}},
  };
  return fields;
}

// Reads the number of a value into its field, or refuses one the field
// cannot hold.
Result<void> ReadNumberInto(const FileValue& value, const FileField& field, LoanFileContents& out) {
  const std::string label = field.label;
  double number = 0;
  // A number in quotes is refused even if its digits are good.
  if (value.quoted || !ParseFileNumber(value.text, number)) return Refusal{"the " + label + " is not a number"};
  // Value 24 has to be a number, but it is neither checked against a range nor kept.
  if (std::holds_alternative<std::monostate>(field.member)) return {};
  double stored = number;
  if (const auto* single = std::get_if<SingleMember>(&field.member)) {
    out.** single = static_cast<float>(number);  // may overflow to infinity; refused below
    // Read back from the field so that the checks see what is really stored: 12.00000001 becomes
    // exactly 12 in a float and passes as a whole number.
    stored = out.**single;
  } else {
    out.*std::get<DoubleMember>(field.member) = number;
  }
  const bool inRange = (stored >= field.low && stored <= field.high) || (field.zeroAllowed && stored == 0);
  // The range is tested first, so infinity or a huge value never reaches the cast to long long,
  // which would be undefined for it. The cast cuts off the fraction: 12.5 gives 12, differs and is
  // refused.
  if (!inRange || (field.whole && stored != static_cast<double>(static_cast<long long>(stored))))
    return Refusal{"the " + label + " is out of range"};
  return {};
}

Result<void> CheckName(const std::string& name) {
  if (name.size() > static_cast<std::size_t>(kNameMaxLength)) return Refusal{"the Loan Name is too long"};
  // Taken as unsigned char so that bytes from 128 up do not turn negative. An empty name passes.
  for (unsigned char ch : name) {
    if (!LoanNameAccepts(ch)) return Refusal{"the Loan Name holds a character it cannot have"};
  }
  return {};
}

// A number in its file form, one the reader takes again. The form keeps 15
// significant digits of a double, rounded; the largest doubles round up past
// the largest double there is (1.79769313486232D+308), so they are written
// rounded toward zero instead: the last digit one lower.
std::string FileNumber(FormatValue value) {
  std::string text = NumberText(value, NumberForm::File);
  double readBack = 0;
  // Nearly every number returns here unchanged. One that is not finite does too, since lowering a
  // digit could not make it readable.
  if (ParseFileNumber(text, readBack) || !std::isfinite(value.number)) return text;
  // Work starts left of the exponent letter, or at the end of the text if there is none, so the
  // exponent is never altered.
  std::size_t digit = text.find_first_of("DE");
  if (digit == std::string::npos) digit = text.size();
  while (digit > 0) {
    --digit;
    if (text[digit] < '0' || text[digit] > '9') continue;
    // Lowers the last digit by one, with borrowing: digits 1.50 would become 1.49, the 0 turning
    // to 9 and the 5 to 4. For the largest double, 1.79769313486232D+308 becomes
    // 1.79769313486231D+308.
    if (text[digit] != '0') {
      --text[digit];
      break;
    }
    text[digit] = '9';  // borrow from the digit before
  }
  return text;
}

}  // namespace

bool HasLoanFileExtension(std::string_view path) {
  // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  const std::string_view name = path.substr(path.rfind('/') + 1);
  const std::string_view extension = kLoanFileExtension;
  // Refuses the bare extension and also keeps the subtraction below from wrapping around on a
  // shorter name.
  if (name.size() <= extension.size()) return false;
  const std::string_view end = name.substr(name.size() - extension.size());
  // Only the path's letters are raised to upper case, so kLoanFileExtension itself must be in
  // capitals.
  return std::equal(end.begin(), end.end(), extension.begin(),
                    [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

Result<LoanFileContents> ParseLoanFile(std::string_view bytes) {
  if (bytes.size() > kMaxDataFileBytes) return Refusal{"the file is too long for a loan file"};
  // Asks for one value more than a loan file has, so that a surplus can show in the check for too
  // many.
  const std::vector<FileValue> values = SplitFileValues(bytes, kValueCount + 1);
  // Together with the check for too many this leaves exactly 32 values, which the indexing in both
  // loops below relies on.
  if (values.size() < kValueCount) {
    return Refusal{"it holds " + std::to_string(values.size()) + (values.size() == 1 ? " value" : " values") +
                   " instead of 32"};
  }
  if (values.size() > kValueCount) return Refusal{"it holds more than 32 values"};

  LoanFileContents contents;
  const std::vector<FileField>& fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FileField& field = fields[i];
    if (const auto* text = std::get_if<TextMember>(&field.member)) {
      // Text after the closing quote means the text itself held one.
      if (values[i].damaged || values[i].textAfterQuotes)
        return Refusal{std::string("the ") + field.label + " holds a double quote"};
      // Quotes are not required around a text; a bare one is taken as well.
      contents.** text = values[i].text;
    } else if (Result<void> read = ReadNumberInto(values[i], field, contents); !read) {
      return Refusal{read.message()};
    }
  }
  // Reserved values need only be numbers; no range applies. The message counts from 1, so i = 0 is
  // reported as value 25.
  for (std::size_t i = 0; i < contents.Reserved.size(); ++i) {
    const FileValue& value = values[kFirstReserved + i];
    if (value.quoted || !ParseFileNumber(value.text, contents.Reserved[i]))
      return Refusal{"value " + std::to_string(kFirstReserved + i + 1) + " is not a number"};
  }

  if (Result<void> name = CheckName(contents.LoanName); !name) return Refusal{name.message()};
  const std::string& type = contents.InterestType;
  // Letter case matters: "m" is refused.
  if (!type.empty() && type != "M" && type != "S") return Refusal{"the Interest Type is neither M nor S"};
  return contents;
}

// Copies without checking, and a 0 or empty value replaces what the record held, so the contents
// should come from ParseLoanFile.
void ApplyLoanFile(const LoanFileContents& c, LoanRecord& loan) {
  loan.LoanName = c.LoanName;
  loan.InterestType = c.InterestType;
  loan.LoanAmount = c.LoanAmount;
  loan.TermYears = c.TermYears;
  loan.InterestRate = c.InterestRate;
  loan.CurrentBalance = c.CurrentBalance;
  loan.PaymentsPerYear = c.PaymentsPerYear;
  loan.PaymentAmount = c.PaymentAmount;
  loan.LastPaidMonth = c.LastPaidMonth;
  loan.LastPaidDay = c.LastPaidDay;
  loan.LastPaidYear = c.LastPaidYear;
  loan.NextPaymentMonth = c.NextPaymentMonth;
  loan.NextPaymentDay = c.NextPaymentDay;
  loan.NextPaymentYear = c.NextPaymentYear;
  loan.FinalPaymentMonth = c.FinalPaymentMonth;
  loan.FinalPaymentDay = c.FinalPaymentDay;
  loan.FinalPaymentYear = c.FinalPaymentYear;
  loan.SubTotalsMonth = c.SubTotalsMonth;
  loan.NextPaymentNumber = c.NextPaymentNumber;
  loan.PrincipalReduction = c.PrincipalReduction;
  loan.PaymentIncrease = c.PaymentIncrease;
  loan.AnnualReduction = c.AnnualReduction;
  loan.AnnualReductionMonth = c.AnnualReductionMonth;
  // Kept so that FormatLoanFile can write them back as values 25 to 32.
  loan.ReservedFileValues = c.Reserved;
  loan.ChartType.clear();
  SetOutput(loan, OutputKind::Screen);
  loan.CompactPrintout = "N";
  loan.DerivedValuesCurrent = false;
}

std::string FormatLoanFile(const LoanRecord& loan) {
  std::string line = QuotedFileText(loan.LoanName) + "," + QuotedFileText(loan.InterestType);
  // Values 3 to 24, in the order of Fields(); two swapped entries would still compile but be read
  // into the wrong fields. The closing 0.0f is value 24. With two texts before and eight reserved
  // values after, the line has 2 + 22 + 8 = 32 values.
  const FormatValue numbers[] = {
      loan.LoanAmount,           loan.TermYears,
      loan.InterestRate,         loan.CurrentBalance,
      loan.PaymentsPerYear,      loan.PaymentAmount,
      loan.LastPaidMonth,        loan.LastPaidDay,
      loan.LastPaidYear,         loan.NextPaymentMonth,
      loan.NextPaymentDay,       loan.NextPaymentYear,
      loan.FinalPaymentMonth,    loan.FinalPaymentDay,
      loan.FinalPaymentYear,     loan.SubTotalsMonth,
      loan.NextPaymentNumber,    loan.PrincipalReduction,
      loan.PaymentIncrease,      loan.AnnualReduction,
      loan.AnnualReductionMonth, 0.0f,
  };
  for (const FormatValue& number : numbers) line += "," + FileNumber(number);
  for (double reserved : loan.ReservedFileValues) line += "," + FileNumber(reserved);
  return line + "\r\n";
}

void OpenLoanFile(const LoanFileContents& contents, const std::string& fileName, LoanRecord& loan) {
  ApplyLoanFile(contents, loan);
  // ApplyLoanFile does not set the changed mark, the file name or the next screen itself; they are
  // set here, once the new values are in place.
  loan.LoanChanged = 0;
  loan.CurrentFileName = fileName;
  loan.StateCode = state::kMenuInfoMod;
}

}  // namespace amortix
