#pragma once
// The [YES] / [NO] answers of the main menu's questions: the chosen word
// blinks (ColorBlinkingYes or ColorBlinkingNo) between brackets in the same
// colour without the blink; the other is drawn plainly in ColorTitle.

#include "core/app.h"

namespace amortix {

void DrawYesNoAnswer(App& app, int row, int yesColumn, int noColumn, bool yes);

// Left, or Space while the answer is NO, choose YES; Right, or Space while it
// is YES, choose NO; Enter decides (true for YES); other keys are ignored.
bool AskYesNo(App& app, int row, int yesColumn, int noColumn, bool yes);

}  // namespace amortix
