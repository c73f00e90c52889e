// The printed amortize schedule, byte for byte through the in-memory
// printer. Figures were worked out apart from the engine (an annuity stepped
// by hand rules: interest = balance x rate / 12 rounded half up to the cent,
// the final payment the balance plus its interest); dates from the calendar.

#include "print/printed_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "print/print_test_fixture.h"
#include "print/printed_reports.h"

namespace amortix {
namespace {

using testkit::FindLine;
using testkit::PrintedLines;
using testkit::PrintProgram;

const std::string kRule(79, '-');
// The word with its two blanks takes 11 columns, so 34 + 11 + 34 = 79, the width of kRule.
const std::string kContinued = std::string(34, '-') + " Continued " + std::string(34, '-');
const std::string kColumnHeading = "Number        Date         Payment      Principal        Interest   New Balance";
const std::string kCaption = "                           Payment      Principal        Interest   New Balance";
const std::string kSubtotalRules = "                    --------------  -------------  --------------  ------------";

// Runs the report to its normal end and returns the printer output as lines. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value. A report stopped with Esc ends
// in another state, so that test does not go through here.
std::vector<std::string> PrintSchedule(PrintProgram& p) {
  EXPECT_TRUE(p.Run(PrintAmortizeSchedule));
  EXPECT_EQ(p.loan.StateCode, "MAIN-OPT-START");
  return PrintedLines(p.platform.printer.bytes);
}

// The payment lines that start with a payment number (4 columns) and a month.
std::vector<std::string> PaymentLines(const std::vector<std::string>& lines) {
  std::vector<std::string> payments;
  for (const std::string& line : lines) {
    // The size test comes first because substr throws when a line is shorter than its start
    // position. Blanks in columns 4 and 5 with a capital in column 6 leave out headings, captions
    // and both subtotal lines, which have letters at 4 and 5 or a blank at 6.
    if (line.size() > 10 && line.substr(4, 2) == "  " && line[6] >= 'A' && line[6] <= 'Z') payments.push_back(line);
  }
  return payments;
}

TEST(PrintedSchedule, OpensWithTheTitleHeadingBlockAndColumnHeads) {
  PrintProgram p;
  const std::vector<std::string> lines = PrintSchedule(p);
  EXPECT_EQ(lines[0], std::string(20, ' ') + "A M O R T I Z E   S C H E D U L E");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Home Loan" + std::string(53, ' ') + "December 22, 2026");
  EXPECT_EQ(lines[9], "Principal Rd.                $0.00        Payments Remaining                360");
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[14], kColumnHeading);
  EXPECT_EQ(lines[15], kRule);
  // Index 16 is the first line below the 16-line heading block. 100,000.00 at 10 % gives 833.33
  // interest for the month; 877.57 - 833.33 = 44.24 goes to principal.
  EXPECT_EQ(lines[16], "   1  Jan  1, 2027          877.57          44.24          833.33     99,955.76");
}

TEST(PrintedSchedule, FirstPaymentsCarryTheRightExtra) {
  struct Case {
    const char* name;
    double reduction, increase, annual;
    float annualMonth;
    std::vector<std::pair<int, std::string>> lines;  // payment number, its line
  } cases[] = {
      {"reduction and increase: the increase starts with the second payment",
       1000,
       50,
       0,
       1,
       {{1, "   1  Jan  1, 2027        1,877.57       1,044.24          833.33     98,955.76"},
        {2, "   2  Feb  1, 2027          927.57         102.94          824.63     98,852.82"}}},
      {"annual reduction in the month of the next payment, then once a year",
       0,
       50,
       500,
       1,
       {{1, "   1  Jan  1, 2027        1,377.57         544.24          833.33     99,455.76"},
        {2, "   2  Feb  1, 2027          927.57          98.77          828.80     99,356.99"},
        {13, "  13  Jan  1, 2028        1,377.57         558.21          819.36     97,764.63"}}},
  };
  for (const Case& c : cases) {
    PrintProgram p;
    p.loan.PrincipalReduction = c.reduction;
    p.loan.PaymentIncrease = c.increase;
    // The annual reduction takes the place of the increase in its month and is not added to it:
    // payment 13 is 877.57 + 500 = 1,377.57, not 1,427.57. Payment 2 has only the increase, 877.57
    // + 50 = 927.57.
    p.loan.AnnualReduction = c.annual;
    p.loan.AnnualReductionMonth = c.annualMonth;
    const std::vector<std::string> payments = PaymentLines(PrintSchedule(p));
    for (const auto& [number, line] : c.lines) {
      // Stops before the index below runs past the end. Taking number - 1 as the index holds only
      // because these loans number their payments from 1.
      ASSERT_GE(payments.size(), static_cast<std::size_t>(number)) << c.name;
      EXPECT_EQ(payments[static_cast<std::size_t>(number - 1)], line) << c.name;
    }
  }
}

TEST(PrintedSchedule, NumbersFromTheNextPaymentNumber) {
  // 0 is a number not set: the schedule numbers from 1, as on the screen.
  const struct {
    float nextNumber;
    std::string first, last;
  } cases[] = {
      {37, "  37  Jan  1, 2027", " 396  Dec  1, 2056"},
      {1, "   1  Jan  1, 2027", " 360  Dec  1, 2056"},
      {0, "   1  Jan  1, 2027", " 360  Dec  1, 2056"},
  };
  for (const auto& c : cases) {
    PrintProgram p;
    // The starting number moves the printed numbers only. Starting from 37 the 360 payments end at
    // 37 + 359 = 396, while the first and last dates stay the same.
    p.loan.NextPaymentNumber = c.nextNumber;
    const std::vector<std::string> payments = PaymentLines(PrintSchedule(p));
    ASSERT_EQ(payments.size(), 360u) << c.nextNumber;
    // The first 18 columns hold the number (4), two blanks and the date (12).
    EXPECT_EQ(payments.front().substr(0, 18), c.first) << c.nextNumber;
    EXPECT_EQ(payments.back().substr(0, 18), c.last) << c.nextNumber;
  }
}

TEST(PrintedSchedule, LastPaymentThenSubtotalsTotalsAndCaption) {
  PrintProgram p;
  const std::vector<std::string> lines = PrintSchedule(p);
  const int last = FindLine(lines, " 360  ");
  ASSERT_GT(last, 0);
  // Taking everything from the last payment to the end also proves that nothing follows the final
  // form feed. The last payment clears the balance: 874.25 + 7.29 interest = 881.54. The year then
  // adds up to 11 x 877.57 + 881.54 = 10,534.81, and the whole loan to 359 x 877.57 + 881.54 =
  // 315,929.17.
  const std::vector<std::string> tail(lines.begin() + last, lines.end());
  const std::vector<std::string> expected = {
      " 360  Dec  1, 2056          881.54         874.25            7.29          0.00",
      kSubtotalRules,
      "  Subtotals ->           10,534.81       9,985.52          549.29",
      "  Totals, Year  30      315,929.17     100,000.00      215,929.17          0.00",
      kRule,
      kCaption,
      "",
      "",
      "\f",
  };
  EXPECT_EQ(tail, expected);
}

// The number of the last "Totals, Year" line before each form feed.
std::vector<int> YearsBeforeEachFormFeed(const std::vector<std::string>& lines) {
  std::vector<int> years;
  int lastYear = 0;
  for (const std::string& line : lines) {
    // The prefix is 14 characters long and the year stands right-aligned in the next four; stoi
    // skips the leading blanks.
    if (line.rfind("  Totals, Year", 0) == 0) lastYear = std::stoi(line.substr(14, 4));
    // A form feed starts the line that opens the next page, or stands alone at the end of the
    // report, so the year noted is the last one finished above it. A page without a totals line
    // would repeat the year before.
    if (line.rfind("\f", 0) == 0) years.push_back(lastYear);
  }
  return years;
}

// The first page holds one year less than a full later page, since its heading takes 16 lines
// against 4. With 6 payments a year that is 3 years, then 4 a page: 3, 7, 11, 15, and the rest at
// 16. With 2 a year the pages hold 6 + 7 + 7 = 20, so the last page is full just as the report
// ends, and a single form feed is expected there.
TEST(PrintedSchedule, YearsPerPageByPaymentsPerYear) {
  struct Case {
    float perYear;
    float termYears;
    std::vector<int> breaksAfter;  // the last number is the end of the report
  } cases[] = {
      {6, 16, {3, 7, 11, 15, 16}},
      {4, 20, {5, 11, 17, 20}},
      {2, 20, {6, 13, 20}},
      {1, 20, {7, 15, 20}},
  };
  for (const Case& c : cases) {
    PrintProgram p({.paymentsPerYear = c.perYear, .termYears = c.termYears});
    EXPECT_EQ(YearsBeforeEachFormFeed(PrintSchedule(p)), c.breaksAfter) << c.perYear;
  }
}

TEST(PrintedSchedule, MonthlySubtotalsAtTheFiscalYearEndAndPagesOfThreeYears) {
  PrintProgram p({.subTotalsMonth = 6});
  const std::vector<std::string> lines = PrintSchedule(p);
  // 31 fiscal years: January-June 2027, 29 whole years, July-December 2056.
  std::vector<int> expectedBreaks;
  // Gives 2, 5, 8 and so on to 29: two years on the first page although the first has only six
  // payments, then three a page. Year 31 ends the report.
  for (int year = 2; year < 31; year += 3) expectedBreaks.push_back(year);
  expectedBreaks.push_back(31);
  EXPECT_EQ(YearsBeforeEachFormFeed(lines), expectedBreaks);

  int blocks = 0;
  // Starts at 1 because each match looks at the line above it, the last payment of that fiscal
  // year. The 31st block closes with the loan in December instead of in June.
  for (int i = 1; i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<std::size_t>(i)] != kSubtotalRules) continue;
    ++blocks;
    const std::string& payment = lines[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(payment.substr(6, 3), blocks == 31 ? "Dec" : "Jun") << payment;
  }
  EXPECT_EQ(blocks, 31);

