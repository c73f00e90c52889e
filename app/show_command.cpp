#include "app/show_command.h"

#include "app/command_line.h"
#include "console/picture_format.h"
#include "csv/csv_format.h"
#include "engine/loan_figures.h"
#include "json/loan_json.h"

namespace amortix {
namespace {

// A term or rate as the loan file holds it, with a 0 before a leading point.
std::string Plain(FormatValue value) {
  std::string text = NumberText(value, NumberForm::File);
  if (!text.empty() && text[0] == '.') text.insert(0, "0");
  return text;
}

std::string Row(const std::string& label, const std::string& value) {
  std::string row = "  " + label;
  row.resize(22, ' ');
  return row + value + "\n";
}

}  // namespace

std::string ShowText(const std::string& path, const LoanRecord& l, const LoanFigures& f) {
  std::string text = path + "\n";
  text += Row("Name", l.LoanName);
  text += Row("Interest", IsSimpleInterest(l) ? "simple (365-day year)" : "mortgage (360-day year)");
  text += Row("Loan amount", MoneyText(l.LoanAmount));
  text += Row("Term in years", Plain(l.TermYears));
  text += Row("Interest rate", Plain(l.InterestRate) + " %");
  text += Row("Payments per year", Plain(l.PaymentsPerYear));
  text += Row("Payment", MoneyText(l.PaymentAmount));
  text += Row("Current balance", MoneyText(l.CurrentBalance));
  text += Row("Next payment", csv::Date(l.NextPaymentMonth, l.NextPaymentDay, l.NextPaymentYear));
  text += Row("Final payment", FinalDateText(f));
  text += Row("Payments left", Plain(f.payments));
  text += Row("Balloon", f.balloon != 0 ? MoneyText(f.balloon) : "none");
  text += Row("Total interest", MoneyText(f.totalInterest));
  if (l.PrincipalReduction != 0) text += Row("Principal reduction", MoneyText(l.PrincipalReduction));
  if (l.AnnualReduction != 0)
    text += Row("Annual reduction", MoneyText(l.AnnualReduction) + " in month " + Plain(l.AnnualReductionMonth));
  if (l.PaymentIncrease != 0) text += Row("Payment increase", MoneyText(l.PaymentIncrease));
  return text;
}

namespace {

void AppendCsv(std::string& out, const PreparedLoan& prepared, const LoanFigures& f) {
  const LoanRecord& l = prepared.loan;
  csv::AppendRecord(
      out, {prepared.path, l.LoanName, IsSimpleInterest(l) ? "simple" : "mortgage", csv::Money(l.LoanAmount),
            Plain(l.TermYears), Plain(l.InterestRate), csv::Count(l.PaymentsPerYear), csv::Money(l.PaymentAmount),
            csv::Money(l.CurrentBalance), csv::Date(l.NextPaymentMonth, l.NextPaymentDay, l.NextPaymentYear),
            FinalDateText(f), csv::Count(f.payments), f.balloon != 0 ? csv::Money(f.balloon) : "",
            csv::Money(f.totalInterest), csv::Money(l.PrincipalReduction), csv::Money(l.AnnualReduction),
            csv::Count(l.AnnualReductionMonth), csv::Money(l.PaymentIncrease)});
}

}  // namespace

int RunShow(const LoanListOptions& options, std::ostream& out, std::ostream& err) {
  PreparedLoans prepared = PrepareLoanFiles(options.files, err);
  std::string text;
  if (options.format == "csv") {
    csv::AppendRecord(text, {"file", "name", "interest", "amount", "years", "rate", "payments_per_year", "payment",
                             "balance", "next_payment", "final_payment", "payments_left", "balloon", "total_interest",
                             "principal_reduction", "annual_reduction", "annual_month", "payment_increase"});
  }
  json::Json loans = json::Json::array();
  for (PreparedLoan& loan : prepared.loans) {
    const LoanFigures figures = FiguresOf(loan.loan).base;
    if (options.format == "csv") {
      AppendCsv(text, loan, figures);
    } else if (options.format == "json") {
      json::Json object = {{"file", loan.path}};
      object.update(json::LoanObject(loan.loan, figures));
      loans.push_back(std::move(object));
    } else {
      if (!text.empty()) text += "\n";
      text += ShowText(loan.path, loan.loan, figures);
    }
  }
  if (options.format == "json") text = json::Text({{"loans", std::move(loans)}}) + "\n";
  // What could be used is shown, the rest named: nothing at all when none could.
  const int written = prepared.loans.empty() ? kExitOk : WriteAll(text, out, err);
  if (written != kExitOk) return written;
  return prepared.refused ? kExitBadInput : kExitOk;
}

void AddShowCommand(CommandLine& commandLine) {
  AddLoanListCommand(commandLine, "show", "Prints each loan's terms and derived values", "Loan files", RunShow);
}

}  // namespace amortix
