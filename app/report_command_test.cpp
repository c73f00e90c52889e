// `amortix report` as a script runs it: the built program in a scratch
// directory, its standard output, standard error and exit status.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/report_pictures.h"
#include "core/settings.h"
#include "formats/loan_file.h"
#include "print/printed_reports.h"
#include "screen_reports/monitor.h"
#include "tests/testkit/command_run.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/pdf_probe.h"
#include "tests/testkit/program_fixture.h"
#include "tests/testkit/sanitizers.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

// The typical loan's file: 100,000 at 10 % for 30 years, 877.57 a month from
// 1/1/2027, the final date left for the program to work out.
constexpr const char* kTypicalLoanFile =
    "\"Home Loan\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n";
// Given both to the command and to the program run inside the test, because the default is the
// current day and the two outputs must agree.
constexpr const char* kReportDate = "December 22, 2026";

// A status of -1 remains when the command could not be started. It matches none of the statuses 0,
// 1 and 2 that the tests expect.
struct Result {
  int status = -1;
  std::string out, err;
};

// Gives each test its own empty directory, which is also the command's current directory. Relative
// loan names, outputs and COVER5.DAT therefore resolve there, and no test sees another's files.
class ReportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/amortix-report-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteFile(const std::string& name, const std::string& content) const {
    // Binary mode keeps the CR LF ends as given. The temporary stream closes at the end of the
    // statement, so the content is on disk before a command runs.
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  std::string ReadFile(const std::string& name) const { return testkit::FileContents((dir_ / name).string()); }

  // Runs `amortix report ARGS` in the scratch directory, after the shell
  // words `before` (a pipe into it, a limit).
  Result Report(const std::string& args, const std::string& before = "") const {
    // `before` stands after the cd, so "cat list.txt |" finds the list in the scratch directory
    // and "ulimit -f 100;" limits the shell that starts the program. popen returns standard output
    // only, so standard error goes to a file.
    const std::string command = "cd '" + dir_.string() + "' && " + before + " '" AMORTIX_BINARY "' report " + args +
                                " 2>'" + (dir_ / "stderr").string() + "'";
    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[65536];
    // Appends by count and not as a C string, so zero bytes in printer graphics are kept. Reading
    // to the end before pclose means that the command cannot stall on a full pipe.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, got);
    const int wait = ::pclose(pipe);
    // A shell ended by a signal gives -1. If the shell outlives a program ended by a signal, it
    // reports a status above 128, so a crash is not mistaken for 0, 1 or 2 either way.
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    result.err = ReadFile("stderr");
    return result;
  }

  fs::path dir_;
};

using Record = std::vector<std::string>;

// Splits at every comma and does not interpret quotes, so a quoted name that holds a comma comes
// back as two fields. Callers with such names allow for that.
std::vector<Record> CsvRecords(const std::string& table) {
  std::vector<Record> records;
  std::stringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.back(), '\r') << "records end in CR LF";
    line.pop_back();
    Record fields;
    std::stringstream cells(line);
    for (std::string field; std::getline(cells, field, ',');) fields.push_back(field);
    // getline yields no field after a trailing comma: "a,b," would give two fields, so the empty
    // third one is added here.
    if (line.back() == ',') fields.push_back("");
    records.push_back(fields);
  }
  return records;
}

// Rounds because a decimal such as 877.57 has no exact binary form; times 100 it may fall just
// beside 87757. The tests then compare whole cents.
std::int64_t Cents(const std::string& money) { return std::llround(std::stod(money) * 100); }

// The typical loan's letter-quality report as the screen prints it (the
// printer's CR LF as line feeds), for the command's text to equal.
std::string ScreenLetterQualityReport(bool compact) {
  testkit::TestProgram p;
  testkit::SetLoan(p.loan, {.reportDate = kReportDate});
  p.loan.PrinterType = "L";
  p.loan.OutputDevice = "P";
  if (compact) p.loan.CompactPrintout = "Y";
  p.loan.ReportDateWidth = static_cast<float>(p.loan.ReportDate.size());
  p.loan.ReductionLadder[0] = p.loan.IncreaseLadder[0] = 0;
  LoadReportPictures(p.loan);
  p.Run(PrintLoanSavingsReport);
  std::string bytes = p.platform.printer.bytes;
  for (std::size_t at; (at = bytes.find("\r\n")) != std::string::npos;) bytes.erase(at, 1);
  return bytes;
}

// Counts line ends, so text without a final line feed counts one less. A result of 1 for an error
// means one line end in the whole output.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(ReportCommand, ScheduleCsvOfTheTypicalLoanMatchesAnAmortizationByHand) {
  WriteFile("HOME.LPF", kTypicalLoanFile);
  const Result r = Report("--report schedule --format csv HOME.LPF");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<Record> records = CsvRecords(r.out);
  // The header and 30 x 12 payments. Asserted, because the code below indexes up to record 360.
  ASSERT_EQ(records.size(), 361u);
  EXPECT_EQ(records[0], (Record{"number", "date", "payment", "principal", "interest", "balance", "fiscal_year"}));
  // 100,000 / 120 = 833.33 interest, 877.57 - 833.33 = 44.24 principal;
  // then 99,955.76 / 120 = 832.96, 44.61.
  EXPECT_EQ(records[1], (Record{"1", "2027-01-01", "877.57", "44.24", "833.33", "99955.76", "2027"}));
  EXPECT_EQ(records[2], (Record{"2", "2027-02-01", "877.57", "44.61", "832.96", "99911.15", "2027"}));

  // The same loan by hand in cents, summed per calendar year.
  std::int64_t balance = 10000000, handInterest2027 = 0, handInterestTotal = 0, csvInterest2027 = 0;
  std::int64_t lastInterest = 0;
  for (int n = 1; n <= 360; ++n) {
    // 10 % a year over 12 payments is 1/120 of the balance, and adding 60, half the divisor,
    // rounds half a cent up. First payment: (10,000,000 + 60) / 120 = 83,333 cents.
    const std::int64_t interest = (balance + 60) / 120;
    // The last payment clears whatever balance the rounding has left; each earlier one repays
    // 877.57 less its interest.
    balance -= n == 360 ? balance : 87757 - interest;
    // The first payment falls on 1/1/2027, so payments 1 to 12 are those of 2027.
    if (n <= 12) handInterest2027 += interest;
    handInterestTotal += interest;
    lastInterest = interest;
  }
  for (std::size_t i = 1; i < records.size(); ++i) {
    if (records[i][6] == "2027") csvInterest2027 += Cents(records[i][4]);
  }
  EXPECT_EQ(csvInterest2027, handInterest2027);
  // Checks the hand calculation itself: 215,929.17 is also the interest total on the screen chart
  // that a later test reads.
  EXPECT_EQ(handInterestTotal, 21592917);
  const Record& last = records[360];
  EXPECT_EQ(last[0], "360");
  // Payment 360 comes 359 months after January 2027, which is 29 years and 11 months: December
  // 2056.
  EXPECT_EQ(last[1], "2056-12-01");
  EXPECT_EQ(Cents(last[4]), lastInterest);
  // The last payment is its principal plus its interest, and need not equal the regular 877.57.
  EXPECT_EQ(Cents(last[2]), Cents(last[3]) + lastInterest);
  EXPECT_EQ(last[5], "0.00");
  EXPECT_EQ(last[6], "2056");
}