  // Every later page opens with its number between the name and the date.
  const int second = FindLine(lines, "\f");
  EXPECT_EQ(lines[static_cast<std::size_t>(second - 1)], kCaption);
  EXPECT_EQ(lines[static_cast<std::size_t>(second)],
            "\fHome Loan" + std::string(25, ' ') + " -  2  - " + std::string(19, ' ') + "December 22, 2026");
  EXPECT_EQ(lines[static_cast<std::size_t>(second + 1)], kRule);
  EXPECT_EQ(lines[static_cast<std::size_t>(second + 2)], kColumnHeading);
  EXPECT_EQ(lines[static_cast<std::size_t>(second + 3)], kRule);
  // The first page took 6 + 12 = 18 payments, so the second opens with number 19.
  EXPECT_EQ(lines[static_cast<std::size_t>(second + 4)].substr(0, 18), "  19  Jul  1, 2028");
  const int eleventh = FindLine(lines, "\fHome Loan" + std::string(25, ' ') + " -  11  - ");
  // Ten breaks come before the end, so the last page is number 11. A heading that is not found
  // gives a negative index and fails here too.
  EXPECT_GT(eleventh, second);
}

TEST(PrintedSchedule, WeeklyPageBreaksInsideAYearButNotOnItsLastTwoPayments) {
  // The heading block fills 16 lines, so the 32nd payment is the 48th line.
  struct Case {
    int startDay;  // in May 2027
    float firstYearPayments;
    std::vector<std::string> continuedAfter;  // payment numbers followed by a "Continued" line
  } cases[] = {
      {14, 34, {"  32", "  72"}},  // the 32nd of 34 breaks; year 2 goes on on that page
      {21, 33, {"  77"}},          // the 32nd of 33 does not; year 2 starts a page
      {28, 32, {"  76"}},          // nor the year's last
  };
  for (const Case& c : cases) {
    PrintProgram p({.paymentsPerYear = 52, .termYears = 3, .nextMonth = 5, .nextDay = c.startDay});
    // The cases depend on this count. Weekly from May 14, the 34th payment falls on December 31,
    // 2027; each start a week later loses one.
    ASSERT_EQ(p.loan.PaymentsFirstYear, c.firstYearPayments);
    const std::vector<std::string> lines = PrintSchedule(p);
    std::vector<std::string> after;
    // Stops after as many breaks as the case lists, so later ones are not compared.
    for (int i = FindLine(lines, kContinued); i >= 0 && after.size() < c.continuedAfter.size();
         i = FindLine(lines, kContinued, i + 1)) {
      after.push_back(lines[static_cast<std::size_t>(i - 1)].substr(0, 4));
      EXPECT_EQ(lines[static_cast<std::size_t>(i + 1)].substr(0, 10), "\fHome Loan");
    }
    EXPECT_EQ(after, c.continuedAfter) << c.startDay;
    // The first year's block ends its page when it falls below line 46;
    // otherwise the next year goes on beneath it.
    const int firstTotals = FindLine(lines, "  Totals, Year   1");
    ASSERT_GT(firstTotals, 0);
    // Two lines below the totals, past the rule that closes the block.
    const std::string& afterBlock = lines[static_cast<std::size_t>(firstTotals + 2)];
    if (c.firstYearPayments == 34) {
      EXPECT_EQ(afterBlock.substr(0, 18), "  35  Jan  7, 2028");
    } else {
      EXPECT_EQ(afterBlock, kCaption) << c.startDay;
      EXPECT_EQ(lines[static_cast<std::size_t>(firstTotals + 3)].substr(0, 10), "\fHome Loan") << c.startDay;
    }
  }
}

