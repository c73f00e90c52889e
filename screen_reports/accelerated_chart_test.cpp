// The introduction shared by the accelerated chart and the schedule, and the
// accelerated chart with its window of 13 years and its total savings.

#include "screen_reports/accelerated_chart.h"

#include <gtest/gtest.h>

#include "engine/amortization_engine.h"
#include "screen_reports/report_test_fixture.h"

namespace amortix::testkit {
namespace {

// Chart type P leads to the accelerated introduction and then its chart. An amount of 0 means no
// extra payment of that kind. Call it before RunReports, because the amounts are copied into the
// screen ladders on entry.
void SetAccelerated(ReportProgram& p, double reduction, double increase) {
  p.loan.ChartType = "P";
  p.loan.PrincipalReduction = reduction;
  p.loan.PaymentIncrease = increase;
}

// With no keys typed, the run goes no further than the introduction's wait, so the rows checked
// are those of the introduction.
TEST(ReportIntroduction, SummaryAndExtraPayments) {
  ReportProgram p({});
  SetAccelerated(p, 1000, 100);
  p.RunReports();
  EXPECT_EQ(p.Text(3, 23, 33), "A C C E L E R A T E D   C H A R T");
  EXPECT_EQ(p.Text(4, 6, 70), Rule(70));
  EXPECT_EQ(p.Text(5, 3, 73), "   Loan Amount         $100,000.00    Current Balance         $100,000.00");
  EXPECT_EQ(p.Text(10, 3, 73), "   Principal Rd.         $1,000.00    Payments Remaining              360");
  EXPECT_EQ(p.Text(11, 3, 73), "   Annual Rd.                $0.00    Balloon Pmt.                  $0.00");
  // The summary describes the loan without the extras, so the interest is the full 215,929.17 of
  // the 360 scheduled payments.
  EXPECT_EQ(p.Text(12, 3, 73), "   Payment Increase        $100.00    Interest Remaining      $215,929.17");
  EXPECT_EQ(p.Text(13, 3, 73), "   " + Rule(70));
  EXPECT_EQ(p.Text(14, 3, 70), "        The above loan will be amortized on the next screen, using the");
  EXPECT_EQ(p.Text(15, 3, 41), "    following extra principal payments.  ");
  EXPECT_EQ(p.Row(16), std::string(2, ' ') + std::string(76, ' ') + "  ");
  EXPECT_EQ(p.Text(17, 3, 68), "     A      $1,000.00 Principal Reduction added to the next payment.");
  // The first payment takes the reduction but not the increase: 877.57 + 1,000.00 = 1,877.57.
  // Later payments take the increase alone: 877.57 + 100.00 = 977.57.
  EXPECT_EQ(p.Text(18, 3, 65), "       (Total Payment =      $1,877.57 + taxes, insurances, etc.)");
  EXPECT_EQ(p.Text(19, 3, 72), "     A        $100.00 Payment Increase added to each payment thereafter.");
  EXPECT_EQ(p.Text(20, 3, 65), "       (Total payment =        $977.57 + taxes, insurances, etc.)");
}

TEST(ReportIntroduction, IncreaseAloneAndAnnualReduction) {
  ReportProgram p({});
  SetAccelerated(p, 0, 100);
  p.loan.AnnualReduction = 500;
  p.loan.AnnualReductionMonth = 6;
  p.RunReports();
  // With no reduction before it, the increase applies from the first payment, so the wording is
  // "each regular payment" instead of "each payment thereafter", and the list starts one row
  // higher.
  EXPECT_EQ(p.Text(16, 3, 69), "     A        $100.00 Payment Increase added to each regular payment.");
  EXPECT_EQ(p.Text(17, 3, 65), "       (Total payment =        $977.57 + taxes, insurances, etc.)");
  EXPECT_EQ(p.Text(18, 3, 67), "     A        $500.00 Annual Reduction added each year on month 6 .");
  // The total for the annual reduction leaves the increase out: 877.57 + 500.00 = 1,377.57, not
  // 1,477.57.
  EXPECT_EQ(p.Text(19, 3, 65), "       (Total payment =      $1,377.57 + taxes, insurances, etc.)");
}

// Chart type A opens the schedule's introduction. A loan without extras gets the advice on how to
// enter them; a single extra replaces that advice with the list of extras.
TEST(ReportIntroduction, ScheduleTextsWithAndWithoutExtras) {
  ReportProgram none({});
  none.loan.ChartType = "A";
  none.RunReports();
  EXPECT_EQ(none.Text(3, 23, 33), "A M O R T I Z E   S C H E D U L E");
  EXPECT_EQ(none.Text(14, 9, 54), "   The payment schedule will begin on the next screen.");
  EXPECT_EQ(none.Text(15, 3, 70), "   To amortize an accelerated schedule, specify a Principal Reduction,");
  EXPECT_EQ(none.Text(16, 3, 69), "   Annual Reduction or Payment Increase on the previous Loan Analysis");
  EXPECT_EQ(none.Text(17, 3, 21), "   Options screen.   ");
  EXPECT_EQ(none.Text(18, 3, 76), std::string(76, ' '));

  ReportProgram extras({});
  extras.loan.ChartType = "A";
  extras.loan.PaymentIncrease = 25;
  extras.RunReports();
  EXPECT_EQ(extras.Text(15, 3, 57), "   Included are the following extra principal payments:  ");
  EXPECT_EQ(extras.Text(16, 3, 69), "     A         $25.00 Payment Increase added to each regular payment.");
}

TEST(AcceleratedChart, ReductionAndIncrease) {
  // Enter leaves the introduction, and Space ends the pause at the full window. The run then stops
  // at the wait after the totals.
  ReportProgram p({"Enter", "Space"});
  SetAccelerated(p, 1000, 100);
  EXPECT_FALSE(p.RunReports());
  EXPECT_EQ(p.Text(3, 31, 19), "L O A N   C H A R T");
  // 19 years in all: the window of 13 ends with years 7 to 19.
  EXPECT_EQ(p.Text(6, 1, 60), "       7       84,226.44       3,464.11         8,266.73    ");
  EXPECT_EQ(p.Text(18, 6, 3), " 19");
  EXPECT_EQ(p.Text(19, 5, 72), Rule(72));
  // Worked by hand (interest = balance x 10 % / 12 rounded half up to the
  // cent; 1,877.57 first, then 977.57, the final payment the balance and its
  // interest): 225 payments repay the 100,000.00 with 120,395.05 of
  // interest; without the extras 360 payments cost 215,929.17, so the extras
  // save 95,534.12 and 135 payments.
  EXPECT_EQ(p.Text(20, 3, 74), "  225  PAYMENTS           $100,000.00      $120,395.05  <-INTEREST EXPENSE");
  // 225 payments at 12 a year are 18 full years (216 payments) and 9 months.
  EXPECT_EQ(p.Text(21, 3, 13), "   18yr  9mo ");
  EXPECT_EQ(p.Text(22, 3, 76), std::string(76, ' '));
  EXPECT_EQ(p.Text(23, 3, 65), "               TOTAL SAVINGS =      $95,534.12 and  135 payments.");
  // Column 18 is the T of TOTAL, after 15 blanks from column 3. The label has the title colour,
  // while the blanks before it keep the body colour.
  EXPECT_EQ(p.CellAt(23, 18).fg, static_cast<int>(p.loan.ColorTitle));
  EXPECT_EQ(p.CellAt(23, 3).fg, static_cast<int>(p.loan.ColorMenuText));
}

TEST(AcceleratedChart, FirstYearsBeforeTheWindowScrolls) {
  ReportProgram p({"Enter"});
  SetAccelerated(p, 1000, 100);
  EXPECT_FALSE(p.RunReports());
  // Year 1 holds one payment of 1,877.57 and eleven of 977.57, together 12,630.84, which equals
  // its principal of 2,798.45 plus its interest of 9,832.39.
  EXPECT_EQ(p.Text(6, 1, 60), "       1      100,000.00       2,798.45         9,832.39    ");
  EXPECT_EQ(p.Text(18, 6, 3), " 13");
  EXPECT_EQ(p.Text(19, 3, 76), std::string(76, ' ')) << "paused after line 13";
}

TEST(AcceleratedChart, OnePaymentSavedIsSingular) {
  // 45 more with the first payment ends the loan one payment sooner.
  ReportProgram p({"Enter", "Space"});
  // After 359 regular payments 874.25 would still be owed. The extra 45 of the first payment grows
  // at 10 % / 12 a month to about 878 by then, just enough to make payment 359 the last.
  SetAccelerated(p, 45, 0);
  EXPECT_FALSE(p.RunReports());
  // The full stop belongs to the search text: without it, "payment" would also match the plural
  // "payments".
  EXPECT_NE(p.Row(23).find(" and  1 payment."), std::string::npos) << p.Dump();
}

// The introduction shows the balloon of the loan as scheduled, but the chart must show 0.00 once
// the extras repay the loan before the balloon is due.
TEST(AcceleratedChart, BalloonPaidOffEarlyShowsNoBalloon) {
  ReportProgram p({});
  SetAccelerated(p, 0, 1000);
  p.loan.PaymentsBeforeFinal = 118;
  p.loan.BalloonFlag = "B";
  p.RunReports();
  EXPECT_EQ(p.Text(11, 3, 73), "   Annual Rd.                $0.00    Balloon Pmt.             $91,934.68");
  EXPECT_EQ(p.Text(14, 3, 68), "        The above balloon payment loan will be amortized on the next");
  EXPECT_EQ(p.Text(15, 3, 57), "    screen, using the following extra principal payments.");

  ReportProgram chart({"Enter"});
  SetAccelerated(chart, 0, 1000);
  chart.loan.PaymentsBeforeFinal = 118;
  chart.loan.BalloonFlag = "B";
  // One key is enough: 71 payments make 6 year lines, so the window of 13 never fills and there is
  // no pause. The lines end in row 11, which puts the totals in row 13 and the savings in row 16.
  EXPECT_FALSE(chart.RunReports());
  // 1,877.57 a month pays it off after 71 payments, 48 fewer than scheduled.
  EXPECT_EQ(chart.Text(13, 3, 74), "   71  PAYMENTS           $100,000.00       $32,738.27  <-INTEREST EXPENSE")
      << chart.Dump();
  EXPECT_EQ(chart.Text(14, 3, 37), "    5yr 11mo  BLN PMT=          $0.00");
  // The schedule has 118 regular payments and the balloon, 119 in all, and 119 - 71 = 48.
  EXPECT_NE(chart.Row(16).find(" and  48 payments."), std::string::npos) << chart.Dump();
}

// A final line just after the window of 13: one more pause before it, but
// only with 25 or fewer payments a year.
TEST(AcceleratedChart, PauseBeforeALateFinalLineOnlyForFewPaymentsAYear) {
  struct Case {
    float perYear;
    bool pausesAgain;
  };
  for (const Case c : {Case{12, true}, Case{26, false}}) {
    // The two keys cover the introduction and the pause at the full window. A further pause finds
    // no key left, so the run stops there with the final line still undrawn.
    ReportProgram p({"Enter", "Enter"});
    SetAccelerated(p, 0, 0);
    if (c.perYear == 26) {
      testkit::SetLoan(p.loan, {.amount = 100000,
                                .ratePercent = 10,
                                .paymentsPerYear = 52,
                                .termYears = 30,
                                .payment = 405.06,
                                .nextDay = 4});
      // Set again after SetLoan, so that the chart type holds whatever SetLoan writes to the
      // record.
      p.loan.ChartType = "P";
      p.loan.PaymentsPerYear = 26;
      p.loan.PaymentsFirstYear = 26;
    }
    // The fewest regular payments that give the chart a 14th line.
    p.loan.PaymentsBeforeFinal = 1;
    while (AcceleratedRun(p.loan, {}).yearLines < 14) p.loan.PaymentsBeforeFinal += 1;
    // Stopping at the first count that reaches 14 lines leaves the final payment alone on the last
    // one. At 12 a year that is 156 regular payments, which fill 13 years exactly.
    p.loan.BalloonFlag = "B";
    EXPECT_FALSE(p.RunReports());
    // Row 18 is the bottom of the window: it still shows year 13 while the chart waits, and year
    // 14 once the final line has scrolled in.
    EXPECT_EQ(p.Text(18, 6, 3), c.pausesAgain ? " 13" : " 14") << c.perYear << "\n" << p.Dump();
    // The totals stand two rows below the last year line, so they must be in row 20 exactly when
    // no second pause held the chart back.
    EXPECT_EQ(p.Text(20, 10, 8) == "PAYMENTS", !c.pausesAgain) << c.perYear << "\n" << p.Dump();
  }
}

}  // namespace
}  // namespace amortix::testkit
