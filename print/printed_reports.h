#pragma once
#include "core/app.h"
namespace amortix {
// The printed analyses. Each ends with StateCode "MAIN-OPT-START" (or
// "MAIN-OPT-END" when the user stopped it with Esc).
void PrintLoanSavingsReport(App& app);
void PrintAcceleratedChart(App& app);
void PrintAmortizeSchedule(App& app);
}  // namespace amortix
