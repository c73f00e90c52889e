// The calculator's arithmetic as the user sees it: each step's figures are
// worked by hand from the loan's terms.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calculator/calculator_test_fixture.h"
#include "loan/info_screen.h"

namespace amortix {
namespace {

using testkit::CalculatorProgram;
using testkit::Shown;

// 100,000.00 at 10 %, 12 a year, 877.57. Each month's interest is
// INT(balance × 10 / 12 + 0.5) cents:
//   1: 833.33, principal  44.24, balance 99,955.76
//   2: 832.96, principal  44.61, balance 99,911.15
//   3: 832.59, principal  44.98, balance 99,866.17
TEST(CalculatorSteps, MortgagePaymentsSplitIntoInterestAndPrincipal) {
  struct Case {
    int steps;
    const char *principal, *interest, *totalPrincipal, *totalInterest, *balance, *period;
  };
  const Case cases[] = {
      {1, "$44.24", "$833.33", "$44.24", "$833.33", "$99,955.76", "   1"},
      {3, "$44.98", "$832.59", "$133.83", "$2,498.88", "$99,866.17", "   3"},
  };
  for (const Case& c : cases) {
    CalculatorProgram p;
    EXPECT_FALSE(p.Visit(std::vector<std::string>(c.steps, "Enter")));
    EXPECT_EQ(p.Amount(8), Shown(c.principal)) << c.steps << "\n" << p.Dump();
    EXPECT_EQ(p.Amount(9), Shown(c.interest)) << c.steps;
    EXPECT_EQ(p.Amount(10), Shown("$0.00")) << c.steps;
    EXPECT_EQ(p.Amount(11), Shown(c.totalPrincipal)) << c.steps;
    EXPECT_EQ(p.Amount(12), Shown(c.totalInterest)) << c.steps;
    EXPECT_EQ(p.Amount(13), Shown(c.balance)) << c.steps;
    EXPECT_EQ(p.Text(16, 55, 4), c.period) << c.steps;
    EXPECT_EQ(p.Cursor(), std::make_pair(18, 66)) << "a mortgage loan stays on Amortize";
  }
  CalculatorProgram p;
  p.Visit({"Enter"});
  EXPECT_DOUBLE_EQ(p.loan.CalculatorBalance, 99955.76);
  EXPECT_DOUBLE_EQ(p.loan.CurrentBalance, 100000) << "only Accept replaces the current balance";
}

// 10,000.00 at 12 % simple interest (daily rate 0.00032876712), 31 days:
// 31 × 10,000 × 0.00032876712 = 101.9178 -> 101.92. A payment of 50.00
// leaves 51.92 unpaid, carried into the next period and not into the
// balance; the next 31 days cost 101.92 + 51.92 = 153.84, which a payment of
// 200.00 covers with 46.16 to principal.
TEST(CalculatorSteps, SimpleInterestCarriesUnpaidInterestIntoTheNextPeriod) {
  CalculatorProgram p({.interestType = "S", .amount = 10000, .ratePercent = 12, .termYears = 5, .payment = 50});
  p.loan.DailyRate = 0.00032876712;

  p.Visit({"31", "Enter", "Enter"});
  EXPECT_EQ(p.Text(16, 63, 4), "Days");
  EXPECT_EQ(p.Amount(8), Shown("$0.00")) << p.Dump();
  EXPECT_EQ(p.Amount(9), Shown("$50.00"));
  EXPECT_EQ(p.Amount(10), Shown("$51.92"));
  EXPECT_EQ(p.Amount(12), Shown("$50.00"));
  EXPECT_EQ(p.Amount(13), Shown("$10,000.00"));
  EXPECT_EQ(p.Text(16, 69, 4), "   0") << "the next period's days start at 0";
  EXPECT_EQ(p.Cursor(), std::make_pair(16, 72)) << "back on Days for the next period";

  p.Visit({"Up", "200", "Enter", "31", "Enter", "Enter"});  // the next visit goes on from the unpaid interest
  EXPECT_EQ(p.Amount(8), Shown("$46.16")) << p.Dump();
  EXPECT_EQ(p.Amount(9), Shown("$153.84"));
  EXPECT_EQ(p.Amount(10), Shown("$0.00"));
  EXPECT_EQ(p.Amount(11), Shown("$46.16"));
  EXPECT_EQ(p.Amount(12), Shown("$203.84"));
  EXPECT_EQ(p.Amount(13), Shown("$9,953.84"));
  EXPECT_EQ(p.Text(16, 55, 4), "   2");
}

TEST(CalculatorSteps, AmortizeWithoutDaysGoesToTheDaysField) {
  CalculatorProgram p({.interestType = "S", .amount = 10000, .ratePercent = 12, .termYears = 5, .payment = 50});
  p.Visit({"Enter", "Enter"});  // Days 0: on to Amortize, then Amortize sends the user back
  EXPECT_EQ(p.Cursor(), std::make_pair(16, 72)) << p.Dump();
  EXPECT_DOUBLE_EQ(p.app.calculator.Period, 0);
  EXPECT_DOUBLE_EQ(p.loan.CalculatorBalance, 10000);
}

// A payment above balance plus interest is replaced by exactly that sum.
//   Mortgage 1,000.00 at 10 %, 877.57: interest 8.33, principal 869.24,
//   balance 130.76; then interest INT(130.76 × 10 / 12 + 0.5) = 1.09, so the
//   last payment is 131.85 and the principal paid 1,000.00 in all.
//   Simple 40.00 at 12 %, 30 days: interest 30 × 40 × 0.00032876712 = 0.3945
//   -> 0.39, last payment 40.39.
TEST(CalculatorSteps, AnOversizeLastPaymentIsReplacedByTheExactOne) {
  struct Case {
    const char* name;
    testkit::LoanTerms terms;
    std::vector<std::string> keys;
    const char *payment, *principal, *interest, *totalPrincipal, *totalInterest;
  };
  const std::vector<Case> cases = {
      {"mortgage",
       {.amount = 1000, .payment = 877.57},
       {"Enter", "Enter"},
       "$131.85",
       "$130.76",
       "$1.09",
       "$1,000.00",
       "$9.42"},
      {"simple",
       {.interestType = "S", .amount = 40, .ratePercent = 12, .termYears = 1, .payment = 50},
       {"30", "Enter", "Enter"},
       "$40.39",
       "$40.00",
       "$0.39",
       "$40.00",
       "$0.39"},
  };
  for (const Case& c : cases) {
    CalculatorProgram p(c.terms);
    p.loan.DailyRate = 0.00032876712;
    p.Visit(c.keys);
    EXPECT_EQ(p.Amount(15), Shown(c.payment)) << c.name << "\n" << p.Dump();
    EXPECT_EQ(p.Amount(8), Shown(c.principal)) << c.name;
    EXPECT_EQ(p.Amount(9), Shown(c.interest)) << c.name;
    EXPECT_EQ(p.Amount(10), Shown("$0.00")) << c.name;
    EXPECT_EQ(p.Amount(11), Shown(c.totalPrincipal)) << c.name;
    EXPECT_EQ(p.Amount(12), Shown(c.totalInterest)) << c.name;
    EXPECT_EQ(p.Amount(13), Shown("$0.00")) << c.name;
    EXPECT_DOUBLE_EQ(p.loan.CalculatorBalance, 0) << c.name;

    // A paid-off balance starts the next visit afresh from the current balance.
    p.Visit({"Esc"});
    p.Visit({});
    EXPECT_DOUBLE_EQ(p.loan.CalculatorBalance, c.terms.amount) << c.name;
    EXPECT_DOUBLE_EQ(p.app.calculator.Period, 0) << c.name;
    EXPECT_EQ(p.Amount(11), Shown("$0.00")) << c.name;
  }
}

// 130.76 at 10 % costs 1.09 for the month, so 131.85 pays it off: a cent
// less leaves a cent owing, a cent more is replaced by 131.85.
TEST(CalculatorSteps, OnlyAPaymentAboveThePayoffIsReplaced) {
  struct Case {
    double payment;
    const char *shownPayment, *principal, *balance;
  };
  const Case cases[] = {
      {131.84, "$131.84", "$130.75", "$0.01"},
      {131.85, "$131.85", "$130.76", "$0.00"},
      {131.86, "$131.85", "$130.76", "$0.00"},
  };
  for (const Case& c : cases) {
    CalculatorProgram p({.payment = c.payment});
    p.loan.CalculatorBalance = 130.76;
    p.Visit({"Enter"});
    EXPECT_EQ(p.Amount(15), Shown(c.shownPayment)) << c.payment << "\n" << p.Dump();
    EXPECT_EQ(p.Amount(8), Shown(c.principal)) << c.payment;
    EXPECT_EQ(p.Amount(9), Shown("$1.09")) << c.payment;
    EXPECT_EQ(p.Amount(13), Shown(c.balance)) << c.payment;
  }
}

TEST(CalculatorSteps, NothingIsStepPastAPaidOffBalance) {
  CalculatorProgram p({.amount = 1000, .payment = 877.57});
  p.Visit({"Enter", "Enter", "Enter", "Enter"});
  EXPECT_DOUBLE_EQ(p.app.calculator.Period, 2) << p.Dump();
  EXPECT_DOUBLE_EQ(p.app.calculator.TotalPrincipal, 1000);
}

// A step whose figures would not fit "$$####,######.##" (at most
// 999,999,999.99) or "####" is refused, and every value stays as it was.
//   Balance 999,000,000.00, 10 %, no payment: interest 8,325,000.00, the
//   balance would be 1,007,325,000.00. From 990,000,000.00 it becomes
//   998,250,000.00, which fits.
TEST(CalculatorSteps, AStepThatWouldOverflowAFieldIsRefused) {
  struct Case {
    const char* name;
    double balance;
    float period;
    void (*damage)(LoanRecord&);
    const char* message;  // empty: the step is taken
    int column;
  };
  const Case cases[] = {
      {"balance past the field", 999000000, 0, nullptr, "New Balance too large. Please redo.", 23},
      {"balance just fits", 990000000, 0, nullptr, "", 0},
      {"period past the field", 1000, 9999, nullptr, "Period too large. Please redo.", 26},
      {"no payments per year", 1000, 0, [](LoanRecord& l) { l.PaymentsPerYear = 0; },
       "Interest too large. Please redo.", 25},
      {"rate not a number", 1000, 0, [](LoanRecord& l) { l.InterestRate = std::numeric_limits<double>::quiet_NaN(); },
       "Interest too large. Please redo.", 25},
  };
  for (const Case& c : cases) {
    CalculatorProgram p;
    p.loan.PaymentAmount = 0;
    p.loan.CalculatorBalance = c.balance;
    p.app.calculator.Period = c.period;
    if (c.damage) c.damage(p.loan);
    EXPECT_FALSE(p.Visit({"Enter"}));
    if (*c.message == 0) {
      EXPECT_DOUBLE_EQ(p.loan.CalculatorBalance, 998250000) << c.name;
      EXPECT_EQ(p.Amount(13), Shown("$998,250,000.00")) << c.name;
      EXPECT_EQ(p.Amount(9), Shown("$8,250,000.00")) << c.name;
      EXPECT_EQ(p.Amount(8), Shown("-$8,250,000.00")) << c.name;
      continue;
    }
    EXPECT_TRUE(p.platform.Showed(c.message, c.column)) << c.name << "\n" << p.Dump();
    EXPECT_DOUBLE_EQ(p.loan.CalculatorBalance, c.balance) << c.name;
    EXPECT_DOUBLE_EQ(p.app.calculator.Period, c.period) << c.name;
    EXPECT_DOUBLE_EQ(p.app.calculator.PeriodInterest, 0) << c.name;
    EXPECT_DOUBLE_EQ(p.app.calculator.TotalPrincipal, 0) << c.name;
    for (int row = 8; row <= 16; ++row) EXPECT_EQ(p.Row(row).find('%'), std::string::npos) << c.name << " row " << row;
    EXPECT_EQ(p.Cursor(), std::make_pair(18, 66)) << c.name;
  }
}

// The running values outlive the visit and the opening of another loan,
// until Clear starts afresh from the loan now open.
TEST(CalculatorVisits, ReenteringContinuesUntilClear) {
  CalculatorProgram p;
  EXPECT_TRUE(p.Visit({"Enter", "Esc"}));
  testkit::SetLoan(p.loan, {.name = "Second Home", .amount = 50000, .payment = 877.57});

  p.Visit({"Enter"});
  EXPECT_EQ(p.Amount(13), Shown("$99,911.15")) << p.Dump();
  EXPECT_EQ(p.Amount(11), Shown("$88.85"));
  EXPECT_EQ(p.Text(16, 55, 4), "   2");

  p.Visit({"Left", "Enter"});
  EXPECT_EQ(p.Amount(13), Shown("$50,000.00")) << p.Dump();
  EXPECT_EQ(p.Amount(11), Shown("$0.00"));
  EXPECT_EQ(p.Text(16, 55, 4), "   0");
  EXPECT_EQ(p.Cursor(), std::make_pair(18, 66)) << "Clear starts again as on entry";
}

TEST(CalculatorVisits, EscapeKeepsTheCurrentBalanceAndAcceptReplacesIt) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // after one Amortize
    double currentBalance;
    float loanChanged;
  };
  const Case cases[] = {
      {"Esc on Amortize", {"Esc"}, 100000, 0},
      {"Esc on Clear", {"Left", "Esc"}, 100000, 0},
      {"Esc on Accept", {"Left", "Left", "Esc"}, 100000, 0},
      {"Esc on Payment", {"Up", "Esc"}, 100000, 0},
      {"Esc on Period", {"Up", "Left", "Esc"}, 100000, 0},
      {"Accept", {"Left", "Left", "Enter"}, 99955.76, 1},
      {"Accept with Down", {"Left", "Left", "Down"}, 99955.76, 1},
  };
  for (const Case& c : cases) {
    CalculatorProgram p;
    std::vector<std::string> keys = {"Enter"};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    EXPECT_TRUE(p.Visit(keys)) << c.name;
    EXPECT_EQ(p.loan.StateCode, "CBC-INFO") << c.name;
    EXPECT_DOUBLE_EQ(p.loan.CurrentBalance, c.currentBalance) << c.name;
    EXPECT_EQ(p.loan.LoanChanged, c.loanChanged) << c.name;
    EXPECT_DOUBLE_EQ(p.loan.CalculatorBalance, 99955.76) << c.name;
    // An accepted balance takes the loan back through the loan information screen.
    EXPECT_EQ(ReadyForOptions(p.loan), c.loanChanged == 0) << c.name;
  }
}

TEST(CalculatorVisits, TheLoanScreenShowsTheAcceptedBalance) {
  CalculatorProgram p;
  p.Visit({"Enter", "Enter", "Enter", "Left", "Left", "Enter"});
  p.Run(RunInfo);  // back at the calculator selector
  EXPECT_EQ(p.Text(6, 59, 17), " " + Shown("$99,866.17")) << p.Dump();
  EXPECT_EQ(p.Cursor(), std::make_pair(8, 74));
}

// A balance the loan screen would refuse (above 1.4 times the amount, after
// payments below the interest) is not accepted either.
TEST(CalculatorVisits, AcceptRefusesABalanceTheLoanScreenWouldRefuse) {
  CalculatorProgram p;
  p.loan.CalculatorBalance = 150000;
  EXPECT_FALSE(p.Visit({"Left", "Left", "Enter"}));
  EXPECT_TRUE(p.platform.Showed("Current Balance too large. Please redo.", 23)) << p.Dump();
  EXPECT_DOUBLE_EQ(p.loan.CurrentBalance, 100000);
  EXPECT_EQ(p.Cursor(), std::make_pair(18, 44));
}

}  // namespace
}  // namespace amortix
