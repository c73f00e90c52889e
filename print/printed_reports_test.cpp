/*
 * Runs complete printed reports through PrintProgram and checks the captured bytes, the final
 * StateCode and the number of finished reports. Layout is compared with lines written by hand, and
 * the typical loan's figures with AmortizeTypicalLoan, a separate amortization in whole cents.
 * Pages and PrintedLines cut the stream, SavingsRowsOf picks out the two savings ladders, and
 * Field with Cents turns a column range into a number. Keys passed to the constructor play the
 * user; when they run out while the program still waits for one, Run returns false.
 */
#include "print/printed_reports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "print/print_test_fixture.h"

namespace amortix {
namespace {

using testkit::Columns;
using testkit::CountOf;
using testkit::PrintedLines;
using testkit::PrintProgram;

// ---------------------------------------------------------------------------
// The typical loan worked out by hand: 100,000.00 at 10 % a year, 877.57 a
// month, 360 payments from January, fiscal years ending in December. In
// cents, the monthly interest on b is b x 10 / 1200 rounded half up, that is
// (b + 60) / 120 in integer division.
struct HandYear {
  // Amounts are in cents. HandYear{balance} sets begin and leaves both sums at zero.
  std::int64_t begin = 0, principal = 0, interest = 0;
};
// The principal and interest totals are summed from the years at the end of the run; payments
// includes the final one.
struct HandRun {
  std::vector<HandYear> years;
  int payments = 0;
  std::int64_t principal = 0, interest = 0;
};

// firstExtra is added to the first payment only, like a principal reduction, and everyExtra to
// each regular payment, like a payment increase. The savings page is checked by comparing such a
// run with the plain one.
HandRun AmortizeTypicalLoan(std::int64_t firstExtra, std::int64_t everyExtra) {
  const std::int64_t regular = 87757 + everyExtra;
  std::int64_t balance = 10000000;
  HandRun run;
  HandYear year{balance};
  int inYear = 0;
  for (;;) {
    const std::int64_t payment = regular + (run.payments == 0 ? firstExtra : 0);
    // For the first month (10,000,000 + 60) / 120 gives 83,333, so 833.33 is interest and 44.24 of
    // the 877.57 goes to principal.
    const std::int64_t interest = (balance + 60) / 120;
    year.interest += interest;
    year.principal += payment - interest;
    balance -= payment - interest;
    ++run.payments;
    // A year closes after its twelfth payment and the next begins with the balance left. The final
    // payment is added after the loop, so the last year may hold fewer than twelve.
    if (++inYear == 12) {
      run.years.push_back(year);
      year = HandYear{balance};
      inYear = 0;
    }
    // The loop leaves one payment to be made: number 360 at the latest, or an earlier one once the
    // balance is no more than a regular payment. The test looks at the balance without its
    // interest, so the final payment can exceed the regular one: 877.57 left over costs another
    // 7.31 of interest.
    if (run.payments == 359 || balance <= regular) break;
  }
  const std::int64_t interest = (balance + 60) / 120;
  year.interest += interest;
  // The final payment clears whatever is left, which also takes up the rounding of the months
  // before it.
  year.principal += balance;
  ++run.payments;
  run.years.push_back(year);
  for (const HandYear& y : run.years) {
    run.principal += y.principal;
    run.interest += y.interest;
  }
  return run;
}

// A printed amount ("100,000.00", "$215,929.17") in cents.
std::int64_t Cents(std::string_view text) {
  // Commas, blanks, the dollar sign and the decimal point are skipped, so the text needs exactly
  // two decimals: "$215,929.17" becomes 21592917, but "100" would be one dollar. A minus sign at
  // either end makes the amount negative, and text without digits gives 0.
  std::int64_t cents = 0;
  bool negative = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
    if (c == '-') negative = true;
  }
  return negative ? -cents : cents;
}

std::string Field(const std::string& line, std::size_t from, std::size_t to) {
  // Positions count from zero and `to` is excluded, so printed columns 5 to 22 are (4, 22). A line
  // that is too short gives an empty string, which Cents reads as 0 and std::stoi rejects with an
  // exception.
  return line.size() >= to ? line.substr(from, to - from) : std::string();
}

// Splits at the form feeds and drops them. The text after the last one is kept even when empty, so
// n form feeds give n + 1 pages.
std::vector<std::string> Pages(const std::string& bytes) {
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t ff; (ff = bytes.find('\f', start)) != std::string::npos; start = ff + 1) {
    pages.push_back(bytes.substr(start, ff - start));
  }
  pages.push_back(bytes.substr(start));
  return pages;
}

