#pragma once
#include "core/app.h"
namespace amortix {
// OPTIONS: chooses the analysis, the output and the extra payments.
void RunOptions(App& app);
}  // namespace amortix
