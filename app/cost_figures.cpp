/*
 * Works out a loan's cost figures with the cost module and writes them as JSON keys. CostFiguresOf
 * fills one struct for a loan, CostColumnsOf joins the structs of a run into one set of flags, and
 * AddCostKeys writes the flagged keys, so the objects of a run share the same keys. The discount
 * and date flags come from the request, so both functions need the same one; with another, fields
 * left at their initial values would be shown.
 */
#include "app/cost_figures.h"

#include "console/picture_format.h"
#include "csv/csv_format.h"
#include "engine/amortization_engine.h"

namespace amortix {

Result<CostFigures> CostFiguresOf(const LoanRecord& loan, const cost::CostTerms& terms, const CostRequest& request) {
  CostFigures figures;
  figures.showsApr = request.apr || cost::HasCostTerms(terms);
  if (figures.showsApr) {
    const Result<double> apr = cost::LoanApr(terms, loan);
    if (!apr) return Refusal{"no annual percentage rate: " + apr.message()};
    figures.aprPercent = cost::ShownPercent(*apr);
  }
  figures.hasCharges = !terms.charges.empty();
  // Computed even without charges, because another loan of the run can turn these columns on for
  // this one too.
  figures.chargesCents = cost::PrepaidChargesCents(terms, loan);
  figures.amountFinancedCents = cost::AmountFinancedCents(terms, loan);
  if (request.discount) {
    // Each pair ties a kind of run to the field that takes its result; a refusal in either run
    // drops the figures already filled.
    for (const auto& [kind, into] :
         {std::pair{RunKind::Base, &figures.base}, {RunKind::Accelerated, &figures.extras}}) {
      const Result<cost::CostOfRun> cost = cost::CostOf(terms, loan, kind, *request.discount);
      if (!cost) return Refusal{"no present worth: " + cost.message()};
      *into = *cost;
    }
  }
  if (request.at) {
    figures.balanceAtCents = cost::BalanceOn(loan, RunKind::Base, *request.at);
    figures.balanceAtWithExtrasCents = cost::BalanceOn(loan, RunKind::Accelerated, *request.at);
  }
  return figures;
}

CostColumns CostColumnsOf(const std::vector<CostFigures>& figures, const CostRequest& request) {
  CostColumns columns{false, false, request.discount.has_value(), request.at.has_value()};
  for (const CostFigures& f : figures) {
    columns.apr = columns.apr || f.showsApr;
    columns.charges = columns.charges || f.hasCharges;
  }
  return columns;
}

void AddCostKeys(json::Json& object, const CostColumns& columns, const CostFigures& f) {
  // Null keeps a loan without a shown rate apart from one whose rate is 0.
  if (columns.apr) object["apr"] = f.showsApr ? json::Money(f.aprPercent) : json::Json(nullptr);
  if (columns.charges) {
    object["prepaid_charges"] = json::Cents(f.chargesCents);
    object["amount_financed"] = json::Cents(f.amountFinancedCents);
  }
  if (columns.discount) {
    object["total_cost"] = json::Cents(f.base.totalCents);
    object["present_worth"] = json::Cents(f.base.presentWorthCents);
    object["total_cost_with_extras"] = json::Cents(f.extras.totalCents);
    object["present_worth_with_extras"] = json::Cents(f.extras.presentWorthCents);
  }
  if (columns.at) {
    object["balance_at"] = json::Cents(f.balanceAtCents);
    object["balance_at_with_extras"] = json::Cents(f.balanceAtWithExtrasCents);
  }
}

std::string PercentText(double percent) {
  const std::string text = NumberText(percent, NumberForm::File);
  // Turns ".5" into "0.5"; the empty test comes first because front() needs a character.
  return !text.empty() && text.front() == '.' ? "0" + text : text;
}

}  // namespace amortix