int LineStarting(const std::vector<std::string>& lines, std::string_view prefix, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<std::size_t>(i)].starts_with(prefix)) return i;
  }
  return -1;
}

// Rows between the savings heading and the closing rule, by section.
struct SavingsRows {
  std::vector<std::string> reductions, increases;
};
// The marks must tell similar lines apart: the closing rule has a blank and 78 hyphens, the rule
// under the savings heading a blank and 77, and the usual loan chart rule 79 without a blank. The
// end rule of a simple-interest loan chart would match too early. Both lists stay empty when a
// mark is missing.
SavingsRows SavingsRowsOf(const std::vector<std::string>& lines) {
  SavingsRows rows;
  const int heading = LineStarting(lines, " PRINCIPAL R");
  const int split = LineStarting(lines, "    PAYMENT INCREASE ");
  const int end = LineStarting(lines, " " + std::string(78, '-'));
  if (heading < 0 || split < 0 || end < 0) return rows;
  for (int i = heading + 1; i < split; ++i) rows.reductions.push_back(lines[static_cast<std::size_t>(i)]);
  for (int i = split + 1; i < end; ++i) rows.increases.push_back(lines[static_cast<std::size_t>(i)]);
  return rows;
}

TEST(PrintedLoanSavingsReport, TypicalLoanOnLetterQuality) {
  PrintProgram p;
  ASSERT_TRUE(p.Run(PrintLoanSavingsReport));
  EXPECT_EQ(p.loan.StateCode, "MAIN-OPT-START");
  EXPECT_EQ(p.platform.printer.finishedReports, 1);
  const std::vector<std::string> pages = Pages(p.Printed());
  ASSERT_EQ(pages.size(), 4u) << "three form feeds, the last one ends the stream";
  EXPECT_EQ(pages[3], "");

  // Page 1: cover, information block, texts.
  const auto cover = PrintedLines(pages[0]);
  ASSERT_GT(cover.size(), 18u);
  EXPECT_EQ(cover[1], Columns({{21, "A M O R T I X"}}));
  EXPECT_EQ(cover[3], Columns({{34, "  Quillmark  "}}));
  EXPECT_EQ(cover[7], Columns({{6, "Home Loan"}, {58, "December 22, 2026"}}));
  const std::vector<std::string> block = {
      Columns({{25, "L O A N  I N F O R M A T I O N"}}),
      "     " + std::string(69, '-'),
      "     Loan Amount       $100,000.00     Current Balance         $100,000.00",
      "     Term in Years           30.00     Computed Payment            $877.57",
      "     Interest Type        Mortgage     Payment Amount              $877.57",
      "     Interest Rate         10.0000%    Next Payment Date        1/1/2027  ",
      "     Payments Per Year          12     Payments 1st Year                12",
      "     " + std::string(69, '-'),
  };
  EXPECT_EQ(std::vector<std::string>(cover.begin() + 9, cover.begin() + 17), block);
  EXPECT_EQ(cover[18], Columns({{10, "The LOAN CHART on the next page shows your annual loan progress "}}));
  EXPECT_EQ(cover[20], Columns({{6, "each year's principal (P) to interest (-).  Totals include the "}}));
  EXPECT_EQ(LineStarting(cover, "     Balloon Payment"), -1);
  const int advice = LineStarting(cover, Columns({{31, "CHOOSE YOUR FUTURE"}}));
  ASSERT_GT(advice, 0);
  EXPECT_EQ(cover[static_cast<std::size_t>(advice) - 1], "");
  EXPECT_EQ(cover[static_cast<std::size_t>(advice) - 2],
            "                                          with prompt start of reductions.");
  EXPECT_EQ(cover[static_cast<std::size_t>(advice) + 1],
            Columns({{10, "With the Savings Chart as a guide, you should be able to develop"}}));
  EXPECT_GT(LineStarting(cover, Columns({{30, "PREPAYMENT PENALTY ?"}})), advice);
  EXPECT_GT(LineStarting(cover, Columns({{31, "NOTIFY YOUR LENDER"}})), advice);
  EXPECT_EQ(cover.back(), "     \"BALANCE ON PRINCIPAL\".");

  // Page 2: the loan chart against the hand amortization.
  const HandRun hand = AmortizeTypicalLoan(0, 0);
  const auto chart = PrintedLines(pages[1]);
  // Thirty years stay below the first page break at 51, so the year lines follow one another and
  // can be indexed from year 1.
  const int first = LineStarting(chart, "   1 ");
  ASSERT_GT(first, 0);
  ASSERT_EQ(hand.years.size(), 30u);
  for (std::size_t i = 0; i < hand.years.size(); ++i) {
    const std::string& line = chart[static_cast<std::size_t>(first) + i];
    // The figures take 63 characters and the text bar 16.
    ASSERT_EQ(line.size(), 79u) << line;
    EXPECT_EQ(std::stoi(line.substr(0, 4)), static_cast<int>(i) + 1);
    EXPECT_EQ(Cents(Field(line, 4, 22)), hand.years[i].begin) << line;
    EXPECT_EQ(Cents(Field(line, 22, 42)), hand.years[i].principal) << line;
    EXPECT_EQ(Cents(Field(line, 42, 63)), hand.years[i].interest) << line;
  }
  const std::size_t after = static_cast<std::size_t>(first) + 30;
  EXPECT_EQ(chart[after], std::string(79, '-'));
  const std::string& totals = chart[after + 1];
  EXPECT_TRUE(totals.starts_with(" 360  PAYMENTS")) << totals;
  EXPECT_EQ(Cents(Field(totals, 14, 39)), hand.principal) << totals;
  EXPECT_EQ(Cents(Field(totals, 39, 59)), hand.interest) << totals;
  EXPECT_EQ(chart[after + 2], "  30yr  0mo ");

  // Page 3: the savings chart; the first row of each ladder against the hand
  // amortization with that extra amount.
  const auto savings = PrintedLines(pages[2]);
  ASSERT_GT(savings.size(), 4u);
  EXPECT_EQ(savings[1], Columns({{28, "S A V I N G S   C H A R T"}}));
  EXPECT_EQ(savings[2], Columns({{2, "Home Loan"}, {62, "December 22, 2026"}}));
  const SavingsRows rows = SavingsRowsOf(savings);
  ASSERT_EQ(rows.reductions.size(), 10u);  // 100 ... 20,000
  ASSERT_EQ(rows.increases.size(), 22u);   // 10 ... 1,000
  // 10,000 cents is the first reduction step, 100.00 paid once with the first payment. The saving
  // is the plain run's interest less the interest of this run.
  const HandRun reduced = AmortizeTypicalLoan(10000, 0);
  const std::string& r = rows.reductions[0];
  EXPECT_EQ(Cents(Field(r, 0, 21)), 10000) << r;
  EXPECT_EQ(Cents(Field(r, 21, 40)), hand.interest - reduced.interest) << r;
  EXPECT_EQ(Cents(Field(r, 40, 63)), reduced.interest) << r;
  EXPECT_EQ(std::stoi(Field(r, 63, 68)), reduced.payments) << r;
  // 1,000 cents is the first increase step, 10.00 more with each payment.
  const HandRun increased = AmortizeTypicalLoan(0, 1000);
  const std::string& inc = rows.increases[0];
  EXPECT_EQ(Cents(Field(inc, 0, 21)), 1000) << inc;
  EXPECT_EQ(Cents(Field(inc, 21, 40)), hand.interest - increased.interest) << inc;
  EXPECT_EQ(Cents(Field(inc, 40, 63)), increased.interest) << inc;
  // Right-justifies the number. The value must fit the width, because the unsigned subtraction
  // would wrap for a longer one.
  const auto padded = [](int value, std::size_t width) {
    const std::string digits = std::to_string(value);
    return std::string(width - digits.size(), ' ') + digits;
  };
  EXPECT_EQ(Field(inc, 63, 79), padded(increased.payments, 4) + " " + padded(increased.payments / 12, 3) + "yr " +
                                    padded(increased.payments % 12, 2) + "mo ");
  // The page was cut before its form feed, so it ends with the closing rule and the two empty
  // lines of EndLoanSavingsReport.
  const std::vector<std::string> end(savings.end() - 3, savings.end());
  EXPECT_EQ(end, (std::vector<std::string>{" " + std::string(78, '-'), "", ""}));
}

