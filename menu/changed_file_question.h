#pragma once
// "CURRENT FILE HAS CHANGED!!": asked before a command would lose unsaved
// changes. Returns true for [YES] (proceed without saving).

#include "core/app.h"

namespace amortix {

bool AskProceedWithoutSaving(App& app);

}  // namespace amortix
