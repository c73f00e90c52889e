// The longest loan the loan screen accepts: weekly payments over a 105-year
// term whose final date lies years beyond it. Every screen report runs
// through it to the end.

#include <gtest/gtest.h>

#include "engine/amortization_engine.h"
#include "screen_reports/report_test_fixture.h"

namespace amortix::testkit {
namespace {

const std::string kKeyBar = "  Esc ═ Options Menu      Space Bar ═ pause/continue       ↑ ↓ Enter ═ Proceed  ";
const std::string kScheduleKeyBar = "  Esc ═ Options Menu  Space Bar ↓ Enter ═ Proceed  ↑ ═ Back  PgUp PgDn Home End ";

// 153.87 a week on 100,000 at 8 % pays off in 5,707 payments, about 110 years.
void SetLongestLoan(LoanRecord& loan) {
  testkit::SetLoan(
      loan,
      {.amount = 100000, .ratePercent = 8, .paymentsPerYear = 52, .termYears = 105, .payment = 153.87, .nextDay = 4});
  loan.PaymentsBeforeFinal = 5706;
  loan.FinalPaymentYear = 2136;
}

// Enough proceed keys for every pause and page of the report.
void TypeProceedKeys(ReportProgram& p, int count) {
  for (int k = 0; k < count; ++k) p.platform.Type({"Enter"});
}

TEST(LongestLoan, LoanAndSavingsChartsRunToTheEnd) {
  ReportProgram p({});
  SetLongestLoan(p.loan);
  const RunTotals base = BaseRun(p.loan, {});
  ASSERT_GT(base.yearLines, 106) << "more years than the old fixed tables held";

  p.platform.Type({"Enter", "Enter", "Enter"});  // text screen 1, the full window, the chart's end
  EXPECT_FALSE(p.RunReports());
  EXPECT_EQ(p.Text(3, 30, 26), "S A V I N G S    C H A R T");
  EXPECT_EQ(p.Text(6, 6, 18), "            100.00");
  EXPECT_EQ(p.Row(25).substr(0, 12), kKeyBar.substr(0, 12));

  ReportProgram chart({"Enter", "Enter"});
  SetLongestLoan(chart.loan);
  EXPECT_FALSE(chart.RunReports());
  EXPECT_EQ(std::stoi(chart.Text(20, 6, 3)), base.yearLines);
  EXPECT_EQ(std::stoi(chart.Text(6, 6, 3)), base.yearLines - 14);
  EXPECT_EQ(std::stoi(chart.Text(22, 3, 5)), static_cast<int>(base.paymentCount));
  EXPECT_EQ(chart.Text(23, 3, 76), std::string(76, ' ')) << "no years and months for 52 a year";
}

TEST(LongestLoan, AcceleratedChartRunsToTheEnd) {
  ReportProgram p({});
  SetLongestLoan(p.loan);
  p.loan.ChartType = "P";
  p.loan.PaymentIncrease = 1;
  TypeProceedKeys(p, 3);
  ASSERT_TRUE(p.RunReports()) << p.Dump();
  EXPECT_EQ(p.loan.StateCode, "MON-OPT-START");
}

TEST(LongestLoan, ScheduleRunsToTheEndWithTheKeyBarIntact) {
  ReportProgram p({});
  SetLongestLoan(p.loan);
  p.loan.ChartType = "A";
  TypeProceedKeys(p, 1000);
  ASSERT_TRUE(p.RunReports()) << p.Dump();
  EXPECT_EQ(p.loan.StateCode, "MON-OPT-START");
  EXPECT_EQ(p.Row(25), kScheduleKeyBar);
  // The last page ends with the final year's totals and a balance of 0.
  int totalsRow = 0;
  for (int row = 7; row <= 24; ++row) {
    if (p.Text(row, 3, 12) == "Totals, Year") totalsRow = row;
  }
  ASSERT_NE(totalsRow, 0) << p.Dump();
  EXPECT_EQ(p.Text(totalsRow, 65, 14), "          0.00") << p.Dump();
  EXPECT_EQ(p.Text(totalsRow - 1, 3, 12), "Subtotals ->");
  EXPECT_EQ(p.Text(totalsRow + 2, 3, 76),
            "                          Payment     Principal       Interest   New Balance");
}

}  // namespace
}  // namespace amortix::testkit