TEST(PrintedLoanSavingsReport, CoverShowsNameAndDateAsChosen) {
  struct Case {
    const char* name;
    const char* date;
    std::vector<std::string> lines;  // from the line after the telephone to the title
  };
  const std::string title = Columns({{25, "L O A N  I N F O R M A T I O N"}});
  // With both switches off the line is left out altogether rather than printed empty, so that case
  // expects one line fewer.
  const std::vector<Case> cases = {
      {"Y", "Y", {Columns({{6, "Home Loan"}, {58, "December 22, 2026"}}), "", title}},
      {"N", "Y", {Columns({{58, "December 22, 2026"}}), "", title}},   // the date alone, ending in column 74
      {"Y", "N", {Columns({{6, "Home Loan"}, {29, ""}}), "", title}},  // the move to the next zone, then the line end
      {"N", "N", {"", title}},
  };
  for (const Case& c : cases) {
    PrintProgram p;
    p.loan.CoverShowsName = c.name;
    p.loan.CoverShowsDate = c.date;
    ASSERT_TRUE(p.Run(PrintLoanSavingsReport));
    const auto lines = PrintedLines(p.Printed());
    ASSERT_EQ(lines[6], Columns({{34, "(555) 014-2290"}}));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 7 + static_cast<long>(c.lines.size())),
              c.lines)
        << "name " << c.name << " date " << c.date;
  }
}

