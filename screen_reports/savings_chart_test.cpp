// The screen savings chart: its ladders, the rows against the loan chart,
// the stop test, the balloon layout and the payments column.

#include "screen_reports/savings_chart.h"

#include <gtest/gtest.h>

#include "screen_reports/report_test_fixture.h"

namespace amortix::testkit {
namespace {

// Keys that reach the end of the savings chart of a 30-year loan.
const std::initializer_list<std::string> kToSavingsChart = {"Enter", "Space", "Enter"};

// The amount column of rows 6 to 24 ("" for a row that is not an amount).
std::vector<std::string> Amounts(const testkit::TestProgram& p, int column, int width) {
  std::vector<std::string> amounts;
  for (int row = 6; row <= 24; ++row) {
    std::string text = p.Text(row, column, width);
    // For a blank text find_first_not_of gives npos, and erase then removes everything, which
    // yields the "" that stands for a row without an amount.
    text.erase(0, text.find_first_not_of(' '));
    amounts.push_back(text);
  }
  while (!amounts.empty() && amounts.back().empty()) amounts.pop_back();
  return amounts;
}

TEST(SavingsChart, TypicalLoanWithTheDefaultLadders) {
  ReportProgram p(kToSavingsChart);
  EXPECT_FALSE(p.RunReports());
  EXPECT_EQ(p.Text(3, 30, 26), "S A V I N G S    C H A R T");
  EXPECT_EQ(p.CellAt(3, 30).fg, static_cast<int>(p.loan.ColorTitle));
  EXPECT_EQ(p.Text(5, 5, 72), "PRINCIPAL REDUCTION    INTEREST SAVED    INTEREST EXP       PAYMENTS REM");
  // Independently computed: 100 with the first payment saves 1,856.23 of the
  // base 215,929.17 and two payments; 10 more every month saves 23 payments.
  EXPECT_EQ(p.Text(6, 1, 76), "                 100.00          1,856.23      214,072.94      358 29yr 10mo");
  // Saved and expense add up to the base in each row: 144,466.33 + 71,462.84 = 215,929.17. The
  // count agrees with the years and months as well: 14 x 12 + 5 = 173.
  EXPECT_EQ(p.Text(11, 1, 76), "              20,000.00        144,466.33       71,462.84      173 14yr  5mo");
  EXPECT_EQ(p.Text(12, 8, 16), "PAYMENT INCREASE");
  EXPECT_EQ(p.Text(13, 1, 76), "                  10.00         16,985.38      198,943.79      337 28yr  1mo");
  EXPECT_EQ(p.Text(22, 1, 76), "               1,000.00        183,190.90       32,738.27       71  5yr 11mo");
  const std::vector<std::string> expected = {"100.00", "500.00", "1,000.00", "5,000.00", "10,000.00", "20,000.00",
                                             "",       "10.00",  "25.00",    "50.00",    "75.00",     "100.00",
                                             "200.00", "300.00", "400.00",   "500.00",   "1,000.00"};
  // Index 0 is row 6, so index 6 is row 12. The heading there falls inside the columns being read
  // and is blanked before the lists are compared.
  std::vector<std::string> amounts = Amounts(p, 6, 18);
  amounts[6] = "";  // the section heading
  EXPECT_EQ(amounts, expected);
  EXPECT_EQ(p.Text(25, 1, 20), "  Esc ═ Options Menu");
}

TEST(SavingsChart, UserAmountsAreSortedInOnce) {
  ReportProgram p(kToSavingsChart);
  // Neither amount is in the default ladders, so each adds a row: seven reductions, the heading
  // and eleven increases fill rows 6 to 24. This is the tallest chart the ladders can give.
  p.loan.PrincipalReduction = 2000;
  p.loan.PaymentIncrease = 150;
  EXPECT_FALSE(p.RunReports());
  std::vector<std::string> amounts = Amounts(p, 6, 18);
  const std::vector<std::string> expected = {"100.00",    "500.00",    "1,000.00",         "2,000.00", "5,000.00",
                                             "10,000.00", "20,000.00", "PAYMENT INCREASE", "10.00",    "25.00",
                                             "50.00",     "75.00",     "100.00",           "150.00",   "200.00",
                                             "300.00",    "400.00",    "500.00",           "1,000.00"};
  amounts[7] = p.Text(13, 8, 16);
  EXPECT_EQ(amounts, expected) << "19 lines end on row 24\n" << p.Dump();

  ReportProgram same(kToSavingsChart);
  // An amount that equals a default must not appear twice. The zero increase adds no row either,
  // and the heading is back on row 12 as with the plain ladders.
  same.loan.PrincipalReduction = 1000;
  same.loan.PaymentIncrease = 0;
  EXPECT_FALSE(same.RunReports());
  EXPECT_EQ(same.Text(8, 6, 18), "          1,000.00");
  EXPECT_EQ(same.Text(9, 6, 18), "          5,000.00") << "one row for 1,000";
  EXPECT_EQ(same.Text(12, 8, 16), "PAYMENT INCREASE");
}

TEST(SavingsChart, BackKeyShowsTheLoanChartAndTheUserAmountAgain) {
  // The first three keys reach the savings chart, Up returns to the loan chart, and Space and
  // Enter pass its two windows again. The user's 2,000 must still be the fourth amount, on row 9,
  // after the ladders have been filled a second time.
  ReportProgram p({"Enter", "Space", "Enter", "Up", "Space", "Enter"});
  p.loan.PrincipalReduction = 2000;
  EXPECT_FALSE(p.RunReports());
  EXPECT_EQ(p.Text(3, 30, 26), "S A V I N G S    C H A R T");
  EXPECT_EQ(p.Text(9, 6, 18), "          2,000.00") << p.Dump();
}

TEST(SavingsChart, SectionStopsAtThreeQuartersOfTheBalance) {
  // 10,000 owed, 500 a month: 5,000 + 500 passes, 10,000 + 500 does not, and
  // 20,000 is not tried; every increase passes.
  ReportProgram p({"Enter", "Enter"});
  // Three quarters of the balance is 7,500. The fourth reduction gives 5,500 and is shown on row
  // 9; the fifth would give 10,500, so the heading follows at once on row 10. One Enter passes the
  // loan chart here, because this short loan fits in a single window.
  p.loan.LoanAmount = 10000;
  p.loan.CurrentBalance = 10000;
  p.loan.PaymentAmount = 500;
  // Far more than the loan needs, so the runs end when the balance is paid, after 22 payments in
  // the first row, and not at the scheduled end.
  p.loan.PaymentsBeforeFinal = 200;
  EXPECT_FALSE(p.RunReports());
  EXPECT_EQ(p.Text(6, 1, 76), "                 100.00             19.05          965.82       22  1yr 10mo");
  EXPECT_EQ(p.Text(9, 1, 76), "               5,000.00            696.68          288.19       11  0yr 11mo");
  EXPECT_EQ(p.Text(10, 8, 16), "PAYMENT INCREASE");
  EXPECT_EQ(p.Text(11, 6, 18), "             10.00");
  EXPECT_EQ(p.Text(20, 6, 18), "          1,000.00");
}

TEST(SavingsChart, LargePaymentsTakeTenfoldLadders) {
  ReportProgram p(kToSavingsChart);
  p.loan.LoanAmount = 1000000;
  p.loan.CurrentBalance = 1000000;
  p.loan.ComputedPayment = 8775.72;
  // A payment of this size switches both ladders to ten times their usual amounts: 100 becomes
  // 1,000 and 10 becomes 100. The number of rows stays the same.
  p.loan.PaymentAmount = 8775.72;
  EXPECT_FALSE(p.RunReports());
  std::vector<std::string> amounts = Amounts(p, 6, 18);
  amounts[6] = "";
  const std::vector<std::string> expected = {
      "1,000.00", "5,000.00", "10,000.00", "50,000.00", "100,000.00", "200,000.00", "",         "100.00",   "250.00",
      "500.00",   "750.00",   "1,000.00",  "2,000.00",  "3,000.00",   "4,000.00",   "5,000.00", "10,000.00"};
  EXPECT_EQ(amounts, expected) << p.Dump();
}

// 119 payments scheduled, the last a balloon of about 92,000.
TEST(SavingsChart, BalloonLayout) {
  ReportProgram p({"Enter", "Enter"});
  // 118 before the final one makes 119 payments, or 9yr 11mo. In both rows checked below, saved
  // and expense add up to the same base of 95,487.94.
  p.loan.PaymentsBeforeFinal = 118;
  p.loan.BalloonFlag = "B";
  // Equal to the last default increase, so it adds no row and 1,000.00 stays on row 22. Its
  // interest of 32,738.27 is the same as without a balloon, because the loan is paid off before
  // the balloon would fall due.
  p.loan.PaymentIncrease = 1000;
  EXPECT_FALSE(p.RunReports());
  EXPECT_EQ(p.Text(5, 5, 72), "PRINCIPAL RD     INT SAVED   BALLOON PMT   INT EXPENSE      PAYMENTS REM");
  // 100 once still runs the full term and leaves a balloon.
  EXPECT_EQ(p.Text(6, 1, 76), "         100.00         166.15     91,668.53     95,321.79     119  9yr 11mo");
  // 1,000 more every month pays the loan off after 71 payments: no balloon.
  EXPECT_EQ(p.Text(22, 1, 76), "       1,000.00      62,749.67          0.00     32,738.27      71  5yr 11mo")
      << p.Dump();
}

TEST(SavingsChart, PaymentsSavedForBiweeklyLoans) {
  ReportProgram p({"Enter", "Space", "Enter"});
  testkit::SetLoan(
      p.loan,
      {.amount = 100000, .ratePercent = 10, .paymentsPerYear = 52, .termYears = 30, .payment = 405.06, .nextDay = 4});
  p.loan.PaymentsPerYear = 26;
  p.loan.PaymentsFirstYear = 26;
  p.loan.PaymentsBeforeFinal = 779;
  EXPECT_FALSE(p.RunReports());
  // Worked by hand (interest = balance x 10 % / 26 rounded half up to the
  // cent): 405.06 every two weeks leaves 777 payments and a final one, 778;
  // 100 more with the first payment ends after 774, four sooner.
  EXPECT_EQ(p.Text(6, 62, 15), " 774  Save    4") << p.Dump();
}

// The balloon layout's narrower columns: 90,000,000 owed, interest in the
// tens of millions, stops the chart before its first row.
TEST(SavingsChart, BalloonColumnsTooNarrowStopTheChart) {
  auto setUp = [](ReportProgram& p) {
    p.loan.LoanAmount = 90000000;
    p.loan.CurrentBalance = 90000000;
    p.loan.ComputedPayment = 789810;
    p.loan.PaymentAmount = 789810;
    p.loan.PaymentsBeforeFinal = 118;
    p.loan.BalloonFlag = "B";
  };
  ReportProgram p({"Enter", "Enter"});
  setUp(p);
  EXPECT_FALSE(p.RunReports());
  // The title shows that the loan chart itself fitted and that the stop came from the savings
  // chart.
  EXPECT_EQ(p.Text(3, 30, 26), "S A V I N G S    C H A R T");
  EXPECT_EQ(p.Text(23, 8, 15), "Loan too large.");
  // Blank across the whole body: the limits are tested before the first column of a row is
  // printed.
  EXPECT_EQ(p.Text(6, 3, 76), std::string(76, ' '));
  ASSERT_EQ(p.platform.sounds.size(), 1u);
  EXPECT_EQ(p.platform.sounds[0].hertz, 159);

  // The third Enter answers the message, and a proceed key there leaves MONITOR.
  ReportProgram leave({"Enter", "Enter", "Enter"});
  setUp(leave);
  ASSERT_TRUE(leave.RunReports());
  EXPECT_EQ(leave.loan.StateCode, "MON-OPT-START");
}

}  // namespace
}  // namespace amortix::testkit
