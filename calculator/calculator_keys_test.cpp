// The calculator's window, its places and keys, the limits of its fields,
// and the hints and help shown at each place.

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "calculator/calculator_test_fixture.h"
#include "loan/info_screen.h"

namespace amortix {
namespace {

using testkit::CalculatorProgram;
using testkit::Shown;

using testkit::Repeat;

// Screen cells a UTF-8 text takes.
int Cells(const std::string& utf8) { return static_cast<int>(Utf8ToCp437(utf8).size()); }

// With interest type S the calculator opens on Days, and Enter on Payment or Period leads there. A
// mortgage loan skips Days and goes straight to Amortize.
const testkit::LoanTerms kSimpleLoan{.interestType = "S", .amount = 10000, .ratePercent = 12, .termYears = 5};

// Entered from the loan information screen's selector, the window covers
// columns 42 to 77 of rows 7 to 19 and leaves the rest of that screen.
TEST(CalculatorWindow, IsDrawnOverTheLoanScreen) {
  CalculatorProgram p;
  // CBC-INFO is the state the calculator leaves behind on exit. Starting RunInfo with it puts the
  // cursor on the calculator selector, so the two keys typed next are enough to choose the
  // calculator.
  p.loan.StateCode = "CBC-INFO";
  p.platform.Type({"Space", "Enter"});
  // These two are ASSERTs because the rest of the test needs the loan screen already drawn and the
  // calculator chosen from it.
  ASSERT_TRUE(p.Run(RunInfo));
  ASSERT_EQ(p.loan.StateCode, "INFO-CBC");
  // With no keys the calculator draws itself and waits, so the checks below see the window as it
  // first appears.
  p.Visit({});

  EXPECT_EQ(p.Text(7, 42, 36), "╔" + Repeat("═", 34) + "╗");
  EXPECT_EQ(p.Text(12, 42, 1), "║");
  EXPECT_EQ(p.Text(12, 77, 1), "║");
  EXPECT_EQ(p.Text(19, 42, 1), "╚");
  EXPECT_EQ(p.Text(19, 77, 1), "╝");
  // The two rules divide the window into the amounts on rows 8 to 13, the entry fields on rows 15
  // and 16, and the choices on row 18.
  for (int row : {14, 17}) EXPECT_EQ(p.Text(row, 43, 1), "─") << row;
  EXPECT_EQ(p.Text(14, 76, 1), "─");
  EXPECT_EQ(p.CellAt(7, 42).fg, p.loan.ColorTitle);

  const struct {
    int row, column;
    const char* text;
  } labels[] = {
      {8, 44, "Principal"},       {9, 44, "Interest"},        {10, 44, "Unpaid Interest"}, {11, 44, "Total Principal"},
      {12, 44, "Total Interest"}, {13, 44, "New Balance   "}, {15, 44, "Payment"},         {16, 44, "Period"},
      {18, 44, "► Accept"},       {18, 55, "► Clear"},        {18, 66, "► Amortize"},
  };
  // The length must be counted in screen cells, not bytes: "► Clear" is 9 bytes in UTF-8 but fills
  // 7 cells, and a byte count would read two cells too many.
  for (const auto& l : labels) EXPECT_EQ(p.Text(l.row, l.column, Cells(l.text)), l.text) << p.Dump();
  EXPECT_EQ(p.Amount(15), Shown("$877.57")) << "the payment is the loan's";
  EXPECT_EQ(p.Amount(13), Shown("$100,000.00")) << "a first visit starts from the current balance";
  // For a simple interest loan these four cells hold the word Days.
  EXPECT_EQ(p.Text(16, 63, 4), "    ") << "no Days for a mortgage loan";

  // The choice waiting for a key in the title colour, the others in menu text.
  EXPECT_EQ(p.CellAt(18, 68).fg, p.loan.ColorTitle);
  EXPECT_EQ(p.CellAt(18, 46).fg, p.loan.ColorMenuText);
  EXPECT_EQ(p.CellAt(8, 44).fg, p.loan.ColorMenuText);

  EXPECT_EQ(p.Text(8, 5, 11), "Loan Amount") << "the loan screen stays visible around the window";
  EXPECT_EQ(p.Text(2, 32, 16), "LOAN INFORMATION");
  // The whole row is compared, 17 + 42 + 19 + 2 = 80 cells, so text left over from the loan
  // screen's own key line would fail the test.
  EXPECT_EQ(p.Row(25), "  F1 ═ Assistance" + std::string(42, ' ') + "↑ ↓ Enter ═ Proceed" + std::string(2, ' '));
}

// Where each key leads: the cursor waits at the place's column.
TEST(CalculatorKeys, MoveBetweenThePlaces) {
  // Row and column of the waiting cursor. Period and Days wait on their last digit and Payment on
  // the units digit of its dollars, while the three choices wait on their arrow.
  constexpr std::pair<int, int> kPayment{15, 72}, kPeriod{16, 58}, kDays{16, 72}, kAmortize{18, 66}, kClear{18, 55},
      kAccept{18, 44};
  struct Case {
    bool simple;
    std::vector<std::string> keys;
    std::pair<int, int> at;
  };
  // Keys are pressed from the place where the loan opens: Amortize for a mortgage, Days for simple
  // interest. In the last case Enter goes from Days to Amortize, Left to Clear, and Enter there
  // resets the calculator, which returns to Days and not to Amortize.
  const Case cases[] = {
      {false, {}, kAmortize},
      {false, {"Left"}, kClear},
      {false, {"Left", "Left"}, kAccept},
      {false, {"Left", "Left", "Right"}, kClear},
      {false, {"Left", "Right"}, kAmortize},
      {false, {"Right", "Left", "Left", "Left", "Up"}, kAccept},  // keys without a role are ignored
      {false, {"Up"}, kPayment},
      {false, {"Up", "Up", "Right"}, kPayment},
      {false, {"Up", "Enter"}, kAmortize},
      {false, {"Up", "Down"}, kAmortize},
      {false, {"Up", "Left"}, kPeriod},
      {false, {"Up", "Left", "Up", "Left"}, kPeriod},
      {false, {"Up", "Left", "Right"}, kAmortize},
      {false, {"Up", "Left", "Enter"}, kAmortize},
      {false, {"Left", "Enter"}, kAmortize},  // Clear starts again as on entry
      {true, {}, kDays},
      {true, {"Right"}, kDays},
      {true, {"Enter"}, kAmortize},
      {true, {"Enter", "Up"}, kDays},
      {true, {"Up"}, kPayment},
      {true, {"Up", "Enter"}, kDays},
      {true, {"Left"}, kPeriod},
      {true, {"Left", "Down"}, kDays},
      {true, {"Enter", "Left", "Enter"}, kDays},
  };
  for (const Case& c : cases) {
    // Each case gets a new program, because the running values outlive a visit and would otherwise
    // leak into the next case.
    CalculatorProgram p(c.simple ? kSimpleLoan : testkit::LoanTerms{});
    // Visit returns false while the calculator is still waiting for a key and true once it has
    // been left, so this also checks that none of the keys leaves it.
    EXPECT_FALSE(p.Visit(c.keys));
    std::string keys;
    for (const std::string& k : c.keys) keys += k + " ";
    EXPECT_EQ(p.Cursor(), c.at) << (c.simple ? "simple: " : "mortgage: ") << keys << "\n" << p.Dump();
  }
}

// The field being edited is drawn in the title colour and back in menu
// text when it is left.
TEST(CalculatorKeys, TheFieldBeingEditedIsHighlighted) {
  CalculatorProgram p;
  p.Visit({"Up"});
  EXPECT_EQ(p.CellAt(15, 44).fg, p.loan.ColorTitle);
  EXPECT_EQ(p.CellAt(15, 74).fg, p.loan.ColorTitle);
  EXPECT_EQ(p.CellAt(18, 68).fg, p.loan.ColorMenuText);

  // Going Left from Payment lands on Period, so one screen shows both halves of the change: the
  // label and digits of the field just left are back in menu text, and those of the new field are
  // lit.
  CalculatorProgram left;
  left.Visit({"Up", "Left"});
  EXPECT_EQ(left.CellAt(15, 44).fg, left.loan.ColorMenuText);
  EXPECT_EQ(left.CellAt(15, 74).fg, left.loan.ColorMenuText);
  EXPECT_EQ(left.CellAt(16, 44).fg, left.loan.ColorTitle);
  EXPECT_EQ(left.CellAt(16, 58).fg, left.loan.ColorTitle);
}

// Period and Days take up to four digits (a fifth resets them to 0) and
// refuse more than 2600 as they are left, by setting the field to 0.
TEST(CalculatorKeys, PeriodAndDaysAboveTheLimitAreSetToZero) {
  // stays is true when the value is refused on leaving: the cursor remains in the field and the
  // message appears.
  struct Case {
    bool days;
    std::string typed;
    const char* shown;
    bool stays;
  };
  // The two ways to reach 0 differ. 2601 is refused when Enter is pressed, so the message shows
  // and the cursor stays. The fifth digit of 12345 clears the field while typing, so Enter then
  // leaves with an acceptable 0 and no message. 2600 itself is still allowed.
  const Case cases[] = {
      {false, "2601", "   0", true},  {false, "2600", "2600", false}, {false, "12345", "   0", false},
      {false, "9999", "   0", true},  {true, "2601", "   0", true},   {true, "2600", "2600", false},
      {true, "26001", "   0", false}, {true, "31", "  31", false},
  };
  for (const Case& c : cases) {
    CalculatorProgram p(kSimpleLoan);
    // A simple interest loan opens on Days, and Period is one Left away from it.
    const std::vector<std::string> keys =
        c.days ? std::vector<std::string>{c.typed, "Enter"} : std::vector<std::string>{"Left", c.typed, "Enter"};
    p.Visit(keys);
    const char* name = c.days ? "Days" : "Period";
    const std::pair<int, int> field = c.days ? std::make_pair(16, 72) : std::make_pair(16, 58);
    // Enter on Days leads to Amortize, and Enter on Period leads to Days.
    const std::pair<int, int> next = c.days ? std::make_pair(18, 66) : std::make_pair(16, 72);
    EXPECT_EQ(p.Cursor(), c.stays ? field : next) << name << " " << c.typed << "\n" << p.Dump();
    EXPECT_EQ(p.Text(16, c.days ? 69 : 55, 4), c.shown) << name << " " << c.typed;
    const char* message = c.days ? "Too many days. Please redo." : "Too many periods. Please redo.";
    // Comparing with stays checks both directions: the message must appear for a refused value and
    // must not appear for an accepted one.
    EXPECT_EQ(p.platform.Showed(message, c.days ? 28 : 26), c.stays) << name << " " << c.typed;
  }
}

TEST(CalculatorKeys, PaymentIsEditedLikeTheLoanScreensAmounts) {
  struct Case {
    std::vector<std::string> keys;  // from Amortize
    const char* shown;
    std::pair<int, int> cursor;
  };
  // No key here leaves the field after the digits, so the results are those of typing alone:
  // 9900001 turns to 0 at its last digit, without waiting for Enter as Period and Days do. Space
  // after Del brings back the loan's own 877.57.
  const Case cases[] = {
      {{"Up", "450"}, "$450.00", {15, 72}},  // the first digit replaces the payment
      {{"Up", "450.5"}, "$450.50", {15, 75}},
      {{"Up", "450.257"}, "$450.25", {15, 76}},  // a third decimal is ignored
      {{"Up", "450.2", "Backspace"}, "$450.00", {15, 74}},
      {{"Up", "Del"}, "$0.00", {15, 72}},
      {{"Up", "9900000"}, "$9,900,000.00", {15, 72}},
      {{"Up", "9900001"}, "$0.00", {15, 72}},  // above the limit: 0
      {{"Up", "Del", "Space"}, "$877.57", {15, 72}},
  };
  for (const Case& c : cases) {
    CalculatorProgram p;
    p.Visit(c.keys);
    EXPECT_EQ(p.Amount(15), Shown(c.shown)) << c.keys.back() << "\n" << p.Dump();
    // The cursor tells how far the entry has got. Column 72 is the units digit and 73 the decimal
    // point; one decimal moves the cursor to 75 and two to 76. Backspace over the 2 of 450.2
    // returns it to 74, still behind the point.
    EXPECT_EQ(p.Cursor(), c.cursor) << c.keys.back();
  }
  CalculatorProgram over;
  over.Visit({"Up", "9900001"});
  EXPECT_TRUE(over.platform.Showed("Payment too large. Please redo.", 25));

  // The payment typed is the one amortized: 450.00 - 833.33 interest makes
  // the balance grow by 383.33.
  CalculatorProgram p;
  // The first Enter only moves from Payment to Amortize, and the second one takes the step.
  p.Visit({"Up", "450", "Enter", "Enter"});
  EXPECT_EQ(p.Amount(8), Shown("-$383.33")) << p.Dump();
  EXPECT_EQ(p.Amount(13), Shown("$100,383.33"));
}

// Every place writes its hint at column 6 as it is entered.
TEST(CalculatorGuidance, EachPlaceShowsItsHint) {
  const std::string lastPayment = "              Press [F1] for last payment information.                ";
  // An empty row text means that the row must be blank, not that it goes unchecked.
  struct Case {
    bool simple;
    std::vector<std::string> keys;
    std::string row22, row23, row24;
  };
  const Case cases[] = {
      {false,
       {"Up"},
       "              Press [Space Bar] to copy Payment Amount.               ",
       "    Enter the actual payment. Set to 0.00 if no payment was made.     ",
       ""},
      {false, {"Up", "Left"}, "", "    Set Period at 0 or the period before the first one amortized.     ", ""},
      {true, {}, "  Enter the number of days between payments. Break out the calendar!  ", lastPayment, ""},
      {false,
       {},
       " Press [Enter] to amortize the above payment or [Up Arrow] to change. ",
       "      Use [Left Arrow] to Clear or Accept. Press [Esc] to exit.       ",
       lastPayment},
      {false, {"Left"}, "", "        Press [Enter] to reset the Current Balance Calculator.        ", ""},
      {false,
       {"Left", "Left"},
       "      Press [Enter] to replace Current Balance with New Balance.      ",
       "            [Esc] will exit and retain the Current Balance.           ",
       ""},
  };
  for (const Case& c : cases) {
    CalculatorProgram p(c.simple ? kSimpleLoan : testkit::LoanTerms{});
    p.Visit(c.keys);
    // Hints fill 70 cells from column 6. Comparing unused rows with 70 spaces proves that a longer
    // hint from the place before, such as Amortize's three rows, has been wiped.
    const std::string blank(70, ' ');
    EXPECT_EQ(p.Text(22, 6, 70), c.row22.empty() ? blank : c.row22) << c.row23;
    EXPECT_EQ(p.Text(23, 6, 70), c.row23);
    EXPECT_EQ(p.Text(24, 6, 70), c.row24.empty() ? blank : c.row24) << c.row23;
    // Row 23 is the one row that has text in all the cases. The offset of its first letter is
    // added to column 6, because the colour is checked on a cell that holds text.
    EXPECT_EQ(p.CellAt(23, 6 + static_cast<int>(c.row23.find_first_not_of(' '))).fg, p.loan.ColorHighlightedText);
  }
}

// [F1] shows the place's help; the key that ends it does not leave the
// calculator, and the place is entered again.
TEST(CalculatorGuidance, F1ShowsThePlacesHelp) {
  // An empty highlighted name skips the colour check for that page.
  struct Case {
    bool simple;
    std::vector<std::string> keys;
    std::string firstLine;
    int column;
    std::string highlighted;  // a key name shown in highlighted text on the page
  };
  const Case cases[] = {
      {false, {"Up"}, "Enter the payment you wish to amortize here. Highlight Amortize and", 9, "Enter"},
      {false, {"Up", "Left"}, "Start the Period counter at 0 if your first payment is #1. To match", 7, ""},
      {true, {}, "Enter the correct number of days from the last payment. Amortize and", 7, ""},
      {false, {}, "Make any corrections to the payment above, then press [Enter] to", 7, "Esc"},
      {false, {"Left"}, "Press [Enter] or down arrow to reset the Current Balance Calculator", 7, "Enter"},
      {false, {"Left", "Left"}, "Press [Enter] to replace the Current Balance with the New Balance.", 7, "Esc"},
  };
  for (const Case& c : cases) {
    // This program stops with the help still on screen. The second one, below, repeats the same
    // keys and adds the one that ends the help.
    CalculatorProgram p(c.simple ? kSimpleLoan : testkit::LoanTerms{});
    std::vector<std::string> keys = c.keys;
    keys.push_back("F1");
    p.Visit(keys);
    EXPECT_EQ(p.Text(22, c.column, static_cast<int>(c.firstLine.size())), c.firstLine) << p.Dump();
    if (!c.highlighted.empty()) {
      // The key name may stand on any of the three help rows, and the first row that has it is the
      // one checked.
      bool found = false;
      for (int row = 22; row <= 24 && !found; ++row) {
        const std::string text = p.Row(row);
        const std::size_t at = text.find("[" + c.highlighted + "]");
        if (at == std::string::npos) continue;
        found = true;
        // The index counts from 0 and columns from 1, so the bracket is at column at + 1 and the
        // first letter of the name at at + 2. This holds only while the text before the bracket
        // takes one byte per cell. The name is highlighted, but its brackets stay in the main text
        // colour.
        EXPECT_EQ(p.CellAt(row, static_cast<int>(at) + 2).fg, p.loan.ColorHighlightedText) << c.firstLine;
        EXPECT_EQ(p.CellAt(row, static_cast<int>(at) + 1).fg, p.loan.ColorMainText) << c.firstLine;
      }
      EXPECT_TRUE(found) << c.highlighted << "\n" << p.Dump();
    }

    // Esc is the telling key here: if the help passed it on to the place, the calculator would end
    // and Visit would return true.
    keys.push_back("Esc");
    CalculatorProgram after(c.simple ? kSimpleLoan : testkit::LoanTerms{});
    EXPECT_FALSE(after.Visit(keys)) << "Esc ends the help only: " << c.firstLine;
    // Leaving would have set the state to CBC-INFO, so an empty one confirms that the calculator
    // is still running.
    EXPECT_EQ(after.loan.StateCode, "") << c.firstLine;
    // The place writes its hint over the same rows when it is entered again, so the help's first
    // line must be gone.
    EXPECT_NE(after.Text(22, c.column, static_cast<int>(c.firstLine.size())), c.firstLine) << c.firstLine;
  }
}

TEST(CalculatorGuidance, AmortizeHelpHasTwoPages) {
  CalculatorProgram p;
  // x has no role in the calculator, which shows that an ordinary key turns the page.
  p.Visit({"F1", "x"});
  // By now the second page has replaced the first, so the first is looked for among everything the
  // platform has shown, and the second on the screen itself.
  EXPECT_TRUE(p.platform.Showed("Make any corrections to the payment above, then press [Enter] to", 7));
  EXPECT_EQ(p.Text(22, 7, 31), "To get the correct last payment") << p.Dump();

  // The second x ends the help from its last page.
  CalculatorProgram after;
  after.Visit({"F1", "x", "x"});
  // Amortize's hint on row 23 starts with six spaces, so from column 6 its first word falls at
  // column 12.
  EXPECT_EQ(after.Text(23, 12, 10), "Use [Left ") << "back on Amortize with its hint\n" << after.Dump();
  EXPECT_EQ(after.Cursor(), std::make_pair(18, 66));
}

}  // namespace
}  // namespace amortix
