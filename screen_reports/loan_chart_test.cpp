// The screen loan chart: year lines, the principal-ratio bar, the window of
// 15 years, the pauses and the totals.

#include "screen_reports/loan_chart.h"

#include <gtest/gtest.h>

#include "engine/amortization_engine.h"
#include "screen_reports/ratio_bar.h"
#include "screen_reports/report_test_fixture.h"

namespace amortix::testkit {
namespace {

// Reads the three-character year field at column 6; it is right-aligned, so expected texts carry
// leading blanks, as in " 15".
std::string YearNumberAt(const testkit::TestProgram& p, int row) { return p.Text(row, 6, 3); }

// Enter leaves the first text screen and Space releases the pause after year 15. No key is left
// for the wait at the chart's end, so the finished chart is still on the screen to be checked.
TEST(LoanChart, TypicalLoanFirstYearAndTotals) {
  ReportProgram p({"Enter", "Space"});
  EXPECT_FALSE(p.RunReports());
  EXPECT_EQ(p.Text(3, 5, 9), "Home Loan");
  EXPECT_EQ(p.Text(3, 31, 19), "L O A N   C H A R T");
  EXPECT_EQ(p.Text(3, 60, 17), "December 22, 2026");
  EXPECT_EQ(p.Text(4, 5, 72), Rule(72));
  EXPECT_EQ(p.Text(5, 5, 71), "YEAR     BEG BALANCE      PRINCIPAL         INTEREST    PRINCIPAL RATIO");

  // The final window shows years 16 to 30; year 16 begins with the balance
  // after fifteen years of 877.57 at 10 %.
  for (int year = 16; year <= 30; ++year) EXPECT_EQ(std::stoi(YearNumberAt(p, year - 10)), year);
  EXPECT_EQ(p.Text(6, 1, 60), "      16       81,665.29       2,475.74         8,055.10    ");
  // The last year repays its whole beginning balance. Principal and interest add up to 10,534.81,
  // which is eleven payments of 877.57 and a final one of 881.54.
  EXPECT_EQ(p.Text(20, 1, 60), "      30        9,985.52       9,985.52           549.29    ");

  // Totals from the engine's own base run.
  const RunTotals base = BaseRun(p.loan, {});
  EXPECT_EQ(base.paymentCount, 360);
  EXPECT_DOUBLE_EQ(base.totalInterest, 215929.17);
  EXPECT_EQ(p.Text(21, 5, 72), Rule(72));
  EXPECT_EQ(p.Text(22, 3, 74), "  360  PAYMENTS           $100,000.00      $215,929.17  <-INTEREST EXPENSE");
  // 360 payments at 12 a year make 30 years and 0 months, which takes the picture for terms of ten
  // years or more.
  EXPECT_EQ(p.Text(23, 3, 13), "   30yr  0mo ");
}

TEST(LoanChart, FirstYearByHandAndThePauseWhenTheWindowIsFull) {
  ReportProgram p({"Enter"});
  EXPECT_FALSE(p.RunReports());
  // Twelve payments of 877.57: interest 833.33 on 100,000 first, principal
  // 44.24, and so on; the year sums to 555.86 principal and 9,974.98 interest.
  EXPECT_EQ(p.Text(6, 1, 60), "       1      100,000.00         555.86         9,974.98    ");
  // Year 2 begins with 100,000.00 less the 555.86 repaid in year 1, and its two parts again add up
  // to 10,530.84, twelve payments of 877.57.
  EXPECT_EQ(p.Text(7, 1, 60), "       2       99,444.14         614.07         9,916.77    ");
  EXPECT_EQ(YearNumberAt(p, 20), " 15");
  EXPECT_EQ(p.Text(21, 3, 76), std::string(76, ' ')) << "paused before year 16";
  // Column 27 is the first letter of "Space Bar" in the key bar, which stays highlighted until a
  // proceed key ends the pause.
  EXPECT_EQ(p.CellAt(25, 27).fg, static_cast<int>(p.loan.ColorHighlightedText));
}

// The bar of each year: its first cell is principal whenever the year paid any.
TEST(RatioBar, Parts) {
  struct Case {
    double principal, interest;
    float full, half, interestCells;
  };
  // The three parts add up to 15 in each case, since the bar's first cell is not counted here. The
  // last case is the first year of the typical loan: 555.86 of 10,530.84 gives 0.79 cells, so no
  // full cell, one half cell and 14 of interest.
  const Case cases[] = {
      {600, 400, 9, 0, 6},    // 60 %: 9 cells
      {500, 500, 7, 1, 7},    // 7.5 cells: a half cell
      {760, 740, 7, 1, 7},    // 7.6
      {740, 760, 7, 0, 8},    // 7.4: no half cell
      {1000, 0, 15, 0, 0},    // only principal
      {0, 500, 0, 0, 15},     // no principal
      {-250, 900, 0, 0, 15},  // payment below the interest
      {555.86, 9974.98, 0, 1, 14},
  };
  for (const Case& c : cases) {
    const RatioBar bar = ComputeRatioBar(c.principal, c.interest);
    EXPECT_EQ(bar.fullCells, c.full) << c.principal;
    EXPECT_EQ(bar.halfCell, c.half) << c.principal;
    EXPECT_EQ(bar.interestCells, c.interestCells) << c.principal;
  }
}

// Draws a single stored year directly, without running the reports, and checks the bar cell by
// cell. 600 against 400 gives nine full cells plus the first one, so ten in the principal colour
// and six in the interest colour.
TEST(RatioBar, CellsAndColours) {
  struct Case {
    double principal, interest;
    int principalCells;  // cells in the principal colour, the first one included
    bool halfCell;
  };
  const Case cases[] = {
      {600, 400, 10, false},
      {500, 500, 8, true},
      {0, 500, 0, false},
      {-250, 900, 0, false},
  };
  for (const Case& c : cases) {
    // A fresh program for each case keeps the bar of the case before off the screen.
    ReportProgram p({});
    MonitorState s(p.app);
    ClearReportScreen(s);
    StoreYear(s, 1, 1000, c.principal, c.interest);
    WriteYearLine(s, 1, 6);
    const int principalColour = static_cast<int>(p.loan.ColorGraphPrincipal);
    const int interestColour = static_cast<int>(p.loan.ColorGraphInterest);
    // The bar starts at column 61 because the line starts at column 6 and its year and amount
    // fields take 3, 17, 15 and 20 characters.
    int column = 61;
    for (int k = 0; k < c.principalCells; ++k, ++column) {
      EXPECT_EQ(p.Text(6, column, 1), "█") << c.principal << " cell " << column;
      EXPECT_EQ(p.CellAt(6, column).fg, principalColour) << c.principal << " cell " << column;
    }
    // The right half block shows both colours in one cell: its foreground is the interest on the
    // right, its background the principal on the left.
    if (c.halfCell) {
      EXPECT_EQ(p.Text(6, column, 1), "▐");
      EXPECT_EQ(p.CellAt(6, column).fg, interestColour);
      EXPECT_EQ(p.CellAt(6, column).bg, principalColour);
      ++column;
    }
    for (; column <= 76; ++column) {
      EXPECT_EQ(p.Text(6, column, 1), "█") << c.principal << " cell " << column;
      EXPECT_EQ(p.CellAt(6, column).fg, interestColour) << c.principal << " cell " << column;
    }
    EXPECT_EQ(p.Text(6, 77, 1), " ") << "the bar is 16 cells";
  }
}

// 180 regular payments: the last one closes year 15, so the final payment
// (the balloon) is a line of its own, year 16.
TEST(LoanChart, FinalLineJustAfterTheWindowPausesTwice) {
  auto setUp = [](ReportProgram& p) {
    p.loan.PaymentsBeforeFinal = 180;
    p.loan.BalloonFlag = "B";
  };
  // With no key after Enter the run stops at the first pause, when year 15 has filled the window.
  ReportProgram first({"Enter"});
  setUp(first);
  EXPECT_FALSE(first.RunReports());
  EXPECT_EQ(YearNumberAt(first, 20), " 15");

  // Space ends the first pause, and the second one holds before year 16 is placed, so row 20 still
  // shows year 15 and no totals are written.
  ReportProgram second({"Enter", "Space"});
  setUp(second);
  EXPECT_FALSE(second.RunReports());
  EXPECT_EQ(YearNumberAt(second, 20), " 15") << "paused again before the final line";
  EXPECT_EQ(second.Text(21, 3, 76), std::string(76, ' '));

  // The third key lets the final line in. The window moves up by one, which puts year 2 in the top
  // row and year 16 in row 20.
  ReportProgram done({"Enter", "Space", "Space"});
  setUp(done);
  EXPECT_FALSE(done.RunReports());
  EXPECT_EQ(YearNumberAt(done, 6), "  2");
  // The final payment clears the whole balance with one month's interest: 81,665.29 and 680.54
  // make the balloon of 82,345.83 expected below.
  EXPECT_EQ(done.Text(20, 1, 60), "      16       81,665.29      81,665.29           680.54    ");
  EXPECT_EQ(done.Text(22, 3, 74), "  181  PAYMENTS           $100,000.00      $140,308.43  <-INTEREST EXPENSE");
  EXPECT_EQ(done.Text(23, 3, 37), "   15yr  1mo  BLN PMT=     $82,345.83");
}

// 179 regular payments and the final one make 180, so the final payment itself closes year 15.
// Neither pause applies, and Enter for the text screen is the only key needed.
TEST(LoanChart, FifteenLinesFitWithoutPausing) {
  ReportProgram p({"Enter"});
  p.loan.PaymentsBeforeFinal = 179;
  EXPECT_FALSE(p.RunReports());
  EXPECT_EQ(YearNumberAt(p, 6), "  1");
  EXPECT_EQ(YearNumberAt(p, 20), " 15");
  EXPECT_EQ(p.Text(21, 5, 72), Rule(72));
  EXPECT_NE(p.Row(22).find("180  PAYMENTS"), std::string::npos) << p.Dump();
}

TEST(LoanChart, ThirdTotalsRowByScheduleAndBalloon) {
  struct Case {
    float perYear;
    const char* balloon;
    std::string row;  // the start of the row after the totals line, from column 3
  };
  const Case cases[] = {
      {12, "", "    9yr 11mo " + std::string(24, ' ')},
      {12, "B", "    9yr 11mo  BLN PMT=     $91,934.68"},
      {26, "", std::string(37, ' ')},
      {26, "B", "              BLN PMT="},
  };
  for (const Case& c : cases) {
    ReportProgram p({"Enter"});
    if (c.perYear == 26) {
      testkit::SetLoan(p.loan, {.amount = 100000,
                                .ratePercent = 10,
                                .paymentsPerYear = 52,
                                .termYears = 30,
                                .payment = 405.06,
                                .nextDay = 4});
      p.loan.PaymentsPerYear = 26;
      p.loan.PaymentsFirstYear = 26;
    }
    p.loan.PaymentsBeforeFinal = 118;
    p.loan.BalloonFlag = c.balloon;
    EXPECT_FALSE(p.RunReports());
    int totalsRow = 0;
    for (int row = 6; row <= 23; ++row) {
      if (p.Row(row).find("PAYMENTS") != std::string::npos) totalsRow = row;
    }
    ASSERT_NE(totalsRow, 0) << p.Dump();
    EXPECT_EQ(p.Text(totalsRow + 1, 3, static_cast<int>(c.row.size())), c.row) << c.perYear << " " << c.balloon << "\n"
                                                                               << p.Dump();
    if (c.perYear == 26 && std::string(c.balloon) == "B") {
      // Worked by hand (interest = balance x 10 % / 26 rounded half up to
      // the cent): 96,954.25 is owed after 118 payments of 405.06, and the
      // balloon is that with its period's interest, 372.90.
      EXPECT_EQ(p.Text(totalsRow + 1, 25, 15), "     $97,327.15");
    }
  }
}

}  // namespace
}  // namespace amortix::testkit