TEST(YearEndBreaks, WeeklyPagesBreakOnlyBelowLine46) {
  ScheduleCounters counters;
  counters.lineCounter = 46;
  EXPECT_FALSE(YearEndBreaks(52, counters));
  EXPECT_EQ(counters.lineCounter, 46);
  counters.lineCounter = 47;
  EXPECT_TRUE(YearEndBreaks(26, counters));
  EXPECT_EQ(counters.lineCounter, 4);
}

// Print control: the keys, manual feed and printer failures.

TEST(PrintedSchedule, EscStopsAtTheFirstKeyboardCheck) {
  PrintProgram p({}, {"~Esc"});
  ASSERT_TRUE(p.Run(PrintAmortizeSchedule));
  EXPECT_EQ(p.loan.StateCode, "MAIN-OPT-END");
  const std::vector<std::string> lines = PrintedLines(p.platform.printer.bytes);
  // Only the title, a blank line and the name line come out before the stop; the form feed still
  // ejects the sheet.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "Home Loan" + std::string(53, ' ') + "December 22, 2026");
  EXPECT_EQ(lines[3], "\f");
}

TEST(PrintedSchedule, SpacePausesUntilSpaceOrEnter) {
  struct Case {
    std::initializer_list<std::string> keys;
    bool finishes;
  } cases[] = {
      {{"~Space", "x", "Space"}, true},  // other keys leave the pause waiting
      {{"~Enter", "Enter"}, true},
      {{"~Space", "x"}, false},
  };
  for (const Case& c : cases) {
    PrintProgram p({.termYears = 3}, c.keys);
    // Run returns false when the program still waits for a key after the script is used up, as in
    // the last case, where "x" does not end the pause.
    EXPECT_EQ(p.Run(PrintAmortizeSchedule), c.finishes);
    EXPECT_TRUE(p.platform.ScriptDone());
    if (c.finishes) {
      EXPECT_EQ(PrintedLines(p.Printed()).back(), "\f");
    }
  }
}

