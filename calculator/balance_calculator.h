#pragma once
#include "core/app.h"
namespace amortix {
// CBC: the current balance calculator.
void RunCalculator(App& app);
}  // namespace amortix
