#include "loan/loan_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "loan/money_rounding.h"

namespace amortix {
namespace {

using Ext = long double;

LoanRecord MakeLoan(double amount, float years, double rate, float perYear, const char* type = "M") {
  LoanRecord loan;
  loan.InterestType = type;
  loan.LoanAmount = amount;
  loan.TermYears = years;
  loan.InterestRate = rate;
  loan.PaymentsPerYear = perYear;
  loan.CurrentBalance = amount;
  return loan;
}

// Every number the loan mathematics can write must be a real number.
void ExpectAllFinite(const LoanRecord& loan, const std::string& where) {
  const double values[] = {loan.LoanAmount,      loan.TermYears,          loan.InterestRate,   loan.PaymentsPerYear,
                           loan.ComputedPayment, loan.PaymentAmount,      loan.CurrentBalance, loan.PeriodicRate,
                           loan.DailyRate,       loan.PaymentsBeforeFinal};
  for (double v : values) EXPECT_TRUE(std::isfinite(v)) << where;
}

// --- Reference formulas, written independently of the code under test ---

Ext Round11(Ext x) { return std::floor(x * 1e11L + 0.5L) / 1e11L; }

// The period rate the loan's payment is computed at.
Ext ReferencePeriodRate(double rate, float perYear, bool simple) {
  if (!simple) return Round11(Ext{rate} / (perYear * 100.0L));
  const Ext daily = Round11(Ext{rate} / 36500.0L);
  return Round11(365.25L / perYear * daily);
}

// The annuity payment before rounding: A * i / (1 - (1 + i)^-n).
Ext ReferenceAnnuity(Ext amount, Ext i, Ext n) { return amount * i / (1.0L - std::pow(1.0L + i, -n)); }

// --- Rounding ---

TEST(MoneyRounding, RoundsAsTabled) {
  struct Case {
    double x, cents, halfDown;
  };
  const Case cases[] = {
      {0.125, 0.13, 0.12},            // exactly on a half cent: up, and half-down goes down
      {877.5749999, 877.57, 877.57},  //
      {877.575000001, 877.58, 877.58},
      {-0.125, -0.12, -0.13},
      {2.0, 2.0, 2.0},
      {0.0049999, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(RoundCents(c.x), c.cents) << c.x;
    EXPECT_DOUBLE_EQ(RoundCentsHalfDown(c.x), c.halfDown) << c.x;
  }
  // The half-down bias is 0.5 - 3 * 2^-28: a value 1e-8 cent above the half
  // still rounds down, 2e-8 above rounds up.
  EXPECT_EQ(kHalfDownBias, 0.4999999888241291);
  EXPECT_EQ(RoundCentsHalfDown(0.125 + 1e-10), 0.12);
  EXPECT_EQ(RoundCentsHalfDown(0.125 + 2e-10), 0.13);

  EXPECT_EQ(RoundRate11(10.0 / 1200), 0.00833333333);
  EXPECT_EQ(RoundRate11(0.000000000004), 0.0);
  EXPECT_EQ(RoundRate11(0.000000000005), 0.00000000001);
  EXPECT_EQ(RoundRate5(8.123456), 8.12346);
}

TEST(MoneyRounding, SingleConstantsAreTheirSingleValues) {
  EXPECT_EQ(kSingle0_01, 0.009999999776482582);
  EXPECT_EQ(kSingle0_0175, 0.017500000074505806);
  EXPECT_EQ(kSingle0_98, 0.9800000190734863);
  EXPECT_EQ(kSingle1_00005, 1.0000499486923218);
  EXPECT_EQ(kSingle1_4, 1.399999976158142);
  EXPECT_EQ(kSingle0_3, 0.30000001192092896);
}

// --- The level payment ---

TEST(ComputePayment, WorkedMortgageExample) {
  LoanRecord loan = MakeLoan(100000.004, 30, 10, 12);
  loan.CurrentBalance = 50000.126;
  ASSERT_TRUE(ComputePayment(loan).ok());
  EXPECT_EQ(loan.LoanAmount, 100000.0);
  EXPECT_EQ(loan.CurrentBalance, 50000.13);
  EXPECT_EQ(loan.PeriodicRate, 0.00833333333);
  EXPECT_EQ(loan.DailyRate, 0.00027397260);
  EXPECT_EQ(PaymentCount(loan), 360.0f);
  EXPECT_EQ(loan.ComputedPayment, 877.57);
  EXPECT_EQ(InterestOnlyPayment(loan), 833.33);

  loan.PaymentAmount = 877.57;
  EXPECT_FALSE(IsInterestOnlyLoan(loan));
  ApplyInterestOnlyPayment(loan);
  EXPECT_EQ(loan.PaymentAmount, 833.33);
  EXPECT_EQ(loan.CurrentBalance, 100000.0);
  EXPECT_TRUE(IsInterestOnlyLoan(loan));
  loan.ComputedPayment = 0;
  EXPECT_FALSE(IsInterestOnlyLoan(loan));
}

TEST(ComputePayment, InterestOnlyPaymentRoundsHalfCentDown) {
  LoanRecord loan = MakeLoan(112.5, 30, 12, 12, "S");  // 1.125 a period, exactly on the half cent
  ASSERT_TRUE(ComputePayment(loan).ok());
  EXPECT_EQ(loan.PeriodicRate, 0.01);
  EXPECT_EQ(InterestOnlyPayment(loan), 1.12);
}

TEST(ComputePayment, SimpleInterestUsesAveragePeriod) {
  LoanRecord loan = MakeLoan(100000, 30, 10, 12, "S");
  ASSERT_TRUE(ComputePayment(loan).ok());
  EXPECT_EQ(SimplePeriodRate(loan), 0.00833904101);  // 365.25 / 12 * 0.00027397260, to 11 decimals
  EXPECT_EQ(loan.ComputedPayment, RoundCents(static_cast<double>(ReferenceAnnuity(100000, 0.00833904101L, 360))));
  EXPECT_GT(loan.ComputedPayment, 877.57);
}

// A table of loans over every schedule and both conventions, checked against
// the annuity formula; then each unknown is solved back from the payment.
struct TableLoan {
  double amount;
  float years;
  double rate;
  float perYear;
  bool simple;
  std::string Name() const {
    return std::to_string(amount) + " " + std::to_string(years) + "y " + std::to_string(rate) + "% x" +
           std::to_string(static_cast<int>(perYear)) + (simple ? " S" : " M");
  }
};

std::vector<TableLoan> LoanTable() {
  std::vector<TableLoan> table;
  for (double amount : {1000.0, 100000.0, 2345678.91, 90000000.0})
    for (float years : {2.0f, 7.5f, 30.0f, 105.0f})
      for (double rate : {0.5, 6.125, 10.0, 18.0, 90.0})
        for (float perYear : {1.0f, 2.0f, 4.0f, 6.0f, 12.0f, 26.0f, 52.0f})
          for (bool simple : {false, true}) {
            if (simple && perYear >= 26) continue;  // such loans are always mortgage interest
            table.push_back({amount, years, rate, perYear, simple});
          }
  return table;
}

LoanRecord FromTable(const TableLoan& t) {
  return MakeLoan(t.amount, t.years, t.rate, t.perYear, t.simple ? "S" : "M");
}

TEST(ComputePayment, MatchesAnnuityFormulaOverTable) {
  int computed = 0;
  for (const TableLoan& t : LoanTable()) {
    LoanRecord loan = FromTable(t);
    const LoanResult result = ComputePayment(loan);
    ExpectAllFinite(loan, t.Name());

    const Ext n = std::floor(Ext{t.years} * t.perYear + 0.5L);
    const Ext i = ReferencePeriodRate(t.rate, t.perYear, t.simple);
    const Ext exact = ReferenceAnnuity(t.amount, i, n);
    const Ext interestOnly = std::floor(t.amount * Round11(Ext{t.rate} / (t.perYear * 100.0L)) * 100 + 0.5L) / 100;
    // Nearest cent; a mortgage half cent goes down (no table payment lies
    // within 1e-6 cent of a half).
    Ext expected = std::floor(exact * 100 + 0.5L) / 100;
    if (std::abs(exact * 100 - std::floor(exact * 100) - 0.5L) < 1e-6L) continue;
    if (std::abs(expected - interestOnly) < 1e-9L) expected += 0.01L;  // the raise by (about) a cent

    if (n < 2) {
      EXPECT_EQ(result.status, LoanStatus::TooShort) << t.Name();
    } else if (expected > 9900000.0L) {
      EXPECT_EQ(result.status, LoanStatus::TooLarge) << t.Name();
      EXPECT_EQ(loan.ComputedPayment, 0.0) << t.Name();
    } else {
      ASSERT_TRUE(result.ok()) << t.Name();
      EXPECT_NEAR(loan.ComputedPayment, static_cast<double>(expected), 1e-7) << t.Name();
      EXPECT_GT(loan.ComputedPayment, InterestOnlyPayment(loan)) << t.Name();
      ++computed;
    }
  }
  EXPECT_GT(computed, 800);  // the table must exercise the formula, not only the refusals
}

TEST(ComputePayment, PaymentEqualToInterestIsRaisedByACent) {
  LoanRecord loan = MakeLoan(100000, 105, 90, 12);
  ASSERT_TRUE(ComputePayment(loan).ok());
  EXPECT_EQ(InterestOnlyPayment(loan), 7500.0);
  EXPECT_EQ(loan.ComputedPayment, 7500.0 + 0.009999999776482582);  // not rounded again
}

TEST(ComputePayment, RefusesTooShortAndTooLarge) {
  LoanRecord shortLoan = MakeLoan(100000, 0.041f, 10, 12);
  shortLoan.ComputedPayment = 877.57;
  LoanResult result = ComputePayment(shortLoan);
  EXPECT_EQ(result.status, LoanStatus::TooShort);
  EXPECT_EQ(result.message, "Loan too short to accelerate. Please redo.");
  EXPECT_EQ(shortLoan.ComputedPayment, 0.0);

  LoanRecord justLongEnough = MakeLoan(100000, 0.125f, 10, 12);  // 1.5 payments round to 2
  EXPECT_TRUE(ComputePayment(justLongEnough).ok());

  LoanRecord large = MakeLoan(90000000, 2, 90, 1);
  result = ComputePayment(large);
  EXPECT_EQ(result.status, LoanStatus::TooLarge);
  EXPECT_EQ(result.message, "Computed Payment too large. Please redo.");
  EXPECT_EQ(large.ComputedPayment, 0.0);
}

// --- Solvers ---

TEST(SolveLoanAmount, WorkedExampleGivesWholeDollars) {
  LoanRecord loan = MakeLoan(0, 30, 10, 12);
  loan.PaymentAmount = 877.57;
  loan.ComputedPayment = 5;
  SolveLoanAmount(loan);
  EXPECT_EQ(loan.LoanAmount, 100000.0);  // 99,999.82 before the rounding to dollars
  EXPECT_EQ(loan.ComputedPayment, 0.0);
}

TEST(Solvers, ReproduceTablePayments) {
  for (const TableLoan& t : LoanTable()) {
    LoanRecord original = FromTable(t);
    if (!ComputePayment(original).ok()) continue;
    const double payment = original.ComputedPayment;
    const Ext n = Ext{t.perYear} * t.years;
    const bool wholeCount = n == std::floor(n);

    // Amount: the present value of the payments in whole dollars; off the
    // original amount by no more than the payment's rounding (and its raise
    // by a cent) over all payments, and the simple interest period rate's
    // rounding to 11 decimals.
    if (wholeCount) {
      LoanRecord loan = FromTable(t);
      loan.LoanAmount = 0;
      loan.PaymentAmount = payment;
      SolveLoanAmount(loan);
      ExpectAllFinite(loan, t.Name());
      const Ext i = (t.simple ? t.rate * 365.25L / 365 : Ext{t.rate}) / (t.perYear * 100);
      const Ext annuityFactor = (1 - std::pow(1 + i, -n)) / i;
      EXPECT_EQ(loan.LoanAmount, std::floor(loan.LoanAmount)) << t.Name();
      EXPECT_NEAR(loan.LoanAmount, static_cast<double>(payment * annuityFactor), 0.5 + 1e-9 * t.amount) << t.Name();
      EXPECT_LE(std::abs(loan.LoanAmount - t.amount), 0.5L + 0.0151L * annuityFactor + 1e-7L * t.amount) << t.Name();
    }

    // Term: the exact term of the payment, cut to thousandths.
    {
      LoanRecord loan = FromTable(t);
      loan.TermYears = 0;
      loan.PaymentAmount = payment;
      const LoanResult result = SolveTermYears(loan);
      ExpectAllFinite(loan, t.Name());
      const Ext r = t.simple ? t.rate * 365.25L / 36500 : t.rate / 100.0L;
      const Ext a = 1 - t.amount / (t.perYear * payment) * r;
      if (!(a > 0)) {
        // A simple interest payment rounded down below the period's interest
        // (long terms at high rates) cannot be solved for a term.
        EXPECT_EQ(result.status, LoanStatus::TooSmall) << t.Name();
        continue;
      }
      ASSERT_TRUE(result.ok()) << t.Name();
      const Ext exact = -std::log(a) / (t.perYear * std::log(1 + r / t.perYear));
      EXPECT_LE(loan.TermYears, exact + 1e-6L * exact) << t.Name();
      EXPECT_GT(loan.TermYears, exact - 0.001L - 1e-6L * exact) << t.Name();
      // Where the exact term is near the original one, the solved term gives
      // the same payment again.
      if (std::abs(exact - t.years) < 0.4L / t.perYear - 0.001L) {
        EXPECT_EQ(PaymentCount(loan), PaymentCount(original)) << t.Name();
        loan.PaymentAmount = 0;
        ASSERT_TRUE(ComputePayment(loan).ok()) << t.Name();
        EXPECT_EQ(loan.ComputedPayment, payment) << t.Name();
      }
    }

    // Rate: the first rate of the search whose payment is reached; within
    // one last step of the true rate, or within the band of rates that all
    // round to the same cent.
    if (t.rate < 90) {
      LoanRecord loan = FromTable(t);
      loan.InterestRate = 0;
      loan.PaymentAmount = payment;
      const LoanResult result = SolveInterestRate(loan);
      ExpectAllFinite(loan, t.Name());
      ASSERT_TRUE(result.ok()) << t.Name() << " " << result.message;
      EXPECT_EQ(loan.ComputedPayment, 0.0);
      const double solved = loan.InterestRate;
      const double atSolved = PaymentAtRate(loan, solved);
      EXPECT_GE(atSolved, payment) << t.Name();
      if (atSolved > payment) {
        EXPECT_LT(PaymentAtRate(loan, solved - 0.0001), payment) << t.Name();
      }
      const Ext slope = (ReferenceAnnuity(t.amount, (t.rate + 0.01L) / (t.perYear * 100), PaymentCount(original)) -
                         ReferenceAnnuity(t.amount, (t.rate - 0.01L) / (t.perYear * 100), PaymentCount(original))) /
                        0.02L;  // dollars of payment per percent of rate
      EXPECT_LE(std::abs(solved - t.rate), 0.0001L + 0.011L / slope + 1e-9L) << t.Name() << " solved " << solved;
    }
  }
}

TEST(SolveTermYears, CutsAndRefuses) {
  // A payment a little above the 30-year level payment: the term is cut to
  // the thousandth below, never rounded up.
  LoanRecord loan = MakeLoan(100000, 0, 10, 12);
  loan.PaymentAmount = 877.58;
  ASSERT_TRUE(SolveTermYears(loan).ok());
  const double exact = -std::log(1 - 100000.0 / (12 * 877.58) * 0.1) / (12 * std::log(1 + 0.1 / 12));
  EXPECT_EQ(loan.TermYears, static_cast<float>(std::floor(exact * 1000) / 1000));
  EXPECT_LT(loan.TermYears, 30.0f);

  struct Case {
    const char* name;
    double amount, rate;
    float perYear;
    double payment;
    const char* type;
    LoanStatus status;
    std::string_view message;
  };
  const Case cases[] = {
      {"payment below the interest", 100000, 10, 12, 833.0, "M", LoanStatus::TooSmall,
       "Payment too small. Please redo."},
      {"payment between the mortgage and the simple interest", 100000, 10, 12, 833.5, "S", LoanStatus::TooSmall,
       "Payment too small. Please redo."},
      {"payment equal to the interest", 1000, 50, 1, 500, "M", LoanStatus::TooSmall, "Payment too small. Please redo."},
      {"repaid within a thousandth of a year", 100000, 10, 12, 9900000, "M", LoanStatus::TooShort,
       "Loan too short to accelerate. Please redo."},
  };
  for (const Case& c : cases) {
    LoanRecord refused = MakeLoan(c.amount, 0, c.rate, c.perYear, c.type);
    refused.PaymentAmount = c.payment;
    const LoanResult result = SolveTermYears(refused);
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
    EXPECT_EQ(refused.TermYears, 0.0f) << c.name;
  }
}

TEST(SolveInterestRate, WorkedExampleAndLimits) {
  LoanRecord loan = MakeLoan(100000, 30, 0, 12);
  loan.PaymentAmount = 877.57;
  ASSERT_TRUE(SolveInterestRate(loan).ok());
  EXPECT_NEAR(loan.InterestRate, 10.0, 0.0001);
  EXPECT_EQ(RoundRate5(loan.InterestRate), 10.0);

  struct Case {
    const char* name;
    double amount;
    float years;
    double payment;
    const char* type;
    LoanStatus status;
    std::string_view message;
  };
  const Case cases[] = {
      // 900 a month on 1,000 over 2 years needs far more than 90 %.
      {"above 90 %", 1000, 2, 900, "M", LoanStatus::TooLarge, "Payment Amount too large. Please redo."},
      {"above 90 %, simple", 1000, 2, 900, "S", LoanStatus::TooLarge, "Payment Amount too large. Please redo."},
      // Below the interest-only payment at any rate the steps can reach.
      {"below interest", 100000, 30, 10, "M", LoanStatus::TooSmall, "Payment too small. Please redo."},
      // The level payment at 0.35 %: the 0.2 steps go from about 0.4 to
      // about 0.2 and the floor refuses it although 0.35 % would fit.
      {"0.3 % floor", 100000, 30, 0, "M", LoanStatus::TooSmall, "Payment too small. Please redo."},
  };
  for (const Case& c : cases) {
    LoanRecord refused = MakeLoan(c.amount, c.years, 0, 12, c.type);
    refused.PaymentAmount = c.payment;
    if (c.payment == 0) {
      LoanRecord at = MakeLoan(c.amount, c.years, 0.35, 12);
      ASSERT_TRUE(ComputePayment(at).ok());
      refused.PaymentAmount = at.ComputedPayment;
    }
    const LoanResult result = SolveInterestRate(refused);
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
    EXPECT_EQ(refused.InterestRate, 0.0) << c.name;
  }

  // The level payment at 0.5 % is still found: its steps stop at about 0.4.
  LoanRecord low = MakeLoan(100000, 30, 0.5, 12);
  ASSERT_TRUE(ComputePayment(low).ok());
  low.PaymentAmount = low.ComputedPayment;
  low.InterestRate = 0;
  ASSERT_TRUE(SolveInterestRate(low).ok());
  EXPECT_NEAR(low.InterestRate, 0.5, 0.0001);
}

TEST(PaymentAtRate, SimpleInterestSetsDailyRate) {
  LoanRecord loan = MakeLoan(100000, 30, 0, 12, "S");
  const double payment = PaymentAtRate(loan, 10);
  EXPECT_EQ(loan.DailyRate, 0.00027397260);
  EXPECT_EQ(payment, RoundCentsHalfDown(static_cast<double>(ReferenceAnnuity(100000, 0.00833904101L, 360))));
  LoanRecord mortgage = MakeLoan(100000, 30, 0, 12);
  EXPECT_EQ(PaymentAtRate(mortgage, 10), 877.57);
  EXPECT_EQ(mortgage.DailyRate, 0.0);
}

// --- Payoff count, balloon and payment tests ---

// A mortgage at 10 % a year, 12 a year, whose balance takes `count` payments
// of 877.57 to pay off.
LoanRecord PayoffLoan(Ext count) {
  LoanRecord loan = MakeLoan(100000, 30, 10, 12);
  DeriveRates(loan);
  loan.PaymentAmount = 877.57;
  const Ext i = loan.PeriodicRate;
  loan.CurrentBalance = static_cast<double>(877.57L * (1 - std::pow(1 + i, -count)) / i);
  return loan;
}

TEST(PaymentsToPayOff, CountsAFractionAbove2PercentAsOneMore) {
  struct Case {
    Ext exact;
    int count;
  };
  const Case cases[] = {{359.03L, 360}, {359.01L, 359}, {359.0L, 359}, {12.5L, 13}, {0.01L, 1}};
  for (const Case& c : cases) {
    const std::optional<int> count = PaymentsToPayOff(PayoffLoan(c.exact));
    ASSERT_TRUE(count.has_value()) << static_cast<double>(c.exact);
    EXPECT_EQ(*count, c.count) << static_cast<double>(c.exact);
  }

  LoanRecord worked = MakeLoan(100000, 30, 10, 12);
  ASSERT_TRUE(ComputePayment(worked).ok());
  worked.PaymentAmount = worked.ComputedPayment;
  EXPECT_EQ(PaymentsToPayOff(worked), 360);

  LoanRecord simple = MakeLoan(100000, 30, 10, 12, "S");
  ASSERT_TRUE(ComputePayment(simple).ok());
  simple.PaymentAmount = simple.ComputedPayment;
  EXPECT_EQ(PaymentsToPayOff(simple), 360);
}

TEST(PaymentsToPayOff, UndefinedOrEndlessIsLeftEmpty) {
  struct Case {
    const char* name;
    double balance, payment, rate;
    float perYear;
  };
  const Case cases[] = {
      {"payment below the interest", 140000, 877.57, 10, 12},
      {"payment equal to the interest", 1000, 500, 50, 1},  // rate 0.5 a period, exact in binary
      {"payment of 0", 100000, 0, 10, 12},
      {"a million years", 1000000, 1, 0.0001, 12},
  };
  for (const Case& c : cases) {
    LoanRecord loan = MakeLoan(100000, 30, c.rate, c.perYear);
    DeriveRates(loan);
    loan.CurrentBalance = c.balance;
    loan.PaymentAmount = c.payment;
    EXPECT_FALSE(PaymentsToPayOff(loan).has_value()) << c.name;
  }
  // A damaged record without a rate: balance over payment.
  LoanRecord noRate = MakeLoan(1000, 1, 0, 12);
  noRate.PaymentAmount = 100;
  EXPECT_EQ(PaymentsToPayOff(noRate), 10);
}

TEST(BalloonTest, FlagsPaymentsBelowTheRequiredOne) {
  LoanRecord loan = MakeLoan(100000, 30, 10, 12);
  DeriveRates(loan);
  loan.PaymentsBeforeFinal = 359;
  const double required = static_cast<double>(ReferenceAnnuity(100000, loan.PeriodicRate, 360));
  struct Case {
    double payment;
    bool balloon;
  };
  const Case cases[] = {{877.57, false},
                        {870.00, true},
                        {required / kSingle1_00005 * (1 + 1e-9), false},
                        {required / kSingle1_00005 * (1 - 1e-9), true}};
  for (const Case& c : cases) {
    loan.PaymentAmount = c.payment;
    loan.BalloonFlag = "x";
    BalloonTest(loan);
    EXPECT_EQ(loan.BalloonFlag, c.balloon ? "B" : "") << c.payment;
  }
}

TEST(PaymentTests, FirstPaymentAndNegativeAmortization) {
  LoanRecord loan = MakeLoan(1000, 30, 10, 12);
  ASSERT_TRUE(ComputePayment(loan).ok());
  // First-period interest 8.33: the limit is (1000 + 8.33) * 0.75 = 756.2475.
  loan.PaymentAmount = 756.24;
  EXPECT_TRUE(FirstPaymentTest(loan).ok());
  loan.PaymentAmount = 756.25;
  const LoanResult first = FirstPaymentTest(loan);
  EXPECT_EQ(first.status, LoanStatus::TooLarge);
  EXPECT_EQ(first.message, "Payment Amount too large or Current Balance too small. Please redo.");

  loan.PaymentAmount = 8.33;  // the interest-only payment itself
  EXPECT_TRUE(NegativeAmortizationTest(loan).ok());
  loan.PaymentAmount = 8.32;
  const LoanResult negative = NegativeAmortizationTest(loan);
  EXPECT_EQ(negative.status, LoanStatus::Warning);
  EXPECT_EQ(negative.message, "Negative Amortization - payment too small to cover interest charge.");
}

TEST(CurrentBalanceLimit, UsesSingleRatio) {
  LoanRecord loan = MakeLoan(100000, 30, 10, 12);
  loan.CurrentBalance = 139999.99;
  EXPECT_FALSE(CurrentBalanceTooLarge(loan));
  loan.CurrentBalance = 140000.0;  // above 1.399999976 * 100,000
  EXPECT_TRUE(CurrentBalanceTooLarge(loan));
  loan = MakeLoan(90000000, 30, 10, 12);
  loan.CurrentBalance = 90000000.01;
  EXPECT_TRUE(CurrentBalanceTooLarge(loan));
}

// --- Corners: nothing the formulas write may be NaN or infinite ---

TEST(LoanMath, CornersStayFinite) {
  for (double amount : {0.01, 1.0, 90000000.0})
    for (float years : {0.125f, 1.0f, 105.0f})
      for (double rate : {0.0001, 0.001, 90.0})
        for (float perYear : {1.0f, 12.0f, 52.0f})
          for (const char* type : {"M", "S"}) {
            const std::string name = std::to_string(amount) + " " + std::to_string(years) + "y " +
                                     std::to_string(rate) + "% x" + std::to_string(perYear) + type;
            LoanRecord loan = MakeLoan(amount, years, rate, perYear, type);
            ComputePayment(loan);
            ExpectAllFinite(loan, name);
            for (double payment : {0.01, loan.ComputedPayment, 9900000.0}) {
              if (payment <= 0) continue;
              LoanRecord solve = loan;
              solve.PaymentAmount = payment;
              solve.LoanAmount = 0;
              SolveLoanAmount(solve);
              ExpectAllFinite(solve, name + " amount");
              solve = loan;
              solve.PaymentAmount = payment;
              solve.TermYears = 0;
              SolveTermYears(solve);
              ExpectAllFinite(solve, name + " term");
              solve = loan;
              solve.PaymentAmount = payment;
              solve.InterestRate = 0;
              SolveInterestRate(solve);
              ExpectAllFinite(solve, name + " rate");
              solve = loan;
              solve.PaymentAmount = payment;
              for (float before : {0.0f, 1.0f, 5459.0f}) {
                solve.PaymentsBeforeFinal = before;
                BalloonTest(solve);
              }
              const std::optional<int> count = PaymentsToPayOff(solve);
              if (count) {
                EXPECT_GE(*count, 1) << name;
                EXPECT_LE(*count, 1000 * perYear) << name;
              }
            }
          }
}

TEST(LoanMath, DamagedRecordWithoutRatesStaysFinite) {
  LoanRecord loan = MakeLoan(100000, 30, 1e-12, 12);
  ASSERT_TRUE(ComputePayment(loan).ok());
  EXPECT_EQ(loan.PeriodicRate, 0.0);
  EXPECT_NEAR(loan.ComputedPayment, 100000.0 / 360, 0.01);
  loan.PaymentAmount = loan.ComputedPayment;
  loan.PaymentsBeforeFinal = 359;
  BalloonTest(loan);
  EXPECT_EQ(loan.BalloonFlag, "");
  ExpectAllFinite(loan, "no rate");
}

}  // namespace
}  // namespace amortix