TEST(PrintedLoanSavingsReport, CompactPrintoutHasNoCoverTextsOrMargins) {
  PrintProgram p;
  // II has four extra empty lines at the top of a page in the full layout, so their absence here
  // is due to the compact setting.
  p.loan.PrinterType = "II";
  p.loan.CompactPrintout = "Y";
  ASSERT_TRUE(p.Run(PrintLoanSavingsReport));
  const auto lines = PrintedLines(p.Printed());
  EXPECT_EQ(lines[0], Columns({{25, "L O A N  I N F O R M A T I O N"}}));
  EXPECT_EQ(lines[1], Columns({{6, "Home Loan"}, {58, "December 22, 2026"}}));
  EXPECT_EQ(lines[8], "     " + std::string(69, '-'));
  // The loan chart follows at once: one empty line, no name.
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10], Columns({{31, "L O A N    C H A R T           "}}));
  EXPECT_EQ(lines[11], "");
  EXPECT_EQ(lines[12], std::string(79, '-'));
  EXPECT_EQ(CountOf(p.Printed(), "CHOOSE YOUR FUTURE"), 0u);
  EXPECT_EQ(CountOf(p.Printed(), "A M O R T I X"), 0u);
  // The chart shares the first page with the loan information, which saves one of the three form
  // feeds of the full layout.
  EXPECT_EQ(CountOf(p.Printed(), "\f"), 2u);  // before the savings chart (30 lines) and at the end
}

