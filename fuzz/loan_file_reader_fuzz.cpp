// The loan file reader on arbitrary bytes: it refuses the file with a
// reason, or gives a loan whose every value is one the screens can hold; and
// that loan written out and read back is the same loan, to the digits the
// file form keeps (a value read with more digits loses them once; after
// that, writing and reading changes nothing).
//
// An input that starts with a NUL byte (no loan file does) is a list of
// values put into a typical loan line instead: pairs of a value number
// (taken modulo 32) and the 8 bytes of a double, written with 17 digits. So
// the fuzzer reaches every double in every value, the largest and the
// smallest included, which text alone finds only by chance.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/loan_record.h"
#include "formats/loan_file.h"
#include "fuzz/fuzz_check.h"

namespace {

using amortix::LoanFileContents;
using amortix::fuzz::CheckOn;
using amortix::fuzz::Escaped;

bool WholeIn(float value, float low, float high) {
  return std::isfinite(value) && value == std::floor(value) && value >= low && value <= high;
}

void CheckInRange(const LoanFileContents& c, std::string_view shown) {
  CheckOn(c.LoanName.size() <= 23 && c.LoanName.find('"') == std::string::npos, "loan name", shown);
  CheckOn(c.InterestType.empty() || c.InterestType == "M" || c.InterestType == "S", "interest type", shown);
  for (double money : {c.LoanAmount, c.InterestRate, c.CurrentBalance, c.PaymentAmount, c.PrincipalReduction,
                       c.PaymentIncrease, c.AnnualReduction}) {
    CheckOn(std::isfinite(money) && money >= 0, "a negative or infinite amount", shown);
  }
  CheckOn(std::isfinite(c.TermYears) && c.TermYears >= 0, "term", shown);
  // What the loan information screen's fields can hold: two digits for the
  // payments per year, a month and a day, four for a year.
  CheckOn(WholeIn(c.PaymentsPerYear, 0, 99), "payments per year", shown);
  for (float month : {c.LastPaidMonth, c.NextPaymentMonth, c.FinalPaymentMonth}) {
    CheckOn(WholeIn(month, 0, 99), "a month", shown);
  }
  for (float month : {c.SubTotalsMonth, c.AnnualReductionMonth}) CheckOn(WholeIn(month, 0, 12), "a month", shown);
  for (float day : {c.LastPaidDay, c.NextPaymentDay, c.FinalPaymentDay}) CheckOn(WholeIn(day, 0, 99), "a day", shown);
  for (float year : {c.LastPaidYear, c.NextPaymentYear, c.FinalPaymentYear}) {
    CheckOn(WholeIn(year, 0, 9999), "a year", shown);
  }
  CheckOn(WholeIn(c.NextPaymentNumber, 0, 1e9f), "payment number", shown);
  for (double reserved : c.Reserved) CheckOn(std::isfinite(reserved), "a reserved value", shown);
}

bool Same(const LoanFileContents& a, const LoanFileContents& b, bool exactly) {
  const auto d = [&](double x, double y) { return exactly ? x == y : amortix::fuzz::SameToFileDigits(x, y, false); };
  const auto f = [&](float x, float y) { return exactly ? x == y : amortix::fuzz::SameToFileDigits(x, y, true); };
  bool same = a.LoanName == b.LoanName && a.InterestType == b.InterestType && d(a.LoanAmount, b.LoanAmount) &&
              f(a.TermYears, b.TermYears) && d(a.InterestRate, b.InterestRate) &&
              d(a.CurrentBalance, b.CurrentBalance) && f(a.PaymentsPerYear, b.PaymentsPerYear) &&
              d(a.PaymentAmount, b.PaymentAmount) && f(a.LastPaidMonth, b.LastPaidMonth) &&
              f(a.LastPaidDay, b.LastPaidDay) && f(a.LastPaidYear, b.LastPaidYear) &&
              f(a.NextPaymentMonth, b.NextPaymentMonth) && f(a.NextPaymentDay, b.NextPaymentDay) &&
              f(a.NextPaymentYear, b.NextPaymentYear) && f(a.FinalPaymentMonth, b.FinalPaymentMonth) &&
              f(a.FinalPaymentDay, b.FinalPaymentDay) && f(a.FinalPaymentYear, b.FinalPaymentYear) &&
              f(a.SubTotalsMonth, b.SubTotalsMonth) && f(a.NextPaymentNumber, b.NextPaymentNumber) &&
              d(a.PrincipalReduction, b.PrincipalReduction) && d(a.PaymentIncrease, b.PaymentIncrease) &&
              d(a.AnnualReduction, b.AnnualReduction) && f(a.AnnualReductionMonth, b.AnnualReductionMonth);
  for (std::size_t i = 0; i < a.Reserved.size(); ++i) same = same && d(a.Reserved[i], b.Reserved[i]);
  return same;
}

// Parses a line the program wrote; it must be taken.
LoanFileContents ReadBack(const std::string& written) {
  const amortix::Result<LoanFileContents> parse = amortix::ParseLoanFile(written);
  if (!parse) amortix::fuzz::Fail("the written loan is refused", Escaped(written) + ": " + parse.message());
  return *parse;
}

std::string Written(const LoanFileContents& contents) {
  amortix::LoanRecord loan;
  amortix::ApplyLoanFile(contents, loan);
  return amortix::FormatLoanFile(loan);
}

// The typical loan's line with the values the input gives.
std::string LineOfValues(const std::uint8_t* data, std::size_t size) {
  const std::string_view typical =
      "\"Home Loan\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,12,1,2056,12,1,0,0,0,0,0,0,0,0,0,0,0,0,0";
  std::vector<std::string> values;
  for (std::size_t start = 0, comma = 0; comma != std::string_view::npos; start = comma + 1) {
    comma = typical.find(',', start);
    values.emplace_back(typical.substr(start, comma == std::string_view::npos ? comma : comma - start));
  }
  amortix::fuzz::Bytes bytes(data + 1, size - 1);
  while (!bytes.empty()) {
    const std::size_t index = bytes.Byte() % values.size();
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", bytes.Raw<double>());
    values[index] = text;
  }
  std::string line;
  for (std::size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + values[i];
  return line + "\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string valueLine = size > 0 && data[0] == 0 ? LineOfValues(data, size) : std::string();
  const std::string_view text =
      valueLine.empty() ? std::string_view(reinterpret_cast<const char*>(data), size) : std::string_view(valueLine);
  const amortix::Result<LoanFileContents> parse = amortix::ParseLoanFile(text);
  if (!parse) {
    CheckOn(!parse.message().empty(), "refused without a reason", text);
    return 0;
  }
  CheckInRange(*parse, text);

  // Written, read back, and once more: the same to the file's digits, then exactly.
  const std::string written = Written(*parse);
  const LoanFileContents again = ReadBack(written);
  CheckInRange(again, written);
  if (!Same(*parse, again, false)) {
    amortix::fuzz::Fail("the loan changes when written and read back", Escaped(text) + " -> " + Escaped(written));
  }
  const std::string rewritten = Written(again);
  if (rewritten != written || !Same(again, ReadBack(rewritten), true)) {
    amortix::fuzz::Fail("the loan written a second time changes", Escaped(written) + " -> " + Escaped(rewritten));
  }
  return 0;
}
