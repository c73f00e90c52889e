#pragma once
// The year lines of the loan and accelerated charts: the principal-ratio
// bar and the window of years that scrolls so the last years stay in view.

#include "screen_reports/report_driver.h"

namespace amortix {

// The three parts of a 16-cell bar after its first cell.
struct RatioBar {
  float fullCells = 0;
  float halfCell = 0;
  float interestCells = 15;
};

RatioBar ComputeRatioBar(double yearPrincipal, double yearInterest);

// Computes the bar and stores the year's values in the yearly tables.
void StoreYear(MonitorState& s, int year, double beginBalance, double yearPrincipal, double yearInterest);

// One year line from the yearly tables, at column 6 of `row`.
void WriteYearLine(MonitorState& s, int year, int row);

// Rewrites the years before `lastYear` upwards from the row above it.
void ScrollYearWindow(MonitorState& s, int lastYear, int windowHeight);

// Writes line `year` of a window of `windowHeight` lines starting at row 6:
// in its own row while the window fills, then in the bottom row with the
// earlier years scrolled up. Returns the row written.
int PlaceYearLine(MonitorState& s, int year, int windowHeight);

}  // namespace amortix