TEST(PrintedLoanSavingsReport, SavingsChartMovesToANewPageFromEightChartLines) {
  struct Case {
    float years;
    const char* printer;
    std::vector<std::string> lines;  // from the years line to the savings heading's rule
  };
  const std::string title = Columns({{28, "S A V I N G S   C H A R T"}});
  const std::string name = Columns({{2, "Home Loan"}, {62, "December 22, 2026"}});
  const std::string rule = " " + std::string(77, '-');
  // Seven and eight years lie on either side of the limit. On the same page the savings heading
  // has no name line; after a form feed it has one, and II adds its four empty lines there.
  const std::vector<Case> cases = {
      {7, "L", {"   7yr  0mo ", "", title, rule}},
      {8, "L", {"   8yr  0mo ", "", "", "\f", title, name, rule}},
      {7, "II", {"   7yr  0mo ", "", title, rule}},
      {8, "II", {"   8yr  0mo ", "", "", "\f", "", "", "", "", title, name, rule}},
  };
  for (const Case& c : cases) {
    PrintProgram p({.termYears = c.years});
    p.loan.PrinterType = c.printer;
    ASSERT_TRUE(p.Run(PrintLoanSavingsReport));
    const auto lines = PrintedLines(p.Printed());
    const int at = LineStarting(lines, c.lines[0]);
    ASSERT_GT(at, 0);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + at, lines.begin() + at + static_cast<long>(c.lines.size())),
              c.lines)
        << c.years << " years on " << c.printer;
  }
}

TEST(PrintedLoanSavingsReport, CompactShortChartEndsTheIncreasesBeforeSlot19) {
  for (const char* compact : {"N", "Y"}) {
    // Seven years keep the savings chart on the loan chart's page, the case in which compact
    // shortens the increases.
    PrintProgram p({.termYears = 7});
    p.loan.CompactPrintout = compact;
    ASSERT_TRUE(p.Run(PrintLoanSavingsReport));
    const SavingsRows rows = SavingsRowsOf(PrintedLines(p.Printed()));
    // Slot 0 (no increase of the user's) is empty; 1-18 are 10 ... 800.
    EXPECT_EQ(rows.increases.size(), compact[0] == 'Y' ? 18u : 22u) << compact;
    ASSERT_FALSE(rows.increases.empty());
    EXPECT_EQ(Cents(Field(rows.increases.back(), 0, 21)), compact[0] == 'Y' ? 80000 : 100000);
  }
}

TEST(PrintedLoanSavingsReport, ReductionTooLargeForTheStopRuleEndsItsSectionOnly) {
  PrintProgram p;
  // 80,000 + 877.57 is more than three quarters of the balance.
  p.loan.PrincipalReduction = p.loan.ReductionLadder[0] = 80000;
  p.loan.PaymentIncrease = p.loan.IncreaseLadder[0] = 30;
  ASSERT_TRUE(p.Run(PrintLoanSavingsReport));
  const SavingsRows rows = SavingsRowsOf(PrintedLines(p.Printed()));
  ASSERT_EQ(rows.reductions.size(), 10u);
  EXPECT_EQ(Cents(Field(rows.reductions.back(), 0, 21)), 2000000);
  ASSERT_EQ(rows.increases.size(), 23u);  // the user's 30 sorted in among the 22 steps
  EXPECT_EQ(Cents(Field(rows.increases[2], 0, 21)), 3000);
}

