#pragma once
// The three text screens before the loan chart: the loan terms, the guide
// to the two charts and the advice on extra payments.

#include "screen_reports/report_driver.h"

namespace amortix {

ReportStep ShowLoanTermsScreen(MonitorState& s);
ReportStep ShowChartGuideScreen(MonitorState& s);
ReportStep ShowAdviceScreen(MonitorState& s);

}  // namespace amortix
