#include "loan/info_screen.h"

#include "core/placeholder.h"

namespace amortix {

void RunInfo(App& app) {
  if (app.loan.StateCode == "MENU-INFO-CLR") ClearLoan(app.loan);
  ShowPlaceholder(app, "LOAN INFORMATION", "The loan information screen is not built yet.", "INFO-MENU");
}

}  // namespace amortix
