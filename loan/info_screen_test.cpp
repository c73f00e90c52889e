/*
 * Drives the loan information screen through scripted keys and checks the record, the screen
 * cells, the cursor and the state code it leaves behind. A test builds an InfoProgram with an
 * entry code and keys, often fills its loan record afterwards, then calls Run, which hands the
 * program to RunInfo. Run returns true when the screen exits by itself and false when the keys run
 * out while it waits, so a test stops in the middle of a field by ending its key list there. The
 * later checks read the state at that moment.
 */
#include "loan/info_screen.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "loan/info_test_fixture.h"
#include "tests/testkit/loan_builder.h"

namespace amortix {
namespace {

using testkit::InfoProgram;

// A new loan typed from a cleared record up to the final prompt: 100,000 at
// 10 % over 30 years, 12 a year, payment and balance copied with Space,
// first payment 3/1/1995 and the final date computed and accepted.
std::vector<std::string> TypicalKeys() {
  // The record already holds a report date by the time the payment is left, so no key is spent on
  // it. The first Space copies the computed payment, the second the loan amount. After 1995, one
  // Enter leaves the year and the last three accept the month, day and year of the computed final
  // date.
  return {"My Loan", "Enter", "Enter", "100000", "Enter", "30", "Enter", "10",   "Enter", "Enter", "Space", "Enter",
          "Space",   "Enter", "Enter", "3",      "Enter", "1",  "Enter", "1995", "Enter", "Enter", "Enter", "Enter"};
}

// The list is taken by value, so a shared list such as throughUnchanged can be extended for one
// case without changing it for the next.
std::vector<std::string> Plus(std::vector<std::string> keys, std::initializer_list<std::string> more) {
  keys.insert(keys.end(), more);
  return keys;
}

// A running (not new) mortgage loan already through the screen once: the
// typical loan from 3/1/1995 (final payment 2/1/2025), paid down to 95,000.
void FillRunningLoan(LoanRecord& loan) {
  // The balance below the 100,000 loan amount is what makes the loan a running one; tests that
  // need a new loan set the two equal afterwards. Values not named here, such as the amount, term
  // and rate, come from SetLoan.
  testkit::SetLoan(loan, {.name = "House",
                          .balance = 95000,
                          .payment = 877.57,
                          .nextMonth = 3,
                          .nextYear = 1995,
                          .reportDate = "July 4, 1994"});
}

// A paste goes into the name and the amount whole, through each field's own
// rules: the amount refuses the letter and the second point as it would
// typed ones. A key typed ahead of a prompt is still discarded.
TEST(InfoScreenTest, PastedTextGoesIntoTheFieldsAsIfTyped) {
  // Traced through the amount: 1 is taken, x refused, 00000 and .5 taken, the second point
  // refused, and the last 0 fills the cents, giving 100000.50.
  InfoProgram p("MENU-INFO-CLR", {"Paste:Pasted name", "Enter", "Enter", "Paste:1x00000.5.0", "~7", "Enter"});
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.loan.LoanName, "Pasted name");
  EXPECT_EQ(p.loan.LoanAmount, 100000.5);
  EXPECT_EQ(p.Text(8, 5, 32), "Loan Amount          $100,000.50") << p.Dump();
}

// Payment 360 falls 359 months after 3/1995, which is 2/2025, and March to December 1995 holds 10
// payments.
TEST(InfoScreenTest, TypicalLoanReachesTheOptionsWithEveryDerivedValue) {
  InfoProgram p("MENU-INFO-CLR", TypicalKeys());
  ASSERT_FALSE(p.Run());  // waits at the final prompt
  EXPECT_EQ(p.Text(16, 5, 32), "Computed Payment         $877.57") << p.Dump();
  EXPECT_EQ(p.Text(18, 5, 32), "Payment Amount           $877.57");
  EXPECT_EQ(p.Text(6, 44, 32), "Current Balance      $100,000.00");
  EXPECT_EQ(p.Text(14, 44, 32), "First Payment Due      3/ 1/1995");
  EXPECT_EQ(p.Text(16, 44, 32), "Final Payment Due      2/ 1/2025");
  EXPECT_EQ(p.Text(19, 44, 30), "Payments 1st Year           10");
  EXPECT_EQ(p.Text(20, 44, 30), "Total Payments             360");
  EXPECT_EQ(p.Text(23, 23, 37), "Any changes to this section [Y/N]   N");
  // The prompt text starts at column 23 and is 37 cells long, so its last cell, the preset answer
  // N, is column 59, where the cursor must also stand.
  EXPECT_EQ(p.CellAt(23, 59).fg, 15);
  EXPECT_EQ(p.CellAt(23, 59).bg, 1);
  EXPECT_EQ(p.Cursor(), std::make_pair(23, 59));
  EXPECT_TRUE(p.con.screen.cursorVisible);
  EXPECT_TRUE(p.platform.sounds.empty());

  // The first program is still waiting at the prompt, so a second one answers N to make the screen
  // finish and set its exit code.
  InfoProgram done("MENU-INFO-CLR", Plus(TypicalKeys(), {"N"}));
  ASSERT_TRUE(done.Run());
  const LoanRecord& loan = done.loan;
  EXPECT_EQ(loan.StateCode, "INFO-DONE-OPT-START");
  EXPECT_EQ(loan.LoanName, "My Loan");
  EXPECT_EQ(loan.InterestType, "M");
  EXPECT_DOUBLE_EQ(loan.ComputedPayment, 877.57);
  EXPECT_DOUBLE_EQ(loan.PaymentAmount, 877.57);
  EXPECT_DOUBLE_EQ(loan.CurrentBalance, 100000);
  // The rates are kept to eleven decimals: 0.10 / 12 gives 0.00833333333 and 0.10 / 365 gives
  // 0.00027397260. EXPECT_DOUBLE_EQ tolerates just a few units in the last place, so a rate stored
  // at full precision would fail here.
  EXPECT_DOUBLE_EQ(loan.PeriodicRate, 0.00833333333);
  EXPECT_DOUBLE_EQ(loan.DailyRate, 0.00027397260);
  // The 360 payments less the final one.
  EXPECT_EQ(loan.PaymentsBeforeFinal, 359);
  EXPECT_EQ(loan.PaymentsFirstYear, 10);
  // Months are counted with 1995 as year 35, so March 1995 is 35 * 12 + 3 = 423.
  EXPECT_EQ(loan.NextPaymentMonthIndex, 35 * 12 + 3);
  EXPECT_EQ(loan.BalloonFlag, "");
  EXPECT_EQ(loan.ReportDate, "December 22, 2026");
  EXPECT_EQ(loan.LoanChanged, 1);
}

TEST(InfoScreenTest, DrawsTheFramePanelAndEveryValue) {
  // This entry code leaves the report date in the record alone, so the fixed July date can be
  // expected on the panel.
  InfoProgram p("CBC-INFO");
  FillRunningLoan(p.loan);
  // Simple interest together with a balance below the loan amount brings up the Last Payment Paid
  // row, which needs a date of its own to show.
  p.loan.InterestType = "S";
  p.loan.LastPaidMonth = 2, p.loan.LastPaidDay = 1, p.loan.LastPaidYear = 1995;
  ASSERT_FALSE(p.Run());

  // The full row is 3 + 75 + 2 = 80 cells. The bar is appended as a string because it takes
  // several bytes in UTF-8 and does not fit a single char.
  std::string rule = "───";
  for (int i = 0; i < 75; ++i) rule += "▀";
  EXPECT_EQ(p.Row(21), rule + "──");
  EXPECT_EQ(p.Row(25), "  F1 ═ Assistance" + std::string(42, ' ') + "↑ ↓ Enter ═ Proceed  ");
  EXPECT_EQ(p.Text(1, 78, 1), "▄");
  const struct {
    int row, column;
    std::string text;
  } items[] = {
      {2, 32, "LOAN INFORMATION"},
      {3, 5, "Loan Name  House"},
      {3, 58, "July 4, 1994"},
      {5, 5, "Mortgage Interest  ( )"},
      {6, 5, " Simple  Interest  (∞)"},
      {6, 44, "Current Balance       $95,000.00"},
      {8, 5, "Loan Amount          $100,000.00"},
      {8, 44, "Current Balance Calculator   ( )"},
      {10, 5, "Term in Years              30.000"},
      {10, 44, "Payment Dates         Mo Da Year"},
      {12, 5, "Interest Rate              10.0000"},
      {12, 44, "Last Payment Paid      2/ 1/1995"},
      {14, 5, "Payments per Year          12"},
      {14, 44, "Next Payment Due       3/ 1/1995"},
      {15, 5, "(1,2,4,6,12,26,52)"},
      {16, 5, "Computed Payment         $877.57"},
      {16, 44, "Final Payment Due      2/ 1/2025"},
      {18, 5, "Payment Amount           $877.57"},
      {19, 23, "               "},
  };
  for (const auto& item : items) {
    // Text counts screen cells, not bytes. CP437 has one byte per cell, so the converted size is
    // the right length even for a text with ∞, which is three bytes in UTF-8.
    EXPECT_EQ(p.Text(item.row, item.column, static_cast<int>(Utf8ToCp437(item.text).size())), item.text)
        << "row " << item.row << "\n"
        << p.Dump();
  }
  // Panel, shadow and frame colours.
  EXPECT_EQ(p.CellAt(2, 32).fg, 15);
  EXPECT_EQ(p.CellAt(2, 32).bg, 7);
  EXPECT_EQ(p.CellAt(4, 3).fg, 15);
  EXPECT_EQ(p.CellAt(8, 5).fg, 0);
  EXPECT_EQ(p.CellAt(8, 5).bg, 7);
  EXPECT_EQ(p.CellAt(10, 78).bg, 0);
  EXPECT_EQ(p.CellAt(21, 4).fg, 0);
  EXPECT_EQ(p.CellAt(21, 4).bg, 1);
  EXPECT_EQ(p.CellAt(25, 3).fg, 3);
  EXPECT_EQ(p.con.screen.border, 1);
}

TEST(InfoScreenTest, DateRowsFollowTheInterestTypeAndTheNewLoan) {
  InfoProgram mortgage("CBC-INFO");
  FillRunningLoan(mortgage.loan);
  // A balance equal to the loan amount marks the loan as new, so row 14 asks for the first payment
  // rather than the next one.
  mortgage.loan.CurrentBalance = mortgage.loan.LoanAmount;
  ASSERT_FALSE(mortgage.Run());
  // A mortgage loan has no date in row 12, so the heading moves down there and row 10 must be
  // blank.
  EXPECT_EQ(mortgage.Text(10, 44, 32), std::string(32, ' '));
  EXPECT_EQ(mortgage.Text(12, 44, 32), "Payment Dates         Mo Da Year");
  EXPECT_EQ(mortgage.Text(14, 44, 17), "First Payment Due");

  InfoProgram simple("CBC-INFO");
  FillRunningLoan(simple.loan);
  simple.loan.InterestType = "S";
  simple.loan.CurrentBalance = simple.loan.LoanAmount;
  ASSERT_FALSE(simple.Run());
  // Simple interest needs a starting date: the loan's own date while it is new, the last payment's
  // once it is running.
  EXPECT_EQ(simple.Text(12, 44, 17), "Date of Loan     ");
  EXPECT_EQ(simple.Text(14, 44, 17), "First Payment Due");
}

TEST(InfoScreenTest, EntryCodesPrepareTheRecordAndPickTheFirstField) {
  // The cursor tells which field is first: (3, 16) is the loan name, (16, 67) the month of the
  // final payment date and (8, 74) the mark of the balance calculator.
  const struct {
    std::string code;
    std::pair<int, int> cursor;
    bool reportDateRebuilt;
  } cases[] = {
      {"MENU-INFO-START", {3, 16}, true}, {"OPT-INFO-START", {3, 16}, true}, {"MENU-INFO-MOD", {3, 16}, true},
      {"OPT-INFO-END", {16, 67}, false},  {"CBC-INFO", {8, 74}, false},
  };
  for (const auto& c : cases) {
    InfoProgram p(c.code);
    FillRunningLoan(p.loan);
    // Set to a nonzero count so that the reset made by OPT-INFO-END can be told from a field that
    // was empty before.
    p.loan.PaymentsBeforeFinal = 359;
    ASSERT_FALSE(p.Run());
    EXPECT_EQ(p.Cursor(), c.cursor) << c.code;
    EXPECT_TRUE(p.con.screen.cursorVisible) << c.code;
    EXPECT_EQ(p.loan.ReportDate, c.reportDateRebuilt ? "December 22, 2026" : "July 4, 1994") << c.code;
    EXPECT_EQ(p.loan.LoanAmount, 100000) << c.code;
    if (c.code != "MENU-INFO-START") {
      EXPECT_EQ(p.loan.StateCode, "") << c.code;
    }
    // MENU-INFO-MOD drops the computed payment on entry, so the loan has to pass through the
    // fields again before it has one.
    EXPECT_EQ(p.loan.ComputedPayment, c.code == "MENU-INFO-MOD" ? 0 : 877.57) << c.code;
    EXPECT_EQ(p.loan.PaymentsBeforeFinal, c.code == "OPT-INFO-END" ? 0 : 359) << c.code;
  }

  // The record is filled first to give the clearing something to remove; what is left are the
  // defaults, mortgage interest and 12 payments per year.
  InfoProgram cleared("MENU-INFO-CLR");
  FillRunningLoan(cleared.loan);
  ASSERT_FALSE(cleared.Run());
  EXPECT_EQ(cleared.loan.LoanAmount, 0);
  EXPECT_EQ(cleared.loan.LoanName, "");
  EXPECT_EQ(cleared.loan.InterestType, "M");
  EXPECT_EQ(cleared.loan.PaymentsPerYear, 12);
  EXPECT_EQ(cleared.Text(14, 32, 2), "12");
  EXPECT_EQ(cleared.Text(5, 25, 1), "∞");
}

TEST(InfoScreenTest, ExitsSetTheirStateCodes) {
  // On the calculator field, one Space and three Spaces must both leave it selected, and Down must
  // leave the field just as Enter does.
  const struct {
    std::string entry;
    std::vector<std::string> keys;
    std::string code;
  } cases[] = {
      {"MENU-INFO-START", {"Up"}, "INFO-MENU"},
      {"MENU-INFO-START", {"Esc"}, "INFO-MENU"},
      {"MENU-INFO-START", {"Enter", "Enter", "Esc"}, "INFO-MENU"},
      {"OPT-INFO-END", {"Esc"}, "INFO-MENU"},
      {"CBC-INFO", {"Space", "Enter"}, "INFO-CBC"},
      {"CBC-INFO", {"Space", "Space", "Space", "Down"}, "INFO-CBC"},
  };
  for (const auto& c : cases) {
    InfoProgram p(c.entry, c.keys);
    FillRunningLoan(p.loan);
    ASSERT_TRUE(p.Run()) << c.entry << "\n" << p.Dump();
    EXPECT_EQ(p.loan.StateCode, c.code) << c.entry;
  }
}

// Up from the final payment date visits every field back to the Loan Name,
// and once more leaves for the main menu; a simple interest loan passes its
// last-paid date. Each field is known by the hint it shows on row 23 when
// entered (at column 8, the interest type's at 9).
TEST(InfoScreenTest, UpWalksBackThroughTheFieldsInOrder) {
  // The texts keep their padding blanks, so a comparison also fails when the tail of a longer hint
  // is left on the row. They are plain ASCII, which lets size() serve as the cell count.
  struct Hint {
    int column;
    std::string text;
  };
  const Hint date{8, "     Enter month, day and the full year. For example, 2/12/1992.       "};
  const Hint calculator{8, "         Select with [Space Bar] to update Current Balance.            "};
  const std::vector<Hint> mortgage = {
      date,
      calculator,
      {8, "             Press [Space Bar] to Copy Loan Amount.                    "},
      {8, " Enter today's date. Use [Back Space] and [Del] key for corrections.   "},
      {8, "             Press [Space Bar] to copy Computed Payment.               "},
      {8, "       Press [Enter] to accept 12 or change to a listed option.         "},
      {8, "Annual interest rate charged on the loan. Leave at 0.0000% if unknown. "},
      {8, "  Enter years for loan to amortize to 0. Leave at 0.000 if unknown.    "},
      {8, "        Total amount borrowed. Leave at $0.00 if unknown.              "},
      {9, " Real Estate Loans (360 days/year).   Select with [Space Bar]."},
      {8, "       Correct mistakes with the [Back Space] or [Del] Key.            "},
  };
  // Both dates of a simple interest loan show the same hint, so it is the calculator arriving at
  // the third Up, not the second, that proves the extra stop.
  const std::vector<Hint> simple = {date, date, calculator};
  for (const bool simpleInterest : {false, true}) {
    const std::vector<Hint>& hints = simpleInterest ? simple : mortgage;
    // A fresh program is run for every number of Ups, because a hint can be read only while the
    // screen waits in that field. Entry hints[ups - 1] belongs to the field reached by that many.
    for (std::size_t ups = 1; ups <= hints.size(); ++ups) {
      InfoProgram p("OPT-INFO-END", std::vector<std::string>(ups, "Up"));
      FillRunningLoan(p.loan);
      if (simpleInterest) {
        p.loan.InterestType = "S";
        p.loan.LastPaidMonth = 2, p.loan.LastPaidDay = 1, p.loan.LastPaidYear = 1995;
      }
      ASSERT_FALSE(p.Run()) << ups << "\n" << p.Dump();
      const Hint& hint = hints[ups - 1];
      EXPECT_EQ(p.Text(23, hint.column, static_cast<int>(hint.text.size())), hint.text)
          << (simpleInterest ? "simple, " : "mortgage, ") << ups << " Up\n"
          << p.Dump();
    }
  }
  // The mortgage list has 11 stops, so the twelfth Up is pressed in the loan name and leaves the
  // screen.
  InfoProgram away("OPT-INFO-END", std::vector<std::string>(mortgage.size() + 1, "Up"));
  FillRunningLoan(away.loan);
  ASSERT_TRUE(away.Run()) << away.Dump();
  EXPECT_EQ(away.loan.StateCode, "INFO-MENU");
}

TEST(InfoScreenTest, PassingThroughWithoutEditingKeepsTheLoanUnchanged) {
  // Fifteen Enters reach the prompt: nine for the fields from the name to the calculator, the
  // filled report date being skipped, then three for the parts of each of the two dates.
  InfoProgram p("MENU-INFO-MOD", {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter",
                                  "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "N"});
  FillRunningLoan(p.loan);
  ASSERT_TRUE(p.Run()) << p.Dump();
  EXPECT_EQ(p.loan.StateCode, "INFO-DONE-OPT-START");
  // Resetting and recomputing the payment on the way does not count as a change, since the loan
  // itself is as it was.
  EXPECT_EQ(p.loan.LoanChanged, 0);
  EXPECT_DOUBLE_EQ(p.loan.ComputedPayment, 877.57);
  EXPECT_EQ(p.loan.PaymentsBeforeFinal, 359);
}

// The derived values stay current while nothing they come from changes:
// entering and leaving the screen keeps them, an edit or a field reset on the
// way through does not.
TEST(InfoScreenTest, OnlyAChangeTakesTheLoanBackThroughTheScreen) {
  const std::vector<std::string> throughUnchanged(15, "Enter");
  // In the payment reset case, six Enters lead to the payment amount and Up steps back from it;
  // that alone makes the derived values stale. Clearing the amount and typing the same 100000
  // again does not, so the values decide, not the keystrokes.
  const struct {
    std::string entry;
    std::vector<std::string> keys;
    bool ready;
  } cases[] = {
      {"MENU-INFO-MOD", Plus(throughUnchanged, {"N"}), true},
      {"OPT-INFO-START", {"Esc"}, true},
      {"OPT-INFO-START", {"Up"}, true},
      {"OPT-INFO-START", Plus(throughUnchanged, {"Esc"}), true},
      {"OPT-INFO-START", {"X", "Esc"}, true},  // the name is no term
      {"MENU-INFO-MOD", {"Esc"}, false},       // entered from the main menu: the computed payment is reset
      {"OPT-INFO-START", {"Enter", "Enter", "Del", "Esc"}, false},           // amount cleared
      {"OPT-INFO-START", {"Enter", "Enter", "Del", "100000", "Esc"}, true},  // and typed back as it was
      {"OPT-INFO-START", {"Enter", "Enter", "100001", "Esc"}, false},
      {"OPT-INFO-START", {"Enter", "Space", "Esc"}, false},                                  // interest type
      {"OPT-INFO-START", Plus(std::vector<std::string>(6, "Enter"), {"Up", "Esc"}), false},  // payment reset
      {"OPT-INFO-END", {"Esc"}, false},
  };
  for (const auto& c : cases) {
    // A first pass through the screen produces a record whose derived values are current, which is
    // the starting point every case needs.
    InfoProgram derive("MENU-INFO-MOD", Plus(throughUnchanged, {"N"}));
    FillRunningLoan(derive.loan);
    ASSERT_TRUE(derive.Run()) << derive.Dump();
    ASSERT_TRUE(ReadyForOptions(derive.loan));

    InfoProgram p(c.entry, c.keys);
    p.loan = derive.loan;
    // Copying the whole record also brings the first pass's exit code along, overwriting the one
    // given to the constructor, so the entry code must be set again after the copy.
    p.loan.StateCode = c.entry;
    ASSERT_TRUE(p.Run()) << c.entry << "\n" << p.Dump();
    EXPECT_EQ(ReadyForOptions(p.loan), c.ready) << c.entry << " " << c.keys.size() << " keys";
  }
}

TEST(InfoScreenTest, FieldBeingEditedIsInTheTitleColour) {
  // Two Enters reach the amount. The first digit typed replaces the old 100,000 instead of
  // extending it, so the field shows $5.00.
  InfoProgram p("MENU-INFO-START", {"Enter", "Enter", "5"});
  FillRunningLoan(p.loan);
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.CellAt(8, 5).fg, 15);  // "Loan Amount" label
  EXPECT_EQ(p.CellAt(8, 33).fg, 15);
  EXPECT_EQ(p.CellAt(8, 5).bg, 7);
  EXPECT_EQ(p.CellAt(3, 5).fg, 0);  // "Loan Name", left again
  EXPECT_EQ(p.CellAt(5, 5).fg, 0);
  EXPECT_EQ(p.Text(8, 20, 17), "            $5.00");
  // The text starts at column 20 with 12 blanks and the dollar sign, so column 33 is the 5, the
  // last whole digit.
  EXPECT_EQ(p.Cursor(), std::make_pair(8, 33));
  EXPECT_EQ(p.con.screen.cursorStartLine, 6);
  EXPECT_EQ(p.con.screen.cursorStopLine, 7);
  // The loan counts as changed from the keystroke on, before the field is left.
  EXPECT_EQ(p.loan.LoanChanged, 1);
}

TEST(InfoScreenTest, FinalPromptYesReturnsToLoanNameWithValuesKept) {
  InfoProgram p("MENU-INFO-CLR", Plus(TypicalKeys(), {"Y"}));
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.Cursor(), std::make_pair(3, 16));
  // The payment counts belong to the final prompt and must be gone once the user is back among the
  // fields.
  EXPECT_EQ(p.Text(20, 44, 30), std::string(30, ' '));
  EXPECT_EQ(p.Text(23, 8, 71), "       Correct mistakes with the [Back Space] or [Del] Key.            ");
  EXPECT_DOUBLE_EQ(p.loan.PaymentAmount, 877.57);
  EXPECT_EQ(p.loan.LoanName, "My Loan");
}

TEST(InfoScreenTest, FinalPromptUpReturnsToTheFinalDate) {
  InfoProgram p("MENU-INFO-CLR", Plus(TypicalKeys(), {"Up"}));
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.Cursor(), std::make_pair(16, 67));
  EXPECT_EQ(p.Text(19, 44, 30), std::string(30, ' '));
  EXPECT_EQ(p.Text(22, 4, 74), std::string(74, ' '));
}

