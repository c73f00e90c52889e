// Loans running past February 2100, the first century year that is not a
// leap year since 1960: every payment date, the final date, the payment
// count and the days of each simple-interest period against the calendar of
// the C++ standard library.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/amortization_engine.h"
#include "loan/loan_derivation.h"
#include "tests/testkit/loan_builder.h"

namespace amortix {
namespace {

namespace chr = std::chrono;

chr::year_month_day Civil(float month, float day, float year) {
  return chr::year{static_cast<int>(year)} / static_cast<int>(month) / static_cast<int>(day);
}

std::string Text(const chr::year_month_day& d) {
  return std::to_string(static_cast<unsigned>(d.month())) + "/" + std::to_string(static_cast<unsigned>(d.day())) + "/" +
         std::to_string(static_cast<int>(d.year()));
}

// Payment k (from 0) after `first`: k weeks or fortnights later, or k periods
// of months later with the day kept where the month has it and the month's
// last day otherwise.
chr::year_month_day PaymentDate(chr::year_month_day first, float perYear, int k) {
  if (perYear >= 26) return chr::sys_days{first} + chr::days{(perYear == 52 ? 7 : 14) * k};
  const chr::year_month_day moved = first + chr::months{12 / static_cast<int>(perYear) * k};
  if (moved.ok()) return moved;
  return moved.year() / moved.month() / chr::last;
}

// 100,000 at 6 % from a next payment in 2095, paid off in ten years (and
// running past February 2100 whatever the frequency) with the level payment
// rounded up to the cent.
LoanRecord LoanFrom2095(float perYear, const std::string& interestType) {
  LoanRecord loan;
  loan.LoanName = "Long";
  loan.InterestType = interestType;
  loan.LoanAmount = 100000;
  loan.CurrentBalance = 100000;
  loan.TermYears = 10;
  loan.InterestRate = 6;
  loan.PaymentsPerYear = perYear;
  loan.PaymentAmount = testkit::LevelPaymentRoundedUp(100000, 6, perYear, static_cast<int>(perYear) * 10);
  loan.NextPaymentMonth = 1, loan.NextPaymentDay = 5, loan.NextPaymentYear = 2095;
  if (interestType == "S") loan.LastPaidMonth = 12, loan.LastPaidDay = 5, loan.LastPaidYear = 2094;
  loan.SubTotalsMonth = 12;
  return loan;
}

TEST(DatesPast2100, EveryFrequencyFollowsTheCivilCalendar) {
  for (float perYear : {1.0f, 2.0f, 4.0f, 6.0f, 12.0f, 26.0f, 52.0f}) {
    for (const std::string type : {"M", "S"}) {
      if (type == "S" && perYear >= 26) continue;  // simple interest is for 1 to 12 payments a year
      const std::string what = type + " " + std::to_string(static_cast<int>(perYear)) + " a year";
      LoanRecord loan = LoanFrom2095(perYear, type);
      const LoanResult derived = DeriveLoan(loan, "January 1, 2095");
      ASSERT_TRUE(derived.ok()) << what << ": " << derived.message;

      // A mortgage pays off in the level payment's count; simple interest
      // accrues by the day, so its count is the program's, and its dates and
      // days are what is checked.
      const int payments =
          type == "M" ? static_cast<int>(perYear) * 10 : static_cast<int>(loan.PaymentsBeforeFinal) + 1;
      const chr::year_month_day first = Civil(1, 5, 2095);
      const chr::year_month_day last = PaymentDate(first, perYear, payments - 1);
      EXPECT_EQ(Text(Civil(loan.FinalPaymentMonth, loan.FinalPaymentDay, loan.FinalPaymentYear)), Text(last)) << what;
      EXPECT_EQ(loan.PaymentsBeforeFinal, payments - 1) << what;
      EXPECT_EQ(loan.BalloonFlag, "") << what;
      if (type == "S") {
        EXPECT_EQ(loan.DaysFirstPeriod, 31) << what;
      }

      EngineState s = StartBaseRun(loan);
      chr::year_month_day previous = Civil(12, 5, 2094);
      int k = 0;
      for (StepResult r; (r = StepPayment(s)) != StepResult::Done; ++k) {
        const chr::year_month_day expected = PaymentDate(first, perYear, k);
        ASSERT_EQ(Text(Civil(s.paymentMonth, s.paymentDay, s.paymentYear)), Text(expected)) << what << " payment " << k;
        if (type == "S") {
          const auto days = (chr::sys_days{expected} - chr::sys_days{previous}).count();
          ASSERT_EQ(s.daysInPeriod, static_cast<double>(days)) << what << " payment " << k;
        }
        previous = expected;
        if (r == StepResult::FinalPayment) {
          // Paid off by the last level payment: no balloon.
          EXPECT_LE(s.Payment(), loan.PaymentAmount) << what;
        }
      }
      EXPECT_EQ(k, payments) << what;
    }
  }
}

// An annual payment from February 29 falls on February 28 in common years
// and on the 29th again in leap years; the thirtieth payment, in 2057, is on
// February 28.
TEST(DatesPast2100, AnAnnualLoanFromFebruary29PaysOnTheLastDayOfFebruary) {
  LoanRecord loan;
  loan.LoanName = "Leap";
  loan.InterestType = "M";
  loan.LoanAmount = 100000;
  loan.CurrentBalance = 100000;
  loan.TermYears = 30;
  loan.InterestRate = 6;
  loan.PaymentsPerYear = 1;
  loan.PaymentAmount = testkit::LevelPaymentRoundedUp(100000, 6, 1, 30);
  loan.NextPaymentMonth = 2, loan.NextPaymentDay = 29, loan.NextPaymentYear = 2028;
  loan.SubTotalsMonth = 12;
  const LoanResult derived = DeriveLoan(loan, "January 1, 2028");
  ASSERT_TRUE(derived.ok()) << derived.message;
  EXPECT_EQ(Text(Civil(loan.FinalPaymentMonth, loan.FinalPaymentDay, loan.FinalPaymentYear)), "2/28/2057");
  EXPECT_EQ(loan.PaymentsBeforeFinal, 29);

  EngineState s = StartBaseRun(loan);
  int k = 0;
  for (StepResult r; (r = StepPayment(s)) != StepResult::Done; ++k) {
    EXPECT_EQ(Text(Civil(s.paymentMonth, s.paymentDay, s.paymentYear)), Text(PaymentDate(Civil(2, 29, 2028), 1, k)))
        << "payment " << k;
  }
  EXPECT_EQ(k, 30);
}

}  // namespace
}  // namespace amortix
