/*
 * Turns a loan record and its cost terms into dated streams of cents and the figures drawn from
 * them. The payments come from running the engine afresh for each question, so no state is kept
 * between calls. `LoanTransaction` sets the run's payments against one advance, the balance less
 * all charges, and both the rate and the cost of a run start from it. Its refusals therefore reach
 * the callers of either.
 */
#include "cost/loan_cost.h"

#include <algorithm>
#include <cmath>

#include "loan/money_rounding.h"

namespace amortix::cost {
namespace {

// Rounds to the nearest whole cent, since the product can fall just short of it: 1.15 * 100 is
// 114.99999999999999 in a double, which a plain cast would make 114.
std::int64_t Cents(double dollars) { return std::llround(RoundCents(dollars) * 100.0); }

std::optional<Day> NextPaymentDay(const LoanRecord& loan) {
  return DayOfRecord(loan.NextPaymentMonth, loan.NextPaymentDay, loan.NextPaymentYear);
}

UnitPeriod UnitOf(const LoanRecord& loan) { return UnitOfPaymentsPerYear(loan.PaymentsPerYear); }

// Calls onPayment(day, state) for every payment of the run, the state just
// after it.
template <class OnPayment>
void EachPayment(const LoanRecord& loan, RunKind kind, OnPayment&& onPayment) {
  EngineState state = StartRun(loan, kind);
  // One state is stepped in place, so a callback must copy what it needs before it returns; the
  // next step overwrites it.
  while (StepPayment(state) != StepResult::Done) {
    const std::optional<Day> day = DayOfRecord(state.paymentMonth, state.paymentDay, state.paymentYear);
    if (day) onPayment(*day, static_cast<const EngineState&>(state));
  }
}

}  // namespace

// Each charge carries either fixed cents or points, with the other left at 0; `ChargeCents` tells
// the two kinds apart by that.
CostTerms CostTermsOf(const LoanTermsOfEvents& terms) {
  CostTerms costs;
  for (const Fee& fee : terms.fees)
    costs.charges.push_back({fee.cents, 0, fee.payment == CostPayment::Financed, fee.words});
  for (const Points& points : terms.points)
    costs.charges.push_back({0, RatePercent(points.rate), points.payment == CostPayment::Financed, "points"});
  if (terms.advanced) {
    const EventDate& d = *terms.advanced;
    costs.advanced = MakeDay(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day));
  }
  return costs;
}

double AmountWithFinancedCharges(double amount, const CostTerms& terms) {
  double fees = 0, points = 0;
  for (const Charge& charge : terms.charges) {
    if (!charge.financed) continue;
    if (charge.points > 0) {
      points += charge.points;
    } else {
      fees += Dollars(charge.cents);
    }
  }
  // Financed points are charged on the amount that already includes them, hence the division. With
  // 98,000 wanted, a 1,000 fee and 1 point, 99,000 / 0.99 is 100,000, of which the point takes
  // 1,000. The points must total less than 100.
  return RoundCents((amount + fees) / (1 - points / 100));
}

bool HasCostTerms(const CostTerms& terms) { return !terms.charges.empty() || terms.advanced.has_value(); }

std::int64_t ChargeCents(const Charge& charge, const LoanRecord& loan) {
  // Points are taken on the loan amount, not on the current balance: 1.5 points on 200,000 are
  // 300000 cents.
  return charge.points > 0 ? Cents(charge.points / 100.0 * loan.LoanAmount) : charge.cents;
}

std::int64_t PrepaidChargesCents(const CostTerms& terms, const LoanRecord& loan) {
  std::int64_t sum = 0;
  // Each charge is rounded to cents before it is added, so the sum agrees with the charges shown
  // one by one.
  for (const Charge& charge : terms.charges) sum += ChargeCents(charge, loan);
  return sum;
}

std::int64_t ClosingChargesCents(const CostTerms& terms, const LoanRecord& loan) {
  std::int64_t sum = 0;
  for (const Charge& charge : terms.charges) {
    if (!charge.financed) sum += ChargeCents(charge, loan);
  }
  return sum;
}

std::int64_t AmountFinancedCents(const CostTerms& terms, const LoanRecord& loan) {
  // Financed charges are subtracted as well as those paid at closing, since neither is money the
  // borrower can use. The result can be zero or negative; `LoanTransaction` refuses it then.
  return Cents(loan.CurrentBalance) - PrepaidChargesCents(terms, loan);
}

