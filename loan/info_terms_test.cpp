// The loan terms on the screen: the limits checked after every key, the one
// unknown rule, payments per year, the solvers and the interest-only key.

#include <gtest/gtest.h>

#include <functional>

#include "loan/info_test_fixture.h"
#include "loan/loan_math.h"

namespace amortix {
namespace {

using testkit::InfoProgram;

// From a cleared loan: name and type passed, then amount, term and rate typed.
std::vector<std::string> Terms(const std::string& amount, const std::string& term, const std::string& rate,
                               std::initializer_list<std::string> more = {}) {
  // The first two Enters accept the empty name and the default interest type. The last one leaves
  // the rate, so the keys in more begin at payments per year, which already holds 12. A term given
  // as "0" stays unknown.
  std::vector<std::string> keys = {"Enter", "Enter", amount, "Enter", term, "Enter", rate, "Enter"};
  keys.insert(keys.end(), more);
  return keys;
}

// One scripted run from a cleared loan, with what must be seen during it and what must hold when
// the keys run out.
struct TermsCase {
  const char* name;
  std::vector<std::string> keys;
  std::string message;  // "" when none is expected
  // The screen column where the message must start; not looked at when message is empty.
  int column;
  std::pair<int, int> cursor;  // where editing goes on
  // May be left empty with {}, and the record is then not examined.
  std::function<void(const LoanRecord&)> check;
};

// Every case must end with the screen still waiting, so a script that leaves the screen by
// accident fails at once.
void RunCases(const std::vector<TermsCase>& cases) {
  for (const TermsCase& c : cases) {
    InfoProgram p("MENU-INFO-CLR", c.keys);
    ASSERT_FALSE(p.Run()) << c.name;
    if (!c.message.empty()) {
      // Messages are gone again by the end of a run, so this asks the platform what was shown
      // along the way and does not read the final screen.
      EXPECT_TRUE(p.platform.Showed(c.message, c.column)) << c.name << "\n" << p.Dump();
    }
    EXPECT_EQ(p.Cursor(), c.cursor) << c.name << "\n" << p.Dump();
    if (c.check) c.check(p.loan);
  }
}

// The limit is tested on the value after each key, without waiting for Enter: 105 and then "105."
// pass, and the next 5 makes 105.5, which is cleared to 0. For the balance the limit follows the
// amount: 1.4 * 100,000 = 140,000, so 140,001 is refused. The cursor stays in the field to be
// typed again.
TEST(InfoTermsTest, ValuesAboveTheirLimitsAreClearedAtOnce) {
  RunCases({
      {"amount",
       {"Enter", "Enter", "90000001"},
       "Loan Amount too large. Please redo.",
       24,
       {8, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.LoanAmount, 0); }},
      {"term refused on the last digit",
       {"Enter", "Enter", "100000", "Enter", "105.5"},
       "Too many years. Please redo.",
       27,
       {10, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.TermYears, 0); }},
      {"term 105 is allowed",
       {"Enter", "Enter", "100000", "Enter", "105"},
       "",
       0,
       {10, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.TermYears, 105); }},
      {"rate",
       {"Enter", "Enter", "100000", "Enter", "30", "Enter", "90.01"},
       "Interest Rate too large. Please redo.",
       24,
       {12, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.InterestRate, 0); }},
      {"payment",
       Terms("100000", "30", "10", {"Enter", "9900001"}),
       "Payment Amount too large. Please redo.",
       23,
       {18, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.PaymentAmount, 0); }},
      {"balance above 1.4 times the amount",
       Terms("100000", "30", "10", {"Enter", "Space", "Enter", "140001"}),
       "Current Balance too large. Please redo.",
       23,
       {6, 72},
       [](const LoanRecord& l) { EXPECT_EQ(l.CurrentBalance, 0); }},
  });
}

// An amount left at 0 is accepted as the unknown. The second field left at 0, be it the term or
// the rate, is refused on Enter and keeps the cursor.
TEST(InfoTermsTest, OnlyOneOfAmountTermAndRateMayBeUnknown) {
  RunCases({
      {"amount and term",
       {"Enter", "Enter", "Enter", "Enter"},
       "One unknown already entered. Please redo.",
       21,
       {10, 33},
       {}},
      {"amount and rate",
       {"Enter", "Enter", "Enter", "30", "Enter", "Enter"},
       "One unknown already entered. Please redo.",
       21,
       {12, 33},
       {}},
  });
}

