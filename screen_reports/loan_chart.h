#pragma once
// The loan chart: the loan without extra payments, one line per year with
// the principal-ratio bar, then the totals. Its totals are the baseline of
// the savings chart that follows.

#include "engine/amortization_engine.h"
#include "screen_reports/report_driver.h"

namespace amortix {

// The header shared with the accelerated chart.
void WriteChartHeader(MonitorState& s);

// The totals line under the last year line at `lastRow` (rule, totals, and the
// years and months or the balloon) for a run's count, totals and final payment.
void WriteChartTotals(MonitorState& s, int lastRow, float paymentCount, double totalPrincipal, double totalInterest,
                      double finalPayment);

// True when a year's values do not fit the screen pictures.
bool YearLineTooLarge(double beginBalance, double yearPrincipal, double yearInterest);

struct YearChartEnd {
  int lastRow;  // row of the last year line
  RunTotals totals;
};

// Drives a started run to its end, one line per year in a window of
// `windowHeight` lines from row 6, polling the keyboard between lines and
// pausing when the window is first full (and, when asked, once more before
// a final line that falls just after it).
YearChartEnd DrawYearChart(MonitorState& s, EngineState& run, int windowHeight, bool pauseBeforeLateFinal);

ReportStep ShowLoanChart(MonitorState& s);

}  // namespace amortix