// Weekly, balloon and simple-interest loans against an amortization worked
// out here in whole cents: interest is balance x rate x the period's share of
// a year, half a cent up; the last payment (the term's or the balloon's) pays
// what is left. Simple interest counts the days since the payment before, in
// a 365-day year.
TEST_F(ReportCommand, ScheduleCsvOfOtherLoanKindsMatchesAnAmortizationByHand) {
  using namespace std::chrono;
  // lastPaid is read only for simple interest, so the other cases leave it at the default date.
  struct Case {
    const char* file;
    const char* content;
    std::int64_t balance, payment, rateHundredths;  // cents, cents, % x 100
    int periodsPerYear, count;
    sys_days lastPaid, first;
    bool weekly, simple;
  };
  // The counts follow from the terms: 5 years x 52 weeks = 260; a balloon from 1/1/2027 to
  // 1/1/2032 counts both ends, 5 x 12 + 1 = 61; 3 years x 12 = 36.
  const std::vector<Case> cases = {
      {"WEEK.LPF", "\"Week\",\"M\",20000,5,7,20000,52,91.22,0,0,0,1,4,2027,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n",
       2000000, 9122, 700, 52, 260, sys_days{}, sys_days{2027y / 1 / 4}, true, false},
      {"BALLOON.LPF",
       "\"Balloon\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,1,1,2032,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n",
       10000000, 87757, 1000, 12, 61, sys_days{}, sys_days{2027y / 1 / 1}, false, false},
      {"SIMPLE.LPF",
       "\"Simple\",\"S\",10000,3,8,10000,12,313.36,12,1,2026,1,1,2027,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n", 1000000,
       31336, 800, 12, 36, sys_days{2026y / 12 / 1}, sys_days{2027y / 1 / 1}, false, true},
  };
  for (const Case& c : cases) {
    WriteFile(c.file, c.content);
    const Result r = Report(std::string("--report schedule --format csv ") + c.file);
    ASSERT_EQ(r.status, 0) << c.file << ": " << r.err;
    const std::vector<Record> records = CsvRecords(r.out);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(c.count) + 1) << c.file;
    std::int64_t balance = c.balance;
    sys_days previous = c.lastPaid, due = c.first;
    for (int n = 1; n <= c.count; ++n) {
      // The rate is in hundredths of a percent, so dividing by 10,000 makes it a fraction. First
      // weekly payment: 2,000,000 x 700 / (52 x 10,000) = 2,692.3, which becomes 2,692 cents.
      std::int64_t numerator = balance * c.rateHundredths, denominator = std::int64_t{c.periodsPerYear} * 10000;
      if (c.simple) {
        // From 12/1/2026 to 1/1/2027 is 31 days: 1,000,000 x 800 x 31 / 3,650,000 = 6,794.52,
        // which rounds to 6,795 cents.
        numerator *= (due - previous).count();
        denominator = 365 * 10000;
      }
      // Adds one half in whole-number arithmetic: (2n + d) / (2d) is n/d + 1/2 with the fraction
      // cut off. This is right for the non-negative values used here.
      const std::int64_t interest = (2 * numerator + denominator) / (2 * denominator);
      const std::int64_t principal = n == c.count ? balance : c.payment - interest;
      balance -= principal;
      const year_month_day date{due};
      char iso[16];
      std::snprintf(iso, sizeof iso, "%04d-%02u-%02u", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
      const Record& got = records[static_cast<std::size_t>(n)];
      ASSERT_EQ(got[0], std::to_string(n)) << c.file;
      EXPECT_EQ(got[1], iso) << c.file << " payment " << n;
      EXPECT_EQ(Cents(got[2]), principal + interest) << c.file << " payment " << n;
      EXPECT_EQ(Cents(got[4]), interest) << c.file << " payment " << n;
      // Asserted where the amounts above are only expected: a wrong balance would make each later
      // payment differ too, so the test stops at the first.
      ASSERT_EQ(Cents(got[5]), balance) << c.file << " payment " << n;
      previous = due;
      // Adding a month keeps the day number, which needs a day that exists in each month. The
      // monthly cases start on the 1st, so it does.
      due = c.weekly ? due + days{7} : sys_days{year_month_day{due} + months{1}};
    }
  }
}

// The typical loan on the screen, through MONITOR, with the keys given.
testkit::TestProgram& ScreenReports(testkit::TestProgram& p) {
  testkit::SetLoan(p.loan, {.reportDate = kReportDate});
  LoadReportPictures(p.loan);
  // The loan and the pictures are set before the run. The keys were given when p was built, and
  // afterwards the caller reads the final screen from p.
  p.Run(RunMonitor);
  return p;
}

// Text of blanks only becomes empty: the first erase removes everything, and the second then
// starts at npos + 1, which is 0, on an empty string.
std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Turns "$100,000.00" into 10,000,000 cents. A field without a number makes std::stod throw, so
// reading the wrong part of the screen fails the test and does not count as zero.
std::int64_t ScreenMoney(std::string text) {
  std::erase(text, ',');
  std::erase(text, '$');
  return Cents(Trimmed(text));
}

