#include "menu/color_rules.h"

#include <cmath>

#include "core/color_readability.h"

namespace amortix {
namespace {

// Colour numbers as the console shows them.
int Shown(double color) { return static_cast<int>(std::lround(color)); }

struct Range {
  int lowest, highest;
};

Range RangeOf(ColorItem item) {
  switch (item) {
    case ColorItem::Border:
    case ColorItem::MainBackground:
    case ColorItem::GraphPrincipal:
      return {0, 7};
    case ColorItem::BlinkingYes:
    case ColorItem::BlinkingNo:
      return {16, 31};
    case ColorItem::GraphInterest:
      return {1, 15};
    default:
      return {0, 15};
  }
}

// Whether the item may not take colour x: mostly because x would be the
// colour it is drawn on or beside, or that colour's bright or dim twin.
bool Forbidden(const LoanRecord& loan, ColorItem item, int x) {
  const int mainBackground = Shown(loan.ColorMainBackground);
  const int menuBackground = Shown(loan.ColorMenuBackground);
  const auto twin = [x](int other) { return x == other || x + 8 == other || x == other + 8; };
  switch (item) {
    case ColorItem::MainBackground:
      return x == Shown(loan.ColorMainText);
    case ColorItem::MainText:
      return twin(mainBackground);
    case ColorItem::MenuBackground:
      return twin(mainBackground) || twin(Shown(loan.ColorMenuText));
    case ColorItem::MenuText:
      return x == menuBackground;
    case ColorItem::HighlightedText:
      return x == mainBackground || x + 8 == mainBackground || x == menuBackground || x + 8 == menuBackground;
    case ColorItem::BlinkingYes:
    case ColorItem::BlinkingNo:
      return x == menuBackground + 8 || x == menuBackground + 16;
    case ColorItem::GraphPrincipal:
      return twin(menuBackground) || x == Shown(loan.ColorGraphInterest);
    case ColorItem::GraphInterest:
      return twin(mainBackground) || x == Shown(loan.ColorGraphPrincipal);
    default:
      return false;
  }
}

// Whether colour x for the item would leave a colour that does not show on
// its background: the settings reader would repair it at the next start.
bool HidesAColor(const LoanRecord& loan, ColorItem item, int x) {
  LoanRecord tried = loan;
  double* changed = ColorOf(tried, item);
  *changed = x;
  if (item == ColorItem::HighlightedText) tried.ColorTitle = x;
  for (const ColorPair& pair : kReadablePairs) {
    const bool involved = &(tried.*pair.text) == changed || &(tried.*pair.background) == changed ||
                          (item == ColorItem::HighlightedText && pair.text == &LoanRecord::ColorTitle);
    if (involved && ShowsAsItsBackground(tried, pair)) return true;
  }
  return false;
}

}  // namespace

double* ColorOf(LoanRecord& loan, ColorItem item) {
  switch (item) {
    case ColorItem::Border:
      return &loan.ColorBorder;
    case ColorItem::MainBackground:
      return &loan.ColorMainBackground;
    case ColorItem::MainText:
      return &loan.ColorMainText;
    case ColorItem::MenuBackground:
      return &loan.ColorMenuBackground;
    case ColorItem::MenuText:
      return &loan.ColorMenuText;
    case ColorItem::HighlightedText:
      return &loan.ColorHighlightedText;
    case ColorItem::BlinkingYes:
      return &loan.ColorBlinkingYes;
    case ColorItem::BlinkingNo:
      return &loan.ColorBlinkingNo;
    case ColorItem::GraphPrincipal:
      return &loan.ColorGraphPrincipal;
    case ColorItem::GraphInterest:
      return &loan.ColorGraphInterest;
    case ColorItem::DefaultColors:
      break;
  }
  return nullptr;
}

void StepColor(LoanRecord& loan, ColorItem item) {
  double* color = ColorOf(loan, item);
  if (color == nullptr) {
    LoadColorPalette(loan, /*withSpare=*/false);
    return;
  }
  const Range range = RangeOf(item);
  // A value outside the item's range (a hand-edited settings file) starts
  // again from the lowest, so a blinking colour never leaves 16 to 31. At
  // most one pass over the range: some value is always allowed.
  int x = Shown(*color) + 1;
  for (int tries = 0; tries <= range.highest - range.lowest; ++tries) {
    if (x < range.lowest || x > range.highest) x = range.lowest;
    if (!Forbidden(loan, item, x) && !HidesAColor(loan, item, x)) {
      *color = x;
      break;
    }
    ++x;
  }
  if (item == ColorItem::HighlightedText) loan.ColorTitle = loan.ColorHighlightedText;
}

}  // namespace amortix
