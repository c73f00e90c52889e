#pragma once
// The settings file "COVER5.DAT": monitor, printer, paper feed, the screen
// colours and the cover-page codes, one line of 19 values.
#include "core/app.h"
namespace amortix {
void ApplyDefaultSettings(LoanRecord& loan);
void LoadSettings(App& app);
void SaveSettings(App& app);
}  // namespace amortix