TEST(InfoScreenTest, ReportDateIsSkippedWhenFilledButReachableWithUp) {
  // From the calculator, the first Up goes to the current balance and the second to the report
  // date, where Del empties the whole field before the new date is typed.
  InfoProgram p("CBC-INFO", {"Up", "Up", "Del", "May 1, 1995", "Enter"});
  FillRunningLoan(p.loan);
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.loan.ReportDate, "May 1, 1995");
  EXPECT_EQ(p.Cursor(), std::make_pair(6, 72));  // back in Current Balance
  EXPECT_EQ(p.Text(3, 58, 20), "May 1, 1995         ");
}

TEST(InfoScreenTest, ReportDateLongerThanItsAreaIsErasedAndTheShadowRestored) {
  // The 21st character of a report date falls on the shadow column: deleting
  // it (or a shorter date replacing it) must leave the shadow, not the letter.
  struct Case {
    const char* name;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"Backspace", {"Up", "Up", "ABCDEFGHIJKLMNOPQRSTU", "Backspace"}},
      {"Del", {"Up", "Up", "ABCDEFGHIJKLMNOPQRSTU", "Del"}},
      {"a shorter date replacing a long one", {"Up", "Up", "May 1, 1995"}},
  };
  for (const Case& c : cases) {
    InfoProgram p("CBC-INFO", c.keys);
    FillRunningLoan(p.loan);
    // Only the last case has three keys. It starts with the long date already in the record, while
    // the other two type its 21 characters themselves.
    if (c.keys.size() == 3) p.loan.ReportDate = "ABCDEFGHIJKLMNOPQRSTU";
    ASSERT_FALSE(p.Run()) << c.name;
    // The date area starts at column 58 and is 20 wide, so character 21 lands on 58 + 20 = 78.
    EXPECT_EQ(p.Text(3, 78, 1), " ") << c.name << "\n" << p.Dump();
    EXPECT_EQ(p.CellAt(3, 78).bg, 0) << c.name;
    EXPECT_EQ(p.CellAt(3, 78).bg, p.CellAt(4, 78).bg) << c.name;
  }
}

