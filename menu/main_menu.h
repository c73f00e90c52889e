#pragma once
#include "core/app.h"
namespace amortix {
// MENU: the main menu. Leaves with a state code or requests the exit.
void RunMenu(App& app);
}  // namespace amortix
