/*
 * Lays out a loan's terms and computed figures as JSON objects and turns a finished document into
 * text. Values pass through the helpers of json_values, which round money and turn empty dates
 * into null, so the builders here mainly fix the keys and their order.
 */
#include "json/loan_json.h"

#include "base/cp437.h"
#include "loan/money_rounding.h"

namespace amortix::json {

Json LoanObject(const LoanRecord& loan, const LoanFigures& figures) {
  Json object;
  object["name"] = Cp437ToUtf8(loan.LoanName);
  object["interest"] = IsSimpleInterest(loan) ? "simple" : "mortgage";
  object["amount"] = Money(loan.LoanAmount);
  object["years"] = Number(loan.TermYears);
  object["rate"] = Number(loan.InterestRate);
  object["payments_per_year"] = Number(loan.PaymentsPerYear);
  object["payment"] = Money(loan.PaymentAmount);
  object["balance"] = Money(loan.CurrentBalance);
  object["next_payment"] = Date(loan.NextPaymentMonth, loan.NextPaymentDay, loan.NextPaymentYear);
  // The final date comes from the computed run, not from the record's own FinalPayment fields, so
  // it agrees with payments_left and total_interest.
  object["final_payment"] = Date(figures.finalMonth, figures.finalDay, figures.finalYear);
  object["payments_left"] = Number(figures.payments);
  // No balloon is null here, while FiguresObject writes the same zero as 0.0.
  object["balloon"] = figures.balloon != 0 ? Money(figures.balloon) : Json(nullptr);
  object["total_interest"] = Money(figures.totalInterest);
  object["principal_reduction"] = Money(loan.PrincipalReduction);
  object["annual_reduction"] = Money(loan.AnnualReduction);
  object["annual_month"] = Number(loan.AnnualReductionMonth);
  object["payment_increase"] = Money(loan.PaymentIncrease);
  return object;
}

Json FiguresObject(const LoanFigures& figures) {
  Json object;
  object["payment"] = Money(figures.payment);
  object["payments_left"] = Number(figures.payments);
  object["final_payment"] = Date(figures.finalMonth, figures.finalDay, figures.finalYear);
  object["total_interest"] = Money(figures.totalInterest);
  object["total_paid"] = Money(figures.totalPaid);
  object["balloon"] = Money(figures.balloon);
  return object;
}

Json DifferenceObject(const LoanFigures& first, const LoanFigures& second) {
  Json object;
  // Differences are second less first: payments of 900 and then 850 give -50. Rounding removes the
  // binary residue of the subtraction.
  object["payment"] = Money(RoundCents(second.payment - first.payment));
  object["payments_left"] = Number(second.payments - first.payments);
  object["total_interest"] = Money(RoundCents(second.totalInterest - first.totalInterest));
  object["total_paid"] = Money(RoundCents(second.totalPaid - first.totalPaid));
  object["balloon"] = Money(RoundCents(second.balloon - first.balloon));
  return object;
}

std::string Text(const Json& document) {
  // An indent of -1 keeps the text on one line, and the false leaves valid non-ASCII characters
  // unescaped. The replace handler matters because dump throws on invalid UTF-8 by default.
  return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace amortix::json
