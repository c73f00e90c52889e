// A loan as a loan file leaves it (terms, balance and dates, nothing
// derived) taken through the loan information screen's rules without the
// screen.

#include "loan/loan_derivation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loan/calendar.h"
#include "loan/info_messages.h"
#include "loan/info_screen.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/program_fixture.h"

namespace amortix {
namespace {

// The typical loan as its file holds it: no final date, nothing derived.
LoanRecord FileLoan() {
  // The figures fit together: 877.57 is the level payment, to the cent, for 100,000 at 10 % over
  // 30 x 12 = 360 months. Clearing one of amount, term or rate therefore leaves a loan that can be
  // solved back to the same numbers. The balance must be nonzero, or the derivation stops with
  // kMsgBalanceMissing.
  LoanRecord loan;
  loan.LoanName = "Home Loan";
  loan.InterestType = "M";
  loan.LoanAmount = 100000;
  loan.TermYears = 30;
  loan.InterestRate = 10;
  loan.PaymentsPerYear = 12;
  loan.PaymentAmount = 877.57;
  loan.CurrentBalance = 100000;
  loan.NextPaymentMonth = 1;
  loan.NextPaymentDay = 1;
  loan.NextPaymentYear = 2027;
  loan.SubTotalsMonth = 12;
  return loan;
}

// The payment and the counts are compared exactly, since ComputePayment rounds to the cent.
// PeriodicRate is a fraction, so it gets EXPECT_DOUBLE_EQ's tolerance of four units in the last
// place.
void ExpectDerivedLikeTheBuilder(const LoanRecord& loan, const LoanRecord& expected) {
  EXPECT_EQ(loan.ComputedPayment, expected.ComputedPayment);
  EXPECT_DOUBLE_EQ(loan.PeriodicRate, expected.PeriodicRate);
  EXPECT_EQ(loan.FinalPaymentMonth, expected.FinalPaymentMonth);
  EXPECT_EQ(loan.FinalPaymentDay, expected.FinalPaymentDay);
  EXPECT_EQ(loan.FinalPaymentYear, expected.FinalPaymentYear);
  EXPECT_EQ(loan.PaymentsBeforeFinal, expected.PaymentsBeforeFinal);
  EXPECT_EQ(loan.PaymentsFirstYear, expected.PaymentsFirstYear);
  EXPECT_EQ(loan.BalloonFlag, expected.BalloonFlag);
}

TEST(DeriveLoan, TypicalLoanGetsTheValuesTheScreenWouldGiveIt) {
  LoanRecord loan = FileLoan();
  // DeriveLoan zeroes ComputedPayment before it walks the fields, so this 1 must not show up in
  // the comparison below.
  loan.ComputedPayment = 1;  // a stale value from the file's last run is not kept
  const LoanResult result = DeriveLoan(loan, "July 4, 2027");
  ASSERT_TRUE(result.ok()) << result.message;
  ExpectDerivedLikeTheBuilder(loan, testkit::MakeLoan({}));
  EXPECT_EQ(loan.ReportDate, "July 4, 2027");
}

TEST(DeriveLoan, TheOneUnknownIsSolved) {
  struct Case {
    const char* name;
    // A plain function pointer takes the lambdas below because they capture nothing.
    void (*clear)(LoanRecord&);
  };
  const std::vector<Case> cases = {
      {"amount", [](LoanRecord& l) { l.LoanAmount = 0; }},
      {"term", [](LoanRecord& l) { l.TermYears = 0; }},
      {"rate", [](LoanRecord& l) { l.InterestRate = 0; }},
  };
  for (const Case& c : cases) {
    // Every case needs a fresh record, because DeriveLoan writes its results into the one it is
    // given.
    LoanRecord loan = FileLoan();
    c.clear(loan);
    const LoanResult result = DeriveLoan(loan, "");
    ASSERT_TRUE(result.ok()) << c.name << ": " << result.message;
    // 877.57 a month for 30 years at 10 % repays 100,000 (to the dollar).
    EXPECT_NEAR(loan.LoanAmount, 100000, 1) << c.name;
    // SolveTermYears cuts the years to three decimals, and SolveInterestRate moves in steps down
    // to 0.0001 until the payment matches to the cent, so both come back close rather than exact.
    EXPECT_NEAR(loan.TermYears, 30, 0.01) << c.name;
    EXPECT_NEAR(loan.InterestRate, 10, 0.001) << c.name;
    // Payment 1 falls in January 2027, so payment 360 falls 359 months later, in December 2056.
    EXPECT_EQ(loan.FinalPaymentYear, 2056) << c.name;
    EXPECT_GT(loan.PaymentsBeforeFinal, 350) << c.name;
  }
}

TEST(DeriveLoan, LoansTheScreenWouldStopGiveItsMessage) {
  struct Case {
    const char* name;
    void (*change)(LoanRecord&);
    std::string_view message;
  };
  // Several values sit just past a limit: a term of 106 against 105, a rate of 91 against 90. A
  // balance of 140001 is far below kMaxCurrentBalance, so it is the limit relative to the loan
  // amount that refuses it. For "first payment", a balance of 1000 plus 8.33 interest, times 0.75,
  // gives 756.25, which is less than 877.57.
  const std::vector<Case> cases = {
      {"incomplete", [](LoanRecord& l) { l.LoanAmount = l.TermYears = 0, l.InterestRate = 0; }, kMsgOneUnknown},
      {"two unknowns", [](LoanRecord& l) { l.TermYears = 0, l.InterestRate = 0; }, kMsgOneUnknown},
      {"amount", [](LoanRecord& l) { l.LoanAmount = 90000001; }, kMsgLoanAmountTooLarge},
      {"term", [](LoanRecord& l) { l.TermYears = 106; }, kMsgTooManyYears},
      {"rate", [](LoanRecord& l) { l.InterestRate = 91; }, kMsgRateTooLarge},
      {"payments per year", [](LoanRecord& l) { l.PaymentsPerYear = 3; }, kMsgListedOptions},
      {"no payment", [](LoanRecord& l) { l.PaymentAmount = 0; }, kMsgPaymentMissing},
      {"payment below interest",
       [](LoanRecord& l) {
         // The term has to be the unknown here. SolveTermYears then finds 1 - 100000 / (12 x 800)
         // x 0.10, about -0.04, and has no logarithm to take. With a term given, the same payment
         // brings a warning instead, as in the screen comparison further down.
         l.TermYears = 0;
         l.PaymentAmount = 800;
       },
       kMsgPaymentTooSmall},
      {"no balance", [](LoanRecord& l) { l.CurrentBalance = 0; }, kMsgBalanceMissing},
      {"balance", [](LoanRecord& l) { l.CurrentBalance = 140001; }, kMsgBalanceTooLarge},
      {"first payment", [](LoanRecord& l) { l.CurrentBalance = 1000; }, kMsgPaymentTooLargeOrBalanceTooSmall},
      {"month", [](LoanRecord& l) { l.NextPaymentMonth = 13; }, kMsgTooManyMonths},
      {"no next date", [](LoanRecord& l) { l.NextPaymentMonth = 0; }, kMsgDateMissing},
      {"final before next",
       [](LoanRecord& l) {
         // A complete date one year before the next payment, so the order of the dates is at fault
         // and not a missing part.
         l.FinalPaymentMonth = 1;
         l.FinalPaymentDay = 1;
         l.FinalPaymentYear = 2026;
       },
       kMsgDatesForward},
  };
  for (const Case& c : cases) {
    LoanRecord loan = FileLoan();
    c.change(loan);
    const LoanResult result = DeriveLoan(loan, "");
    // After a refusal the record is partly derived, so the status and the message are checked but
    // none of its fields.
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
  }
}

TEST(DeriveLoan, AGivenFinalDateBeforeTheTermMakesABalloon) {
  LoanRecord loan = FileLoan();
  loan.FinalPaymentMonth = 12;
  loan.FinalPaymentDay = 1;
  loan.FinalPaymentYear = 2036;  // ten years of 877.57 leave most of the loan
  ASSERT_TRUE(DeriveLoan(loan, "").ok());
  // January 2027 to December 2036 is 120 payments, 119 of them before the final one. BalloonTest
  // finds that paying off 100,000 in 120 payments takes about 1321.51 each, well above 877.57, and
  // sets the flag.
  EXPECT_EQ(loan.PaymentsBeforeFinal, 119);
  EXPECT_EQ(loan.BalloonFlag, "B");
}

TEST(DeriveLoan, SimpleInterestKeepsItsLastPaidDateAndWeeklyBecomesMortgage) {
  LoanRecord simple = FileLoan();
  simple.InterestType = "S";
  SetDate(simple, LoanDate::LastPaid, {12, 2, 2026});
  ASSERT_TRUE(DeriveLoan(simple, "").ok());
  EXPECT_EQ(simple.DaysFirstPeriod, 30);  // December 2 to January 1

  LoanRecord weekly = FileLoan();
  weekly.InterestType = "S";
  weekly.PaymentsPerYear = 52;
  // 877.57 x 12 / 52, cut to the cent, so a year's payments stay about the same.
  weekly.PaymentAmount = 202.51;
  SetDate(weekly, LoanDate::LastPaid, {12, 25, 2026});
  const LoanResult result = DeriveLoan(weekly, "");
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(weekly.InterestType, "M");
  // The change to "M" must also empty the last paid date given above.
  EXPECT_TRUE(IsEmptyDate(GetDate(weekly, LoanDate::LastPaid)));
}

// The same loan opened and walked through the real screen with Enter (the
// main menu's Edit), against the derivation without it.
TEST(DeriveLoan, GivesWhatEnterThroughTheScreenGives) {
  struct Case {
    const char* name;
    void (*change)(LoanRecord&);
  };
  const std::vector<Case> cases = {
      {"typical", [](LoanRecord&) {}},
      {"amount solved", [](LoanRecord& l) { l.LoanAmount = 0; }},
      {"term solved", [](LoanRecord& l) { l.TermYears = 0; }},
      {"rate solved", [](LoanRecord& l) { l.InterestRate = 0; }},
      {"interest only with a balloon",
       [](LoanRecord& l) {
         // PaymentsToPayOff gives no count for this payment: the interest share, 833.333 / 833.33,
         // is not below 1. The final date therefore has to be supplied, as it does for the payment
         // of 800 in the next case.
         l.PaymentAmount = 833.33;  // 100,000 at 10 % / 12
         l.CurrentBalance = 90000;  // becomes the loan amount
         l.FinalPaymentMonth = 1, l.FinalPaymentDay = 1, l.FinalPaymentYear = 2037;
       }},
      {"payment below the interest",
       [](LoanRecord& l) {
         l.PaymentAmount = 800;  // a warning, then the balloon date the user gives
         l.FinalPaymentMonth = 6, l.FinalPaymentDay = 1, l.FinalPaymentYear = 2040;
       }},
      {"simple interest biweekly becomes mortgage",
       [](LoanRecord& l) {
         l.InterestType = "S";
         // Fourteen days before the next payment, one biweekly period.
         SetDate(l, LoanDate::LastPaid, {12, 18, 2026});
         l.PaymentsPerYear = 26;
         l.PaymentAmount = 405.03;
       }},
      {"weekly",
       [](LoanRecord& l) {
         l.PaymentsPerYear = 52;
         l.PaymentAmount = 202.51;
         // A balance below the loan amount makes this a partly repaid loan, so the payoff count no
         // longer follows from the term alone.
         l.CurrentBalance = 99000;
       }},
      {"balloon", [](LoanRecord& l) { l.FinalPaymentMonth = 12, l.FinalPaymentDay = 1, l.FinalPaymentYear = 2036; }},
      {"simple interest",
       [](LoanRecord& l) {
         l.InterestType = "S";
         SetDate(l, LoanDate::LastPaid, {12, 2, 2026});
       }},
      {"biweekly",
       [](LoanRecord& l) {
         l.PaymentsPerYear = 26;
         l.PaymentAmount = 405.03;
         l.CurrentBalance = 96000;
       }},
  };
  for (const Case& c : cases) {
    LoanRecord derived = FileLoan();
    c.change(derived);
    // Forty keys must cover the longest walk, including the second pass over the term fields after
    // an unknown is solved. If they run out while the screen waits, Run returns false and the case
    // fails with a dump.
    testkit::TestProgram p(std::vector<std::string>(40, "Enter"));
    p.loan = derived;
    // Set after the whole record is assigned, since that assignment replaces StateCode too.
    p.loan.StateCode = "MENU-INFO-MOD";
    ASSERT_TRUE(p.Run(RunInfo)) << c.name << "\n" << p.Dump();
    // The comparison means something only if the screen ended in this state.
    ASSERT_EQ(p.loan.StateCode, "INFO-DONE-OPT-START") << c.name;
    // Takes the screen's own report date, so that the date cannot cause a difference. `derived` is
    // still as the case left it, because the screen worked on a copy.
    ASSERT_TRUE(DeriveLoan(derived, p.loan.ReportDate).ok()) << c.name;

    const LoanRecord& screen = p.loan;
    EXPECT_EQ(derived.InterestType, screen.InterestType) << c.name;
    EXPECT_EQ(derived.LoanAmount, screen.LoanAmount) << c.name;
    EXPECT_EQ(derived.TermYears, screen.TermYears) << c.name;
    // Exact equality is intended, even for solved values. The rate solver adds up many small
    // steps, so a different sequence of steps could leave a slightly different double, which a
    // tolerance would hide.
    EXPECT_EQ(derived.InterestRate, screen.InterestRate) << c.name;
    EXPECT_EQ(derived.ComputedPayment, screen.ComputedPayment) << c.name;
    EXPECT_EQ(derived.CurrentBalance, screen.CurrentBalance) << c.name;
    EXPECT_EQ(derived.PaymentsPerYear, screen.PaymentsPerYear) << c.name;
    EXPECT_EQ(derived.PaymentAmount, screen.PaymentAmount) << c.name;
    EXPECT_EQ(MonthIndex(GetDate(derived, LoanDate::LastPaid)), MonthIndex(GetDate(screen, LoanDate::LastPaid)))
        << c.name;
    EXPECT_EQ(derived.PeriodicRate, screen.PeriodicRate) << c.name;
    EXPECT_EQ(derived.DailyRate, screen.DailyRate) << c.name;
    EXPECT_EQ(derived.DaysFirstPeriod, screen.DaysFirstPeriod) << c.name;
    EXPECT_EQ(derived.NextPaymentDayNumber, screen.NextPaymentDayNumber) << c.name;
    EXPECT_EQ(derived.PaymentsFirstYear, screen.PaymentsFirstYear) << c.name;
    EXPECT_EQ(derived.PaymentsBeforeFinal, screen.PaymentsBeforeFinal) << c.name;
    EXPECT_EQ(derived.NextPaymentMonthIndex, screen.NextPaymentMonthIndex) << c.name;
    EXPECT_EQ(derived.BalloonFlag, screen.BalloonFlag) << c.name;
    EXPECT_EQ(MonthIndex(GetDate(derived, LoanDate::FinalPayment)), MonthIndex(GetDate(screen, LoanDate::FinalPayment)))
        << c.name;
    EXPECT_EQ(derived.FinalPaymentDay, screen.FinalPaymentDay) << c.name;
  }
}

}  // namespace
}  // namespace amortix
