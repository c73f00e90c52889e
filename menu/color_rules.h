#pragma once
// The screen colours the customize menu and the colour customizer change:
// the two palettes and the rules that step one colour to its next allowed
// value. No screen here.

#include "core/color_palettes.h"
#include "core/loan_record.h"

namespace amortix {

// The customizer's items, in their order on the screen.
enum class ColorItem {
  Border,
  MainBackground,
  MainText,
  MenuBackground,
  MenuText,
  HighlightedText,
  BlinkingYes,
  BlinkingNo,
  GraphPrincipal,
  GraphInterest,
  DefaultColors,
};
inline constexpr int kColorItemCount = 11;

// The item's colour field; nullptr for Default Colors.
double* ColorOf(LoanRecord& loan, ColorItem item);

// Enter or Space on an item: its colour goes to the next value the item
// allows (a value it forbids is passed over, and so is one that would show a
// colour drawn on a background as that background; past its maximum it
// starts again from its lowest), Highlighted Text takes ColorTitle along, Default
// Colors loads the colour palette except ColorSpare.
void StepColor(LoanRecord& loan, ColorItem item);

}  // namespace amortix
