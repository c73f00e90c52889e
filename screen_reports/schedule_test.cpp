// The screen amortize schedule: page header, payment lines, the year's
// subtotal block, pages per year by schedule, in-year breaks, the end wait.

#include "screen_reports/schedule.h"

#include <gtest/gtest.h>

#include "screen_reports/report_test_fixture.h"

namespace amortix::testkit {
namespace {

// The schedule's key bar names its paging keys, and ↑ for what it does here.
const std::string kKeyBar = "  Esc ═ Options Menu  Space Bar ↓ Enter ═ Proceed  ↑ ═ Back  PgUp PgDn Home End ";
const std::string kBlockRule = "                      ───────────  ────────────  ─────────────  ────────────";
const std::string kLegend = "                          Payment     Principal       Interest   New Balance";

// Runs the schedule to its `page`-th page (1 = the first).
void RunToPage(ReportProgram& p, int page) {
  p.loan.ChartType = "A";
  p.platform.Type({"Enter"});
  for (int k = 1; k < page; ++k) p.platform.Type({"Enter"});
  p.RunReports();
}

std::string Line(const testkit::TestProgram& p, int row) { return p.Text(row, 3, 76); }

TEST(Schedule, MonthlyLoanHasOneFiscalYearPerPage) {
  ReportProgram p({});
  p.loan.NextPaymentNumber = 37;
  RunToPage(p, 1);
  EXPECT_EQ(p.Text(3, 3, 9), "Home Loan");
  EXPECT_EQ(p.Text(3, 28, 24), "    A M O R T I Z E     ");
  EXPECT_EQ(p.CellAt(3, 32).fg, static_cast<int>(p.loan.ColorTitle));
  EXPECT_EQ(p.Text(3, 62, 17), "December 22, 2026");
  EXPECT_EQ(Line(p, 4), Rule(76));
  EXPECT_EQ(Line(p, 5), "Number        Date        Payment     Principal       Interest   New Balance");
  EXPECT_EQ(Line(p, 6), Rule(76));
  // First payment: 833.33 interest on 100,000, 44.24 principal; numbered 37.
  EXPECT_EQ(Line(p, 7), "  37  Jan  1, 2027         877.57         44.24         833.33     99,955.76");
  EXPECT_EQ(Line(p, 18), "  48  Dec  1, 2027         877.57         48.46         829.11     99,444.14");
  EXPECT_EQ(Line(p, 19), kBlockRule);
  EXPECT_EQ(Line(p, 20), "Subtotals ->            10,530.84        555.86       9,974.98              ");
  EXPECT_EQ(Line(p, 21), "Totals, Year   1        10,530.84        555.86       9,974.98     99,444.14");
  EXPECT_EQ(p.CellAt(21, 3).fg, static_cast<int>(p.loan.ColorTitle));
  EXPECT_EQ(p.CellAt(20, 3).fg, static_cast<int>(p.loan.ColorMenuText));
  EXPECT_EQ(Line(p, 22), Rule(76));
  EXPECT_EQ(Line(p, 23), kLegend);
  EXPECT_EQ(Line(p, 24), std::string(76, ' '));
  EXPECT_EQ(p.Row(25), kKeyBar);

  ReportProgram second({});
  second.loan.NextPaymentNumber = 37;
  RunToPage(second, 2);
  EXPECT_EQ(Line(second, 7), "  49  Jan  1, 2028         877.57         48.87         828.70     99,395.27");
  EXPECT_EQ(Line(second, 21), "Totals, Year   2        21,061.68      1,169.93      19,891.75     98,830.07");
}

TEST(Schedule, NumberingStartsAtOneWhenNotSet) {
  ReportProgram p({});
  p.loan.NextPaymentNumber = 0;
  RunToPage(p, 1);
  EXPECT_EQ(p.Text(7, 3, 4), "   1");
}

TEST(Schedule, FirstPaymentCarriesOnlyThePrincipalReduction) {
  ReportProgram p({});
  p.loan.PrincipalReduction = 1000;
  p.loan.PaymentIncrease = 100;
  RunToPage(p, 1);
  EXPECT_EQ(p.Text(7, 22, 14), "      1,877.57");
  EXPECT_EQ(p.Text(8, 22, 14), "        977.57");
}

TEST(Schedule, QuarterlyLoanHasTwoYearsPerPage) {
  ReportProgram p({});
  testkit::SetLoan(
      p.loan,
      {.amount = 50000, .ratePercent = 8, .paymentsPerYear = 4, .termYears = 10, .payment = 1827.79, .nextMonth = 3});
  RunToPage(p, 1);
  // 1,000.00 interest on 50,000 for the first quarter.
  EXPECT_EQ(Line(p, 7), "   1  Mar  1, 2027       1,827.79        827.79       1,000.00     49,172.21");
  EXPECT_EQ(p.Text(10, 9, 12), "Dec  1, 2027");
  EXPECT_EQ(Line(p, 11), kBlockRule);
  EXPECT_EQ(p.Text(13, 3, 16), "Totals, Year   1");
  EXPECT_EQ(Line(p, 14), Rule(76));
  EXPECT_EQ(p.Text(15, 9, 12), "Mar  1, 2028") << "the second year follows its block directly";
  EXPECT_EQ(p.Text(21, 3, 16), "Totals, Year   2");
  EXPECT_EQ(Line(p, 23), kLegend);
  EXPECT_EQ(p.Row(25), kKeyBar);
}

TEST(Schedule, AnnualLoanHasThreeYearsPerPage) {
  ReportProgram p({});
  testkit::SetLoan(
      p.loan,
      {.amount = 30000, .ratePercent = 9, .paymentsPerYear = 1, .termYears = 10, .payment = 4674.61, .nextMonth = 6});
  RunToPage(p, 1);
  EXPECT_EQ(Line(p, 7), "   1  Jun  1, 2027       4,674.61      1,974.61       2,700.00     28,025.39");
  EXPECT_EQ(p.Text(10, 3, 16), "Totals, Year   1");
  EXPECT_EQ(p.Text(12, 9, 12), "Jun  1, 2028");
  EXPECT_EQ(p.Text(20, 3, 16), "Totals, Year   3");
  EXPECT_EQ(Line(p, 22), kLegend);

  ReportProgram last({});
  testkit::SetLoan(
      last.loan,
      {.amount = 30000, .ratePercent = 9, .paymentsPerYear = 1, .termYears = 10, .payment = 4674.61, .nextMonth = 6});
  RunToPage(last, 4);
  // The final payment: the remaining balance and its interest, new balance 0.
  EXPECT_EQ(Line(last, 7), "  10  Jun  1, 2036       4,674.52      4,288.55         385.97          0.00");
  EXPECT_EQ(Line(last, 10), "Totals, Year  10        46,746.01     30,000.00      16,746.01          0.00");
  EXPECT_EQ(Line(last, 12), kLegend);
}

TEST(Schedule, EndWaitAfterTheLastPage) {
  auto lastPage = [](ReportProgram& p) {
    testkit::SetLoan(
        p.loan,
        {.amount = 30000, .ratePercent = 9, .paymentsPerYear = 1, .termYears = 10, .payment = 4674.61, .nextMonth = 6});
  };
  // Proceed on the last page stays on it for one more wait.
  ReportProgram waiting({});
  lastPage(waiting);
  RunToPage(waiting, 5);
  EXPECT_EQ(waiting.loan.StateCode, "");
  EXPECT_EQ(waiting.Text(7, 3, 4), "  10");

  struct Case {
    std::vector<std::string> keys;
    bool returns;
    const char* code;
    const char* titleAtRow3;  // what the screen shows when the keys run out
  };
  const Case cases[] = {
      {{"x", "Enter"}, true, "MON-OPT-START", ""},
      {{"Up"}, false, "", "A M O R T I Z E   S C H E D U L E"},
      {{"Esc"}, true, "MON-OPT-START", ""},
  };
  for (const Case& c : cases) {
    ReportProgram p({});
    lastPage(p);
    p.loan.ChartType = "A";
    p.platform.Type({"Enter", "Enter", "Enter", "Enter", "Enter"});
    p.platform.Type(c.keys);
    EXPECT_EQ(p.RunReports(), c.returns);
    EXPECT_EQ(p.loan.StateCode, c.code);
    if (*c.titleAtRow3) {
      EXPECT_EQ(p.Text(3, 23, 33), c.titleAtRow3);
    }
  }

  // Back at the last page wait restarts at the introduction as well.
  ReportProgram back({});
  lastPage(back);
  back.loan.ChartType = "A";
  back.platform.Type({"Enter", "Enter", "Enter", "Enter", "Left"});
  EXPECT_FALSE(back.RunReports());
  EXPECT_EQ(back.Text(3, 23, 33), "A M O R T I Z E   S C H E D U L E");
}

TEST(Schedule, WeeklyLoanBreaksWithinTheYear) {
  ReportProgram p({});
  testkit::SetLoan(
      p.loan,
      {.amount = 20000, .ratePercent = 7, .paymentsPerYear = 52, .termYears = 5, .payment = 91.22, .nextDay = 4});
  RunToPage(p, 1);
  EXPECT_EQ(Line(p, 7), "   1  Jan  4, 2027          91.22         64.30          26.92     19,935.70");
  EXPECT_EQ(p.Text(21, 3, 18), "  15  Apr 12, 2027");
  EXPECT_EQ(Line(p, 22), std::string(76, ' '));

  ReportProgram next({});
  testkit::SetLoan(
      next.loan,
      {.amount = 20000, .ratePercent = 7, .paymentsPerYear = 52, .termYears = 5, .payment = 91.22, .nextDay = 4});
  RunToPage(next, 2);
  EXPECT_EQ(next.Text(7, 3, 18), "  16  Apr 19, 2027");
}

// A weekly year that ends low on a page: its block moves to the next page
// rather than running over the key bar.
TEST(Schedule, WeeklySubtotalBlockNeverReachesTheKeyBar) {
  struct Case {
    float day, month, firstYear;
    int blockRow;  // row of the block's rule on the page where it lands
    int page;
  };
  const Case cases[] = {
      {4, 10, 13, 20, 1},  // 13 lines: the block and legend still fit above row 25
      {27, 9, 14, 7, 2},   // 14 lines: the block starts the next page
      {20, 9, 15, 7, 2},   // 15 lines fill the page
  };
  for (const Case& c : cases) {
    ReportProgram p({});
    testkit::SetLoan(
        p.loan,
        {.amount = 20000, .ratePercent = 7, .paymentsPerYear = 52, .termYears = 5, .payment = 91.22, .nextDay = 4});
    p.loan.NextPaymentMonth = c.month;
    p.loan.NextPaymentDay = c.day;
    p.loan.PaymentsFirstYear = c.firstYear;
    RunToPage(p, c.page);
    EXPECT_EQ(Line(p, c.blockRow), kBlockRule) << c.firstYear << "\n" << p.Dump();
    EXPECT_EQ(p.Text(c.blockRow + 2, 3, 16), "Totals, Year   1") << c.firstYear;
    EXPECT_EQ(Line(p, c.blockRow + 4), kLegend) << c.firstYear;
    EXPECT_EQ(p.Row(25), kKeyBar) << c.firstYear;
  }
}

// Every page of a weekly schedule keeps the key bar, and the schedule ends.
TEST(Schedule, EveryWeeklyPageKeepsTheKeyBar) {
  for (int page = 1;; ++page) {
    ASSERT_LT(page, 60) << "the schedule does not end";
    ReportProgram p({});
    testkit::SetLoan(
        p.loan,
        {.amount = 20000, .ratePercent = 7, .paymentsPerYear = 52, .termYears = 5, .payment = 91.22, .nextDay = 4});
    p.loan.NextPaymentMonth = 9;
    p.loan.NextPaymentDay = 27;
    p.loan.PaymentsFirstYear = 14;
    p.loan.ChartType = "A";
    for (int k = 0; k < page; ++k) p.platform.Type({"Enter"});
    const bool left = p.RunReports();
    if (left) {
      EXPECT_EQ(p.loan.StateCode, "MON-OPT-START");
      break;
    }
    EXPECT_EQ(p.Row(25), kKeyBar) << "page " << page << "\n" << p.Dump();
  }
}

// PgDn and PgUp turn one page, Home and End go to the first and the last;
// ↑ still returns to the introduction.
TEST(Schedule, PagingKeysTurnTheWeeklyScheduleBothWays) {
  const auto weekly = [](ReportProgram& p) {
    testkit::SetLoan(
        p.loan,
        {.amount = 20000, .ratePercent = 7, .paymentsPerYear = 52, .termYears = 5, .payment = 91.22, .nextDay = 4});
    p.loan.ChartType = "A";
    p.platform.Type({"Enter"});  // past the introduction
  };
  struct Case {
    std::vector<std::string> keys;
    const char* firstLine;  // the first payment line of the page shown (row 7), from column 3
  };
  const Case cases[] = {
      {{"PgDn"}, "  16  Apr 19, 2027"},         {{"PgDn", "PgDn", "PgUp"}, "  16  Apr 19, 2027"},
      {{"PgDn", "PgUp"}, "   1  Jan  4, 2027"}, {{"PgUp"}, "   1  Jan  4, 2027"},  // nothing before the first page
      {{"End", "Home"}, "   1  Jan  4, 2027"},  {{"Enter", "PgDn", "Home", "PgDn"}, "  16  Apr 19, 2027"},
  };
  for (const Case& c : cases) {
    ReportProgram p({});
    weekly(p);
    p.platform.Type(c.keys);
    EXPECT_FALSE(p.RunReports());
    EXPECT_EQ(p.Text(7, 3, 18), c.firstLine) << testing::PrintToString(c.keys) << "\n" << p.Dump();
    EXPECT_EQ(p.Row(25), kKeyBar);
    EXPECT_EQ(p.CellAt(25, 23).fg, static_cast<int>(p.loan.ColorHighlightedText)) << "Space Bar marks the wait";
  }

  // End shows the last page: the fifth year's totals with nothing left owed;
  // it keeps the last page's two waits.
  ReportProgram last({});
  weekly(last);
  last.platform.Type({"End"});
  EXPECT_FALSE(last.RunReports());
  int totalsRow = 0;
  for (int row = 7; row <= 24; ++row) {
    if (last.Text(row, 3, 16) == "Totals, Year   5") totalsRow = row;
  }
  ASSERT_NE(totalsRow, 0) << last.Dump();
  EXPECT_EQ(last.Text(totalsRow, 71, 8), "    0.00");
  ReportProgram leaving({});
  weekly(leaving);
  leaving.platform.Type({"End", "Enter", "Enter"});
  EXPECT_TRUE(leaving.RunReports());
  EXPECT_EQ(leaving.loan.StateCode, "MON-OPT-START");

  ReportProgram back({});
  weekly(back);
  back.platform.Type({"PgDn", "Up"});
  EXPECT_FALSE(back.RunReports());
  EXPECT_EQ(back.Text(3, 23, 33), "A M O R T I Z E   S C H E D U L E");
}

// 90,000,000 at 30 % over 40 years: the running total paid passes the
// screen's columns in the 38th year and the schedule stops there.
TEST(Schedule, TotalsTooLargeForTheScreenStopTheSchedule) {
  ReportProgram p({});
  p.loan.LoanAmount = 90000000;
  p.loan.CurrentBalance = 90000000;
  p.loan.TermYears = 40;
  p.loan.InterestRate = 30;
  p.loan.ComputedPayment = 2250016.85;
  p.loan.PaymentAmount = 2250016.85;
  p.loan.PaymentsBeforeFinal = 479;
  RunToPage(p, 38);
  EXPECT_EQ(p.Text(23, 8, 65), "Loan too large. Unable to proceed. Try switching to your printer.") << p.Dump();
  EXPECT_EQ(p.Text(20, 3, 12), "Subtotals ->");
  EXPECT_EQ(p.Text(21, 3, 12), std::string(12, ' ')) << "the totals that do not fit are not written";
  EXPECT_EQ(p.Text(7, 9, 12), "Jan  1, 2064");
  ASSERT_EQ(p.platform.sounds.size(), 1u);
}

}  // namespace
}  // namespace amortix::testkit
