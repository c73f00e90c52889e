#pragma once
// "COLOR CUSTOMIZER": each screen colour stepped through its allowed values,
// the whole screen redrawn in the new colours at once. Esc or F10 return to
// the customize menu.

#include "core/app.h"

namespace amortix {

void RunColorCustomizer(App& app);

}  // namespace amortix
