/*
 * Sets the figures of two or more loans next to each other, as a table or as one JSON document.
 * RunCompare checks the options, prepares the loans and works out their figures before it hands a
 * finished text to WriteListOutput, so a refusal leaves the output untouched. For text and CSV it
 * builds rows from the list in Figures and lets AppendCostRows add the cost figures; JSON leaves
 * that path early through CompareJson. The vectors of loans, runs and costs run in parallel: one
 * index means the same loan in each.
 */
#include "app/compare_command.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/command_line.h"
#include "app/text_output.h"
#include "cost/calendar_days.h"
#include "csv/csv_format.h"
#include "engine/amortization_engine.h"
#include "engine/loan_figures.h"
#include "json/loan_json.h"

namespace amortix {
namespace {

// One line of the comparison: how a figure reads as text, as CSV, and as a
// number for the difference (none for a date).
struct Figure {
  // The label heads the row in text, the key in CSV, where scripts may rely on it.
  const char* label;
  const char* key;
  std::function<std::string(const LoanFigures&, bool csv)> value;
  // Returns finished text, so a figure without a meaningful difference gives an empty string and
  // its row still has a cell in that column.
  std::function<std::string(const LoanFigures& first, const LoanFigures& second, bool csv)> difference;
};

std::string MoneyOf(double amount, bool asCsv) { return asCsv ? csv::Money(amount) : MoneyText(amount); }

// The member pointer is captured by value, so both functions stay valid after this call returns.
// The difference is second less first: payments of 900.00 and 877.57 give -22.43, a saving.
Figure MoneyFigure(const char* label, const char* key, double LoanFigures::*field) {
  return {
      label, key, [field](const LoanFigures& f, bool asCsv) { return MoneyOf(f.*field, asCsv); },
      [field](const LoanFigures& a, const LoanFigures& b, bool asCsv) { return MoneyOf(b.*field - a.*field, asCsv); }};
}

// Built once, on the first call, and returned by reference. The order here is the order of the
// rows, both without and with extra payments.
const std::vector<Figure>& Figures() {
  static const std::vector<Figure> figures = {
      MoneyFigure("Payment", "payment", &LoanFigures::payment),
      {"Payments left", "payments_left", [](const LoanFigures& f, bool) { return csv::Count(f.payments); },
       [](const LoanFigures& a, const LoanFigures& b, bool) { return csv::Count(b.payments - a.payments); }},
      {"Final payment", "final_payment", [](const LoanFigures& f, bool) { return FinalDateText(f); },
       [](const LoanFigures&, const LoanFigures&, bool) { return std::string(); }},
      MoneyFigure("Total interest", "total_interest", &LoanFigures::totalInterest),
      MoneyFigure("Total paid", "total_paid", &LoanFigures::totalPaid),
      MoneyFigure("Balloon", "balloon", &LoanFigures::balloon),
  };
  return figures;
}

// The rows of the cost figures: each loan's value, and for two loans the
// second less the first.
void AppendCostRows(std::vector<std::vector<std::string>>& rows, const std::vector<CostFigures>& costs,
                    const CostRequest& request, bool asCsv) {
  // With three loans or more there is no single pair to subtract, so the column is left out.
  const bool difference = costs.size() == 2;
  const auto money = [asCsv](std::int64_t cents) { return MoneyOf(Dollars(cents), asCsv); };
  // value picks a whole number out of a loan's figures and text formats it. Keeping the two apart
  // lets the difference be taken on whole cents, or hundredths for the APR, before anything is
  // formatted.
  const auto add = [&](const std::string& label, const char* key, auto value, auto text) {
    std::vector<std::string> row = {asCsv ? std::string(key) : "  " + label};
    for (const CostFigures& f : costs) row.push_back(text(value(f)));
    if (difference) row.push_back(text(value(costs[1]) - value(costs[0])));
    rows.push_back(row);
  };
  // One answer for the whole list, so a row has a cell for each loan.
  const CostColumns columns = CostColumnsOf(costs, request);
  // Without this return a plain text comparison would end in a bare "True cost:" heading.
  if (!columns.apr && !columns.charges && !columns.discount && !columns.at) return;
  if (!asCsv) rows.push_back({"True cost:"});
  if (columns.apr) {
    // The APR is rounded to hundredths before the subtraction, so the difference agrees with the
    // figures shown: 6.504 and 6.506 become 650 and 651, printed as 6.50 and 6.51 with 0.01
    // between them, not 0.00.
    add(
        "APR", "apr", [](const CostFigures& f) { return std::llround(f.aprPercent * 100); },
        [](std::int64_t hundredths) { return csv::Money(Dollars(hundredths)); });
  }
  if (columns.charges) {
    add(
        "Fees and points", "prepaid_charges", [](const CostFigures& f) { return f.chargesCents; }, money);
    add(
        "Amount financed", "amount_financed", [](const CostFigures& f) { return f.amountFinancedCents; }, money);
  }
  // Reading *request.discount relies on this flag being set only when a rate was given; the same
  // holds for *request.at below.
  if (columns.discount) {
    const std::string rate = " at " + PercentText(*request.discount) + " %";
    add(
        "Total cost", "total_cost", [](const CostFigures& f) { return f.base.totalCents; }, money);
    add(
        "Present worth" + rate, "present_worth", [](const CostFigures& f) { return f.base.presentWorthCents; }, money);
    add(
        "Cost with extras", "total_cost_with_extras", [](const CostFigures& f) { return f.extras.totalCents; }, money);
    add(
        "Worth with extras" + rate, "present_worth_with_extras",
        [](const CostFigures& f) { return f.extras.presentWorthCents; }, money);
  }
  if (columns.at) {
    add(
        "Balance on " + cost::IsoText(*request.at), "balance_at", [](const CostFigures& f) { return f.balanceAtCents; },
        money);
    add(
        "Balance with extras", "balance_at_with_extras",
        [](const CostFigures& f) { return f.balanceAtWithExtrasCents; }, money);
  }
}

// The comparison as one JSON document: each loan's runs (and cost figures),
// and for two loans the second less the first.
std::string CompareJson(const std::vector<PreparedLoan>& loans, const std::vector<LoanComparison>& runs,
                        const std::vector<CostFigures>& costs, const CostRequest& request) {
  const CostColumns columns = CostColumnsOf(costs, request);
  json::Json document = {{"loans", json::Json::array()}};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    json::Json loan = {{"file", loans[i].path},
                       {"without_extras", json::FiguresObject(runs[i].base)},
                       {"with_extras", json::FiguresObject(runs[i].extras)}};
    AddCostKeys(loan, columns, costs[i]);
    document["loans"].push_back(std::move(loan));
  }
  // The key is present for any number of loans and stays null unless there are exactly two.
  document["difference"] = nullptr;
  if (runs.size() == 2) {
    document["difference"] = {{"without_extras", json::DifferenceObject(runs[0].base, runs[1].base)},
                              {"with_extras", json::DifferenceObject(runs[0].extras, runs[1].extras)}};
  }
  return json::Text(document) + "\n";
}

}  // namespace

