#pragma once
// The savings chart: one full run of the loan for each amount of a short
// ladder of principal reductions and of payment increases, against the
// loan chart just drawn.

#include "screen_reports/report_driver.h"

namespace amortix {

ReportStep ShowSavingsChart(MonitorState& s);

}  // namespace amortix