TEST_F(ReportCommand, LoanChartCsvTotalsEqualTheScreenChart) {
  WriteFile("HOME.LPF", kTypicalLoanFile);
  const Result r = Report("--format csv HOME.LPF");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Record> records = CsvRecords(r.out);
  // No --report is given, so this header also shows that the loan chart is the default. Asserted
  // because the columns are read by position below.
  ASSERT_EQ(records[0], (Record{"year", "begin_balance", "principal", "interest"}));
  std::int64_t principal = 0, interest = 0;
  for (std::size_t i = 1; i < records.size(); ++i) {
    principal += Cents(records[i][2]);
    interest += Cents(records[i][3]);
  }

  testkit::TestProgram p({"Enter", "Space"});
  ScreenReports(p);
  // "  360  PAYMENTS           $100,000.00      $215,929.17  <-INTEREST EXPENSE"
  ASSERT_EQ(p.Text(22, 10, 8), "PAYMENTS") << p.Dump();
  // One record for each of the 30 years, without the header.
  EXPECT_EQ(records.size() - 1, 30u);
  // The arguments are row, column and width: 18 characters from column 20 of the totals line hold
  // the principal, and those from column 40 hold the interest.
  EXPECT_EQ(principal, ScreenMoney(p.Text(22, 20, 18)));
  EXPECT_EQ(interest, ScreenMoney(p.Text(22, 40, 18)));
}

TEST_F(ReportCommand, ScreenSavingsCsvRowsEqualTheScreenSavingsChart) {
  WriteFile("HOME.LPF", kTypicalLoanFile);
  const Result r = Report("--report screen-savings --format csv HOME.LPF");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Record> records = CsvRecords(r.out);

  testkit::TestProgram p({"Enter", "Space", "Enter"});
  ScreenReports(p);
  ASSERT_EQ(p.Text(12, 8, 16), "PAYMENT INCREASE") << p.Dump();
  // Screen rows 6-11 are the reductions, 13-22 the increases: amount,
  // interest saved, interest expense, payments, years, months.
  std::vector<Record> screen;
  for (int row = 6; row <= 22; ++row) {
    if (row == 12) continue;
    const std::string yr = p.Text(row, 67, 3), mo = p.Text(row, 73, 2);
    screen.push_back({row < 12 ? "reduction" : "increase", std::to_string(ScreenMoney(p.Text(row, 6, 18))),
                      std::to_string(ScreenMoney(p.Text(row, 25, 18))),
                      std::to_string(ScreenMoney(p.Text(row, 43, 15))), "", Trimmed(p.Text(row, 62, 5)), Trimmed(yr),
                      Trimmed(mo), ""});
  }
  ASSERT_EQ(records.size(), screen.size() + 1);
  for (std::size_t i = 0; i < screen.size(); ++i) {
    Record csvRow = records[i + 1];
    for (int money : {1, 2, 3}) csvRow[money] = std::to_string(Cents(csvRow[money]));
    EXPECT_EQ(csvRow, screen[i]) << "row " << i;
  }
}

// The savings rows of the printed chart (amount, interest saved, interest
// expense, payments, years, months), read off the text report's lines.
std::vector<Record> PrintedSavingsRows(const std::string& text) {
  std::vector<Record> rows;
  std::istringstream lines(text.substr(text.find("S A V I N G S")));
  std::string section = "reduction";
  for (std::string line; std::getline(lines, line);) {
    if (line.find("PAYMENT INCREASE") == 4) section = "increase";
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() != 6 || w[4].find("yr") == std::string::npos) continue;
    for (std::size_t money = 0; money < 3; ++money) std::erase(w[money], ',');
    rows.push_back({section, w[0], w[1], w[2], w[3], w[4].substr(0, w[4].size() - 2), w[5].substr(0, w[5].size() - 2)});
  }
  return rows;
}

// One command gives the same rows in every format: the printed chart's.
TEST_F(ReportCommand, SavingsRowsAreThePrintedChartsInEveryFormat) {
  WriteFile(
      "HOME.LPF",
      "\"Extras\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,0,0,0,12,1,1500,120,0,1,0,0,0,0,0,0,0,0,0\r\n");
  const Result text = Report("--report savings --date Today HOME.LPF");
  const Result csv = Report("--report savings --format csv HOME.LPF");
  const Result json = Report("--report savings --format json HOME.LPF");
  ASSERT_EQ(text.status + csv.status + json.status, 0) << text.err << csv.err << json.err;
  const std::vector<Record> printed = PrintedSavingsRows(text.out);
  // 10 ladder reductions and the user's 1,500; 22 increases and the user's 120.
  ASSERT_EQ(printed.size(), 11u + 23u) << text.out;
  EXPECT_EQ(printed[3][1], "1000.00");
  EXPECT_EQ(printed[4][1], "1500.00");
  EXPECT_EQ(printed[15][1], "120.00");

  std::vector<Record> fromCsv;
  for (const Record& r : CsvRecords(csv.out)) {
    if (r[0] == "section") continue;
    fromCsv.push_back({r[0], r[1], r[2], r[3], r[5], r[6], r[7]});
  }
  EXPECT_EQ(fromCsv, printed);

  const nlohmann::json loan = nlohmann::json::parse(json.out).at("loans").at(0);
  std::vector<Record> fromJson;
  const auto money = [](const nlohmann::json& amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount.get<double>());
    return std::string(text);
  };
  for (const char* section : {"reductions", "increases"}) {
    for (const nlohmann::json& row : loan.at(section)) {
      EXPECT_TRUE(row.at("balloon_payment").is_null());
      EXPECT_TRUE(row.at("payments_saved").is_null());
      fromJson.push_back({section == std::string("reductions") ? "reduction" : "increase", money(row.at("amount")),
                          money(row.at("interest_saved")), money(row.at("interest_expense")),
                          std::to_string(row.at("payments").get<int>()), std::to_string(row.at("years").get<int>()),
                          std::to_string(row.at("months").get<int>())});
    }
  }
  EXPECT_EQ(fromJson, printed);
}