int RunCompare(const LoanListOptions& options, std::ostream& out, std::ostream& err) {
  if (options.files.size() < 2) {
    err << "amortix: compare needs two loan files or more\n";
    return kExitBadInput;
  }
  const Result<std::string> format = ResolveTextFormat(TextOutputOf(options), options.files);
  if (!format) return BadInput(format.message(), err);
  const Result<CostRequest> request = CostRequestOf(options);
  if (!request) return BadInput(request.message(), err);
  // The what-ifs try a change against the first loan as its file has it.
  // A comparison needs every loan: each file that cannot be used is named.
  Result<std::vector<Result<PreparedLoan>>> each = PrepareEachLoanFile(options, 1);
  // This catches a failure of the request as a whole; failures of single files sit inside the list
  // and come out in UsableLoans.
  if (!each) return BadInput(each.message(), err);
  bool refused = false;
  std::vector<PreparedLoan> loans = UsableLoans(*each, err, refused);
  // Tested after the whole list has been gone through, and before any figures are worked out.
  if (refused) return kExitBadInput;
  WarnAbout(loans, err);
  const Result<std::vector<CostFigures>> costs = CostFiguresOfLoans(loans, *request);
  if (!costs) return BadInput(costs.message(), err);
  std::vector<LoanComparison> runs;
  // Keeps the order of loans, on which the headers and CompareJson depend.
  for (PreparedLoan& prepared : loans) runs.push_back(FiguresOf(prepared.loan));
  if (*format == "json")
    return WriteListOutput(CompareJson(loans, runs, *costs, *request), *format, options, loans, "compare", out, err);
  const bool difference = runs.size() == 2;
  const bool asCsv = *format == "csv";

  // The rows: header, then each figure without and with the extra payments.
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> header = {asCsv ? "figure" : ""};
  for (const PreparedLoan& prepared : loans) header.push_back(prepared.path);
  if (difference) header.push_back("difference");
  rows.push_back(header);
  // The first pass gives the loans without extra payments, the second with them. A plain CSV of
  // two loans thus has 1 header + 2 x 6 figures = 13 lines, the number cost_commands_test.cpp
  // counts.
  for (bool extras : {false, true}) {
    if (extras && !asCsv) rows.push_back({"With extra payments:"});
    for (const Figure& figure : Figures()) {
      // The same figure needs two distinct names in CSV: payment and payment_with_extras. In text
      // the heading tells them apart and the label is only indented.
      std::vector<std::string> row = {asCsv ? std::string(figure.key) + (extras ? "_with_extras" : "")
                                            : std::string(extras ? "  " : "") + figure.label};
      for (const LoanComparison& run : runs) row.push_back(figure.value(extras ? run.extras : run.base, asCsv));
      if (difference) {
        row.push_back(extras ? figure.difference(runs[0].extras, runs[1].extras, asCsv)
                             : figure.difference(runs[0].base, runs[1].base, asCsv));
      }
      rows.push_back(row);
    }
  }
  // Comes last and fills the same columns: name, one cell for each loan, then the difference for
  // two.
  AppendCostRows(rows, *costs, *request, asCsv);

  const std::string text = TableText(rows, asCsv);
  return WriteListOutput(text, *format, options, loans, "compare", out, err);
}

// Passes RunCompare on as the function that carries out the command.
void AddCompareCommand(CommandLine& commandLine) {
  AddLoanListCommand(commandLine, "compare", "Puts loans side by side: payments, interest, total paid",
                     "Two loan files or more", RunCompare);
}

}  // namespace amortix
