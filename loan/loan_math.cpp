#include "loan/loan_math.h"

#include <cmath>

#include "loan/money_rounding.h"

namespace amortix {
namespace {

// The formulas run in extended precision; each result takes the width of the
// field that receives it.
using Ext = long double;

// Search steps of the rate solver: single-precision values added to the
// double rate.
constexpr double kStep2 = static_cast<double>(2.0f);
constexpr double kStep0_2 = static_cast<double>(0.2f);
constexpr double kStep0_01 = static_cast<double>(0.01f);
constexpr double kStep0_001 = static_cast<double>(0.001f);
constexpr double kStep0_0001 = static_cast<double>(0.0001f);

// Payoff counts past this many years of payments are not computed.
constexpr Ext kMaxPayoffYears = 1000;

// The level payment before rounding: amount / (1 - (1 + i)^-n) * i. A rate
// of 0 or below (possible only from a damaged file) gives the limit
// amount / n, so no NaN can come out of it.
Ext LevelPayment(Ext amount, Ext i, Ext n) {
  if (n <= 0) return amount;
  if (i <= 0) return amount / n;
  const Ext discount = -std::expm1(-n * std::log1p(i));  // 1 - (1 + i)^-n
  if (!(discount > 0)) return amount / n;
  return amount / discount * i;
}

}  // namespace

bool IsListedPaymentsPerYear(float perYear) {
  for (float listed : {1.0f, 2.0f, 4.0f, 6.0f, 12.0f, 26.0f, 52.0f}) {
    if (perYear == listed) return true;
  }
  return false;
}

bool CurrentBalanceTooLarge(const LoanRecord& loan) {
  return loan.CurrentBalance > kMaxCurrentBalance || loan.CurrentBalance > kSingle1_4 * loan.LoanAmount;
}

double DailyRateOf(double ratePercent) { return RoundRate11(static_cast<double>(Ext{ratePercent} / 36500)); }

double PeriodicRateOf(double ratePercent, float paymentsPerYear) {
  return paymentsPerYear > 0 ? RoundRate11(static_cast<double>(Ext{ratePercent} / (Ext{paymentsPerYear} * 100))) : 0.0;
}

void DeriveRates(LoanRecord& loan) {
  loan.DailyRate = DailyRateOf(loan.InterestRate);
  loan.PeriodicRate = PeriodicRateOf(loan.InterestRate, loan.PaymentsPerYear);
}

namespace {

double SimplePeriodRateOf(double dailyRate, float paymentsPerYear) {
  if (paymentsPerYear <= 0) return 0.0;
  return RoundRate11(static_cast<double>(Ext{365.25} / paymentsPerYear * dailyRate));
}

}  // namespace

double SimplePeriodRate(const LoanRecord& loan) { return SimplePeriodRateOf(loan.DailyRate, loan.PaymentsPerYear); }

double LevelPaymentOf(double amount, float count, double ratePercent, float paymentsPerYear, bool simpleInterest) {
  const double periodic = PeriodicRateOf(ratePercent, paymentsPerYear);
  const Ext i = simpleInterest ? SimplePeriodRateOf(DailyRateOf(ratePercent), paymentsPerYear) : periodic;
  const double level = static_cast<double>(LevelPayment(amount, i, count));
  double payment = simpleInterest ? RoundCents(level) : RoundCentsHalfDown(level);
  // A payment equal to one period's interest would never amortize.
  if (payment == RoundCentsHalfDown(static_cast<double>(Ext{amount} * periodic))) payment += kSingle0_01;
  return payment;
}

float PaymentCount(const LoanRecord& loan) {
  return static_cast<float>(std::floor(Ext{loan.TermYears} * loan.PaymentsPerYear + Ext{0.5}));
}

double InterestOnlyPayment(const LoanRecord& loan) {
  return RoundCentsHalfDown(static_cast<double>(Ext{loan.LoanAmount} * loan.PeriodicRate));
}

LoanResult ComputePayment(LoanRecord& loan) {
  loan.LoanAmount = RoundCents(loan.LoanAmount);
  loan.CurrentBalance = RoundCents(loan.CurrentBalance);
  DeriveRates(loan);

  const float count = PaymentCount(loan);
  if (count < 2) {
    loan.ComputedPayment = 0;
    return {LoanStatus::TooShort, kMsgLoanTooShort};
  }

  loan.ComputedPayment =
      LevelPaymentOf(loan.LoanAmount, count, loan.InterestRate, loan.PaymentsPerYear, IsSimpleInterest(loan));
  if (loan.ComputedPayment > kMaxPayment) {
    loan.ComputedPayment = 0;
    return {LoanStatus::TooLarge, kMsgComputedPaymentTooLarge};
  }
  return {};
}

void ApplyInterestOnlyPayment(LoanRecord& loan) {
  loan.PaymentAmount = InterestOnlyPayment(loan);
  loan.CurrentBalance = loan.LoanAmount;
}

bool IsInterestOnlyLoan(const LoanRecord& loan) {
  const double interestOnly = InterestOnlyPayment(loan);
  return interestOnly != 0 && loan.PaymentAmount == interestOnly && loan.ComputedPayment != 0;
}

void SolveLoanAmount(LoanRecord& loan) {
  const Ext rate = IsSimpleInterest(loan) ? Ext{loan.InterestRate} * Ext{365.25} / 365 : Ext{loan.InterestRate};
  const Ext i = rate / (Ext{loan.PaymentsPerYear} * 100);
  const Ext n = Ext{loan.PaymentsPerYear} * loan.TermYears;
  // Present value of n payments: payment * (1 - (1 + i)^-n) / i.
  Ext present = 0;
  if (n > 0) present = i > 0 ? loan.PaymentAmount * -std::expm1(-n * std::log1p(i)) / i : loan.PaymentAmount * n;
  loan.LoanAmount = static_cast<double>(std::floor(present + Ext{0.5}));
  loan.ComputedPayment = 0;
}

LoanResult SolveTermYears(LoanRecord& loan) {
  const Ext perYear = loan.PaymentsPerYear;
  const Ext r = IsSimpleInterest(loan) ? Ext{loan.InterestRate} * Ext{365.25} / 36500 : Ext{loan.InterestRate} / 100;
  const Ext a = 1 - Ext{loan.LoanAmount} / (perYear * loan.PaymentAmount) * r;
  const Ext b = (r / perYear + 1) * perYear;
  // The payment must exceed the interest; the guard on the rate keeps the
  // logarithm below away from zero.
  if (!(a > 0) || !(b > 0) || !(r > 0)) {
    loan.TermYears = 0;
    return {LoanStatus::TooSmall, kMsgPaymentTooSmall};
  }
  const Ext years = -std::log(a) / (perYear * std::log1p(r / perYear));
  const Ext cut = std::floor(years * 1000) / 1000;
  if (!(cut > 0)) {
    loan.TermYears = 0;
    return {LoanStatus::TooShort, kMsgLoanTooShort};
  }
  loan.TermYears = static_cast<float>(cut);
  loan.ComputedPayment = 0;
  return {};
}

double PaymentAtRate(LoanRecord& loan, double rate) {
  const float count = PaymentCount(loan);
  Ext i;
  if (IsSimpleInterest(loan)) {
    loan.DailyRate = RoundRate11(rate / 36500);
    i = RoundRate11(static_cast<double>(Ext{365.25} / loan.PaymentsPerYear * loan.DailyRate));
  } else {
    i = Ext{rate} / (Ext{loan.PaymentsPerYear} * 100);
  }
  return RoundCentsHalfDown(static_cast<double>(LevelPayment(loan.LoanAmount, i, count)));
}

LoanResult SolveInterestRate(LoanRecord& loan) {
  const double target = loan.PaymentAmount;
  auto fail = [&loan](LoanStatus status, std::string_view message) {
    loan.InterestRate = 0;
    return LoanResult{status, message};
  };
  auto succeed = [&loan]() {
    loan.ComputedPayment = 0;
    return LoanResult{};
  };

  loan.InterestRate = 8;
  double p = PaymentAtRate(loan, loan.InterestRate);
  auto step = [&](double delta) {
    loan.InterestRate += delta;
    p = PaymentAtRate(loan, loan.InterestRate);
  };

  // Up by 2 while the payment is too low, refusing rates above 90 %.
  for (;;) {
    if (p == target) return succeed();
    if (loan.InterestRate > kMaxInterestRate) return fail(LoanStatus::TooLarge, kMsgPaymentAmountTooLarge);
    if (!(p < target)) break;
    step(kStep2);
  }
  // Down by 0.2 while the payment is too high; at 0.3 % or less the payment
  // is refused, on every pass.
  for (;;) {
    if (p == target) return succeed();
    if (loan.InterestRate <= kSingle0_3) return fail(LoanStatus::TooSmall, kMsgPaymentTooSmall);
    if (!(p > target)) break;
    step(-kStep0_2);
  }
  for (;;) {
    if (p == target) return succeed();
    if (!(p < target)) break;
    step(kStep0_01);
  }
  for (;;) {
    if (p == target) return succeed();
    if (!(p > target)) break;
    step(-kStep0_001);
  }
  // Up by 0.0001 until the payment is reached or just passed.
  for (;;) {
    if (p == target) return succeed();
    if (!(p < target)) return succeed();
    step(kStep0_0001);
  }
}

std::optional<int> PaymentsToPayOff(const LoanRecord& loan) {
  if (!(loan.PaymentAmount > 0) || !(loan.CurrentBalance >= 0) || !(loan.PaymentsPerYear > 0)) return std::nullopt;
  const Ext i = IsSimpleInterest(loan) ? SimplePeriodRate(loan) : loan.PeriodicRate;
  const Ext share = i * loan.CurrentBalance / loan.PaymentAmount;  // the part of a payment that is interest
  Ext n;
  if (i > 0) {
    if (!(share < 1)) return std::nullopt;  // the balance never falls
    n = -std::log1p(-share) / std::log1p(i);
  } else {
    n = Ext{loan.CurrentBalance} / loan.PaymentAmount;
  }
  if (!std::isfinite(n) || n > kMaxPayoffYears * loan.PaymentsPerYear) return std::nullopt;
  const Ext count = std::floor(n + Ext{kSingle0_98});
  return count < 1 ? 1 : static_cast<int>(count);
}

void BalloonTest(LoanRecord& loan) {
  const Ext n = Ext{loan.PaymentsBeforeFinal} + 1;
  const Ext required = LevelPayment(loan.CurrentBalance, loan.PeriodicRate, n);
  if (Ext{loan.PaymentAmount} * kSingle1_00005 < required)
    loan.BalloonFlag.assign(1, 'B');
  else
    loan.BalloonFlag.clear();
}

LoanResult FirstPaymentTest(const LoanRecord& loan) {
  const double firstInterest = RoundCentsHalfDown(static_cast<double>(Ext{loan.CurrentBalance} * loan.PeriodicRate));
  if ((Ext{loan.CurrentBalance} + firstInterest) * Ext{0.75} < loan.PaymentAmount)
    return {LoanStatus::TooLarge, kMsgPaymentTooLargeOrBalanceTooSmall};
  return {};
}

LoanResult NegativeAmortizationTest(const LoanRecord& loan) {
  const double interestOnly = InterestOnlyPayment(loan);
  if (interestOnly > 0 && loan.PaymentAmount < interestOnly) return {LoanStatus::Warning, kMsgNegativeAmortization};
  return {};
}

}  // namespace amortix