// --no-cover is the options screen's compact printout, with its rule for long loans.
TEST_F(ReportCommand, NoCoverIsTheCompactPrintout) {
  WriteFile("HOME.LPF", kTypicalLoanFile);
  const Result r = Report(std::string("--no-cover --date '") + kReportDate + "' HOME.LPF");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ScreenLetterQualityReport(/*compact=*/true));
  EXPECT_EQ(r.out.find("A M O R T I X"), std::string::npos) << "no cover";
  EXPECT_NE(Report("--date Today HOME.LPF").out.find("A M O R T I X"), std::string::npos);

  WriteFile("LONG.LPF",
            "\"Long\",\"M\",100000,40,10,100000,12,849.15,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n");
  const Result tooLong = Report("--no-cover -f pdf -o long.pdf LONG.LPF");
  EXPECT_EQ(tooLong.status, 2);
  EXPECT_EQ(tooLong.err, "amortix: LONG.LPF: Loan is too long for Compact Printout.\n");
  EXPECT_EQ(Report("-f pdf -o long.pdf LONG.LPF").status, 0);
}

TEST_F(ReportCommand, TextIsTheLetterQualityReportWithLineFeeds) {
  WriteFile("HOME.LPF", kTypicalLoanFile);
  // The settings file names a graphics printer; text is letter quality all the same.
  LoanRecord settings;
  ApplyDefaultSettings(settings);
  settings.PrinterType = "II";
  const std::string settingsLine = SettingsLine(settings);
  WriteFile("COVER5.DAT", settingsLine);
  const Result r = Report(std::string("--date '") + kReportDate + "' HOME.LPF");
  ASSERT_EQ(r.status, 0) << r.err;

  const std::string expected = ScreenLetterQualityReport(/*compact=*/false);
  ASSERT_GT(expected.size(), 1000u);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "no printer graphics in text";
  EXPECT_NE(r.out.find('\f'), std::string::npos) << "form feeds are kept";
  EXPECT_EQ(ReadFile("COVER5.DAT"), settingsLine) << "the settings file is never written";
}

TEST_F(ReportCommand, PrnIsThePrinterStreamOfTheChosenPrinter) {
  WriteFile("HOME.LPF", kTypicalLoanFile);
  // "Today" is plain text made of allowed letters, not a keyword. A fixed text keeps the outputs
  // comparable even if the day changes between runs.
  const Result lq = Report("--format prn --printer L --date Today HOME.LPF");
  const Result graphics = Report("--format prn --printer II --date Today HOME.LPF");
  ASSERT_EQ(lq.status, 0) << lq.err;
  ASSERT_EQ(graphics.status, 0) << graphics.err;
  EXPECT_NE(lq.out.find("\r\n"), std::string::npos);
  EXPECT_EQ(lq.out.find('\x1b'), std::string::npos);
  EXPECT_NE(graphics.out.find("\x1b*r"), std::string::npos) << "PCL raster graphics";
  // Has to come before the settings file is written further down, since that step creates it.
  EXPECT_FALSE(fs::exists(dir_ / "COVER5.DAT")) << "the settings file is never created";
  EXPECT_NE(Report("--format prn --date Today HOME.LPF").out.find("\x1bL"), std::string::npos)
      << "without a settings file: Graphics Printer I, ESC L bit images";

  // Without --printer the settings file's printer is used.
  LoanRecord settings;
  ApplyDefaultSettings(settings);
  settings.PrinterType = "II";
  WriteFile("COVER5.DAT", SettingsLine(settings));
  // The same bytes as with --printer II, so the printer kind came from the settings file.
  EXPECT_EQ(Report("--format prn --date Today HOME.LPF").out, graphics.out);
}

TEST_F(ReportCommand, PdfPutsEveryReportInOneDocument) {
  WriteFile("HOME.LPF", kTypicalLoanFile);
  const std::string pdf = (dir_ / "loans.pdf").string();
  const Result one = Report("--report schedule --format pdf --printer II -o one.pdf HOME.LPF");
  // The same loan twice, so the expected length is known exactly from the single run.
  const Result two = Report("--report schedule --format pdf --printer II -o loans.pdf HOME.LPF HOME.LPF");
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(two.out, "");
  const int pages = testkit::PdfPageCount((dir_ / "one.pdf").string());
  EXPECT_GT(pages, 5);  // 360 payment lines
  // Exactly double holds only if the second loan begins on a page of its own and does not continue
  // on the first loan's last page.
  EXPECT_EQ(testkit::PdfPageCount(pdf), 2 * pages);
  EXPECT_NE(testkit::PdfPageText(pdf, 1).find("A M O R T I Z E"), std::string::npos);
  // Pages count from 1, so the second loan's first page is pages + 1.
  EXPECT_NE(testkit::PdfPageText(pdf, pages + 1).find("A M O R T I Z E"), std::string::npos);
}

