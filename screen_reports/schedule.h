#pragma once
// The amortize schedule: every payment of the loan paid with the user's
// extra payments, with subtotals and running totals per fiscal year, a page
// at a time.

#include "screen_reports/report_driver.h"

namespace amortix {

ReportStep ShowAmortizeSchedule(MonitorState& s);

}  // namespace amortix
