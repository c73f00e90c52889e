/*
 * Wraps the three printed analyses in RunPrintedReport, each with its loan name, kind and title.
 * The accelerated chart and the schedule pass a ready report function, while the loan and savings
 * report puts its pages together here and carries the loan chart's totals into the savings chart.
 */
#include "print/printed_reports.h"

#include "core/state_codes.h"
#include "print/loan_information_page.h"
#include "print/print_control.h"
#include "print/printed_accelerated_chart.h"
#include "print/printed_loan_chart.h"
#include "print/printed_savings_chart.h"
#include "print/printed_schedule.h"

namespace amortix {
namespace {

// The end of the loan/savings report: width 80 again, the closing rule, two
// empty lines and the last form feed.
void EndLoanSavingsReport(App& app) {
  Console& con = app.con;
  SetPrinterWidth(con, 80);
  PrinterWrite(con, " " + Hyphens(78));
  PrintEmptyLine(con);
  PrintEmptyLine(con);
  PrinterWrite(con, "\f", Ending::Stay);
  // Reached only when no earlier piece has thrown PrintStopped, so a report ended with Esc does
  // not get this state.
  app.loan.StateCode = state::kMainOptStart;
}

}  // namespace

void PrintLoanSavingsReport(App& app) {
  RunPrintedReport(app, {app.loan.LoanName, "loan", "Loan and Savings Report"}, [](App& a) {
    PrintLoanInformationPage(a);
    const RunTotals chart = PrintLoanChart(a);
    PrintSavingsChart(a, SavingsBaseOf(chart));
    EndLoanSavingsReport(a);
  });
}

void PrintAcceleratedChart(App& app) {
  RunPrintedReport(app, {app.loan.LoanName, "accelerated", "Accelerated Chart"}, PrintAcceleratedChartReport);
}
void PrintAmortizeSchedule(App& app) {
  RunPrintedReport(app, {app.loan.LoanName, "schedule", "Amortize Schedule"}, PrintAmortizeScheduleReport);
}

}  // namespace amortix
