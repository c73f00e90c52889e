#pragma once
// The cost of a loan as the actuarial method sees it: the money advanced
// (the current balance, less the prepaid finance charges), on the advance
// date, against the payments of an engine run. Fees and points are paid at
// closing or financed; a financed charge is already part of the loan amount
// (it bears interest with it), so either way every charge lowers the amount
// financed, and one paid at closing is part of the cost paid on the advance
// date.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "core/loan_record.h"
#include "cost/actuarial.h"
#include "engine/amortization_engine.h"
#include "events/loan_events.h"

namespace amortix::cost {

// A prepaid finance charge: dollars, or points (a percent of the loan amount).
struct Charge {
  std::int64_t cents = 0;
  double points = 0;  // used when above 0, in place of `cents`
  bool financed = false;
  std::string name{};
};

// What a loan's cost needs beyond the loan file.
struct CostTerms {
  std::vector<Charge> charges;
  std::optional<Day> advanced;  // the day the money is advanced; none: one payment period before the next payment
};

// The fees, points and advance date of a loan's events file.
CostTerms CostTermsOf(const LoanTermsOfEvents& terms);

// The loan amount that leaves `amount` once the financed charges are paid
// out of it: the amount and the financed fees, over 1 less the financed
// points (points are a percent of the whole amount), rounded to the cent.
double AmountWithFinancedCharges(double amount, const CostTerms& terms);

// True when the terms hold anything: a charge (even of 0) or an advance date.
bool HasCostTerms(const CostTerms& terms);

// A charge in cents: points of the loan amount rounded to the cent.
std::int64_t ChargeCents(const Charge& charge, const LoanRecord& loan);
// Every charge; those paid at closing only.
std::int64_t PrepaidChargesCents(const CostTerms& terms, const LoanRecord& loan);
std::int64_t ClosingChargesCents(const CostTerms& terms, const LoanRecord& loan);

// The current balance less every charge.
std::int64_t AmountFinancedCents(const CostTerms& terms, const LoanRecord& loan);

// The advance date: the terms', or one payment period before the next
// payment. Nullopt when the loan has no next payment date.
std::optional<Day> AdvanceDate(const CostTerms& terms, const LoanRecord& loan);

// The payments of a run of the prepared `loan`, on their dates.
std::vector<DatedAmount> RunPayments(const LoanRecord& loan, RunKind kind);

// The same payments less the lump sums of the loan's events: what the loan
// asks for at each due date, which a refinance saves on (a lump sum paid
// off the balance is no cost the new loan spares).
std::vector<DatedAmount> RunPaymentsDue(const LoanRecord& loan, RunKind kind);

// The balance after each payment of the run, on the payment's date.
std::vector<DatedAmount> RunBalances(const LoanRecord& loan, RunKind kind);

// The amount financed on the advance date against the run's payments, on
// the unit period of the loan's payments.
Result<Transaction> LoanTransaction(const CostTerms& terms, const LoanRecord& loan, RunKind kind = RunKind::Base);

// The loan's annual percentage rate in percent, unrounded.
Result<double> LoanApr(const CostTerms& terms, const LoanRecord& loan);

// What the borrower pays: the closing charges and every payment of the run,
// as they fall, and discounted to the advance date at an annual rate in
// percent over the loan's unit period.
struct CostOfRun {
  std::int64_t totalCents = 0;
  std::int64_t presentWorthCents = 0;
};
Result<CostOfRun> CostOf(const CostTerms& terms, const LoanRecord& loan, RunKind kind, double discountPercent);

// The balance of the run just after the last payment dated on or before
// `day`: the current balance before the next payment, 0 once the loan is paid.
std::int64_t BalanceOn(const LoanRecord& loan, RunKind kind, Day day);

// The regular payment in force after the payments dated on or before `day`
// (the loan's events may have changed it).
std::int64_t RegularPaymentOn(const LoanRecord& loan, RunKind kind, Day day);

}  // namespace amortix::cost
