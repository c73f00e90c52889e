/*
 * Works out one period of a loan without touching the loan. Amortize computes the interest on
 * CalculatorBalance, adds what earlier periods left unpaid, and returns a BalanceStep holding its
 * own copy of the running values. CheckStepFits then tests that copy against the display pictures,
 * so a refused step can be dropped with nothing to undo. Of these functions only ResetCalculator
 * writes to the App.
 */
#include "calculator/balance_step.h"

#include <cmath>
#include <string_view>

#include "console/picture_format.h"
#include "loan/loan_math.h"
#include "loan/money_rounding.h"

namespace amortix {
namespace {

// The formulas run in extended precision; each result takes the width of the
// field that receives it.
using Ext = long double;

// One period of simple interest: Days × balance × DailyRate in cents.
double SimplePeriodInterest(double balance, float days, double dailyRate) {
  return RoundCents(static_cast<double>(Ext{days} * balance * dailyRate));
}

// One period of mortgage interest: INT(balance / PaymentsPerYear × rate +
// 0.5) / 100, the rate in percent.
double MortgagePeriodInterest(double balance, float perYear, double ratePercent) {
  // Dollars times percent gives cents, so only the last division returns to dollars: 130.76 / 12 ×
  // 10 = 108.97, plus 0.5 floors to 109, or 1.09. A perYear of 0 gives a non-finite result, which
  // CheckStepFits refuses.
  return static_cast<double>(std::floor(Ext{balance} / perYear * ratePercent + Ext{0.5}) / 100);
}

bool Fits(std::string_view picture, double value) {
  // A % in the formatted text marks a number too wide for its picture. The finite test comes
  // first, so NaN and infinity never reach the formatter.
  return std::isfinite(value) && PictureFormat(picture, {value}).find('%') == std::string::npos;
}

bool Fits(std::string_view picture, float value) {
  return std::isfinite(value) && PictureFormat(picture, {value}).find('%') == std::string::npos;
}

}  // namespace

double ResetCalculator(App& app) {
  app.calculator = CalculatorState{};
  app.loan.CalculatorBalance = RoundCents(app.loan.CurrentBalance);
  return RoundCents(app.loan.PaymentAmount);
}

BalanceStep Amortize(const LoanRecord& loan, const CalculatorState& running, double payment, float days) {
  const bool simple = IsSimpleInterest(loan);
  const double balance = loan.CalculatorBalance;
  payment = RoundCents(payment);
  const double interest = simple ? SimplePeriodInterest(balance, days, loan.DailyRate)
                                 : MortgagePeriodInterest(balance, loan.PaymentsPerYear, loan.InterestRate);
  const double estimate = RoundCents(interest + running.UnpaidInterest);

  BalanceStep step{running, balance, payment, false};
  CalculatorState& s = step.running;
  s.Period = running.Period + 1;

  // Strictly above: a payment equal to the payoff takes the ordinary path, which also ends at 0
  // but leaves finalPayment false. With 130.76 owed and 1.09 interest, 131.85 does that and 131.86
  // is replaced.
  if (payment > RoundCents(balance + estimate)) {
    s.PeriodInterest = estimate;
    s.TotalInterest = RoundCents(s.TotalInterest + s.PeriodInterest);
    s.PeriodPrincipal = RoundCents(balance);
    s.TotalPrincipal = RoundCents(s.TotalPrincipal + s.PeriodPrincipal);
    s.UnpaidInterest = 0;
    step.payment = RoundCents(balance + s.PeriodInterest);
    step.balance = 0;
    step.finalPayment = true;
    return step;
  }

  if (simple) {
    s.PeriodInterest = estimate;
    s.UnpaidInterest = 0;
    s.PeriodPrincipal = RoundCents(payment - s.PeriodInterest);
    // A payment of 50.00 against 101.92 gives -51.92 here: 51.92 is carried, the interest paid
    // becomes 50.00 and the principal 0, so the balance stands still.
    if (s.PeriodPrincipal < 0) {
      s.UnpaidInterest = RoundCents(s.PeriodInterest - payment);
      s.PeriodInterest = payment;
      s.PeriodPrincipal = 0;
    }
  } else {
    s.PeriodInterest = interest;
    s.PeriodPrincipal = RoundCents(payment - s.PeriodInterest);
  }
  // Mortgage principal can be negative, which lowers this total and, subtracted below, raises the
  // balance.
  s.TotalPrincipal = RoundCents(s.PeriodPrincipal + s.TotalPrincipal);
  s.TotalInterest = RoundCents(s.PeriodInterest + s.TotalInterest);
  step.balance = RoundCents(balance - s.PeriodPrincipal);
  return step;
}

Result<void> CheckStepFits(const BalanceStep& step) {
  const CalculatorState& s = step.running;
  const struct {
    std::string_view label;
    double value;
  } amounts[] = {
      // The interest first: a damaged rate shows there before it spreads.
      {"Interest", s.PeriodInterest},      {"Unpaid Interest", s.UnpaidInterest},
      {"Principal", s.PeriodPrincipal},    {"Total Principal", s.TotalPrincipal},
      {"Total Interest", s.TotalInterest}, {"New Balance", step.balance},
      {"Payment", step.payment},
  };
  // The order of the table decides which message the user sees, since the first value that fails
  // ends the check.
  for (const auto& [label, value] : amounts) {
    if (!Fits(kCalculatorMoneyPicture, value)) return Refusal{std::string(label) + " too large. Please redo."};
  }
  if (!Fits(kCalculatorCountPicture, s.Period)) return Refusal{"Period too large. Please redo."};
  return {};
}

}  // namespace amortix
