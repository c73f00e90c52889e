// The printed accelerated chart, byte for byte through the in-memory
// printer. Figures were worked out apart from the engine: an annuity
// stepped by hand rules (interest = balance x rate / 12 rounded half up to
// the cent, the final payment the balance plus its interest).

#include "print/printed_accelerated_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/print_test_fixture.h"
#include "print/printed_reports.h"

namespace amortix {
namespace {

using testkit::FindLine;
using testkit::PrintedLines;
using testkit::PrintProgram;

// An amount of 0 means that extra is not given. Designated initializers must follow the order of
// these fields.
struct Extras {
  double reduction = 0, increase = 0, annual = 0;
  float annualMonth = 1;
};

// Overwrites all four fields, so call it after the program is built, which fills in the loan, and
// before the report runs.
void SetExtras(LoanRecord& loan, const Extras& e) {
  loan.PrincipalReduction = e.reduction;
  loan.PaymentIncrease = e.increase;
  loan.AnnualReduction = e.annual;
  loan.AnnualReductionMonth = e.annualMonth;
}

// Prints the chart of a loan on letter quality and continuous paper.
std::vector<std::string> PrintChart(PrintProgram& p) {
  // Run returns false when the key script ends while the report still waits, so a missing key
  // shows up here.
  EXPECT_TRUE(p.Run(PrintAcceleratedChart));
  // Tells a report that reached its end from one stopped with Esc, which leaves "MAIN-OPT-END".
  EXPECT_EQ(p.loan.StateCode, "MAIN-OPT-START");
  return PrintedLines(p.platform.printer.bytes);
}

// Extras are set, yet the right-hand column must show the loan without them. Interest of
// 215,929.17 belongs to 359 payments of 877.57 and a last one of 881.54, which together make
// 315,929.17, less the 100,000.00 borrowed.
TEST(PrintedAcceleratedChart, HeadingBlockDescribesTheLoanWithoutExtras) {
  PrintProgram p;
  SetExtras(p.loan, {.reduction = 1000, .increase = 50, .annual = 500, .annualMonth = 3});
  const std::vector<std::string> lines = PrintChart(p);
  const std::vector<std::string> expected = {
      std::string(23, ' ') + "A C C E L E R A T E D   C H A R T",
      "",
      "Home Loan" + std::string(53, ' ') + "December 22, 2026",
      std::string(79, '-'),
      "Loan Amount            $100,000.00        Current Balance           $100,000.00",
      "Term in Years                30.00        Computed Payment              $877.57",
      "Interest Type             Mortgage        Payment Amount                $877.57",
      "Interest Rate              10.0000%       Next Payment Date          1/1/2027  ",
      "Payments Per Year               12        Payments 1st Year                  12",
      "Principal Rd.            $1,000.00        Payments Remaining                360",
      "Annual Rd.                 $500.00        Balloon Pmt.                    $0.00",
      "Payment Increase            $50.00        Interest Remaining        $215,929.17",
      std::string(79, '-'),
      "",
  };
  // Guards the indexing below. The report goes on after the heading, so the comparison covers just
  // these first fourteen lines.
  ASSERT_GT(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;
}

// Both loans end at payment 60 and carry the same interest; the balloon flag alone decides whether
// the last payment is shown. 59 payments of 877.57 and a last one of 97,451.98 make 149,228.61,
// which is the 100,000.00 borrowed plus 49,228.61 interest.
TEST(PrintedAcceleratedChart, HeadingShowsTheBaseBalloonOnlyForBalloonLoans) {
  for (const bool balloon : {true, false}) {
    PrintProgram p({.payment = 877.57, .payments = 60, .balloon = balloon});
    const std::vector<std::string> lines = PrintChart(p);
    EXPECT_EQ(lines[10], balloon ? "Annual Rd.                   $0.00        Balloon Pmt.               $97,451.98"
                                 : "Annual Rd.                   $0.00        Balloon Pmt.                    $0.00");
    EXPECT_EQ(lines[11], "Payment Increase             $0.00        Interest Remaining         $49,228.61");
  }
}

// The lines between the heading block and the chart's own title.
std::vector<std::string> DescriptionLines(const std::vector<std::string>& lines) {
  const int first = 14;
  // The title is printed at column 31, hence 30 spaces. The search matches prefixes, so anything
  // after the title text is ignored.
  const int title = FindLine(lines, std::string(30, ' ') + "L O A N   C H A R T");
  EXPECT_GT(title, first);
  // Stops one line short of the title to drop the empty line printed before it.
  return {lines.begin() + first, lines.begin() + title - 1};
}

// Each total is the regular payment of 877.57 plus that one extra: 1,877.57 for the reduction,
// 927.57 for the increase and 1,377.57 for the annual amount. The increase appears both alone and
// after a reduction because its wording changes.
TEST(PrintedAcceleratedChart, DescribesEachExtraPaymentWithItsTotal) {
  const std::string plain1 = "    The above loan has been amortized and graphed using the following extra";
  const std::string plain2 = "principal payments.";
  const std::string reduction = "   A      $1,000.00 Principal Reduction added to the next payment.";
  const std::string reductionTotal = "   (Total Payment =      $1,877.57 + taxes, insurances, etc.)";
  const std::string increaseTotal = "   (Total payment =        $927.57 + taxes, insurances, etc.)";
  struct Case {
    const char* name;
    bool balloon;
    Extras extras;
    std::vector<std::string> lines;
  } cases[] = {
      {"none", false, {}, {plain1, plain2}},
      {"none, balloon",
       true,
       {},
       {"    The above balloon payment loan has been amortized and graphed using the",
        "following extra principal payments."}},
      {"reduction", false, {.reduction = 1000}, {plain1, plain2, reduction, reductionTotal}},
      {"increase alone",
       false,
       {.increase = 50},
       {plain1, plain2, "   A         $50.00 Payment Increase added to each regular payment.", increaseTotal}},
      {"reduction then increase",
       false,
       {.reduction = 1000, .increase = 50},
       {plain1, plain2, reduction, reductionTotal,
        "   A         $50.00 Payment Increase added to each payment thereafter.", increaseTotal}},
      {"annual in month 11",
       false,
       {.annual = 500, .annualMonth = 11},
       {plain1, plain2, "   A        $500.00 Annual Reduction added each year on month 11 .",
        "   (Total payment =      $1,377.57 + taxes, insurances, etc.)"}},
  };
  for (const Case& c : cases) {
    // The balloon row needs a loan cut off after 60 payments; the other rows use the builder's
    // default 30-year loan.
    PrintProgram p(c.balloon ? testkit::LoanTerms{.payment = 877.57, .payments = 60, .balloon = true}
                             : testkit::LoanTerms{});
    SetExtras(p.loan, c.extras);
    EXPECT_EQ(DescriptionLines(PrintChart(p)), c.lines) << c.name;
  }
}

TEST(PrintedAcceleratedChart, TotalsWithoutExtrasSaveNothing) {
  PrintProgram p;
  const std::vector<std::string> lines = PrintChart(p);
  const int rule = FindLine(lines, std::string(79, '-'), 20);
  const std::vector<std::string> tail(lines.begin() + rule, lines.end());
  const std::vector<std::string> expected = {
      std::string(79, '-'),
      " 360  PAYMENTS              $100,000.00         $215,929.17    INTEREST EXPENSE",
      "  30yr  0mo ",
      "",
      "                TOTAL SAVINGS =            $0.00 and  0 payments.",
      "",
      "",
      "\f",
  };
  // The last entry is a bare form feed: no CR LF follows it, so the cutter returns it as the
  // remainder of the stream.
  EXPECT_EQ(tail, expected);
  // Year lines 1 to 30, the last year's figures from the worked annuity.
  EXPECT_EQ(FindLine(lines, "YEAR"), rule - 31);
  // Cut at 59 characters to leave the ratio bar out. In the last year the beginning balance equals
  // the principal, since that year pays the loan off.
  EXPECT_EQ(lines[static_cast<std::size_t>(rule - 1)].substr(0, 59),
            "  30         9,985.52          9,985.52              549.29");
}

// The figures tie together: 100,000.00 - 32,228.23 leaves the 67,771.77 that year 2 starts with,
// and the three interest amounts add up to 15,304.29. With the 857.55 saved, the base loan's
// interest is 16,161.84. A bar is one fixed P and fifteen cells filled by the ratio rounded down:
// year 2 has 0.869 x 15 = 13.03, so 14 P's.
TEST(PrintedAcceleratedChart, YearLinesAndSavingsFollowTheAcceleratedRun) {
  PrintProgram p({.termYears = 3});
  SetExtras(p.loan, {.reduction = 1000, .increase = 50, .annual = 500, .annualMonth = 3});
  const std::vector<std::string> lines = PrintChart(p);
  const int heading = FindLine(lines, "YEAR");
  // Starts after the column heading and runs to the end of the stream, so a stray line after the
  // totals fails the test too.
  const std::vector<std::string> chart(lines.begin() + heading + 1, lines.end());
  const std::vector<std::string> expected = {
      "   1       100,000.00         32,228.23            8,492.41    PPPPPPPPPPPP----",
      "   2        67,771.77         34,562.15            5,208.49    PPPPPPPPPPPPPP--",
      "   3        33,209.62         33,209.62            1,603.39    PPPPPPPPPPPPPPP-",
      std::string(79, '-'),
      "  35  PAYMENTS              $100,000.00          $15,304.29    INTEREST EXPENSE",
      "   2yr 11mo ",
      "",
      "                TOTAL SAVINGS =          $857.55 and  1 payment.",
      "",
      "",
      "\f",
  };
  EXPECT_EQ(chart, expected);
}

// An increase of 2000 raises the payment to 2,877.57 and ends the loan at payment 42, or 3 years 6
// months. That saves 18 of the 60 payments, and no balloon is left to show. The row without an
// increase keeps the full balloon for comparison.
TEST(PrintedAcceleratedChart, BalloonLoanPaidOffEarlyShowsNoBalloon) {
  struct Case {
    double increase;
    const char* balloonLine;
    const char* savingsLine;
  } cases[] = {
      {0, "   5yr  0mo   BLN PMT=       $97,451.98",
       "                TOTAL SAVINGS =            $0.00 and  0 payments."},
      {2000, "   3yr  6mo   BLN PMT=            $0.00",
       "                TOTAL SAVINGS =       $30,666.94 and  18 payments."},
  };
  for (const Case& c : cases) {
    PrintProgram p({.payment = 877.57, .payments = 60, .balloon = true});
    SetExtras(p.loan, {.increase = c.increase});
    const std::vector<std::string> lines = PrintChart(p);
    // Searching from the column heading skips the rules above it, so this finds the closing one.
    // The payment totals come right after it, the term line one further, and the savings after an
    // empty line.
    const int totals = FindLine(lines, std::string(79, '-'), FindLine(lines, "YEAR")) + 1;
    EXPECT_EQ(lines[static_cast<std::size_t>(totals + 1)], c.balloonLine) << c.increase;
    EXPECT_EQ(lines[static_cast<std::size_t>(totals + 3)], c.savingsLine) << c.increase;
  }
}

// One cent is enough to count as an extra and select the layout while hardly shortening the loan.
// The 90-year term makes the chart long enough to reach year 76, the latest break tested.
TEST(PrintedAcceleratedChart, PagesBreakByPaperFeedAndExtras) {
  struct Case {
    const char* feed;
    Extras extras;
    std::vector<std::string> yearsAfterBreaks;
  } cases[] = {
      {"S", {.reduction = 0.01, .increase = 0.01}, {"  27", "  69"}},
      {"S", {.reduction = 0.01}, {"  29", "  71"}},
      {"S", {.increase = 0.01}, {"  29", "  71"}},
      {"T", {.reduction = 0.01, .increase = 0.01}, {"  33", "  76"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> keys;
    // Single sheets wait for a key at each request. Continuous paper gets no keys, so an
    // unexpected wait would make the run fail.
    if (std::string(c.feed) == "S") keys = {"Space", "Space", "Space"};  // two breaks and the end
    PrintProgram p({.ratePercent = 3, .termYears = 90});
    p.platform.Type(keys);
    p.loan.PaperFeed = c.feed;
    SetExtras(p.loan, c.extras);
    const std::vector<std::string> lines = PrintChart(p);
    std::vector<std::string> after;
    const std::string continued = std::string(34, '-') + " Continued " + std::string(34, '-');
    // Resuming at i + 1 moves past the break just found, and the -1 returned when none is left
    // ends the loop.
    for (int i = FindLine(lines, continued); i >= 0; i = FindLine(lines, continued, i + 1)) {
      // The form feed is sent without a line end and the empty line after it supplies the CR LF,
      // so it shows up as a line of its own.
      EXPECT_EQ(lines[static_cast<std::size_t>(i + 1)], "\f") << c.feed;
      const int heading = FindLine(lines, "YEAR", i);
      // The first four characters hold the right-aligned year number, here of the first year on
      // the new page.
      after.push_back(lines[static_cast<std::size_t>(heading + 1)].substr(0, 4));
    }
    EXPECT_EQ(after, c.yearsAfterBreaks) << c.feed << " " << c.extras.reduction << " " << c.extras.increase;
    // Catches a request too few: a key left in the script means the report did not wait as often
    // as expected.
    EXPECT_TRUE(p.platform.ScriptDone()) << "one sheet request per break and one at the end";
  }
}

// Types "I" and "II" draw the bar with graphics bytes, so the raw stream is compared instead of
// lines.
TEST(PrintedAcceleratedChart, BarOfEachPrinterKind) {
  // Year 1 of the three-year loan with extras: P 32,228.23, I 8,492.41, so
  // P / (P + I) = 0.79145: 11 of 15 cells, 148 of 188 columns, 95 of 120 pixels.
  struct Case {
    const char* type;
    // For type "I" the length is given explicitly because the bytes contain a zero that would end
    // a plain literal early. Its count 0xbe is 190 columns: 2 at the edge, 148 for principal and
    // 40 for interest.
    std::string barStart;
  } cases[] = {
      {"I", std::string("\x1bL\xbe\x00\xff\x81", 6) + std::string(148, '\x81') + std::string(40, '\xff') + "\r\n"},
      {"II", "\x1b*t75R\r\n\x1b&a+4480H\x1b&a-320V\x1b*r1A\r\n"},
  };
  for (const Case& c : cases) {
    PrintProgram p({.termYears = 3});
    SetExtras(p.loan, {.reduction = 1000, .increase = 50, .annual = 500, .annualMonth = 3});
    p.loan.PrinterType = c.type;
    ASSERT_TRUE(p.Run(PrintAcceleratedChart));
    const std::string& bytes = p.platform.printer.bytes;
    const std::string figures = "   1       100,000.00         32,228.23            8,492.41    ";
    // The year's figures mark the spot, since the bar follows them directly on the same line.
    const std::size_t at = bytes.find(figures);
    ASSERT_NE(at, std::string::npos) << c.type;
    // For type "II" this covers just the setup that comes before the raster rows; a data row is
    // checked below.
    EXPECT_EQ(bytes.substr(at + figures.size(), c.barStart.size()), c.barStart) << c.type;
  }
  // The PCL data row for n = 95 (q = 11, r = 7): the left edge, bytes 2-12
  // white, byte 13 = 255 >> 7, bytes 14-16 black.
  PrintProgram p({.termYears = 3});
  SetExtras(p.loan, {.reduction = 1000, .increase = 50, .annual = 500, .annualMonth = 3});
  p.loan.PrinterType = "II";
  ASSERT_TRUE(p.Run(PrintAcceleratedChart));
  // The command announces 16 bytes, and 1 + 11 + 1 + 3 makes 16. The pixel count splits as 95 = 11
  // x 8 + 7.
  const std::string row = std::string("\x1b*b16W\x01", 7) + std::string(11, '\0') + "\x01" + std::string(3, '\xff');
  EXPECT_NE(p.platform.printer.bytes.find(row), std::string::npos);
}

}  // namespace
}  // namespace amortix
