// A loan's cost against figures worked out here: amortizations in whole
// cents (interest = balance x rate / payments a year, half a cent up; the
// last payment pays what is left) and the plain annuity value of their
// payments, solved by bisection.

#include "cost/loan_cost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/testkit/loan_builder.h"

namespace amortix::cost {
namespace {

// The `count` payments of a loan in cents, by hand; `rateMillis` is the
// rate in thousandths of a percent.
std::vector<std::int64_t> HandPayments(std::int64_t balance, std::int64_t rateMillis, std::int64_t payment, int perYear,
                                       int count) {
  std::vector<std::int64_t> payments;
  const std::int64_t d = std::int64_t{perYear} * 100000;
  while (balance > 0) {
    const std::int64_t interest = (2 * balance * rateMillis + d) / (2 * d);
    const bool last = balance + interest <= payment || static_cast<int>(payments.size()) + 1 == count;
    const std::int64_t paid = last ? balance + interest : payment;
    balance -= paid - interest;
    payments.push_back(paid);
  }
  return payments;
}

// The annual rate in percent at which `payments`, the first `firstPeriods`
// periods after the advance and one period apart, are worth `advance`.
double AnnuityRate(const std::vector<std::int64_t>& payments, std::int64_t advance, int perYear, int firstPeriods) {
  const auto worth = [&](double r) {
    double sum = 0;
    for (std::size_t k = 0; k < payments.size(); ++k)
      sum += static_cast<double>(payments[k]) / std::pow(1 + r, static_cast<double>(k) + firstPeriods);
    return sum;
  };
  double low = 0, high = 1;
  for (int i = 0; i < 200; ++i)
    ((worth((low + high) / 2) > static_cast<double>(advance)) ? low : high) = (low + high) / 2;
  return low * perYear * 100;
}

std::int64_t Sum(const std::vector<std::int64_t>& amounts) {
  std::int64_t sum = 0;
  for (std::int64_t a : amounts) sum += a;
  return sum;
}

int PaymentCount(const testkit::LoanTerms& terms) {
  return static_cast<int>(std::lround(terms.termYears * terms.paymentsPerYear));
}

struct LoanCase {
  const char* name;
  testkit::LoanTerms terms;
  std::int64_t rateMillis;
};

const std::vector<LoanCase>& Loans() {
  static const std::vector<LoanCase> loans = {
      {"monthly", {}, 10000},
      {"quarterly", {.amount = 150000, .ratePercent = 8, .paymentsPerYear = 4, .termYears = 10}, 8000},
      {"weekly", {.amount = 25000, .ratePercent = 6.5, .paymentsPerYear = 52, .termYears = 5}, 6500},
      {"biweekly", {.amount = 40000, .ratePercent = 7.25, .paymentsPerYear = 26, .termYears = 8}, 7250},
      {"bimonthly", {.amount = 9000, .ratePercent = 12, .paymentsPerYear = 6, .termYears = 3}, 12000},
      {"halfyearly", {.amount = 60000, .ratePercent = 5, .paymentsPerYear = 2, .termYears = 15}, 5000},
      {"yearly", {.amount = 30000, .ratePercent = 9, .paymentsPerYear = 1, .termYears = 12}, 9000},
  };
  return loans;
}

TEST(LoanCost, PresentWorthIsThePlainTotalAtNoRateAndTheBalanceAtTheLoansOwn) {
  for (const LoanCase& c : Loans()) {
    const LoanRecord loan = testkit::MakeLoan(c.terms);
    const std::vector<std::int64_t> hand =
        HandPayments(std::llround(loan.CurrentBalance * 100), c.rateMillis, std::llround(loan.PaymentAmount * 100),
                     static_cast<int>(loan.PaymentsPerYear), PaymentCount(c.terms));
    const Result<CostOfRun> free = CostOf({}, loan, RunKind::Base, 0);
    ASSERT_TRUE(free.ok()) << c.name << ": " << free.message();
    EXPECT_EQ(free->totalCents, Sum(hand)) << c.name;
    EXPECT_EQ(free->presentWorthCents, free->totalCents) << c.name;
    // Each payment's interest is rounded to the cent, so the worth of the
    // payments at the loan's own rate is the balance give or take half a
    // cent a payment; a payment a period early or late is off by a period's
    // interest on the whole loan.
    const Result<CostOfRun> own = CostOf({}, loan, RunKind::Base, loan.InterestRate);
    ASSERT_TRUE(own.ok()) << c.name;
    EXPECT_NEAR(static_cast<double>(own->presentWorthCents), loan.CurrentBalance * 100,
                static_cast<double>(hand.size()) / 2)
        << c.name;
  }
}

TEST(LoanCost, AprOfALoanWithoutChargesIsItsNoteRateAndChargesRaiseIt) {
  for (const LoanCase& c : Loans()) {
    const LoanRecord loan = testkit::MakeLoan(c.terms);
    const int perYear = static_cast<int>(loan.PaymentsPerYear);
    const std::vector<std::int64_t> hand =
        HandPayments(std::llround(loan.CurrentBalance * 100), c.rateMillis, std::llround(loan.PaymentAmount * 100),
                     perYear, PaymentCount(c.terms));
    const std::int64_t balance = std::llround(loan.CurrentBalance * 100);
    const Result<double> plain = LoanApr({}, loan);
    ASSERT_TRUE(plain.ok()) << c.name << ": " << plain.message();
    EXPECT_EQ(ShownPercent(*plain), ShownPercent(AnnuityRate(hand, balance, perYear, 1))) << c.name;
    EXPECT_EQ(ShownPercent(*plain), loan.InterestRate) << c.name;

    // Two points at closing and a fee of 500 financed: 2 % of the amount
    // and 500 less is advanced for the same payments.
    const CostTerms terms{{{.points = 2}, {.cents = 50000, .financed = true, .name = "origination"}}, {}};
    const std::int64_t charges = std::llround(loan.LoanAmount * 2) + 50000;
    EXPECT_EQ(PrepaidChargesCents(terms, loan), charges) << c.name;
    EXPECT_EQ(ClosingChargesCents(terms, loan), charges - 50000) << c.name;
    EXPECT_EQ(AmountFinancedCents(terms, loan), balance - charges) << c.name;
    const Result<double> charged = LoanApr(terms, loan);
    ASSERT_TRUE(charged.ok()) << c.name;
    EXPECT_EQ(ShownPercent(*charged), ShownPercent(AnnuityRate(hand, balance - charges, perYear, 1))) << c.name;
    EXPECT_GT(*charged, *plain + 0.1) << c.name;
  }
}

TEST(LoanCost, ChargesOfNothingChangeNothing) {
  const LoanRecord loan = testkit::MakeLoan({});
  const CostTerms zero{{{.cents = 0}, {.points = 0, .financed = true}, {.cents = 0, .financed = true}}, {}};
  EXPECT_TRUE(HasCostTerms(zero));
  EXPECT_EQ(AmountFinancedCents(zero, loan), AmountFinancedCents({}, loan));
  EXPECT_EQ(*LoanApr(zero, loan), *LoanApr({}, loan));
  for (double discount : {0.0, 4.5, 10.0}) {
    const Result<CostOfRun> with = CostOf(zero, loan, RunKind::Base, discount);
    const Result<CostOfRun> without = CostOf({}, loan, RunKind::Base, discount);
    EXPECT_EQ(with->totalCents, without->totalCents);
    EXPECT_EQ(with->presentWorthCents, without->presentWorthCents);
  }
}

TEST(LoanCost, TheAdvanceComesAPaymentPeriodBeforeTheNextPaymentUnlessGiven) {
  const struct {
    float perYear;
    const char* advanced;
  } cases[] = {{12, "2026-12-01"}, {4, "2026-10-01"},  {2, "2026-07-01"}, {1, "2026-01-01"},
               {6, "2026-11-01"},  {26, "2026-12-18"}, {52, "2026-12-25"}};
  for (const auto& c : cases) {
    const LoanRecord loan = testkit::MakeLoan({.paymentsPerYear = c.perYear});
    EXPECT_EQ(IsoText(*AdvanceDate({}, loan)), c.advanced) << c.perYear;
  }
  // Advanced two months before the first payment, the same payments cost
  // less a year: the first payment is two periods away.
  const LoanRecord loan = testkit::MakeLoan({});
  const CostTerms early{{}, MakeDay(2026, 11, 1)};
  const std::vector<std::int64_t> hand = HandPayments(10000000, 10000, 87757, 12, 360);
  EXPECT_EQ(ShownPercent(*LoanApr(early, loan)), ShownPercent(AnnuityRate(hand, 10000000, 12, 2)));
  EXPECT_LT(*LoanApr(early, loan), loan.InterestRate - 0.05);
  const Result<double> late = LoanApr({{}, MakeDay(2027, 1, 1)}, loan);
  ASSERT_FALSE(late.ok());
  EXPECT_EQ(late.message(), "the money is advanced on or after the next payment");
}

TEST(LoanCost, ChargesOfTheWholeBalanceLeaveNoRate) {
  // 100,000 borrowed: charges of all of it leave nothing advanced, and no
  // rate can be worked out for a loan of nothing.
  const LoanRecord loan = testkit::MakeLoan({});
  const struct {
    CostTerms terms;
    const char* message;  // "": a rate
  } cases[] = {
      {{{{.cents = 5000000}}, {}}, ""},
      {{{{.cents = 10000000}}, {}},
       "the fees and points (100,000.00) leave nothing of the balance (100,000.00) financed"},
      {{{{.cents = 40000000}}, {}},
       "the fees and points (400,000.00) leave nothing of the balance (100,000.00) financed"},
      {{{{.points = 60}, {.cents = 4000000, .financed = true}}, {}},
       "the fees and points (100,000.00) leave nothing of the balance (100,000.00) financed"},
  };
  for (const auto& c : cases) {
    const Result<double> apr = LoanApr(c.terms, loan);
    EXPECT_EQ(apr ? std::string() : apr.message(), c.message);
    const Result<CostOfRun> cost = CostOf(c.terms, loan, RunKind::Base, 5);
    EXPECT_EQ(cost ? std::string() : cost.message(), c.message);
  }
}

TEST(LoanCost, BalanceOnADateIsTheBalanceAfterThePaymentsUpToIt) {
  // 100,000 at 10 %: the first payment of 877.57 pays 833.33 interest and
  // 44.24 principal; the second 832.96 interest (99,955.76 / 120) and 44.61.
  const LoanRecord loan = testkit::MakeLoan({});
  const struct {
    Day day;
    std::int64_t balance;
  } cases[] = {
      {MakeDay(2026, 12, 31), 10000000}, {MakeDay(2027, 1, 1), 9995576}, {MakeDay(2027, 1, 31), 9995576},
      {MakeDay(2027, 2, 1), 9991115},    {MakeDay(2056, 12, 1), 0},      {MakeDay(2090, 1, 1), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(BalanceOn(loan, RunKind::Base, c.day), c.balance) << IsoText(c.day);
}

}  // namespace
}  // namespace amortix::cost