std::optional<Day> AdvanceDate(const CostTerms& terms, const LoanRecord& loan) {
  if (terms.advanced) return terms.advanced;
  const std::optional<Day> next = NextPaymentDay(loan);
  if (!next) return std::nullopt;
  // Without a stated date, the money counts as advanced one unit period before the next payment,
  // so the first period is a regular one.
  return StepUnits(*next, UnitOf(loan), -1);
}

std::vector<DatedAmount> RunPayments(const LoanRecord& loan, RunKind kind) {
  std::vector<DatedAmount> payments;
  EachPayment(loan, kind, [&payments](Day day, const EngineState& s) { payments.push_back({day, s.cents.payment}); });
  return payments;
}

std::vector<DatedAmount> RunPaymentsDue(const LoanRecord& loan, RunKind kind) {
  std::vector<DatedAmount> payments;
  EachPayment(loan, kind, [&payments](Day day, const EngineState& s) {
    // The event extras count only when the payment's notes carry the extra flag. A payment of
    // 1,500.00 with a 500.00 lump sum is then 1,000.00 due, and never less than 0.
    const std::int64_t lumpSums = (s.notes & kNoteExtra) != 0 ? s.cents.eventExtras : 0;
    payments.push_back({day, std::max<std::int64_t>(s.cents.payment - lumpSums, 0)});
  });
  return payments;
}

std::vector<DatedAmount> RunBalances(const LoanRecord& loan, RunKind kind) {
  std::vector<DatedAmount> balances;
  EachPayment(loan, kind, [&balances](Day day, const EngineState& s) { balances.push_back({day, s.cents.balance}); });
  return balances;
}

Result<Transaction> LoanTransaction(const CostTerms& terms, const LoanRecord& loan, RunKind kind) {
  const std::optional<Day> advanced = AdvanceDate(terms, loan);
  if (!advanced) return Refusal{"the loan has no next payment date"};
  const std::optional<Day> next = NextPaymentDay(loan);
  if (*advanced >= *next) return Refusal{"the money is advanced on or after the next payment"};
  const std::int64_t financed = AmountFinancedCents(terms, loan);
  if (financed <= 0) {
    return Refusal{"the fees and points (" + EventAmountText(PrepaidChargesCents(terms, loan)) +
                   ") leave nothing of the balance (" + EventAmountText(Cents(loan.CurrentBalance)) + ") financed"};
  }
  return Transaction{UnitOf(loan), {{*advanced, financed}}, RunPayments(loan, kind)};
}

Result<double> LoanApr(const CostTerms& terms, const LoanRecord& loan) {
  const Result<Transaction> transaction = LoanTransaction(terms, loan);
  if (!transaction) return Refusal{transaction.message()};
  return AnnualPercentageRate(*transaction);
}

Result<CostOfRun> CostOf(const CostTerms& terms, const LoanRecord& loan, RunKind kind, double discountPercent) {
  const Result<Transaction> transaction = LoanTransaction(terms, loan, kind);
  if (!transaction) return Refusal{transaction.message()};
  const std::int64_t closing = ClosingChargesCents(terms, loan);
  // Closing charges count whole in both figures, undiscounted. Financed charges are left out
  // because the balance holds them and the payments repay them; adding them would count them
  // twice.
  CostOfRun cost{closing, closing};
  for (const DatedAmount& payment : transaction->payments) cost.totalCents += payment.cents;
  // Discounting starts at the advance date; the advance's amount plays no part in the cost.
  cost.presentWorthCents +=
      PresentWorthCents(transaction->payments, transaction->advances.front().date, transaction->unit, discountPercent);
  return cost;
}

std::int64_t BalanceOn(const LoanRecord& loan, RunKind kind, Day day) {
  std::int64_t balance = Cents(loan.CurrentBalance);
  EachPayment(loan, kind, [&](Day paid, const EngineState& s) {
    // Later payments overwrite earlier ones, so the last on or before the day decides. With
    // payments on March 1 and April 1, March 15 gives the balance after March 1; a day before the
    // first payment gives the current balance.
    if (paid <= day) balance = s.cents.balance;
  });
  return balance;
}

std::int64_t RegularPaymentOn(const LoanRecord& loan, RunKind kind, Day day) {
  std::int64_t payment = StartRun(loan, kind).cents.regularPayment;
  EachPayment(loan, kind, [&](Day paid, const EngineState& s) {
    // The finishing payment is passed over, so a day after the end of the run still gives the
    // regular payment in force before it. The starting value answers for days before the first
    // payment.
    if (paid <= day && !s.finished) payment = s.cents.regularPayment;
  });
  return payment;
}

}  // namespace amortix::cost
