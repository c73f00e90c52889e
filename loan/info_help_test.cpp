// Hints and [F1] help texts of the loan information screen.

#include "loan/info_help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/cp437.h"
#include "loan/info_test_fixture.h"
#include "loan/loan_math.h"

namespace amortix {
namespace {

using testkit::InfoProgram;

// Sets up a mortgage whose numbers fit together: 100,000 over 30 years at 10 % with 12 payments a
// year gives 877.57 a month. ComputePayment comes after these inputs because the payment depends
// on them. The balance of 95,000 differs from the amount, so the loan does not count as new.
void FillLoan(LoanRecord& loan) {
  loan.LoanName = "House";
  loan.InterestType = "M";
  loan.LoanAmount = 100000, loan.TermYears = 30, loan.InterestRate = 10, loan.PaymentsPerYear = 12;
  ComputePayment(loan);
  loan.PaymentAmount = 877.57;
  loan.CurrentBalance = 95000;
  loan.NextPaymentMonth = 3, loan.NextPaymentDay = 1, loan.NextPaymentYear = 1995;
  loan.FinalPaymentMonth = 2, loan.FinalPaymentDay = 1, loan.FinalPaymentYear = 2025;
}

// Keys from Loan Name to each field of the loan above.
struct Path {
  const char* field;
  // Month, day and year take an [Enter] each, so the final payment is three keys after the next
  // payment; this mortgage has no last-paid date to pass. The report date is reached backwards,
  // with Up from the balance.
  std::vector<std::string> keys;
};

// The order matters: the hint and help tests match their tables to it by index, and others pick
// entries by number, such as 3 for the term, 8 for the report date and 10 for the next payment.
// The static list is built once, so iterators from separate calls belong to the same vector.
const std::vector<Path>& Paths() {
  static const std::vector<Path> paths = {
      {"loan name", {}},
      {"interest type", {"Enter"}},
      {"loan amount", {"Enter", "Enter"}},
      {"term", {"Enter", "Enter", "Enter"}},
      {"rate", {"Enter", "Enter", "Enter", "Enter"}},
      {"payments per year", {"Enter", "Enter", "Enter", "Enter", "Enter"}},
      {"payment", {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter"}},
      {"balance", {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"}},
      {"report date", {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Up"}},
      {"calculator", {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"}},
      {"next payment", {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"}},
      {"final payment",
       {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"}},
  };
  return paths;
}

// Runs a fresh program with the path's keys followed by the extra ones. The holder owns it, and
// the returned pointer is valid only while the holder keeps it, so a test comparing several runs
// needs a holder for each.
InfoProgram* Start(std::unique_ptr<InfoProgram>& holder, const Path& path, std::initializer_list<std::string> more) {
  std::vector<std::string> keys = path.keys;
  keys.insert(keys.end(), more);
  holder = std::make_unique<InfoProgram>("MENU-INFO-START", keys);
  FillLoan(holder->loan);
  // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and does not compile
  // in a function that returns one. The loan must be filled before this call, as the keys are
  // played during the run.
  EXPECT_FALSE(holder->Run()) << path.field;
  return holder.get();
}

TEST(InfoHelpTest, EachFieldShowsItsHintWhenEntered) {
  const std::string hints[][2] = {
      {"", "       Correct mistakes with the [Back Space] or [Del] Key.            "},
      {"", " Real Estate Loans (360 days/year).   Select with [Space Bar]."},
      {"", "        Total amount borrowed. Leave at $0.00 if unknown.              "},
      {"", "  Enter years for loan to amortize to 0. Leave at 0.000 if unknown.    "},
      {"", "Annual interest rate charged on the loan. Leave at 0.0000% if unknown. "},
      {"", "       Press [Enter] to accept 12 or change to a listed option.         "},
      {" Use normal payment here, minus any amounts for taxes or insurance.    ",
       "             Press [Space Bar] to copy Computed Payment.               "},
      {"     Enter amount owed after making the most recent payment.           ",
       "             Press [Space Bar] to Copy Loan Amount.                    "},
      {"", " Enter today's date. Use [Back Space] and [Del] key for corrections.   "},
      {"", "         Select with [Space Bar] to update Current Balance.            "},
      {"", "     Enter month, day and the full year. For example, 2/12/1992.       "},
      {"", "Press [Delete] and then [↑] arrow to recalculate Final Payment Date"},
  };
  for (std::size_t i = 0; i < Paths().size(); ++i) {
    std::unique_ptr<InfoProgram> holder;
    InfoProgram& p = *Start(holder, Paths()[i], {});
    const int column = i == 1 ? 9 : 8;
    const std::string& row23 = hints[i][1];
    // Counted in code page 437 bytes, one for each screen cell: the arrow in the last hint takes
    // three bytes in UTF-8 and would make the length two too long.
    const int length = static_cast<int>(Utf8ToCp437(row23).size());
    EXPECT_EQ(p.Text(23, column, length), row23) << Paths()[i].field << "\n" << p.Dump();
    EXPECT_EQ(p.CellAt(23, column).fg, 15) << Paths()[i].field;
    EXPECT_EQ(p.CellAt(23, column).bg, 1) << Paths()[i].field;
    // Where no first row is expected, columns 8 to 78 must be blank. This catches a two-row hint
    // left behind, such as the balance's when the calculator is entered after it.
    const std::string row22 = hints[i][0].empty() ? std::string(71, ' ') : hints[i][0];
    EXPECT_EQ(p.Text(22, 8, 71), row22) << Paths()[i].field;
  }
  InfoProgram simple("MENU-INFO-START", {"Enter", "Space"});
  FillLoan(simple.loan);
  ASSERT_FALSE(simple.Run());
  EXPECT_EQ(simple.Text(23, 9, 62), "Daily Interest Loans (365 days/year). Select with [Space Bar].");
}

TEST(InfoHelpTest, F1ShowsTheFieldsHelpWithItsFirstLine) {
  // Written as they appear on the screen, without the braces: "[{R}]" in the help text is "[R]"
  // here.
  const char* firstLines[] = {
      "The Loan Name can be up to 23 characters long. Correct mistakes",
      "Choose [R] for mortgage loans on real estate, or [N] for loans on",
      "The Loan Amount is the total amount borrowed. Use numbers and the ",
      "The Term in Years is the number of years required for your loan to",
      "The Interest Rate is the nominal annual rate charged for your loan.",
      "Press [Enter] for 12 Payments per year or change to one of the",
      "The Payment Amount should equal or exceed the Computed Payment. If",
      "The Current Balance is the amount of money you owe after making",
      "The date will be printed on all copies. We recommend using the",
      "The Current Balance Calculator may be used to update an out-of-",
      "Dates are entered as Month/Day/Year. Press [Enter] after each  ",
      "The Final Payment Date determines the number of payments left in ",
  };
  for (std::size_t i = 0; i < Paths().size(); ++i) {
    std::unique_ptr<InfoProgram> holder;
    InfoProgram& p = *Start(holder, Paths()[i], {"F1"});
    const std::string line = firstLines[i];
    EXPECT_EQ(p.Text(22, 9, static_cast<int>(line.size())), line) << Paths()[i].field << "\n" << p.Dump();
    EXPECT_EQ(p.Text(22, 4, 5), "     ") << Paths()[i].field;
    EXPECT_EQ(p.CellAt(22, 9).bg, 1) << Paths()[i].field;
  }
}

TEST(InfoHelpTest, LinesAfterTheFirstStartAtColumnSixButTheReportDatesSecond) {
  struct Case {
    std::string field;
    int row, column;
    std::string text;
  };
  const Case cases[] = {
      {"report date", 23, 5, "full date, for example July 4, 1994. Correct mistakes with [Back Space]"},
      {"report date", 24, 6, "or [Del], and press Enter or the Down arrow to proceed."},
      {"loan amount", 23, 6, "decimal point only, and correct mistakes with [Back Space] or [Del]."},
      {"loan amount", 24, 6, "For an unknown amount, enter 0, then the term, rate and payment."},
  };
  for (const Case& c : cases) {
    const auto path = std::find_if(Paths().begin(), Paths().end(), [&](const Path& q) { return q.field == c.field; });
    ASSERT_NE(path, Paths().end()) << c.field;
    std::unique_ptr<InfoProgram> holder;
    InfoProgram& p = *Start(holder, *path, {"F1"});
    EXPECT_EQ(p.Text(c.row, c.column, static_cast<int>(c.text.size())), c.text) << c.field << "\n" << p.Dump();
    // A blank just before the text shows that the line starts at this column and not further left.
    EXPECT_EQ(p.Text(c.row, c.column - 1, 1), " ") << c.field << " row " << c.row;
  }
}

TEST(InfoHelpTest, EveryPageFitsTheMessageArea) {
  // Counts through the fields by number up to FinalPrompt and uses the next number for the balloon
  // text. A field with help placed after FinalPrompt in the enumeration would not be reached, so
  // the bound has to move with it.
  for (int topic = 0; topic <= static_cast<int>(InfoField::FinalPrompt) + 1; ++topic) {
    // every field's, then the balloon's
    const bool balloon = topic > static_cast<int>(InfoField::FinalPrompt);
    const std::vector<HelpPage> pages = balloon ? BalloonHelpPages() : HelpPages(static_cast<InfoField>(topic));
    ASSERT_FALSE(pages.empty()) << topic;
    EXPECT_LE(pages.size(), 2u) << topic;
    for (const HelpPage& page : pages) {
      EXPECT_FALSE(page.lines[0].empty()) << topic;
      for (std::string_view line : page.lines) {
        std::string visible;
        for (char c : line) {
          if (c != '{' && c != '}') visible.push_back(c);
        }
        // Braces take no cell and are not counted. From column 9, 72 characters end at column 80,
        // the last of the row; from column 6 they end at 77.
        EXPECT_LE(visible.size(), 72u) << topic << ": " << line;
      }
    }
  }
}

TEST(InfoHelpTest, TwoPageHelpReturnsToTheField) {
  const Path& term = Paths()[3];
  std::unique_ptr<InfoProgram> one, two, back;
  EXPECT_EQ(Start(one, term, {"F1"})->Text(23, 6, 10), "amortize t");
  InfoProgram& second = *Start(two, term, {"F1", "Enter"});
  EXPECT_EQ(second.Text(22, 9, 35), "Enter years and months as decimal y");
  EXPECT_EQ(second.Text(23, 6, 14), "Months: 1=.083");
  // The [Esc] falls on the second page, where it just ends the help. The term is then entered
  // again: its hint is back, the cursor is in its row and the label is drawn as active.
  InfoProgram& after = *Start(back, term, {"F1", "Enter", "Esc"});
  EXPECT_EQ(after.Text(23, 10, 20), "Enter years for loan");
  EXPECT_EQ(after.Cursor(), std::make_pair(10, 33));
  EXPECT_EQ(after.CellAt(10, 5).fg, 15);
}

TEST(InfoHelpTest, KeyNamesAreHighlightedInsideTheirBrackets) {
  std::unique_ptr<InfoProgram> holder;
  InfoProgram& p = *Start(holder, Paths()[0], {"F1"});
  const std::string line = p.Text(23, 1, 80);
  // find counts from 0, columns from 1. A missing text gives npos, which becomes -1 and then 0, so
  // the next check catches it. Here "[" is at column 35, the letters of Del at 36 to 38 and "]" at
  // 39.
  const int bracket = static_cast<int>(line.find("[Del]")) + 1;
  ASSERT_GT(bracket, 0) << line;
  EXPECT_EQ(p.CellAt(23, bracket).fg, 3);
  EXPECT_EQ(p.CellAt(23, bracket + 1).fg, 15);
  EXPECT_EQ(p.CellAt(23, bracket + 3).fg, 15);
  EXPECT_EQ(p.CellAt(23, bracket + 4).fg, 3);
  EXPECT_EQ(p.CellAt(23, bracket - 2).fg, 3);

  std::unique_ptr<InfoProgram> date;
  InfoProgram& report = *Start(date, Paths()[8], {"F1"});
  EXPECT_EQ(report.Text(23, 5, 22), "full date, for example");
  const int example = static_cast<int>(report.Text(23, 1, 80).find("July 4, 1994")) + 1;
  EXPECT_EQ(report.CellAt(23, example).fg, 15);
  // The example has 12 characters, so 11 further is its last digit: the whole date is one
  // highlighted run.
  EXPECT_EQ(report.CellAt(23, example + 11).fg, 15);
}

TEST(InfoHelpTest, HelpOnAnyDatePartReturnsToTheMonth) {
  std::unique_ptr<InfoProgram> holder;
  InfoProgram& p = *Start(holder, Paths()[10], {"Enter", "Enter", "F1"});
  EXPECT_EQ(p.Text(22, 9, 36), "Dates are entered as Month/Day/Year.");
  std::unique_ptr<InfoProgram> after;
  // Two [Enter] keys had moved on to the year. After the help the cursor is at row 14, column 67,
  // the month's position in the next-payment row, and not at the year's column 75.
  InfoProgram& q = *Start(after, Paths()[10], {"Enter", "Enter", "F1", "Enter"});
  EXPECT_EQ(q.Cursor(), std::make_pair(14, 67));
  EXPECT_EQ(q.Text(23, 13, 36), "Enter month, day and the full year. ");
}

TEST(InfoHelpTest, FinalPromptHelpDependsOnTheBalloon) {
  // March 1995 to February 2025 makes 360 payments. At 10 %, a balance of 95,000 needs about
  // 833.69 a month to reach zero in that time, so 877.57 leaves no balloon and 800 does.
  const struct {
    double payment;
    std::string firstLine;
    int column10;        // colour of column 10: the Y of "[Y]" is a key name
    std::size_t sounds;  // the balloon beeps again with the prompt
  } cases[] = {
      {877.57, "[Y] returns you to the Loan Name while Up and Left arrows take", 15, 0},
      {800, "If you are not expecting a balloon payment, look for a Current   ", 3, 2},
  };
  for (const auto& c : cases) {
    // One [Enter] passes the selector and three pass each date: 1 + 3 + 3 = 7.
    std::vector<std::string> keys(7, "Enter");  // the selector and both dates
    keys.push_back("F1");
    InfoProgram help("CBC-INFO", keys);
    FillLoan(help.loan);
    help.loan.PaymentAmount = c.payment;
    ASSERT_FALSE(help.Run());
    EXPECT_EQ(help.Text(22, 9, static_cast<int>(c.firstLine.size())), c.firstLine) << help.Dump();
    EXPECT_EQ(help.CellAt(22, 10).fg, c.column10);
    keys.push_back("Enter");
    InfoProgram after("CBC-INFO", keys);
    FillLoan(after.loan);
    after.loan.PaymentAmount = c.payment;
    ASSERT_FALSE(after.Run());
    EXPECT_EQ(after.Text(23, 23, 37), "Any changes to this section [Y/N]   N");
    // The 37 characters from column 23 end at column 59, so the cursor rests on the N.
    EXPECT_EQ(after.Cursor(), std::make_pair(23, 59));
    EXPECT_EQ(after.platform.sounds.size(), c.sounds);
  }
}

}  // namespace
}  // namespace amortix
