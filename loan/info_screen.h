#pragma once
#include "core/app.h"
namespace amortix {
// INFO: the loan information screen. Starts where the entry StateCode says.
void RunInfo(App& app);
}  // namespace amortix
