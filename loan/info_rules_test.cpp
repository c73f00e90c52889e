// The rules of the keys the loan information screen's fields take for
// themselves, called as a command would call them, without the screen.

#include "loan/info_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "loan/info_messages.h"
#include "tests/testkit/loan_builder.h"

namespace amortix {
namespace {

// The typical loan: 100,000 at 10 % over 30 years, 877.57 a month. Its
// interest-only payment is one month's interest, 100,000 × 10 % / 12 =
// 833.333..., 833.33 in cents.
TEST(InfoKeyRules, TheLetterIChoosesTheInterestOnlyPaymentOnlyWhereTheScreenWould) {
  struct Case {
    const char* name;
    const char* interestType;
    double computed, payment;
    bool reenter;
    std::string_view message;
    double paymentAfter, balanceAfter;
  };
  const Case cases[] = {
      {"no payment yet", "M", 877.57, 0, true, {}, 833.33, 100000},
      {"a payment typed", "M", 877.57, 877.57, true, kMsgInterestOnlyDelete, 877.57, 90000},
      {"already interest only", "M", 877.57, 833.33, false, {}, 833.33, 90000},
      {"no computed payment", "M", 0, 0, false, {}, 0, 90000},
      {"simple interest", "S", 877.57, 0, true, kMsgInterestOnlyMortgage, 0, 90000},
  };
  for (const Case& c : cases) {
    LoanRecord loan = testkit::MakeLoan({.interestType = c.interestType, .balance = 90000});
    loan.ComputedPayment = c.computed;
    loan.PaymentAmount = c.payment;
    loan.LoanChanged = 0;
    const KeyOutcome outcome = ChooseInterestOnly(loan);
    EXPECT_EQ(outcome.reenter, c.reenter) << c.name;
    EXPECT_EQ(outcome.message, c.message) << c.name;
    EXPECT_DOUBLE_EQ(loan.PaymentAmount, c.paymentAfter) << c.name;
    EXPECT_DOUBLE_EQ(loan.CurrentBalance, c.balanceAfter) << c.name;
    const bool applied = c.paymentAfter != c.payment;
    EXPECT_EQ(outcome.redraw, applied ? kRedrawCurrentBalance : kRedrawNothing) << c.name;
    EXPECT_EQ(loan.LoanChanged, applied ? 1 : 0) << c.name;
  }
}

TEST(InfoKeyRules, SpaceCopiesTheComputedPaymentAndTheLoanAmount) {
  LoanRecord loan = testkit::MakeLoan({.balance = 90000});
  loan.PaymentAmount = 0;
  loan.LoanChanged = 0;
  EXPECT_TRUE(CopyComputedPayment(loan).reenter);
  EXPECT_DOUBLE_EQ(loan.PaymentAmount, 877.57);
  EXPECT_EQ(loan.LoanChanged, 1);

  loan.LoanChanged = 0;
  EXPECT_TRUE(CopyLoanAmount(loan).reenter);
  EXPECT_DOUBLE_EQ(loan.CurrentBalance, 100000);
  EXPECT_EQ(loan.LoanChanged, 1);
}

}  // namespace
}  // namespace amortix
