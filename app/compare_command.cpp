#include "app/compare_command.h"

#include <algorithm>
#include <functional>

#include "app/command_line.h"
#include "csv/csv_format.h"
#include "engine/loan_figures.h"
#include "json/loan_json.h"

namespace amortix {
namespace {

// One line of the comparison: how a figure reads as text, as CSV, and as a
// number for the difference (none for a date).
struct Figure {
  const char* label;
  const char* key;
  std::function<std::string(const LoanFigures&, bool csv)> value;
  std::function<std::string(const LoanFigures& first, const LoanFigures& second, bool csv)> difference;
};

std::string MoneyOf(double amount, bool asCsv) { return asCsv ? csv::Money(amount) : MoneyText(amount); }

Figure MoneyFigure(const char* label, const char* key, double LoanFigures::*field) {
  return {
      label, key, [field](const LoanFigures& f, bool asCsv) { return MoneyOf(f.*field, asCsv); },
      [field](const LoanFigures& a, const LoanFigures& b, bool asCsv) { return MoneyOf(b.*field - a.*field, asCsv); }};
}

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

std::string Pad(const std::string& text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string blanks(width - text.size(), ' ');
  return right ? blanks + text : text + blanks;
}

}  // namespace

int RunCompare(const LoanListOptions& options, std::ostream& out, std::ostream& err) {
  if (options.files.size() < 2) {
    err << "amortix: compare needs two loan files or more\n";
    return kExitBadInput;
  }
  // A comparison needs every loan: each file that cannot be used is named, and nothing is written.
  PreparedLoans prepared = PrepareLoanFiles(options.files, err);
  if (prepared.refused) return kExitBadInput;
  std::vector<PreparedLoan>& loans = prepared.loans;
  std::vector<LoanComparison> runs;
  for (PreparedLoan& loan : loans) runs.push_back(FiguresOf(loan.loan));
  const bool difference = runs.size() == 2;
  if (options.format == "json") {
    json::Json document = {{"loans", json::Json::array()}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
      document["loans"].push_back({{"file", loans[i].path},
                                   {"without_extras", json::FiguresObject(runs[i].base)},
                                   {"with_extras", json::FiguresObject(runs[i].extras)}});
    }
    document["difference"] = nullptr;
    if (difference) {
      document["difference"] = {{"without_extras", json::DifferenceObject(runs[0].base, runs[1].base)},
                                {"with_extras", json::DifferenceObject(runs[0].extras, runs[1].extras)}};
    }
    return WriteAll(json::Text(document) + "\n", out, err);
  }
  const bool asCsv = options.format == "csv";

  // The rows: header, then each figure without and with the extra payments.
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> header = {asCsv ? "figure" : ""};
  for (const PreparedLoan& prepared : loans) header.push_back(prepared.path);
  if (difference) header.push_back("difference");
  rows.push_back(header);
  for (bool extras : {false, true}) {
    if (extras && !asCsv) rows.push_back({"With extra payments:"});
    for (const Figure& figure : Figures()) {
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

  std::string text;
  if (asCsv) {
    for (const std::vector<std::string>& row : rows) csv::AppendRecord(text, row);
  } else {
    std::vector<std::size_t> widths;
    for (const std::vector<std::string>& row : rows) {
      if (row.size() == 1) continue;  // a section title
      widths.resize(std::max(widths.size(), row.size()));
      for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    for (const std::vector<std::string>& row : rows) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i) line += (i == 0 ? "" : "  ") + Pad(row[i], widths[i], i > 0);
      line.erase(line.find_last_not_of(' ') + 1);
      text += line + "\n";
    }
  }
  return WriteAll(text, out, err);
}

void AddCompareCommand(CommandLine& commandLine) {
  AddLoanListCommand(commandLine, "compare", "Puts loans side by side: payments, interest, total paid",
                     "Two loan files or more", RunCompare);
}

}  // namespace amortix
