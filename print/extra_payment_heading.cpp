/*
 * Prints the opening and the closing of a report around whatever the report itself writes between
 * them. The heading gathers its texts and the base summary first, then sends each row through
 * PrintLine, which fills a picture with labels and values. Both functions can be left early by
 * PrintStopped when Esc is pressed, so code after a keyboard check or a sheet request may not run.
 */
#include "print/extra_payment_heading.h"

#include "console/picture_format.h"
#include "core/report_labels.h"
#include "core/state_codes.h"
#include "print/print_control.h"

namespace amortix {
namespace {

// A date 10 wide starts at column 80 - 10 = 70 and ends in column 79, level with the end of the
// rule.
constexpr int kDateBase = 80;
constexpr int kRuleLength = 79;

// Fields are filled from left to right, so the value list must match its picture in order and
// kind. The widths add up to the rule: here 16 + 18 + 8 + 17 + 2 + 18 = 79.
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

void PrintLine(Console& con, std::string_view picture, std::initializer_list<FormatValue> values) {
  PrinterWrite(con, PictureFormat(picture, values));
}

}  // namespace

BaseSummaryResult PrintExtraPaymentHeading(App& app, std::string_view title, int titleColumn) {
  Console& con = app.con;
  LoanRecord& loan = app.loan;
  PrintAtColumn(con, titleColumn, title);
  PrintEmptyLine(con);
  // The line stays open so that the date can follow the name on it.
  PrintAtColumn(con, 1, loan.LoanName, Ending::Stay);
  PrintAtColumn(con, ReportDateColumn(loan, kDateBase), loan.ReportDate);
  CheckPrintKeys(app);

  const std::string typeText = InterestTypeText(loan);
  const std::string dateText = PrintedNextPaymentText(loan);
  const BaseSummaryResult base = BaseSummary(loan);
  // A loan without a balloon shows zero here, whatever the summary holds; the returned summary is
  // left as it was.
  const double balloonShown = HasBalloon(loan) ? base.balloon : 0.0;

  PrinterWrite(con, Hyphens(kRuleLength));
  CheckPrintKeys(app);
  PrintLine(con, kAmountsLine, {kLabelLoanAmount, loan.LoanAmount, kLabelCurrentBalance, loan.CurrentBalance});
  PrintLine(con, kTermLine, {kLabelTermYears, loan.TermYears, kLabelComputedPayment, loan.ComputedPayment});
  PrintLine(con, kTypeLine, {kLabelInterestType, typeText, kLabelPaymentAmount, loan.PaymentAmount});
  PrintLine(con, kRateLine, {kLabelInterestRate, loan.InterestRate, kLabelPercent, kLabelNextPaymentDate, dateText});
  PrintLine(con, kCountsLine,
            {kLabelPaymentsPerYear, loan.PaymentsPerYear, kLabelPaymentsFirstYear, loan.PaymentsFirstYear});
  PrintLine(con, kReductionLine,
            {kLabelPrincipalRd, loan.PrincipalReduction, kLabelPaymentsRemaining, base.paymentsRemaining});
  PrintLine(con, kAnnualLine, {kLabelAnnualRd, loan.AnnualReduction, kLabelBalloonPmt, balloonShown});
  PrintLine(con, kIncreaseLine,
            {kLabelPaymentIncrease, loan.PaymentIncrease, kLabelInterestRemaining, base.interestRemaining});
  CheckPrintKeys(app);
  PrinterWrite(con, Hyphens(kRuleLength));
  PrintEmptyLine(con);
  return base;
}

void EndExtraPaymentReport(App& app) {
  PrintEmptyLine(app.con);
  PrintEmptyLine(app.con);
  // No line end follows, so the next page starts at its first line.
  PrinterWrite(app.con, "\f", Ending::Stay);
  // Esc during this request throws, so the state code set by StopPrinting stands and the
  // assignment below is not reached.
  RequestNextSheet(app);
  app.loan.StateCode = state::kMainOptStart;
}

}  // namespace amortix