TEST_F(ReportCommand, PdfOnTheAskedPaperTitledWithTheLoanAndTheReport) {
  WriteFile("HOME.LPF", kTypicalLoanFile);
  const Result a4 = Report("--report schedule --format pdf --paper a4 -o a4.pdf HOME.LPF");
  ASSERT_EQ(a4.status, 0) << a4.err;
  const std::string pdf = (dir_ / "a4.pdf").string();
  // A4 is 210 x 297 mm; at 72 points to an inch of 25.4 mm that is 595.276 x 841.89.
  EXPECT_EQ(testkit::PdfInfo(pdf, "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(testkit::PdfInfo(pdf, "Title"), "HOME.LPF: schedule");
  EXPECT_EQ(Report("--format pdf --paper b5 -o b5.pdf HOME.LPF").status, 2);
}

TEST_F(ReportCommand, LoansThatCannotBeUsedGiveOneLineAndStatusTwo) {
  WriteFile("EMPTY.LPF", "\"Nothing\",\"M\",0,0,0,0,12,0,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n");
  WriteFile("BROKEN.LPF", "\"Home Loan\",\"M\",100000,thirty\r\n");
  // A principal reduction that with the payment pays more than the balance;
  // an annual reduction in February of a loan paid in January, April, July
  // and October.
  WriteFile("HUGE.LPF",
            "\"Huge\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,0,0,0,12,1,99500,0,0,1,0,0,0,0,0,0,0,0,0\r\n");
  WriteFile("FEB.LPF",
            "\"Feb\",\"M\",100000,30,10,100000,4,2633.15,0,0,0,1,1,2027,0,0,0,12,1,0,0,1000,2,0,0,0,0,0,0,0,0,0\r\n");
  // Saved half typed: the loan information screen would stop the user at these.
  const std::string typical = kTypicalLoanFile;
  // Returns a changed copy and leaves the typical loan alone. If `from` does not occur, replace
  // throws, so a mistyped part cannot quietly test the unchanged loan.
  const auto withPart = [&typical](const std::string& from, const std::string& to) {
    return std::string(typical).replace(typical.find(from), from.size(), to);
  };
  // The neighbouring fields are part of the search text, because a bare 12 stands in more than one
  // place in the line.
  WriteFile("PPY5.LPF", withPart(",100000,12,", ",100000,5,"));
  WriteFile("MONTH13.LPF", withPart(",0,0,0,1,1,2027,", ",0,0,0,13,1,2027,"));
  // The fields are month, day, year. The 31st is refused although January has 31 days.
  WriteFile("DAY31.LPF", withPart(",0,0,0,1,1,2027,", ",0,0,0,1,31,2027,"));
  WriteFile("NODAY.LPF", withPart(",0,0,0,1,1,2027,", ",0,0,0,3,0,0,"));
  WriteFile("YEAR19.LPF", withPart(",0,0,0,1,1,2027,", ",0,0,0,1,1,19,"));
  struct Case {
    const char* file;
    const char* reason;
  };
  // Each reason is the start of the expected message. For BROKEN and MISSING only the file name is
  // fixed, and the wording after it is left open.
  const std::vector<Case> cases = {
      {"PPY5.LPF", "PPY5.LPF: Listed options only (1,2,4,6,12,26,52). Please redo."},
      {"MONTH13.LPF", "MONTH13.LPF: Too many months. Please redo."},
      {"DAY31.LPF", "DAY31.LPF: Too many days. Please redo."},
      {"NODAY.LPF", "NODAY.LPF: A payment date is incomplete. Please redo."},
      {"YEAR19.LPF", "YEAR19.LPF: Please use the full year. (eg. 1994)"},
      {"EMPTY.LPF", "EMPTY.LPF: One unknown already entered. Please redo."},
      {"BROKEN.LPF", "BROKEN.LPF: "},
      {"MISSING.LPF", "MISSING.LPF: "},
      {"HUGE.LPF", "HUGE.LPF: Principal Reduction too large. Please redo."},
      {"FEB.LPF", "FEB.LPF: Starting Month 2 has no payment. Valid Months are 1  4  7  10"},
  };
  for (const Case& c : cases) {
    const Result r = Report(std::string("--format csv -o out.csv ") + c.file);
    EXPECT_EQ(r.status, 2) << c.file;
    EXPECT_EQ(r.out, "") << c.file;
    EXPECT_EQ(Lines(r.err), 1) << c.file << ": " << r.err;
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(r.err.rfind(std::string("amortix: ") + c.reason, 0), 0u) << r.err;
    // A refused loan must not leave even an empty output.
    EXPECT_FALSE(fs::exists(dir_ / "out.csv")) << c.file;
  }
}

TEST_F(ReportCommand, SeveralFilesMakeOneCsvTableWithAFileColumn) {
  WriteFile("HOME.LPF", kTypicalLoanFile);
  // A 15-year loan as the program's own Save writes it.
  WriteFile("SHORT.LPF", FormatLoanFile(testkit::MakeLoan({.termYears = 15})));
  const Result r = Report("--format csv -o loans.csv HOME.LPF SHORT.LPF");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::vector<Record> records = CsvRecords(ReadFile("loans.csv"));
  // The header, 30 yearly records of the first loan and 15 of the second: records 1 to 30 belong
  // to HOME.LPF and 31 to 45 to SHORT.LPF.
  ASSERT_EQ(records.size(), 1u + 30 + 15);
  EXPECT_EQ(records[0], (Record{"file", "year", "begin_balance", "principal", "interest"}));
  EXPECT_EQ(records[1][0], "HOME.LPF");
  EXPECT_EQ(records[30][0], "HOME.LPF");
  EXPECT_EQ(records[31][0], "SHORT.LPF");
  // The year starts again at 1 for the second loan.
  EXPECT_EQ(records[31][1], "1");
  EXPECT_EQ(records[45][1], "15");

  // A bad file among good ones: nothing is written, the old output stays.
  const Result bad = Report("--format csv -o loans.csv HOME.LPF MISSING.LPF");
  EXPECT_EQ(bad.status, 2);
  // Read again from disk: the table of the earlier run still has all its records.
  EXPECT_EQ(CsvRecords(ReadFile("loans.csv")).size(), records.size());
}

TEST_F(ReportCommand, UsageAndWriteFailures) {
  WriteFile("HOME.LPF", kTypicalLoanFile);
  struct Case {
    std::string args;
    int status;
  };
  const std::vector<Case> cases = {
      {"--format xls HOME.LPF", 2},
      {"--report chart HOME.LPF", 2},
      {"--printer III --format prn HOME.LPF", 2},
      {"", 2},
      {"--format pdf -o no/such/dir/out.pdf HOME.LPF", 1},
      {"--date 'far too long a report date text' HOME.LPF", 2},
      {"-o no/such/dir/out.txt HOME.LPF", 1},
  };
  for (const Case& c : cases) {
    const Result r = Report(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(r.err, "") << c.args;
  }
}

// One loan of each kind: monthly, weekly, a balloon, simple interest, and
// a loan with all three extra payments.
const std::vector<std::pair<std::string, std::string>> kMixedLoans = {
    {"HOME.LPF", kTypicalLoanFile},
    {"WEEK.LPF", "\"Week\",\"M\",20000,5,7,20000,52,91.22,0,0,0,1,4,2027,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"},
    {"BALLOON.LPF",
     "\"Balloon\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,1,1,2032,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"},
    {"SIMPLE.LPF",
     "\"Simple\",\"S\",10000,3,8,10000,12,313.36,12,1,2026,1,1,2027,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"},
    {"EXTRAS.LPF",
     "\"Extras\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,0,0,0,12,1,5000,100,1000,6,0,0,0,0,0,0,0,0,0\r\n"},
};

// The first field of every record after the header.
std::vector<std::string> FileColumn(const std::string& table) {
  std::vector<std::string> names;
  for (const Record& record : CsvRecords(table)) names.push_back(record.at(0));
  names.erase(names.begin());
  // Only neighbouring equal names are merged. If the records of two loans were mixed, a name would
  // appear again and the comparison with the file order would fail.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

TEST_F(ReportCommand, JobsGiveTheBytesOfOneJobInFileOrder) {
  // Each kind eight times, interleaved, so that neighbouring loans go to
  // different threads.
  std::string args;
  std::vector<std::string> order;
  // Eight copies of the five loans make 40 files. The copy number in front keeps the names
  // distinct, and `order` records the sequence in which they are passed.
  for (int copy = 0; copy < 8; ++copy) {
    for (const auto& [name, content] : kMixedLoans) {
      const std::string file = std::to_string(copy) + name;
      WriteFile(file, content);
      args += " " + file;
      order.push_back(file);
    }
  }
  for (const char* kind : {"--report schedule --format csv", "--report loan --format csv",
                           "--report savings --format text", "--report schedule --format prn --printer II"}) {
    const bool csv = std::string(kind).find("csv") != std::string::npos;
    // CSV refuses --date, so only the printed kinds get one; the fixed date keeps the two runs
    // alike.
    const std::string date = csv ? "" : " --date 'June 1, 2027'";
    const Result one = Report(kind + date + " --jobs 1" + args);
    const Result four = Report(kind + date + " --jobs 4" + args);
    ASSERT_EQ(one.status, 0) << kind << ": " << one.err;
    ASSERT_EQ(four.status, 0) << kind << ": " << four.err;
    // At least 500 bytes for each of the 40 loans, so that two nearly empty outputs do not pass as
    // equal.
    EXPECT_GT(one.out.size(), 40u * 500) << kind;
    // EXPECT_TRUE and not EXPECT_EQ, which would print both long outputs on a difference.
    EXPECT_TRUE(one.out == four.out) << kind << ": the outputs differ";
    if (csv) {
      EXPECT_EQ(FileColumn(four.out), order) << kind;
    }
  }
}

TEST_F(ReportCommand, FilesFromTakesOnePathALineFromAFileOrStandardInput) {
  // Names with blanks, a comma, a quote and a non-ASCII letter.
  const std::vector<std::string> names = {"my home loan.LPF", "a,b 'c\".LPF", "caf\xc3\xa9.LPF", "sub dir/x.LPF"};
  // Comes before the files are written, because opening a stream for writing does not create
  // directories.
  fs::create_directory(dir_ / "sub dir");
  for (const std::string& name : names) WriteFile(name, kTypicalLoanFile);
  std::string list;
  for (const std::string& name : names) list += name + "\n";
  // Each name already ends in a line feed, so this one adds an empty line at the end of the list.
  WriteFile("list.txt", list + "\n");  // an empty line is skipped

  const Result fromFile = Report("--format csv --files-from list.txt");
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  const std::vector<Record> records = CsvRecords(fromFile.out);
  // The header and 30 yearly records for each of the four names; the loans therefore begin at
  // records 1, 31, 61 and 91.
  ASSERT_EQ(records.size(), 1u + 4 * 30);
  EXPECT_EQ(records[1][0], "my home loan.LPF");
  EXPECT_EQ(records[31][0], "\"a");  // the quoted field "a,b 'c"".LPF", cut at its comma
  // Looks at the raw text, where the name is whole: quoted for its comma, with its own quote
  // doubled, and followed by year 1.
  EXPECT_NE(fromFile.out.find("\r\n\"a,b 'c\"\".LPF\",1,"), std::string::npos);
  EXPECT_EQ(records[61][0], "caf\xc3\xa9.LPF");
  EXPECT_EQ(records[91][0], "sub dir/x.LPF");

  const Result fromInput = Report("--format csv --files-from -", "cat list.txt |");
  ASSERT_EQ(fromInput.status, 0) << fromInput.err;
  EXPECT_EQ(fromInput.out, fromFile.out);
  // Named files come first, then the list.
  const Result both = Report("--format csv --files-from - HOME.LPF", "printf 'my home loan.LPF\\n' |");
  // Written only after the first run, which therefore met a missing file. The same command is then
  // repeated with the file in place.
  WriteFile("HOME.LPF", kTypicalLoanFile);
  const Result bothAgain = Report("--format csv --files-from - HOME.LPF", "printf 'my home loan.LPF\\n' |");
  ASSERT_EQ(bothAgain.status, 0) << bothAgain.err;
  EXPECT_EQ(FileColumn(bothAgain.out), (std::vector<std::string>{"HOME.LPF", "my home loan.LPF"}));
  EXPECT_EQ(both.status, 2);  // HOME.LPF did not exist yet

  // Standard input is the list, so it cannot also be a loan file.
  const Result inputTwice = Report("--format csv --files-from - -", "cat list.txt |");
  // The final lone - names standard input as a loan, while --files-from - already reads the list
  // from it.
  EXPECT_EQ(inputTwice.status, 2);
  EXPECT_NE(inputTwice.err.find("standard input"), std::string::npos) << inputTwice.err;

  // A list that cannot be opened and one that is empty fail for different reasons, but both give
  // one line and status 2.
  for (const char* args : {"--files-from no-such-list.txt", "--files-from /dev/null"}) {
    const Result r = Report(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(Lines(r.err), 1) << args << ": " << r.err;
  }
}

// A list no file names could make (endless NUL bytes, random bytes, a line
// longer than a path) is refused at once with one line naming where, in
// little memory and time (the limits only keep a fault from running on).
TEST_F(ReportCommand, FilesFromRefusesAListOfNoFileNames) {
  const std::string memory = testkit::kAddressSanitizer ? "" : "ulimit -v 400000; ";
  struct Case {
    std::string list, before, said;
  };
  const std::vector<Case> cases = {
      {"/dev/zero", "", "amortix: /dev/zero:1: a NUL byte, which no file name holds\n"},
      {"-", "head -c 10000 /dev/zero | tr '\\0' a |",
       "amortix: standard input:1: longer than any file name (4095 bytes)\n"},
      {"-", "printf 'HOME.LPF\\nsecond\\000line\\n' |",
       "amortix: standard input:2: a NUL byte, which no file name holds\n"},
      {"/dev/urandom", "", ""},  // where its first NUL or long line falls is chance
  };
  for (const Case& c : cases) {
    const Result r = Report("--format csv --files-from " + c.list, memory + c.before + " timeout 120");
    EXPECT_EQ(r.status, 2) << c.list << ": " << r.err;
    EXPECT_EQ(Lines(r.err), 1) << c.list << ": " << r.err;
    if (!c.said.empty()) {
      EXPECT_EQ(r.err, c.said);
    }
    EXPECT_EQ(r.out, "") << c.list;
  }
}

// Temporaries a write left in the scratch directory.
std::vector<std::string> Leftovers(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // Only names that begin with a dot count, so the loans, the list and the captured standard
    // error are left out. The iterator itself skips "." and "..".
    if (name.starts_with(".")) found.push_back(name);
  }
  return found;
}

TEST_F(ReportCommand, ABadFileAmongAThousandNamesEveryBadFileAndWritesNothing) {
  std::string list;
  for (int i = 0; i < 1000; ++i) {
    const std::string name = "L" + std::to_string(i) + ".LPF";
    // Loans 17 and 503 are broken. Together with the missing name added after the loop, this
    // spreads the bad files over the start, middle and end of the list.
    WriteFile(name, i == 17 || i == 503 ? "\"Broken\",\"M\",100000,thirty\r\n" : kTypicalLoanFile);
    if (i != 998) list += name + "\n";  // L998.LPF exists but is not listed
  }
  list += "L998-missing.LPF\n";
  WriteFile("list.txt", list);
  WriteFile("old.csv", "the old output\n");
  for (const std::string output : {"-o old.csv", ""}) {
    for (const char* jobs : {"--jobs 1", "--jobs 6"}) {
      // Run with one job and with six: the bad files have to be named in list order however many
      // threads work on them.
      const Result r = Report("--report schedule --format csv --files-from list.txt " + output + " " + jobs);
      EXPECT_EQ(r.status, 2) << output << jobs;
      EXPECT_EQ(r.out, "") << output << jobs;
      std::vector<std::string> lines;
      // The prefix "amortix: " has 9 characters, so the search for ": " starts behind it and stops
      // after the file name, leaving out the reason.
      std::stringstream err(r.err);
      // "amortix: FILE: reason": up to the file's name.
      for (std::string line; std::getline(err, line);) lines.push_back(line.substr(0, line.find(": ", 9)));
      EXPECT_EQ(lines, (std::vector<std::string>{"amortix: L17.LPF", "amortix: L503.LPF", "amortix: L998-missing.LPF"}))
          << r.err;
      EXPECT_EQ(ReadFile("old.csv"), "the old output\n");
      EXPECT_EQ(Leftovers(dir_), std::vector<std::string>{}) << output << jobs;
    }
  }
}

// Ctrl+C or SIGTERM while an output is written (strace sends it as the
// program flushes its temporary, so the moment is the same on any machine)
// ends the program as the signal does, with the old output as it was and
// no temporary beside it.
TEST_F(ReportCommand, AnEndingSignalWhileWritingLeavesTheOldOutputAndNoTemporary) {
  const auto signalAtFlush = [](int signal) {
    return "strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:signal=" + std::to_string(signal) + ":when=1 ";
  };
  if (std::system((signalAtFlush(SIGTERM) + "true >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << "strace cannot trace here";
  WriteFile("HOME.LPF", kTypicalLoanFile);
  WriteFile("LPT1.PRN", "one page of a printed report\f");
  struct Case {
    std::string command, output;
  };
  const std::vector<Case> cases = {
      {"report --report schedule -o out.csv HOME.LPF", "out.csv"},
      {"report --format pdf -o out.pdf HOME.LPF", "out.pdf"},
      {"render -o out.pdf LPT1.PRN", "out.pdf"},
  };
  for (const Case& c : cases) {
    for (const int signal : {SIGINT, SIGTERM}) {
      WriteFile(c.output, "the old output");
      const testkit::CommandResult r = testkit::RunIn(
          dir_.string(), "AMORTIX_PAPER=letter " + signalAtFlush(signal) + "'" AMORTIX_BINARY "' " + c.command);
      EXPECT_EQ(r.status, 128 + signal) << c.command << ": " << r.err;
      EXPECT_EQ(ReadFile(c.output), "the old output") << c.command;
      EXPECT_EQ(Leftovers(dir_), std::vector<std::string>{}) << c.command << ", signal " << signal;
    }
  }
}

TEST_F(ReportCommand, AWriteFailureHalfWayKeepsTheOldOutputAndLeavesNoTemporary) {
  std::string files;
  for (int i = 0; i < 40; ++i) {
    WriteFile("L" + std::to_string(i) + ".LPF", kTypicalLoanFile);
    files += " L" + std::to_string(i) + ".LPF";
  }
  WriteFile("old.csv", "the old output\n");
  // 40 schedules are about 900 KB; the limit stops the file at 100 blocks.
  for (const char* jobs : {"--jobs 1", "--jobs 4"}) {
    // Writing past the limit raises SIGXFSZ, which ends a process that neither handles nor ignores
    // it. Status 1 with one line therefore means that the program met it as an ordinary write
    // error.
    const Result r = Report(std::string("--report schedule --format csv -o old.csv ") + jobs + files, "ulimit -f 100;");
    EXPECT_EQ(r.status, 1) << jobs << ": " << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("old.csv"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile("old.csv"), "the old output\n");
    EXPECT_EQ(Leftovers(dir_), std::vector<std::string>{}) << jobs;
  }
  // Without the limit the same run writes the whole table.
  const Result r = Report(std::string("--report schedule --format csv -o old.csv") + files);
  ASSERT_EQ(r.status, 0) << r.err;
  // The header and 40 x 360 payments, 14,401 records. This shows that the limit alone stopped the
  // earlier runs.
  EXPECT_EQ(CsvRecords(ReadFile("old.csv")).size(), 1u + 40 * 360);
}

// Loans as one PDF under limits on the address space (the longest
// schedule there is, 105 years of weekly payments, and twenty weekly loans
// on up to 64 threads): the run either ends whole or with one line and
// status 1, never an abort, and the old PDF stays. The limit climbs from
// where the program cannot even be loaded, a quarter of a megabyte at a
// time, until the run succeeds: the runs just above the loader's need run
// out of memory (the long schedule needs megabytes of its own), so the
// failure is always seen, whatever the build.
TEST_F(ReportCommand, AManyLoanPdfUnderAMemoryLimitEndsWithOneLine) {
  if (testkit::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
  WriteFile("LONGEST.LPF",
            "\"\",\"M\",9000000,105,1,9000000,52,2662.61,0,0,0,1,4,2027,8,20,2131,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n");
  std::string files = " LONGEST.LPF";
  for (int i = 0; i < 20; ++i) {
    WriteFile("W" + std::to_string(i) + ".LPF",
              "\"Car\",\"M\",100000,30,10,100000,52,202.61,0,0,0,1,4,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n");
    files += " W" + std::to_string(i) + ".LPF";
  }
  int ranOutInTheRun = 0;
  long kilobytes = 4000;
  for (int status = 127; status != 0 && kilobytes < 600000; kilobytes += status == 127 ? 1000 : 250) {
    WriteFile("all.pdf", "the last good PDF");
    const Result r =
        Report("--report schedule --jobs 64 -o all.pdf" + files, "ulimit -v " + std::to_string(kilobytes) + ";");
    status = r.status;
    if (status == 127) continue;  // the program cannot even be loaded in so little
    EXPECT_TRUE(status == 0 || status == 1) << kilobytes << " KB: status " << status << ": " << r.err;
    if (status != 0) {
      // Memory runs out in the program ("amortix: out of memory"), inside
      // the PDF library, which reports it as its own status, or before the
      // PDF module can be mapped at all: one line either way.
      const bool said = r.err.ends_with("out of memory\n") || r.err.starts_with("amortix: the PDF module cannot be");
      EXPECT_TRUE(r.err.starts_with("amortix: ") && said && std::count(r.err.begin(), r.err.end(), '\n') == 1)
          << kilobytes << " KB: " << r.err;
      EXPECT_TRUE(ReadFile("all.pdf") == "the last good PDF") << kilobytes << " KB";
      ranOutInTheRun += r.err.ends_with("out of memory\n") ? 1 : 0;
    }
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_NE(entry.path().filename().string()[0], '.') << kilobytes << " KB: " << entry.path();
  }
  EXPECT_GT(ranOutInTheRun, 0) << "no run ran out of memory in the middle of the work below " << kilobytes << " KB";
  EXPECT_LT(kilobytes, 600000) << "the run never succeeded";
  EXPECT_GT(testkit::PdfPageCount((dir_ / "all.pdf").string()), 0);
}

// An output that names a loan being read would lose the loan, one that
// names the settings file the run reads the user's settings; a FIFO or a
// device in the output's place would be replaced by a plain file.
TEST_F(ReportCommand, OutputsThatWouldDestroyAFileAreRefused) {
  WriteFile("HOME.LPF", kTypicalLoanFile);
  const std::string settings = "\"M\",\"L\",\"S\",7,14,2,13,0,0,3,15,20,21,5,14,4,\"X\",\"N\",\"N\"\r\n";
  WriteFile(kSettingsFile, settings);
  fs::create_symlink("HOME.LPF", dir_ / "link.txt");
  ASSERT_EQ(::mkfifo((dir_ / "fifo.txt").c_str(), 0600), 0);  // nobody reads it
  struct Case {
    std::string args;
    int status;
  };
  const std::vector<Case> cases = {
      {"-o HOME.LPF HOME.LPF", 2},
      {"--format csv -o ./HOME.LPF HOME.LPF HOME.LPF", 2},
      {"-o link.txt HOME.LPF", 2},
      {"--format pdf -o HOME.LPF HOME.LPF", 2},
      {"-o fifo.txt HOME.LPF", 1},
      {"--format csv -o COVER5.DAT HOME.LPF", 2},
      {"--format pdf -o ./COVER5.DAT HOME.LPF", 2},
      // Loan files outside the run, by name or by content, and any settings file.
      {"--format csv -o OTHER.LPF HOME.LPF", 2},
      {"--format csv -o new.lpf HOME.LPF", 2},
      {"--format csv -o loan-copy.txt HOME.LPF", 2},
      {"--format csv -o elsewhere/COVER5.DAT HOME.LPF", 2},
  };
  WriteFile("OTHER.LPF", kTypicalLoanFile);
  WriteFile("loan-copy.txt", kTypicalLoanFile);
  fs::create_directory(dir_ / "elsewhere");
  WriteFile("elsewhere/COVER5.DAT", settings);
  for (const Case& c : cases) {
    const Result r = Report(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
    EXPECT_EQ(Lines(r.err), 1) << c.args << ": " << r.err;
    EXPECT_EQ(ReadFile("HOME.LPF"), kTypicalLoanFile) << c.args;
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo.txt"));
  EXPECT_EQ(ReadFile(kSettingsFile), settings);
  EXPECT_EQ(ReadFile("OTHER.LPF"), kTypicalLoanFile);
  EXPECT_EQ(ReadFile("loan-copy.txt"), kTypicalLoanFile);
  EXPECT_EQ(ReadFile("elsewhere/COVER5.DAT"), settings);
  EXPECT_FALSE(fs::exists(dir_ / "new.lpf"));
  // An earlier output is no loan: it is replaced.
  WriteFile("old.csv", "year,begin_balance\r\n1,100000\r\n");
  const Result replaced = Report("--format csv -o old.csv HOME.LPF");
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(CsvRecords(ReadFile("old.csv")).size(), 31u);
}

// A file name with a line end or escape bytes is quoted in the message, so
// the error stays one line and nothing of the name reaches the terminal.
TEST_F(ReportCommand, NamesInErrorsAreQuoted) {
  struct Case {
    std::string name;
    std::string shown;
  };
  // Neither file exists, so each name ends up in an error message. The line feed is expected as \n
  // and the escape byte as the octal \033.
  const std::vector<Case> cases = {
      {"two\nlines.LPF", "\"two\\nlines.LPF\""},
      {"\x1b[31mRED.LPF", "\"\\033[31mRED.LPF\""},
  };
  for (const Case& c : cases) {
    // Inside single quotes the shell passes the line feed and the escape byte on unchanged.
    const Result r = Report("'" + c.name + "'");
    EXPECT_EQ(r.status, 2) << c.shown;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("amortix: " + c.shown + ": ", 0), 0u) << r.err;
  }
}

}  // namespace
}  // namespace amortix
