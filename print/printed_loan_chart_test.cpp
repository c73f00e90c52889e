/*
 * Checks the printed loan chart against lines and bytes laid out by hand. Tests of single pieces
 * call a Print function on the app of a fresh PrintProgram and read back p.Printed(). Tests of
 * page breaks, sheet requests and the end rule run the whole chart through p.Run with
 * PrintChartReport, then find their place in the captured lines by the number at the left edge.
 */
#include "print/printed_loan_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "print/print_control.h"
#include "print/print_test_fixture.h"
#include "print/ratio_bar_print.h"

namespace amortix {
namespace {

using testkit::PrintedLines;
using testkit::PrintProgram;

// A printed line built from (column, text) pairs, blanks between.
std::string Columns(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string line;
  for (const auto& [column, text] : parts) {
    // Resizing pads up to the column but would also cut a line already longer than that, so parts
    // go from left to right without overlap. For {2, "Home Loan"} and {62, date} the line grows to
    // 1, 10, 61 and then 78 characters.
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    line += text;
  }
  return line;
}

const std::string kHyphens79(79, '-');
const std::string kNameAndDate = Columns({{2, "Home Loan"}, {62, "December 22, 2026"}});

void PrintChartReport(App& app) {
  RunPrintedReport(app, [](App& a) {
    PrintLoanChart(a);
    a.loan.StateCode = "MAIN-OPT-START";
  });
}

TEST(PrintedYearLine, FiguresThenTheBarOfEachPrinterKind) {
  // Year 1 of the typical loan, laid out by hand with the chart pictures.
  const YearRecord year{1, 100000, 555.86, 9974.98, 10530.84, 12};
  const std::string figures = "   1       100,000.00            555.86            9,974.98    ";
  struct Case {
    const char* printer;
    std::string bytes;
    int width;
  };
  // Principal is about 5 percent of the 10,530.84 paid and gets one P of the sixteen positions.
  // The II row adds no line end because its expected bytes stop where RasterBar's result stops.
  // Width 80 for L shows that the text bar leaves the printer width alone.
  for (const Case& c : {Case{"L", figures + "P" + std::string(15, '-') + "\r\n", 80},
                        Case{"I", figures + BitImageBar(555.86, 9974.98) + "\r\n", 255},
                        Case{"II", figures + RasterBar(555.86, 9974.98), 255}}) {
    PrintProgram p;
    p.loan.PrinterType = c.printer;
    PrintChartYearLine(p.app, year);
    EXPECT_EQ(p.Printed(), c.bytes) << c.printer;
    EXPECT_EQ(p.con.printer.width, c.width) << c.printer;
  }
}

TEST(PrintedChartHeading, EmptyLinesAndNameByPrinterAndCompactness) {
  const std::string title = Columns({{31, "L O A N    C H A R T           "}});
  const std::string columns =
      Columns({{1, "YEAR"}, {10, " BEG BALANCE"}, {31, "PRINCIPAL"}, {52, "INTEREST"}, {65, "PRINCIPAL RATIO"}});
  struct Case {
    const char* printer;
    const char* compact;
    std::vector<std::string> lines;
  };
  // Compact drops the name line on both printers, and on II the four extra empty lines as well, so
  // the two compact rows expect the same lines.
  const std::vector<Case> cases = {
      {"L", "N", {"", title, "", kNameAndDate, kHyphens79, columns}},
      {"L", "Y", {"", title, "", kHyphens79, columns}},
      {"II", "N", {"", "", "", "", "", title, "", kNameAndDate, kHyphens79, columns}},
      {"II", "Y", {"", title, "", kHyphens79, columns}},
  };
  for (const Case& c : cases) {
    PrintProgram p;
    p.loan.PrinterType = c.printer;
    p.loan.CompactPrintout = c.compact;
    PrintLoanChartHeading(p.app);
    EXPECT_EQ(PrintedLines(p.Printed()), c.lines) << c.printer << " compact " << c.compact;
  }
}

// Index of the first line starting with `prefix`, or -1.
int LineStarting(const std::vector<std::string>& lines, std::string_view prefix, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<std::size_t>(i)].starts_with(prefix)) return i;
  }
  return -1;
}

