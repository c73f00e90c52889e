#pragma once
// The first page of the printed loan/savings report: the PCL top margin,
// the cover (or the compact heading), the information block and, unless
// compact, the explanatory texts, the SAVINGS CHART definitions and the
// advice paragraphs, ended by a page eject.

#include "core/app.h"

namespace amortix {

// Publisher block of the cover, one line each at its column.
struct PublisherLine {
  int column;
  const char* text;
};
inline constexpr PublisherLine kPublisherBlock[] = {
    {34, "  Quillmark  "},
    {34, "P.O. Box 4417"},
    {30, "Millbrook, OR 97999-4417"},
    {34, "(555) 014-2290"},
};

// The cover, or for a compact printout the one-line heading with name and
// date; both end with "L O A N  I N F O R M A T I O N" before the block.
void PrintReportHeading(App& app);

// The rule of 69 hyphens at column 6, the five two-column lines, the rule.
void PrintInformationBlock(App& app);

// The texts of a full printout after the block: the loan chart guide, the
// SAVINGS CHART definitions and the advice paragraphs, with their keyboard
// checks; ends with the page eject.
void PrintExplanatoryTexts(App& app);

// All of the page: margin, heading, block and (unless compact) the texts.
void PrintLoanInformationPage(App& app);

}  // namespace amortix