TEST(PrintedLoanSavingsReport, BalloonLoanTextsHeadingAndTotals) {
  struct Case {
    const char* printer;
    const char* firstGuideLine;
  };
  for (const Case& c : {Case{"L", "each year's principal (P) to interest (-). Totals include the number"},
                        Case{"I", "each year's principal in light to interest in dark.  Totals include"}}) {
    // 850.00 is above the first month's interest of 833.33 but below the computed 877.57, so the
    // balance falls too slowly to be gone after 360 payments and a balloon remains.
    PrintProgram p({.payment = 850, .balloon = true});
    p.loan.PrinterType = c.printer;
    ASSERT_TRUE(p.Run(PrintLoanSavingsReport));
    const auto lines = PrintedLines(p.Printed());
    const int guide = LineStarting(lines, Columns({{6, "starting with your next payment."}}));
    ASSERT_GT(guide, 0);
    // The guide text explains the bar of the printer in use: letters and hyphens on L, light and
    // dark on I.
    EXPECT_EQ(lines[static_cast<std::size_t>(guide) + 1], Columns({{6, c.firstGuideLine}}));
    EXPECT_GT(LineStarting(lines, "     Balloon Payment - - - - - - - - - Reduced balloon payment due at end."), 0);
    EXPECT_GT(LineStarting(lines, Columns({{2, "PRINCIPAL RD"},
                                           {16, "INTEREST SAVED"},
                                           {35, "BALLOON PMT"},
                                           {51, "INTEREST EXP"},
                                           {67, "PAYMENTS REM"}})),
              0);
    EXPECT_GT(LineStarting(lines, "  30yr  0mo   BLN PMT="), 0) << c.printer;
  }
}

TEST(PrintedLoanSavingsReport, WeeklyLoanShowsPaymentsSaved) {
  PrintProgram p({.paymentsPerYear = 52, .termYears = 20});
  ASSERT_TRUE(p.Run(PrintLoanSavingsReport));
  const auto lines = PrintedLines(p.Printed());
  const int totals = LineStarting(lines, "1040  PAYMENTS");
  ASSERT_GT(totals, 0);
  const SavingsRows rows = SavingsRowsOf(lines);
  ASSERT_FALSE(rows.reductions.empty());
  for (const std::string& row : rows.reductions) {
    // A weekly loan's rows show payments saved in place of years and months. The remaining and
    // saved counts must add up to 20 x 52 = 1040.
    ASSERT_EQ(Field(row, 69, 75), "  Save") << row;
    EXPECT_EQ(std::stoi(Field(row, 63, 69)) + std::stoi(Field(row, 75, 79)), 1040) << row;
  }
}

TEST(PrintedLoanSavingsReport, ManualFeedWaitsForEachSheet) {
  // One key answers the request before the loan chart. The savings chart then asks for its own
  // sheet, after the form feed has been written, which is why a third page exists but is empty.
  PrintProgram p({}, {"Enter"});
  p.loan.PaperFeed = "S";
  EXPECT_FALSE(p.Run(PrintLoanSavingsReport));  // waiting for the second sheet
  const std::vector<std::string> pages = Pages(p.Printed());
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[1].find("INTEREST EXPENSE") != std::string::npos);
  EXPECT_EQ(pages[2], "");  // nothing of the savings chart yet

  // Two keys are enough for the whole report, so the closing form feed asks for no sheet. Space is
  // accepted as well as Enter.
  PrintProgram q({}, {"Enter", "Space"});
  q.loan.PaperFeed = "S";
  ASSERT_TRUE(q.Run(PrintLoanSavingsReport));
  EXPECT_EQ(q.loan.StateCode, "MAIN-OPT-START");
  EXPECT_EQ(Pages(q.Printed()).size(), 4u);
}

