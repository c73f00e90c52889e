#include "screen_reports/monitor.h"

#include "core/placeholder.h"

namespace amortix {

void RunMonitor(App& app) {
  ShowPlaceholder(app, "SCREEN REPORTS", "The screen reports are not built yet.", "MON-OPT-START");
}

}  // namespace amortix
