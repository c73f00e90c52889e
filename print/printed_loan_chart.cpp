/*
 * Prints the yearly loan chart and supplies its parts to the accelerated chart, which drives them
 * with its own run and page breaks. PrintLoanChart starts a base run and prints each year's line
 * as the engine delivers it, breaking the page first where needed, then closes with a rule and the
 * totals. Number formats come from the picture table in the loan record, so that table must be
 * loaded before a year line or total is printed.
 */
#include "print/printed_loan_chart.h"

#include "console/picture_format.h"
#include "print/print_control.h"
#include "print/ratio_bar_print.h"

namespace amortix {
namespace {

constexpr int kChartRule = 79;
constexpr int kDateBase = 79;

// Returns a reference into the loan record. The slot must be one that has been filled; this code
// uses 1 to 7 and 20 to 22.
const std::string& Picture(const App& app, int slot) { return app.loan.ReportPictures[static_cast<std::size_t>(slot)]; }

void PrintNameAndDate(App& app) {
  PrintAtColumn(app.con, 2, app.loan.LoanName, Ending::Stay);
  PrintAtColumn(app.con, ReportDateColumn(app.loan, kDateBase), app.loan.ReportDate);
}

}  // namespace

void PrintChartColumnHeading(App& app) {
  Console& con = app.con;
  PrinterWrite(con, "YEAR", Ending::Stay);
  PrintAtColumn(con, 10, " BEG BALANCE", Ending::Stay);
  PrintAtColumn(con, 31, "PRINCIPAL", Ending::Stay);
  PrintAtColumn(con, 52, "INTEREST", Ending::Stay);
  PrintAtColumn(con, 65, "PRINCIPAL RATIO");
}

void PrintLoanChartHeading(App& app) {
  Console& con = app.con;
  PrintEmptyLine(con);
  // Full-size PCL output starts four lines lower; a compact printout leaves out these lines and
  // also the name and date below.
  if (PrinterKindOf(app.loan) == PrinterKind::GraphicsII && !IsCompact(app.loan)) {
    for (int i = 0; i < 4; ++i) PrintEmptyLine(con);
  }
  PrintAtColumn(con, 31, "L O A N    C H A R T           ");
  PrintEmptyLine(con);
  if (!IsCompact(app.loan)) PrintNameAndDate(app);
  PrinterWrite(con, Hyphens(kChartRule));
  PrintChartColumnHeading(app);
}

// Fifty years to a page, whatever the paper feed: 1 to 50, 51 to 100, then the rest. Comparing
// floats for equality works because year numbers are small whole numbers.
bool LoanChartBreaksBefore(float yearNumber) { return yearNumber == 51 || yearNumber == 101; }

void PrintChartPageBreak(App& app) {
  Console& con = app.con;
  PrinterWrite(con, kContinuedLine);
  // The form feed goes out before the sheet request, so the finished page is ejected by the time a
  // new one is asked for.
  PrinterWrite(con, "\f", Ending::Stay);
  RequestNextSheet(app);
  PrintEmptyLine(con);
  PrintAtColumn(con, 31, "L O A N   C H A R T           ");
  PrintEmptyLine(con);
  PrintNameAndDate(app);
  PrinterWrite(con, Hyphens(kChartRule));
  PrinterWrite(con, "YEAR", Ending::Stay);
  // Sits one column left of the first page's heading, where the text begins with a space. Calling
  // PrintChartColumnHeading here instead would shift it.
  PrintAtColumn(con, 10, "BEG BALANCE", Ending::Stay);
  PrintAtColumn(con, 31, "PRINCIPAL", Ending::Stay);
  PrintAtColumn(con, 52, "INTEREST", Ending::Stay);
  PrintAtColumn(con, 65, "PRINCIPAL RATIO");
}

void PrintChartYearLine(App& app, const YearRecord& year) {
  Console& con = app.con;
  PrinterWrite(con, PictureFormat(Picture(app, 1), {year.yearNumber}), Ending::Stay);
  PrinterWrite(con, PictureFormat(Picture(app, 2), {year.beginBalance}), Ending::Stay);
  PrinterWrite(con, PictureFormat(Picture(app, 3), {year.principal}), Ending::Stay);
  PrinterWrite(con, PictureFormat(Picture(app, 4), {year.interest}), Ending::Stay);
  const PrinterKind kind = PrinterKindOf(app.loan);
  // A graphics bar sends far more bytes than an 80-column line holds, 190 columns of data for type
  // "I" alone, so the width is raised before it is printed.
  if (kind != PrinterKind::LetterQuality) SetPrinterWidth(con, 255);
  PrintRatioBar(con, kind, year.principal, year.interest);
  // Checked once the line is complete, so a pause or stop falls between years and not inside a
  // bar.
  CheckPrintKeys(app);
}

// Both forms end at column 79; the simple interest one swaps its first hyphen for a space.
void PrintChartEndRule(App& app, bool simpleInterestRule) {
  PrinterWrite(app.con, simpleInterestRule ? " " + Hyphens(kChartRule - 1) : Hyphens(kChartRule));
}

void PrintChartTotals(App& app, float paymentCount, double totalPrincipal, double totalInterest, double finalPayment) {
  Console& con = app.con;
  const LoanRecord& loan = app.loan;
  PrinterWrite(con, PictureFormat(Picture(app, 5), {paymentCount, totalPrincipal, totalInterest}));
  // With more than 12 payments a year the term is not given in years and months. A balloon loan
  // then shows its final payment alone, and other loans get no second line.
  const bool monthsShown = loan.PaymentsPerYear <= 12;
  const YearsMonths term = PaymentsAsYearsMonths(paymentCount, loan.PaymentsPerYear);
  // Terms from ten years up have their own pictures: 360 monthly payments are 30 years and use
  // slot 6, while 35 are 2 years 11 months and use slot 7.
  const bool tenYearsOrMore = term.years >= 10;
  if (HasBalloon(loan)) {
    if (!monthsShown) {
      PrinterWrite(con, PictureFormat(Picture(app, 22), {finalPayment}));
    } else {
      PrinterWrite(con, PictureFormat(Picture(app, tenYearsOrMore ? 20 : 21), {term.years, term.months, finalPayment}));
    }
  } else if (monthsShown) {
    PrinterWrite(con, PictureFormat(Picture(app, tenYearsOrMore ? 6 : 7), {term.years, term.months}));
  }
}

RunTotals PrintLoanChart(App& app) {
  PrintLoanChartHeading(app);
  EngineState run = StartBaseRun(app.loan);
  // Runs to the end before returning, so the totals below are complete and the captured app
  // outlives the callback.
  const RunTotals totals = RunToEndEach(run, [&app](const EngineState& s) {
    const YearRecord year = YearRecordOf(s);
    if (LoanChartBreaksBefore(year.yearNumber)) PrintChartPageBreak(app);
    PrintChartYearLine(app, year);
  });
  PrintChartEndRule(app, IsSimpleInterest(app.loan));
  PrintChartTotals(app, totals.paymentCount, totals.totalPrincipal, totals.totalInterest, totals.finalPayment);
  return totals;
}

}  // namespace amortix
