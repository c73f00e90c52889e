#pragma once
// Every colour drawn on a background, with that background: the two must
// not show the same colour. The settings reader repairs a pair that does
// (a hand-edited file), and the colour customizer never steps a colour into
// one, so what the user chooses and saves is what the next start shows.

#include <array>

#include "core/loan_record.h"

namespace amortix {

using ColorField = double LoanRecord::*;

struct ColorPair {
  ColorField text;
  ColorField background;
};

// Blinking colours count by their colour without the blink. The principal
// bars are drawn on the report body, the menu background.
inline constexpr std::array<ColorPair, 8> kReadablePairs = {{
    {&LoanRecord::ColorMainText, &LoanRecord::ColorMainBackground},
    {&LoanRecord::ColorHighlightedText, &LoanRecord::ColorMainBackground},
    {&LoanRecord::ColorGraphPrincipal, &LoanRecord::ColorMenuBackground},
    {&LoanRecord::ColorGraphInterest, &LoanRecord::ColorMainBackground},
    {&LoanRecord::ColorMenuText, &LoanRecord::ColorMenuBackground},
    {&LoanRecord::ColorTitle, &LoanRecord::ColorMenuBackground},
    {&LoanRecord::ColorBlinkingYes, &LoanRecord::ColorMenuBackground},
    {&LoanRecord::ColorBlinkingNo, &LoanRecord::ColorMenuBackground},
}};

// The colour a colour number shows, without the blink.
int ShownColor(double color);

// Whether the pair's text would not show on its background.
bool ShowsAsItsBackground(const LoanRecord& loan, const ColorPair& pair);

}  // namespace amortix