TEST(PrintedSchedule, ManualFeedAsksForEverySheetAndAtTheEnd) {
  // Three years of 12 payments: a page break after year 2 and the end.
  PrintProgram p({.termYears = 3}, {"Space", "Enter"});
  p.loan.PaperFeed = "S";
  PrintSchedule(p);
  EXPECT_TRUE(p.platform.ScriptDone());
  EXPECT_TRUE(p.platform.Showed("Insert next sheet in printer.", 27));

  PrintProgram short_of_keys({.termYears = 3}, {"Space"});
  short_of_keys.loan.PaperFeed = "S";
  EXPECT_FALSE(short_of_keys.Run(PrintAmortizeSchedule)) << "waits for the last sheet";
}

TEST(PrintedAcceleratedReports, PrinterFailureIsReportedOnceAndOptionsFollow) {
  for (const char* chart : {"A", "P"}) {
    // The one Enter answers the printer message. The options menu then finds no key left, which is
    // why Run returns false; a report that started again would show the message a second time.
    PrintProgram p({}, {"Enter"});
    p.loan.ChartType = chart;
    p.loan.StateCode = "";
    p.platform.printer.FailAfter(3000, 27);
    EXPECT_FALSE(p.Run(DispatchOnce)) << "the options screen waits for its keys";
    int reported = 0;
    for (const auto& line : p.platform.shownLines) {
      if (line.text.starts_with("Please check your printer. Press [ENTER] to proceed.")) ++reported;
    }
    EXPECT_EQ(reported, 1) << chart << ": the report is not resumed after the message";
    EXPECT_NE(p.Row(3).find("OPTIONS MENU"), std::string::npos) << p.Dump();
  }
}

}  // namespace
}  // namespace amortix
