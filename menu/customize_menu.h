#pragma once
// "CUSTOMIZE MENU": monitor, printer and paper feed, the colour customizer
// and the save of the settings.

#include "core/app.h"

namespace amortix {

// Runs the menu with the monitor group current. True when it leaves the
// module with a StateCode (the save, F10); false for Esc, back to the main
// menu.
bool RunCustomizeMenu(App& app);

}  // namespace amortix
