// The whole report pipeline on arbitrary loan files: the bytes are read as
// a loan file, made ready as the screens would leave it, and every analysis
// is made as CSV and as a printed report on the chosen printer kind, in
// memory. A loan that is refused is refused with a reason; one that is
// taken gives:
//   - CSV tables of the right shape: the header's number of fields in every
//     record, each ended by CR LF, every field a number, a date, a section
//     word or empty (so no nan or inf);
//   - a schedule whose every row's principal plus interest is its payment
//     to the cent, and whose balance steps down by each row's principal;
//   - printed reports without nan or inf where the figures are: the user's
//     own text (the loan's name) is not looked at, so a name such as
//     "Not INF" is never taken for a figure; and on letter quality nothing
//     past the page: at most 80 characters a line and 66 lines a page.
// The first byte chooses the printer kind (its low two bits) and whether
// the printed reports are made (bit 2; they cost the most); the rest is the
// loan file.

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/dispatcher.h"
#include "console/console.h"
#include "core/analysis_choice.h"
#include "core/app.h"
#include "core/loan_record.h"
#include "core/printer_kind.h"
#include "core/real_disk.h"
#include "core/settings.h"
#include "csv/csv_tables.h"
#include "formats/loan_file.h"
#include "fuzz/fuzz_check.h"
#include "options/analysis_preparation.h"
#include "platform/headless_platform.h"

namespace {

using amortix::LoanRecord;
using amortix::fuzz::Escaped;
using amortix::fuzz::Fail;

constexpr const char* kReportDate = "December 22, 2026";

struct Analysis {
  amortix::csv::Analysis table;
  amortix::ChartKind chart;
};
constexpr Analysis kAnalyses[] = {
    {amortix::csv::Analysis::LoanChart, amortix::ChartKind::LoanSavings},
    {amortix::csv::Analysis::SavingsChart, amortix::ChartKind::LoanSavings},
    {amortix::csv::Analysis::AcceleratedChart, amortix::ChartKind::Accelerated},
    {amortix::csv::Analysis::Schedule, amortix::ChartKind::Schedule},
};

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// "NAN" or "INF" standing alone (not inside a word such as INFORMATION), in either case.
bool HoldsNotANumber(std::string_view text) {
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    std::string word(text.substr(i, 3));
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (word != "NAN" && word != "INF") continue;
    if ((i > 0 && IsLetter(text[i - 1])) || (i + 3 < text.size() && IsLetter(text[i + 3]))) continue;
    return true;
  }
  return false;
}

std::vector<std::vector<std::string>> Records(const std::string& table, const std::string& shown) {
  std::vector<std::vector<std::string>> records;
  std::size_t start = 0;
  while (start < table.size()) {
    const std::size_t end = table.find("\r\n", start);
    if (end == std::string::npos) Fail("a CSV record without CR LF", shown);
    std::vector<std::string> fields;
    const std::string_view line(table.data() + start, end - start);
    std::size_t from = 0;
    for (std::size_t comma; (comma = line.find(',', from)) != std::string_view::npos; from = comma + 1)
      fields.emplace_back(line.substr(from, comma - from));
    fields.emplace_back(line.substr(from));
    records.push_back(std::move(fields));
    start = end + 2;
  }
  return records;
}

// Money as the CSV writes it ("-1234.50"), in cents.
long long Cents(const std::string& money, const std::string& shown) {
  const std::size_t point = money.find('.');
  if (point == std::string::npos || money.size() - point != 3) Fail("money without two decimals", money + " " + shown);
  const bool negative = !money.empty() && money[0] == '-';
  long long cents = 0;
  for (char c : money) {
    if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
  }
  return negative ? -cents : cents;
}

// What a CSV field of ours holds: a number ("-12", "3.50"), a date
// ("2027-01-01"), a section of the savings table, or nothing.
bool IsFigure(std::string_view field) {
  if (field.empty() || field == "reduction" || field == "increase") return true;
  if (field.size() == 10 && field[4] == '-' && field[7] == '-') {
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
      if (std::isdigit(static_cast<unsigned char>(field[i])) == 0) return false;
    }
    return true;
  }
  if (field[0] == '-') field.remove_prefix(1);
  const std::size_t point = field.find('.');
  const std::string_view whole = field.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : field.substr(point + 1);
  const auto digits = [](std::string_view part) {
    for (char c : part) {
      if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
  };
  return !whole.empty() && digits(whole) && digits(fraction) && (point == std::string_view::npos || !fraction.empty());
}

