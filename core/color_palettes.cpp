/*
 * Copies one of two fixed sets of colour numbers into the loan record; both loaders share one
 * routine and differ in the table they pass.
 */
#include "core/color_palettes.h"

namespace amortix {
namespace {

// The two tables below fill these by position and all are doubles, so reordering members would
// still compile but shift the colours.
struct Palette {
  double mainText, highlightedText, graphPrincipal, graphInterest, mainBackground, border, menuBackground, menuText,
      blinkingYes, blinkingNo, spare, title;
};

// The blinking colours carry 16 on top of the colour shown: 28 shows as 12, 26 as 10.
constexpr Palette kColorPalette{3, 15, 0, 11, 1, 1, 7, 0, 28, 26, 0, 15};
constexpr Palette kMonochromePalette{7, 15, 0, 15, 0, 0, 7, 0, 16, 16, 0, 0};

void Load(LoanRecord& loan, const Palette& palette, bool withSpare) {
  loan.ColorMainText = palette.mainText;
  loan.ColorHighlightedText = palette.highlightedText;
  loan.ColorGraphPrincipal = palette.graphPrincipal;
  loan.ColorGraphInterest = palette.graphInterest;
  loan.ColorMainBackground = palette.mainBackground;
  loan.ColorBorder = palette.border;
  loan.ColorMenuBackground = palette.menuBackground;
  loan.ColorMenuText = palette.menuText;
  loan.ColorBlinkingYes = palette.blinkingYes;
  loan.ColorBlinkingNo = palette.blinkingNo;
  // When false, the record keeps the ColorSpare it already had.
  if (withSpare) loan.ColorSpare = palette.spare;
  loan.ColorTitle = palette.title;
}

}  // namespace

void LoadColorPalette(LoanRecord& loan, bool withSpare) { Load(loan, kColorPalette, withSpare); }

void LoadMonochromePalette(LoanRecord& loan) { Load(loan, kMonochromePalette, true); }

}  // namespace amortix
