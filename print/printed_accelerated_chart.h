#pragma once
// The printed accelerated chart: the heading block, what the user's extra
// payments are, the loan chart of the loan paid with them (one line per year
// with the principal-ratio bar), and the total savings.

#include "core/app.h"

namespace amortix {

// The two lines that introduce the extra payments, then one line and its
// "(Total Payment = ...)" line for each of the principal reduction, the
// payment increase and the annual reduction that is not 0.
void PrintExtraPaymentDescription(App& app);

// Whether the chart starts a new page before the line of `yearNumber`: by
// paper feed, and for single sheets by whether both a principal reduction
// and a payment increase are given (their description takes more room).
bool AcceleratedChartBreaksBefore(const LoanRecord& loan, float yearNumber);

// The whole report (ChartType "P" on the printer); ends with StateCode
// "MAIN-OPT-START", or "MAIN-OPT-END" when stopped with Esc.
void PrintAcceleratedChartReport(App& app);

}  // namespace amortix
