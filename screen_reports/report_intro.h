#pragma once
// The introduction of the accelerated chart and of the amortize schedule:
// the loan terms, the loan without extras, and the extra payments to come.

#include "screen_reports/report_driver.h"

namespace amortix {

enum class ReportKind { Accelerated, Schedule };

ReportStep ShowReportIntroduction(MonitorState& s, ReportKind kind);

}  // namespace amortix
