#pragma once
// The options screen; its rules are options/option_rules.h.

#include "core/app.h"

namespace amortix {

// OPTIONS: chooses the analysis, the output and the extra payments.
void RunOptions(App& app);

}  // namespace amortix
