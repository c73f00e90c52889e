#pragma once
#include "core/app.h"
namespace amortix {
// MONITOR: the analyses drawn on the screen.
void RunMonitor(App& app);
}  // namespace amortix
