/*
 * Prints the heading and the ending of the extra-payment reports. Title and name line come first,
 * then the loan terms, which need the base summary, so a caller either lets
 * PrintExtraPaymentHeading compute it in between or passes its own. The term lines are laid out by
 * fixed pictures, filled with label and value pairs from the loan and the summary. Keyboard checks
 * along the way can end the report by an exception, so code after them may not run.
 */
#include "print/extra_payment_heading.h"

#include "console/picture_format.h"
#include "core/report_labels.h"
#include "core/state_codes.h"
#include "print/print_control.h"

namespace amortix {
namespace {

// The date column is this base less the date's width: a width of 10 gives column 70, so the date
// ends in column 79, right under the end of the 79-hyphen rules.
constexpr int kDateBase = 80;
constexpr int kRuleLength = 79;

// Each picture's fields are filled from left to right, so the values passed in
// PrintExtraPaymentTerms must keep the same number, order and kind. The rate line takes five, the
// others four.
constexpr const char* kAmountsLine =
    R"(\              \$$######,######.##        \               \  $$#####,#######.##)";
constexpr const char* kTermLine = R"(\                 \        ####.##        \                \  $$##,#########.##)";
constexpr const char* kTypeLine = R"(\            \            \      \        \                \  $$##,#########.##)";
constexpr const char* kRateLine = R"(\                  \       ##.####\ \     \                 \        \        \)";
constexpr const char* kCountsLine =
    R"(\                  \       #######        \                 \           #######)";
constexpr const char* kReductionLine =
    R"(\               \$$######,#####.##        \                   \         #######)";
constexpr const char* kAnnualLine =
    R"(\               \$$######,#####.##        \                 \$$#######,#####.##)";
constexpr const char* kIncreaseLine =
    R"(\               \$$######,#####.##        \                 \$$#####,#######.##)";

// The heading's lines, read once (they never change).
struct HeadingPictures {
  CompiledPicture amounts{kAmountsLine};
  CompiledPicture term{kTermLine};
  CompiledPicture type{kTypeLine};
  CompiledPicture rate{kRateLine};
  CompiledPicture counts{kCountsLine};
  CompiledPicture reduction{kReductionLine};
  CompiledPicture annual{kAnnualLine};
  CompiledPicture increase{kIncreaseLine};
  std::string rule = Hyphens(kRuleLength);
};

// Built on the first call and kept until the program ends, so later reports reuse the compiled
// pictures.
const HeadingPictures& Pictures() {
  static const HeadingPictures pictures;
  return pictures;
}

}  // namespace

BaseSummaryResult PrintExtraPaymentHeading(App& app, std::string_view title, int titleColumn) {
  PrintExtraPaymentTitle(app, title, titleColumn);
  // Computed after the title, so Esc at the name line leaves before this work is done. The terms
  // are printed from the loan as this call leaves it.
  const BaseSummaryResult base = BaseSummary(app.loan);
  PrintExtraPaymentTerms(app, base);
  return base;
}

void PrintExtraPaymentTitle(App& app, std::string_view title, int titleColumn) {
  Console& con = app.con;
  PrintAtColumn(con, titleColumn, title);
  PrintEmptyLine(con);
  // Stay keeps the line open so that the date can follow on it.
  PrintAtColumn(con, 1, app.loan.LoanName, Ending::Stay);
  PrintAtColumn(con, ReportDateColumn(app.loan, kDateBase), app.loan.ReportDate);
  CheckPrintKeys(app);
}

void PrintExtraPaymentTerms(App& app, const BaseSummaryResult& base) {
  Console& con = app.con;
  const LoanRecord& loan = app.loan;
  const std::string typeText = InterestTypeText(loan);
  const std::string dateText = PrintedNextPaymentText(loan);
  // A loan without a balloon prints zero here, whatever the summary holds.
  const double balloonShown = HasBalloon(loan) ? base.balloon : 0.0;

  const HeadingPictures& pictures = Pictures();
  PrinterWrite(con, pictures.rule);
  CheckPrintKeys(app);
  PrinterWritePicture(con, pictures.amounts,
                      {kLabelLoanAmount, loan.LoanAmount, kLabelCurrentBalance, loan.CurrentBalance});
  PrinterWritePicture(con, pictures.term,
                      {kLabelTermYears, loan.TermYears, kLabelComputedPayment, loan.ComputedPayment});
  PrinterWritePicture(con, pictures.type, {kLabelInterestType, typeText, kLabelPaymentAmount, loan.PaymentAmount});
  PrinterWritePicture(con, pictures.rate,
                      {kLabelInterestRate, loan.InterestRate, kLabelPercent, kLabelNextPaymentDate, dateText});
  PrinterWritePicture(con, pictures.counts,
                      {kLabelPaymentsPerYear, loan.PaymentsPerYear, kLabelPaymentsFirstYear, loan.PaymentsFirstYear});
  PrinterWritePicture(con, pictures.reduction,
                      {kLabelPrincipalRd, loan.PrincipalReduction, kLabelPaymentsRemaining, base.paymentsRemaining});
  PrinterWritePicture(con, pictures.annual, {kLabelAnnualRd, loan.AnnualReduction, kLabelBalloonPmt, balloonShown});
  PrinterWritePicture(con, pictures.increase,
                      {kLabelPaymentIncrease, loan.PaymentIncrease, kLabelInterestRemaining, base.interestRemaining});
  CheckPrintKeys(app);
  PrinterWrite(con, pictures.rule);
  PrintEmptyLine(con);
}

void EndExtraPaymentReport(App& app) {
  PrintEmptyLine(app.con);
  PrintEmptyLine(app.con);
  PrinterWrite(app.con, "\f", Ending::Stay);
  RequestNextSheet(app);
  // Set last on purpose: Esc at the sheet request throws from RequestNextSheet, this line is
  // skipped, and the state code set by StopPrinting stands.
  app.loan.StateCode = state::kMainOptStart;
}

}  // namespace amortix