// A digit is taken only if a listed number can start with it: 3 is ignored and the 12 stays, while
// 5 is taken because of 52 and refused on Enter if nothing follows. In the Backspace case with
// known terms, the result 2 proves that the 5 was erased, as otherwise it would be 52. A term of
// 0.041 years is 0.041 * 12 = 0.49 payments, less than one. At 89 % over one year, 90,000,000
// needs about 11.6 million a month. Both of these send the cursor back to the amount.
TEST(InfoTermsTest, PaymentsPerYear) {
  RunCases({
      {"3 is not accepted",
       Terms("100000", "30", "10", {"3"}),
       "",
       0,
       {14, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.PaymentsPerYear, 12); }},
      {"an unlisted number",
       Terms("100000", "30", "10", {"5", "Enter"}),
       "Listed options only (1,2,4,6,12,26,52). Please redo.",
       16,
       {14, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.PaymentsPerYear, 0); }},
      {"0 cannot be left", Terms("100000", "30", "10", {"Del", "Enter"}), "", 0, {14, 33}, {}},
      {"Backspace waits for all three terms",
       Terms("0", "30", "10", {"5", "Backspace"}),
       "",
       0,
       {14, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.PaymentsPerYear, 5); }},
      {"Backspace with the terms known",
       Terms("100000", "30", "10", {"5", "Backspace", "2"}),
       "",
       0,
       {14, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.PaymentsPerYear, 2); }},
      {"26 a year makes a simple interest loan a mortgage",
       {"Enter", "Space", "Enter", "100000", "Enter", "30", "Enter", "10", "Enter", "26", "Enter"},
       "",
       0,
       {18, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.InterestType, "M"); }},
      {"too short to accelerate",
       Terms("100000", "0.041", "10", {"Enter"}),
       "Loan too short to accelerate. Please redo.",
       21,
       {8, 33},
       {}},
      {"computed payment too large",
       Terms("90000000", "1", "89", {"Enter"}),
       "Computed Payment too large. Please redo.",
       22,
       {8, 33},
       {}},
  });
}

// The change to mortgage interest must reach the screen too: the mark goes from row 6 to row 5 and
// the date header from row 10 to row 12.
TEST(InfoTermsTest, SimpleInterestAt26AYearMovesTheMarkAndTheDateHeader) {
  InfoProgram p("MENU-INFO-CLR",
                {"Enter", "Space", "Enter", "100000", "Enter", "30", "Enter", "10", "Enter", "26", "Enter"});
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.Text(5, 25, 1), "∞");
  EXPECT_EQ(p.Text(6, 25, 1), " ");
  EXPECT_EQ(p.Text(12, 44, 13), "Payment Dates");
  EXPECT_EQ(p.Text(10, 44, 13), std::string(13, ' '));
}

// Enter on the payment solves for the term left at 0 and puts the cursor there. The payment of
// 877.57 is itself rounded from 877.5716, so it gives about 99,999.82, and the exact 100,000
// expected here needs the result to be rounded; term and rate are compared with a tolerance. The
// refused payments stay in the payment field: 500 is below the monthly interest of 833.33, and 100
// * 360 = 36,000 does not even repay the amount.
TEST(InfoTermsTest, SolversFillTheUnknownAndReturnToIt) {
  RunCases({
      {"amount",
       Terms("0", "30", "10", {"Enter", "877.57", "Enter"}),
       "",
       0,
       {8, 33},
       [](const LoanRecord& l) {
         EXPECT_EQ(l.LoanAmount, 100000);
         EXPECT_EQ(l.ComputedPayment, 0);
       }},
      {"term",
       Terms("100000", "0", "10", {"Enter", "877.57", "Enter"}),
       "",
       0,
       {10, 33},
       [](const LoanRecord& l) { EXPECT_NEAR(l.TermYears, 30, 0.002); }},
      {"rate",
       Terms("100000", "30", "0", {"Enter", "877.57", "Enter"}),
       "",
       0,
       {12, 33},
       [](const LoanRecord& l) { EXPECT_NEAR(l.InterestRate, 10, 0.0002); }},
      {"term: payment below the interest",
       Terms("100000", "0", "10", {"Enter", "500", "Enter"}),
       "Payment too small. Please redo.",
       26,
       {18, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.TermYears, 0); }},
      {"rate: more than 90 % needed",
       Terms("100000", "30", "0", {"Enter", "80000", "Enter"}),
       "Payment Amount too large. Please redo.",
       23,
       {18, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.InterestRate, 0); }},
      {"rate: below 0.3 %",
       Terms("100000", "30", "0", {"Enter", "100", "Enter"}),
       "Payment too small. Please redo.",
       26,
       {18, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.InterestRate, 0); }},
      {"a payment of 0 cannot be left", Terms("100000", "30", "10", {"Enter", "Enter"}), "", 0, {18, 33}, {}},
  });
}

