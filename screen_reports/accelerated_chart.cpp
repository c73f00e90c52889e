/*
 * Draws the year chart of the loan run with its extra payments, then compares that run's totals
 * with the summary held in the state to show what was saved. The row on which DrawYearChart ends
 * places all that follows, so the chart must be drawn before the totals and the savings line. A
 * key then leads out of the reports or back to the introduction.
 */
#include "screen_reports/accelerated_chart.h"

#include "console/picture_format.h"
#include "core/state_codes.h"
#include "engine/amortization_engine.h"
#include "screen_reports/loan_chart.h"
#include "screen_reports/ratio_bar.h"

namespace amortix {
namespace {

constexpr int kWindowHeight = 13;

void WriteTotalSavings(MonitorState& s, int row, double savings, float paymentsSaved) {
  Console& con = s.con;
  // Blanks columns 3 to 17 in the body colors, so the title colors start at column 18.
  PrintAt(con, row, 3, std::string(15, ' '));
  UseTitleColors(s);
  PrintText(con, "TOTAL SAVINGS = ", Ending::Stay);
  PrintText(con, PictureFormat("$$######,###.##", {savings}), Ending::Stay);
  PrintText(con, " and ", Ending::Stay);
  PrintText(con, NumberText(paymentsSaved, NumberForm::Display), Ending::Stay);
  PrintText(con, paymentsSaved == 1 ? "payment." : "payments.", Ending::Stay);
  UseBodyColors(s);
}

}  // namespace

ReportStep ShowAcceleratedChart(MonitorState& s) {
  WriteChartHeader(s);
  EngineState run = StartAcceleratedRun(s.loan);
  const YearChartEnd end = DrawYearChart(s, run, kWindowHeight, s.loan.PaymentsPerYear <= 25);
  const RunTotals& totals = end.totals;
  const AcceleratedSavings saved = AcceleratedTotals(s.summary, totals);
  // A balloon loan paid off early has no balloon left to show.
  const double finalShown = HasBalloon(s.loan) ? saved.finalPaymentShown : totals.finalPayment;
  WriteChartTotals(s, end.lastRow, totals.paymentCount, totals.totalPrincipal, totals.totalInterest, finalShown);
  const int row = end.lastRow;
  PrintAt(s.con, row + 4, 3, " ");
  WriteTotalSavings(s, row + 5, saved.savings, saved.paymentsSaved);

  for (;;) {
    const KeyClass key = WaitPageKey(s);
    if (key == KeyClass::Proceed) return LeaveReports(s, state::kMonOptStart);
    if (key == KeyClass::Back) {
      ClearReportScreen(s);
      return ReportStep::AcceleratedIntro;
    }
  }
}

}  // namespace amortix
