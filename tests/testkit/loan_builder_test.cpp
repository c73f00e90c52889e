// The loan builder's derivation, checked against hand-worked loans and
// against the program's own day numbers (the one convention it must share).

#include "tests/testkit/loan_builder.h"

#include <gtest/gtest.h>

#include "loan/calendar.h"

namespace amortix::testkit {
namespace {

TEST(LoanBuilder, TypicalLoanAsTheScreensLeaveIt) {
  const LoanRecord loan = MakeLoan({});
  EXPECT_DOUBLE_EQ(loan.PaymentAmount, 877.57);  // 100,000 at 10 %, 360 months
  EXPECT_DOUBLE_EQ(loan.ComputedPayment, 877.57);
  EXPECT_EQ(loan.FinalPaymentMonth, 12);
  EXPECT_EQ(loan.FinalPaymentYear, 2056);
  EXPECT_EQ(loan.PaymentsBeforeFinal, 359);
  EXPECT_EQ(loan.PaymentsFirstYear, 12);
  EXPECT_EQ(loan.NextPaymentMonthIndex, 67 * 12 + 1);
}

TEST(LoanBuilder, DatesAndFirstYearByPaymentFrequency) {
  struct Case {
    LoanTerms terms;
    int finalMonth, finalDay, finalYear;
    float firstYear;
  } cases[] = {
      // 3/1/1996, monthly, fiscal year to December: March .. December.
      {{.nextMonth = 3, .nextYear = 1996}, 2, 1, 2026, 10},
      // Fiscal year ending in June: March .. June.
      {{.nextMonth = 3, .nextYear = 1996, .subTotalsMonth = 6}, 2, 1, 2026, 4},
      // Weekly from Monday 1/4/2027: 52 Mondays in 2027; 519 weeks on is 12/15/2036.
      {{.paymentsPerYear = 52, .termYears = 10, .nextDay = 4}, 12, 15, 2036, 52},
      // Quarterly on 1/31: the day follows the month's end.
      {{.paymentsPerYear = 4, .termYears = 1, .nextDay = 31}, 10, 31, 2027, 4},
  };
  for (const Case& c : cases) {
    const LoanRecord loan = MakeLoan(c.terms);
    EXPECT_EQ(loan.FinalPaymentMonth, c.finalMonth);
    EXPECT_EQ(loan.FinalPaymentDay, c.finalDay);
    EXPECT_EQ(loan.FinalPaymentYear, c.finalYear);
    EXPECT_EQ(loan.PaymentsFirstYear, c.firstYear);
  }
}

TEST(LoanBuilder, DayNumbersAgreeWithTheCalendar) {
  for (int year : {1996, 2000, 2027, 2100}) {
    const LoanRecord loan = MakeLoan({.paymentsPerYear = 52, .nextMonth = 3, .nextDay = 7, .nextYear = year});
    EXPECT_EQ(loan.NextPaymentDayNumber, DayNumber(3, 7, static_cast<float>(year))) << year;
  }
}

}  // namespace
}  // namespace amortix::testkit
