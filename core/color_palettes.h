#pragma once
// The two colour palettes: the colour one is also the default of the
// settings file, the monochrome one what a monochrome monitor is given.

#include "core/loan_record.h"

namespace amortix {

// Every colour field, ColorTitle included; ColorSpare only when asked.
void LoadColorPalette(LoanRecord& loan, bool withSpare = true);
void LoadMonochromePalette(LoanRecord& loan);

}  // namespace amortix