// Interest hardly matters at this rate. For the amount, 105 * 52 = 5,460 payments of 9,000,000
// come to about 49 billion; for the term, repaying 100,000 at 1 a month takes over 8,300 years.
TEST(InfoTermsTest, SolvedValueBeyondItsLimitIsRefusedWithoutStrayCharacters) {
  // At 0.0001 % the solvers give values far beyond the fields' limits; the
  // field refuses them, and nothing of the oversized number stays beside it.
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string message;
    int column;
    int row;
    int firstColumnAfterField;
  };
  const std::vector<Case> cases = {
      {"amount", Terms("0", "105", "..0001", {"52", "Enter", "9000000", "Enter"}),
       "Loan Amount too large. Please redo.", 24, 8, 37},
      {"term", Terms("100000", "0", "..0001", {"Enter", "1", "Enter"}), "Too many years. Please redo.", 27, 10, 38},
  };
  for (const Case& c : cases) {
    InfoProgram p("MENU-INFO-CLR", c.keys);
    ASSERT_FALSE(p.Run()) << c.name;
    EXPECT_TRUE(p.platform.Showed(c.message, c.column)) << c.name << "\n" << p.Dump();
    EXPECT_EQ(p.Cursor(), std::make_pair(c.row, 33)) << c.name;
    // Six cells to the right of the field must be blank, since a number too wide for it would
    // spill over there.
    EXPECT_EQ(p.Text(c.row, c.firstColumnAfterField, 6), std::string(6, ' ')) << c.name << "\n" << p.Dump();
  }
}

TEST(InfoTermsTest, SolvedAmountGoesOnToTheComputedPayment) {
  // The third Enter in this list solves for the amount and returns to it. The four after that pass
  // amount, term, rate and payments per year, and with the three terms known the computed payment
  // can now be worked out.
  InfoProgram p("MENU-INFO-CLR",
                Terms("0", "30", "10", {"Enter", "877.57", "Enter", "Enter", "Enter", "Enter", "Enter"}));
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.Text(8, 20, 17), "      $100,000.00");
  EXPECT_EQ(p.Text(16, 23, 14), "       $877.57");
  EXPECT_EQ(p.Cursor(), std::make_pair(18, 33));
}

// The unrounded rate is put straight into the record. Five Enters pass name, type, amount, term
// and rate, and leaving the rate turns 10.123456 into 10.12346.
TEST(InfoTermsTest, LeavingTheRateRoundsItToFiveDecimals) {
  InfoProgram p("MENU-INFO-MOD", {"Enter", "Enter", "Enter", "Enter", "Enter"});
  p.loan.LoanAmount = 100000, p.loan.TermYears = 30, p.loan.InterestRate = 10.123456, p.loan.PaymentsPerYear = 12;
  ASSERT_FALSE(p.Run());
  EXPECT_DOUBLE_EQ(p.loan.InterestRate, 10.12346);
  EXPECT_EQ(p.Cursor(), std::make_pair(14, 33));
}

// One month's interest is 100,000 * 0.10 / 12 = 833.33, and as nothing is repaid the balance is
// set to the full amount. The key works in either case, but needs an empty payment, mortgage
// interest and a computed payment. The first two refusals show a message; without a computed
// payment the key does nothing.
TEST(InfoTermsTest, InterestOnlyKey) {
  RunCases({
      {"fills the payment and the balance",
       Terms("100000", "30", "10", {"Enter", "I"}),
       "",
       0,
       {18, 33},
       [](const LoanRecord& l) {
         EXPECT_DOUBLE_EQ(l.PaymentAmount, 833.33);
         EXPECT_EQ(l.CurrentBalance, 100000);
         EXPECT_EQ(l.LoanChanged, 1);
       }},
      {"refused with a payment entered",
       Terms("100000", "30", "10", {"Enter", "900", "i"}),
       "For Interest Only payments, [Del] the Payment Amount and press [I].",
       8,
       {18, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.PaymentAmount, 900); }},
      {"refused on simple interest",
       {"Enter", "Space", "Enter", "100000", "Enter", "30", "Enter", "10", "Enter", "Enter", "I"},
       "Interest Only payments are for Mortgage Interest loans. Please Redo.",
       8,
       {18, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.PaymentAmount, 0); }},
      {"ignored without a computed payment",
       Terms("0", "30", "10", {"Enter", "I"}),
       "",
       0,
       {18, 33},
       [](const LoanRecord& l) { EXPECT_EQ(l.PaymentAmount, 0); }},
  });
}

