#include "print/printed_reports.h"

#include "core/placeholder.h"

namespace amortix {

void PrintLoanSavingsReport(App& app) {
  ShowPlaceholder(app, "PRINTED LOAN/SAVINGS CHART", "Printed reports are not built yet.", "MAIN-OPT-START");
}
void PrintAcceleratedChart(App& app) {
  ShowPlaceholder(app, "PRINTED ACCELERATED CHART", "Printed reports are not built yet.", "MAIN-OPT-START");
}
void PrintAmortizeSchedule(App& app) {
  ShowPlaceholder(app, "PRINTED AMORTIZE SCHEDULE", "Printed reports are not built yet.", "MAIN-OPT-START");
}

}  // namespace amortix
