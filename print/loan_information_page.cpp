/*
 * Builds the loan information page from top to bottom, each part writing straight to the printer.
 * PrintLoanInformationPage fixes the order: margin, heading, block, then the long texts for a full
 * printout. The loan record decides the variants: compact or full, balloon or not, graphics or
 * letter quality. The parts share one layout, in which the rule and the block run from column 6 to
 * column 74. Esc at a keyboard check throws through all of these functions, so a stopped page ends
 * where it is.
 */
#include "print/loan_information_page.h"

#include "console/picture_format.h"
#include "core/advice_text.h"
#include "print/print_control.h"

namespace amortix {
namespace {

// The rule starts at column 6 and is 69 long, so it ends in column 74. A date 10 wide starts at 75
// - 10 = 65 and ends in that same column.
constexpr int kDateBase = 75;
constexpr const char* kTitle = "L O A N  I N F O R M A T I O N";

// The five leading blanks put the first field at column 6. The row then ends with the rule: 5 + 11
// + 18 + 5 + 17 + 18 = 74.
constexpr const char* kBlockRow1 = R"(     \         \$$######,######.##     \               \$$#####,#######.##)";
constexpr const char* kBlockRow2 = R"(     \            \        ####.##     \                \$$##,#########.##)";
constexpr const char* kBlockRow3 = R"(     \            \       \      \     \                \$$##,#########.##)";
constexpr const char* kBlockRow4 = R"(     \             \       ##.####\ \  \                \       \        \)";
constexpr const char* kBlockRow5 = R"(     \                  \  #######     \                \          #######)";

// The three lines after "... The Principal Ratio graph compares", by loan
// and printer.
struct ChartGuideLines {
  const char* lines[3];
};
constexpr ChartGuideLines kGuideLetterQuality = {{"each year's principal (P) to interest (-).  Totals include the ",
                                                  "number of payments made followed by the principal amount paid and ",
                                                  "the interest expense charged."}};
constexpr ChartGuideLines kGuideGraphics = {{"each year's principal in light to interest in dark.  Totals include",
                                             "the number of payments made followed by the principal amount paid and",
                                             "the interest expense charged."}};
constexpr ChartGuideLines kGuideBalloonLetterQuality = {
    {"each year's principal (P) to interest (-). Totals include the number",
     "of payments made and the principal amount paid followed by the      ",
     "interest expense charged and the final balloon payment."}};
constexpr ChartGuideLines kGuideBalloonGraphics = {
    {"each year's principal in light to interest in dark.  Totals include",
     "the number of payments made and the principal amount paid followed ",
     "by the interest expense charged and the final balloon payment."}};

// The reference is to a constant that lives as long as the program, so PrintChartGuide can loop
// over its lines directly.
const ChartGuideLines& GuideFor(bool balloon, bool graphics) {
  if (balloon) return graphics ? kGuideBalloonGraphics : kGuideBalloonLetterQuality;
  return graphics ? kGuideGraphics : kGuideLetterQuality;
}

void PrintCover(App& app) {
  Console& con = app.con;
  const LoanRecord& loan = app.loan;
  PrintEmptyLine(con);
  PrintAtColumn(con, 21, "A M O R T I X");
  PrintEmptyLine(con);
  for (const PublisherLine& line : kPublisherBlock) PrintAtColumn(con, line.column, line.text);
  // Only "N" hides the name or the date; any other value, an empty one included, shows it.
  const bool name = loan.CoverShowsName != "N";
  const bool date = loan.CoverShowsDate != "N";
  // The line is left open, so the date can share it when both are shown.
  if (name) PrintAtColumn(con, 6, loan.LoanName, Ending::Zone);
  if (date) PrintAtColumn(con, ReportDateColumn(loan, kDateBase), loan.ReportDate, Ending::Stay);
  // With both hidden no line is open, and a line end here would print one empty line too many.
  if (name || date) PrintEmptyLine(con);  // ends the name and date line
  PrintEmptyLine(con);
  PrintAtColumn(con, 25, kTitle);
}

// The order is the reverse of the cover's: the title comes first, and the date ends the heading's
// last line.
void PrintCompactHeading(App& app) {
  Console& con = app.con;
  PrintAtColumn(con, 25, kTitle);
  PrintAtColumn(con, 6, app.loan.LoanName, Ending::Zone);
  PrintAtColumn(con, ReportDateColumn(app.loan, kDateBase), app.loan.ReportDate);
}

void PrintChartGuide(App& app) {
  Console& con = app.con;
  const bool balloon = HasBalloon(app.loan);
  const bool graphics = IsGraphicsPrinter(app.loan);
  PrintEmptyLine(con);
  PrintAtColumn(con, 10, "The LOAN CHART on the next page shows your annual loan progress ");
  PrintAtColumn(con, 6, "starting with your next payment. The Principal Ratio graph compares");
  for (const char* line : GuideFor(balloon, graphics).lines) PrintAtColumn(con, 6, line);
  // In the other three cases the next check is the one near the end of
  // PrintSavingsChartDefinitions.
  if (balloon && graphics) CheckPrintKeys(app);
}

void PrintSavingsChartDefinitions(App& app) {
  Console& con = app.con;
  PrintEmptyLine(con);
  PrintAtColumn(con, 10, "The SAVINGS CHART columns are defined as follows:");
  // The dashes fill each definition out to the block's width. This one is 26 characters up to the
  // text and 43 of text, 69 in all, so it ends in column 74.
  PrintAtColumn(con, 6, "Principal Reduction - - - A single amount added to your next payment.");
  PrintAtColumn(con, 6, "Payment Increase - - - - - - - Amount added to every regular payment.");
  PrintAtColumn(con, 6, "Interest Saved - - - - - - Total interest avoided through reductions.");
  // A loan with a balloon makes the page one line longer here.
  if (HasBalloon(app.loan)) {
    PrintAtColumn(con, 6, "Balloon Payment - - - - - - - - - Reduced balloon payment due at end.");
  }
  PrintAtColumn(con, 6, "Interest Expense - - - - - - -  Total interest paid using reductions.");
  PrintAtColumn(con, 6, "Payments Remaining - - - - -  Total payments or years and months left");
  PrintAtColumn(con, 6, "                                     with prompt start of reductions.");
  CheckPrintKeys(app);
  PrintEmptyLine(con);
}

// The advice of the third text screen; the definitions end with the empty
// line that precedes the first paragraph.
void PrintAdvice(App& app) {
  Console& con = app.con;
  const auto& paragraphs = AdviceParagraphs();
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    // Empty lines go between paragraphs, so the first gets none of its own and the last leaves
    // none behind.
    if (i > 0) PrintEmptyLine(con);
    const AdviceParagraph& paragraph = paragraphs[i];
    PrintAtColumn(con, paragraph.headingColumn, paragraph.heading);
    for (std::size_t line = 0; line < paragraph.lines.size(); ++line) {
      // The first line of a paragraph is indented to column 10, the rest start at the margin in
      // column 6.
      PrintAtColumn(con, line == 0 ? 10 : 6, paragraph.lines[line]);
    }
    // The last paragraph skips the check because EjectPage makes one right after its form feed.
    // Three paragraphs give two checks here; an empty list gives none and prints nothing.
    if (i + 1 < paragraphs.size()) CheckPrintKeys(app);
  }
}

}  // namespace

