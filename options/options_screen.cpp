#include "options/options_screen.h"

#include "core/placeholder.h"

namespace amortix {

void RunOptions(App& app) {
  ShowPlaceholder(app, "OPTIONS MENU", "The options screen is not built yet.", "OPT-INFO-START");
}

}  // namespace amortix