TEST(PrintedLoanSavingsReport, EscDuringTheChartStopsAfterTheLineJustPrinted) {
  // Checks before the chart: after the block, the definitions, two advice
  // paragraphs and the page eject; the sixth empty poll is year 1's.
  PrintProgram p({}, {"~~~~~~~~~~~Esc"});
  ASSERT_TRUE(p.Run(PrintLoanSavingsReport));
  EXPECT_EQ(p.loan.StateCode, "MAIN-OPT-END");
  const auto lines = PrintedLines(p.Printed());
  // The key check comes after a complete year line, so stopping cuts no line in half; a form feed
  // then ejects the page.
  EXPECT_TRUE(lines.back().starts_with("\f"));
  EXPECT_TRUE(lines[lines.size() - 2].starts_with("   6 ")) << lines[lines.size() - 2];
  EXPECT_EQ(CountOf(p.Printed(), "S A V I N G S"), 0u);
}

TEST(PrintedLoanSavingsReport, SpaceDuringTheTextsHoldsUntilEsc) {
  // Space holds the printing until another key arrives. Esc given during the hold ends the report
  // just as it does while printing, and only the form feed follows.
  PrintProgram p({}, {"~Space", "Esc"});
  ASSERT_TRUE(p.Run(PrintLoanSavingsReport));
  EXPECT_EQ(p.loan.StateCode, "MAIN-OPT-END");
  const auto lines = PrintedLines(p.Printed());
  EXPECT_EQ(lines[lines.size() - 2], "     " + std::string(69, '-'));  // the block's closing rule
  EXPECT_EQ(lines.back(), "\f");
}

// A payment far below the interest (accepted with its warning): the
// years' principal is negative, the balance grows, and their ratio bars are
// all interest, on every printer kind. The sanitizer build runs this too.
TEST(PrintedLoanSavingsReport, NegativeAmortizationPrintsAllInterestBars) {
  // The first month's interest is 90,000,000 x 90 / 1200 = 6,750,000.00 against a payment of one
  // cent, so principal is negative from the start and a bar computed from the plain ratio would
  // have a negative length.
  const testkit::LoanTerms negative{.amount = 90000000, .ratePercent = 90, .payment = 0.01};
  for (const char* printer : {"L", "I", "II"}) {
    // The two reports print different runs with the same chart layout, so both are tried on each
    // printer kind.
    for (auto* report : {&PrintLoanSavingsReport, &PrintAcceleratedChart}) {
      PrintProgram p(negative);
      p.loan.PrinterType = printer;
      p.loan.ChartType = report == &PrintLoanSavingsReport ? "F" : "A";
      ASSERT_TRUE(p.Run(*report)) << printer;
      EXPECT_EQ(p.platform.printer.finishedReports, 1) << printer;
      if (std::string(printer) == "L") {
        EXPECT_NE(p.Printed().find(std::string(16, '-')), std::string::npos);
      }
    }
  }
}

TEST(PrintedLoanSavingsReport, PrinterFailingHalfWayIsReportedAndOptionsFollow) {
  // Enter answers the printer message. No key is left for the options screen, so Run returns false
  // although the error was handled.
  PrintProgram p({}, {"Enter"});
  p.loan.StateCode = "";
  // The printer accepts 3000 bytes and then fails with error 27, the number the message has to
  // show.
  p.platform.printer.FailAfter(3000, 27);
  EXPECT_FALSE(p.Run(DispatchOnce));  // the options screen waits for its keys
  EXPECT_TRUE(p.platform.Showed("Please check your printer. Press [ENTER] to proceed.", 14));
  EXPECT_TRUE(p.platform.Showed("Error #  27  in MAIN line #  0", 21));
  EXPECT_EQ(p.Printed().size(), 3000u);  // what was written stays
  EXPECT_NE(p.Row(3).find("OPTIONS MENU"), std::string::npos) << p.Dump();
  EXPECT_EQ(p.platform.printer.finishedReports, 0);
  // The failure can fall in the middle of a line. The column must be 1 again, or the next report
  // would count its column moves from the broken line.
  EXPECT_EQ(p.con.printer.column, 1);
}

}  // namespace
}  // namespace amortix