void PrintReportHeading(App& app) {
  if (IsCompact(app.loan)) {
    PrintCompactHeading(app);
  } else {
    PrintCover(app);
  }
}

void PrintInformationBlock(App& app) {
  Console& con = app.con;
  const LoanRecord& loan = app.loan;
  const std::string rule = Hyphens(69);
  const std::string interestType = InterestTypeText(loan);
  // The padded text fills the date field of kBlockRow4, which is 10 wide.
  const std::string nextPayment = PrintedNextPaymentText(loan);
  PrintAtColumn(con, 6, rule);
  PrinterWrite(
      con, PictureFormat(kBlockRow1, {kLabelLoanAmount, loan.LoanAmount, kLabelCurrentBalance, loan.CurrentBalance}));
  PrinterWrite(
      con, PictureFormat(kBlockRow2, {kLabelTermYears, loan.TermYears, kLabelComputedPayment, loan.ComputedPayment}));
  PrinterWrite(con,
               PictureFormat(kBlockRow3, {kLabelInterestType, interestType, kLabelPaymentAmount, loan.PaymentAmount}));
  // This row takes five values, not four: the percent label fills the short field directly after
  // the rate.
  PrinterWrite(con, PictureFormat(kBlockRow4, {kLabelInterestRate, loan.InterestRate, kLabelPercent,
                                               kLabelNextPaymentDate, nextPayment}));
  PrinterWrite(con, PictureFormat(kBlockRow5, {kLabelPaymentsPerYear, loan.PaymentsPerYear, kLabelPaymentsFirstYear,
                                               loan.PaymentsFirstYear}));
  PrintAtColumn(con, 6, rule);
}

// The opening check covers the heading and the block, which make none themselves.
void PrintExplanatoryTexts(App& app) {
  CheckPrintKeys(app);
  PrintChartGuide(app);
  PrintSavingsChartDefinitions(app);
  PrintAdvice(app);
  EjectPage(app);
}

void PrintLoanInformationPage(App& app) {
  PrintTopMargin(app);
  PrintReportHeading(app);
  PrintInformationBlock(app);
  // A compact printout sends no form feed and makes no keyboard check on this page.
  if (!IsCompact(app.loan)) PrintExplanatoryTexts(app);
}

}  // namespace amortix
