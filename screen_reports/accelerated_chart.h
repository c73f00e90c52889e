#pragma once
// The accelerated chart: the loan chart of the loan paid with the user's
// extra payments, in a window of 13 years, and the total savings.

#include "screen_reports/report_driver.h"

namespace amortix {

ReportStep ShowAcceleratedChart(MonitorState& s);

}  // namespace amortix