TEST(InfoTermsTest, InterestOnlyLoanIsMarkedAndDrawnFromTheRecord) {
  InfoProgram p("MENU-INFO-CLR", Terms("100000", "30", "10", {"Enter", "I", "Enter"}));
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.Text(19, 23, 15), "(Interest Only)");
  EXPECT_EQ(p.Text(18, 23, 14), "       $833.33");
  EXPECT_EQ(p.Text(6, 59, 17), "      $100,000.00");

  InfoProgram again("CBC-INFO");
  again.loan = p.loan;
  ASSERT_FALSE(again.Run());
  EXPECT_EQ(again.Text(19, 23, 15), "(Interest Only)");
}

// 800 is less than the first month's interest of 833.33, so the debt would grow. With the three
// terms known this is allowed after a warning, unlike in the solver for the term, which has no
// answer for such a payment.
TEST(InfoTermsTest, PaymentBelowTheInterestIsWarnedAndAccepted) {
  InfoProgram p("MENU-INFO-CLR", Terms("100000", "30", "10", {"Enter", "800", "Enter"}));
  ASSERT_FALSE(p.Run());
  ASSERT_FALSE(p.platform.shownLines.empty());
  EXPECT_TRUE(p.platform.Showed("Negative Amortization - payment too small to cover interest charge.", 8));
  EXPECT_EQ(p.Cursor(), std::make_pair(6, 72));  // on to the balance: the report date is filled
}

TEST(InfoTermsTest, MessagesAreHighlightedAndClearedAfterThreeSeconds) {
  InfoProgram p("MENU-INFO-CLR", {"Enter", "Enter", "Enter", "Enter"});
  ASSERT_FALSE(p.Run());
  // Guards the loop below: if the message never appeared, its colour checks would not run and the
  // test would pass without testing anything.
  bool found = false;
  for (const auto& line : p.platform.shownLines) {
    if (line.text != "One unknown already entered. Please redo.") continue;
    found = true;
    EXPECT_EQ(line.fg, 15);
    EXPECT_EQ(line.bg, 1);
  }
  EXPECT_TRUE(found);
  // The clock reading is compared after taking off nine hours, 32,400,000 ms. The rest must cover
  // at least the three seconds the message is held.
  EXPECT_GE(p.platform.ElapsedMillis() - 9LL * 3600 * 1000, 3000);
  // The hint of the term is back, the message gone.
  EXPECT_EQ(p.Text(23, 8, 71), "  Enter years for loan to amortize to 0. Leave at 0.000 if unknown.    ");
}

// The computed payment depends on the terms that can be edited after going back, so it is set to 0
// in the record and on the screen until payments per year is left again.
TEST(InfoTermsTest, GoingBackFromThePaymentDropsTheComputedPayment) {
  InfoProgram p("MENU-INFO-CLR", Terms("100000", "30", "10", {"Enter", "Up"}));
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.loan.ComputedPayment, 0);
  EXPECT_EQ(p.Text(16, 23, 14), "         $0.00");
  EXPECT_EQ(p.Cursor(), std::make_pair(14, 33));
}

TEST(InfoTermsTest, CalculatorSelectorRepeatsTheFirstPaymentTest) {
  // The calculator brought the balance down so far that one payment would
  // repay most of it: any key but Up, Left and F1 goes back to the balance.
  InfoProgram p("CBC-INFO", {"Enter"});
  LoanRecord& loan = p.loan;
  loan.InterestType = "M";
  loan.LoanAmount = 100000, loan.TermYears = 30, loan.InterestRate = 10, loan.PaymentsPerYear = 12;
  ComputePayment(loan);
  loan.PaymentAmount = 877.57;
  // A month's interest on 1,000 is 8.33, so a payment of 877.57 would repay 869.24, about 87 % of
  // the balance.
  loan.CurrentBalance = 1000;
  ASSERT_FALSE(p.Run());
  EXPECT_TRUE(p.platform.Showed("Payment Amount too large or Current Balance too small. Please redo.", 8));
  EXPECT_EQ(p.Cursor(), std::make_pair(6, 72));
}

}  // namespace
}  // namespace amortix
