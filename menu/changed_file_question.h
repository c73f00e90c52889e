#pragma once
// "CURRENT FILE HAS CHANGED!!": asked before a command would lose unsaved
// changes. Returns true for [YES] (proceed without saving).

#include "core/app.h"

namespace amortix {

bool AskProceedWithoutSaving(App& app);

// The prompt box the question and the file list share: rows 18 to 20,
// columns 19 to 60 with its shadow, the rule of row 21 and the current file
// name at row 20, column 36.
void DrawFilePromptBox(App& app);

}  // namespace amortix
