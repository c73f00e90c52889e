// The three text screens before the loan chart.

#include "screen_reports/text_screens.h"

#include <gtest/gtest.h>

#include "screen_reports/report_test_fixture.h"

namespace amortix::testkit {
namespace {

// Runs the report sequence with scripted keys and compares the screen left showing with expected
// text and colours, cell by cell. The number of Space keys decides which screen that is: none
// leaves the loan terms, one the chart guide, two the advice. Loan fields a test changes must be
// set between building the program and RunReports, since the screens are read only after the run.
// Rows and columns count from 1, and expected colours come from the loan record rather than fixed
// numbers.
TEST(LoanTermsScreen, ShowsTheTermsUnderTheirPictures) {
  ReportProgram p({});
  p.RunReports();
  EXPECT_EQ(p.Text(1, 22, 38), " Press [ENTER] to bypass text screens ");
  // The text starts at column 22 with a blank, so "[" is at column 29 and the "E" of ENTER at 30:
  // the highlight begins inside the bracket.
  EXPECT_EQ(p.CellAt(1, 30).fg, static_cast<int>(p.loan.ColorHighlightedText));
  EXPECT_EQ(p.CellAt(1, 29).fg, static_cast<int>(p.loan.ColorMainText));
  EXPECT_EQ(p.CellAt(1, 30).bg, static_cast<int>(p.loan.ColorMainBackground));
  EXPECT_EQ(p.Text(4, 34, 13), "A M O R T I X");
  EXPECT_EQ(p.CellAt(4, 34).fg, static_cast<int>(p.loan.ColorTitle));
  EXPECT_EQ(p.Text(6, 34, 12), "By Quillmark");
  EXPECT_EQ(p.Text(9, 7, 9), "Home Loan");
  // The 17 characters end at column 74, the right end of the 68-column rules that start at column
  // 7.
  EXPECT_EQ(p.Text(9, 58, 17), "December 22, 2026");
  EXPECT_EQ(p.Text(15, 26, 31), "L O A N   I N F O R M A T I O N");
  EXPECT_EQ(p.Text(16, 7, 68), Rule(68));
  EXPECT_EQ(p.Text(22, 7, 68), Rule(68));
  EXPECT_EQ(p.Text(17, 3, 72), "    Loan Amount       $100,000.00    Current Balance         $100,000.00");
  EXPECT_EQ(p.Text(18, 3, 72), "    Term in Years           30.00    Computed Payment            $877.57");
  EXPECT_EQ(p.Text(19, 3, 72), "    Interest Type        Mortgage    Payment Amount              $877.57");
  EXPECT_EQ(p.Text(20, 3, 72), "    Interest Rate         10.0000%   Next Payment Date        1/1/2027  ");
  EXPECT_EQ(p.Text(21, 3, 72), "    Payments Per Year          12    Payments 1st Year                12");
}

TEST(LoanTermsScreen, SimpleInterestAndDateWithoutLeadingZeros) {
  ReportProgram p({});
  p.loan.InterestType = "S";
  p.loan.NextPaymentMonth = 11;
  p.loan.NextPaymentDay = 15;
  p.RunReports();
  // "Simple" ends at column 35, just where "Mortgage" does, so the value is right-aligned. Only
  // the left half of the row is compared.
  EXPECT_EQ(p.Text(19, 3, 36), "    Interest Type          Simple   ");
  // The date starts at column 65 and has ten cells: 11/15/2027 fills them, while 1/1/2027 leaves
  // two blanks.
  EXPECT_EQ(p.Text(20, 65, 10), "11/15/2027");
}

TEST(ChartGuideScreen, BalloonWording) {
  struct Case {
    const char* flag;
    const char* row7;
    const char* row8;
    const char* row18;
  };
  const Case cases[] = {
      {"", "for the number of payments made followed by the principal amount  ",
       "paid and the interest expense charged.", ""},
      {"B", "for the number of payments made, the principal amount paid, the",
       "interest expense charged followed by the final balloon payment.",
       "Balloon Payment - - - - - - - - - Reduced balloon payment due at end."},
  };
  for (const Case& c : cases) {
    // Each wording needs its own program, because the flag must be in the loan before the screen
    // is drawn.
    ReportProgram p({"Space"});
    p.loan.BalloonFlag = c.flag;
    p.RunReports();
    const std::string row7 = c.row7, row8 = c.row8, row18 = c.row18;
    EXPECT_EQ(p.Text(7, 7, static_cast<int>(row7.size())), row7) << c.flag;
    // One cell more than the sentence is read, so text running on after it fails.
    EXPECT_EQ(p.Text(8, 7, static_cast<int>(row8.size()) + 1), row8 + " ") << c.flag;
    // Without a balloon the whole width of the balloon line, 69 cells, must be blank.
    EXPECT_EQ(p.Text(18, 7, 69), row18.empty() ? std::string(69, ' ') : row18) << c.flag;
  }
}

TEST(ChartGuideScreen, HighlightsTheChartNamesAndShowsBothBarColours) {
  ReportProgram p({"Space"});
  p.RunReports();
  EXPECT_EQ(p.Text(4, 11, 14), "The LOAN CHART");
  EXPECT_EQ(p.CellAt(4, 15).fg, static_cast<int>(p.loan.ColorHighlightedText));
  EXPECT_EQ(p.CellAt(4, 11).fg, static_cast<int>(p.loan.ColorMenuText));
  EXPECT_EQ(p.CellAt(4, 15).bg, static_cast<int>(p.loan.ColorMenuBackground));
  EXPECT_EQ(p.CellAt(10, 11).fg, static_cast<int>(p.loan.ColorHighlightedText));
  EXPECT_EQ(p.Text(6, 7, 70), "each year's principal (█) to interest (█).  Totals are displayed      ");
  // Lengths count cells, not bytes: each block is one cell, the first 23 cells after column 7, the
  // second 16 further on.
  EXPECT_EQ(p.CellAt(6, 30).fg, static_cast<int>(p.loan.ColorGraphPrincipal));
  EXPECT_EQ(p.CellAt(6, 46).fg, static_cast<int>(p.loan.ColorGraphInterest));
  EXPECT_EQ(p.Text(23, 7, 71), "                                     with prompt start of reductions.  ");
}

TEST(AdviceScreen, HeadingsAndFirstLines) {
  ReportProgram p({"Space", "Space"});
  p.RunReports();
  struct Line {
    int row, column;
    std::string text;
    bool heading;
  };
  const Line lines[] = {
      {4, 31, "CHOOSE YOUR FUTURE", true},
      {5, 11, "With the Savings Chart as a guide, you should be able to develop", false},
      {11, 30, "PREPAYMENT PENALTY ?", true},
      {12, 11, "If a prepayment penalty applies, keep your extra payments", false},
      {18, 31, "NOTIFY YOUR LENDER", true},
      {19, 11, "Be certain to notify your lender of your intentions to", false},
  };
  for (const Line& line : lines) {
    EXPECT_EQ(p.Text(line.row, line.column, static_cast<int>(line.text.size())), line.text);
    EXPECT_EQ(p.CellAt(line.row, line.column).fg,
              static_cast<int>(line.heading ? p.loan.ColorHighlightedText : p.loan.ColorMenuText));
  }
  // Every paragraph fills its rows, the later lines from column 7.
  for (int row : {6, 7, 8, 9, 13, 14, 15, 16, 20, 21, 22}) {
    // Rows 5, 12 and 19 are left out because those opening lines are indented to column 11.
    EXPECT_EQ(p.Text(row, 3, 4), "    ") << row;
    EXPECT_NE(p.Text(row, 7, 1), " ") << row;
  }
  // Rows 10 and 17 are the blank separators between the three paragraphs, so a paragraph that
  // grows by a line fails here.
  EXPECT_EQ(p.Text(10, 3, 76), std::string(76, ' '));
  EXPECT_EQ(p.Text(17, 3, 76), std::string(76, ' '));
}

}  // namespace
}  // namespace amortix::testkit