TEST(InfoScreenTest, LoanNameEditing) {
  // New replaces House, Left moves back onto the w, and t overwrites it rather than being
  // inserted. The cursor ends after three letters, at 16 + 3 = 19.
  InfoProgram p("MENU-INFO-START", {"New", "Left", "t"});
  FillRunningLoan(p.loan);
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.loan.LoanName, "Net");
  EXPECT_EQ(p.Text(3, 16, 28), "Net" + std::string(25, ' '));
  EXPECT_EQ(p.Cursor(), std::make_pair(3, 19));

  // Del in a field just entered clears the whole name, not one letter.
  InfoProgram del("MENU-INFO-START", {"Del"});
  FillRunningLoan(del.loan);
  ASSERT_FALSE(del.Run());
  EXPECT_EQ(del.loan.LoanName, "");
  EXPECT_EQ(del.Text(3, 16, 5), "     ");
  EXPECT_EQ(del.Cursor(), std::make_pair(3, 16));
}

TEST(InfoScreenTest, TypeAheadIsDiscardedBeforeEachKey) {
  // The 9 arrives while the "too large" message is held: it must not count.
  InfoProgram p("MENU-INFO-START", {"Enter", "Enter", "Enter", "106", "~9", "Enter"});
  FillRunningLoan(p.loan);
  ASSERT_FALSE(p.Run());
  // 106 is refused and the term falls back to 0; had the early 9 counted, the term would be 9.
  EXPECT_EQ(p.loan.TermYears, 0);
  EXPECT_EQ(p.Cursor(), std::make_pair(12, 33));  // on to the rate
}

}  // namespace
}  // namespace amortix