// The break is checked as one block: the seven lines right after yearBefore's line, then
// yearAfter's line with nothing between. A failed ASSERT leaves just this helper, and the calling
// test goes on.
void ExpectBreakBefore(const std::vector<std::string>& lines, const std::string& yearBefore,
                       const std::string& yearAfter) {
  const int at = LineStarting(lines, yearBefore);
  ASSERT_GE(at, 0) << yearBefore;
  // The continuation title has three blanks between its words where the first page has four.
  const std::vector<std::string> expected = {
      "---------------------------------- Continued ----------------------------------",
      "\f",
      Columns({{31, "L O A N   C H A R T           "}}),
      "",
      kNameAndDate,
      kHyphens79,
      Columns({{1, "YEAR"}, {10, "BEG BALANCE"}, {31, "PRINCIPAL"}, {52, "INTEREST"}, {65, "PRINCIPAL RATIO"}}),
  };
  const auto first = lines.begin() + at + 1;
  ASSERT_LE(at + 1 + static_cast<int>(expected.size()), static_cast<int>(lines.size()));
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(expected.size())), expected);
  EXPECT_TRUE(lines[static_cast<std::size_t>(at) + 1 + expected.size()].starts_with(yearAfter));
}

TEST(PrintedChartPages, SixtyYearsBreakBeforeYear51) {
  PrintProgram p({.termYears = 60});
  ASSERT_TRUE(p.Run(PrintChartReport));
  const auto lines = PrintedLines(p.Printed());
  EXPECT_EQ(testkit::CountOf(p.Printed(), "Continued"), 1u);
  ExpectBreakBefore(lines, "  50 ", "  51 ");
  EXPECT_GE(LineStarting(lines, "  60 "), 0);
}

TEST(PrintedChartPages, MoreThanAHundredLinesBreakBefore51And101) {
  // One payment a year still gives one line a year, so 105 years pass both break limits.
  PrintProgram p({.paymentsPerYear = 1, .termYears = 105});
  ASSERT_TRUE(p.Run(PrintChartReport));
  const auto lines = PrintedLines(p.Printed());
  EXPECT_EQ(testkit::CountOf(p.Printed(), "Continued"), 2u);
  ExpectBreakBefore(lines, "  50 ", "  51 ");
  ExpectBreakBefore(lines, " 100 ", " 101 ");
  EXPECT_GE(LineStarting(lines, " 105 "), 0);
}

TEST(PrintedChartPages, ManualFeedAsksForTheSheetAtTheBreak) {
  // A second request would find no key and leave Run false, while a missing one fails the Showed
  // check.
  PrintProgram p({.termYears = 60}, {"Enter"});
  p.loan.PaperFeed = "S";
  ASSERT_TRUE(p.Run(PrintChartReport));  // exactly one sheet request
  EXPECT_TRUE(p.platform.Showed("Insert next sheet in printer.", 27));
}

TEST(PrintedChartEnd, SimpleInterestRuleStartsWithABlank) {
  PrintProgram p({.interestType = "S", .termYears = 5});
  ASSERT_TRUE(p.Run(PrintChartReport));
  const auto lines = PrintedLines(p.Printed());
  // 5 years of 12 payments give the 60 searched for here; the rule is the line above.
  const int totals = LineStarting(lines, "  60  PAYMENTS");
  ASSERT_GT(totals, 0) << p.Printed();
  EXPECT_EQ(lines[static_cast<std::size_t>(totals) - 1], " " + std::string(78, '-'));
}

TEST(PrintedChartEnd, YearsAndMonthsOrBalloonLine) {
  struct Case {
    bool balloon;
    float perYear;
    float payments;
    std::vector<std::string> after;  // the lines after the totals line
  };
  // 115 months are 9 x 12 + 7, and 43 quarters are 129 months, or 10 x 12 + 9. Above 12 payments a
  // year no term is printed: the weekly loan gets no line at all, and the balloon loan with 26 has
  // blanks there, so BLN PMT stays in its column.
  const std::vector<Case> cases = {
      {false, 12, 360, {"  30yr  0mo "}},
      {false, 12, 115, {"   9yr  7mo "}},
      {false, 4, 43, {"  10yr  9mo "}},  // quarters as months
      {false, 52, 1560, {}},
      {true, 12, 60, {"   5yr  0mo   BLN PMT=       $12,345.67"}},
      {true, 12, 121, {"  10yr  1mo   BLN PMT=       $12,345.67"}},
      {true, 26, 130, {"              BLN PMT=       $12,345.67"}},
  };
  for (const Case& c : cases) {
    PrintProgram p;
    p.loan.BalloonFlag = c.balloon ? "B" : "";
    p.loan.PaymentsPerYear = c.perYear;
    PrintChartTotals(p.app, c.payments, 100000, 50000, 12345.67);
    auto lines = PrintedLines(p.Printed());
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].ends_with("$50,000.00    INTEREST EXPENSE")) << lines[0];
    // With the totals line gone, an empty list in the case proves that nothing else was printed.
    lines.erase(lines.begin());
    EXPECT_EQ(lines, c.after) << "balloon " << c.balloon << ", " << c.perYear << " a year, " << c.payments;
  }
}

}  // namespace
}  // namespace amortix