void CheckTable(const LoanRecord& loan, const Analysis& analysis, const std::string& shown) {
  const std::string table = amortix::csv::Table(loan, analysis.table);
  const auto records = Records(table, shown);
  if (records.empty()) Fail("a CSV table without its header", shown);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].size() != records[0].size()) Fail("a CSV record of the wrong shape", shown);
    if (i == 0) continue;
    for (const std::string& field : records[i]) {
      if (!IsFigure(field)) Fail("a CSV field that is no figure", Escaped(field) + " " + shown);
    }
  }
  if (analysis.table != amortix::csv::Analysis::Schedule) return;
  // number, date, payment, principal, interest, balance, fiscal_year
  long long balance = std::llround(loan.CurrentBalance * 100);
  for (std::size_t i = 1; i < records.size(); ++i) {
    const auto& r = records[i];
    const long long payment = Cents(r[2], shown), principal = Cents(r[3], shown), interest = Cents(r[4], shown);
    if (principal + interest != payment) Fail("principal and interest are not the payment", r[0] + " " + shown);
    balance -= principal;
    if (Cents(r[5], shown) != balance) Fail("the balance does not step down by the principal", r[0] + " " + shown);
  }
}

// The printed report as `amortix report` makes it: no screen, no keys.
std::string Printed(LoanRecord loan) {
  amortix::HeadlessPlatform platform;
  amortix::Console con(platform);
  amortix::RealDisk disk;  // printing reads and writes no file
  amortix::App app{loan, con, disk};
  amortix::SetOutput(loan, amortix::OutputKind::Printer);
  loan.PaperFeed = "T";
  loan.ReportDateWidth = static_cast<float>(loan.ReportDate.size());
  amortix::PrepareReport(loan);
  amortix::PrintReport(app, amortix::RouteFor(loan));
  return platform.printer.Bytes();
}

// The printed bytes with every occurrence of the user's own text (the
// loan's name) blanked out, so that only what the program wrote is looked at.
std::string WithoutUsersText(std::string bytes, const std::string& name) {
  if (name.empty()) return bytes;
  for (std::size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + name.size()))
    bytes.replace(at, name.size(), name.size(), 'x');
  return bytes;
}

void CheckPrinted(const LoanRecord& loan, const std::string& shown) {
  const std::string bytes = Printed(loan);
  if (HoldsNotANumber(WithoutUsersText(bytes, loan.LoanName))) Fail("nan or inf in a printed report", shown);
  if (loan.PrinterType != amortix::PrinterCode(amortix::PrinterKind::LetterQuality)) return;
  // A figure too large for its picture is printed whole behind the overflow
  // mark ('%' before its digits); the line then runs long or wraps, and the
  // page with it: such a report keeps only the checks above.
  for (std::size_t at = bytes.find('%'); at != std::string::npos && at + 1 < bytes.size();
       at = bytes.find('%', at + 1)) {
    const char next = bytes[at + 1];
    if (std::isdigit(static_cast<unsigned char>(next)) != 0 || next == '$' || next == '-') return;
  }
  int column = 0, line = 0;
  for (char c : bytes) {
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      if (++line >= 66) Fail("more than 66 lines on a page", shown);
    } else if (c == '\f') {
      column = 0, line = 0;
    } else if (++column > 80) {
      Fail("a line past the 80th column", shown);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  const amortix::Result<amortix::LoanFileContents> parse = amortix::ParseLoanFile(file);
  if (!parse) return 0;
  const std::string shown = Escaped(file);
  constexpr amortix::PrinterKind kKinds[] = {amortix::PrinterKind::GraphicsI, amortix::PrinterKind::GraphicsII,
                                             amortix::PrinterKind::LetterQuality, amortix::PrinterKind::LetterQuality};
  for (const Analysis& analysis : kAnalyses) {
    LoanRecord loan;
    amortix::ApplyDefaultSettings(loan);
    loan.PrinterType = amortix::PrinterCode(kKinds[data[0] & 3]);
    amortix::ApplyLoanFile(*parse, loan);
    amortix::SetChart(loan, analysis.chart);
    if (!amortix::PrepareForAnalysis(loan, kReportDate)) continue;  // refused as the screens would refuse it
    CheckTable(loan, analysis, shown);
    if ((data[0] & 4) != 0) CheckPrinted(loan, shown);
  }
  return 0;
}
