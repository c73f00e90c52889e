/*
 * Turns a year's principal and interest into a bar of 16 cells and keeps the chart's window on the
 * latest years. StoreYear must run before a year is written, because WriteYearLine takes its
 * values from s.years alone. Scrolling redraws the earlier lines from the same tables, so they
 * must hold each year still in view.
 */
#include "screen_reports/ratio_bar.h"

#include <cmath>

#include "console/picture_format.h"

namespace amortix {
namespace {

constexpr int kFirstLineRow = 6;
constexpr int kBarCells = 15;
constexpr unsigned char kFullBlock = 219;
constexpr unsigned char kRightHalfBlock = 222;

}  // namespace

// Without positive principal the default parts stand: no principal cells and 15 of interest. This
// also avoids dividing zero by zero.
RatioBar ComputeRatioBar(double yearPrincipal, double yearInterest) {
  RatioBar bar;
  if (yearPrincipal > 0) {
    const double share = yearPrincipal / (yearPrincipal + yearInterest) * kBarCells;
    const float cells = static_cast<float>(share);
    bar.fullCells = static_cast<float>(std::floor(share));
    // A limit just under one half lets 7.5 cells count as a half cell. 760 against 740 gives 7.6:
    // seven full, one half and seven of interest.
    bar.halfCell = cells - bar.fullCells > 0.49 ? 1.0f : 0.0f;
    bar.interestCells = kBarCells - (bar.fullCells + bar.halfCell);
  }
  return bar;
}

void StoreYear(MonitorState& s, int year, double beginBalance, double yearPrincipal, double yearInterest) {
  s.years.Store(year, beginBalance, yearPrincipal, yearInterest);
  const RatioBar bar = ComputeRatioBar(yearPrincipal, yearInterest);
  // Store has to come first, as it grows the bar tables that are indexed here.
  s.years.fullCells[year] = bar.fullCells;
  s.years.halfCell[year] = bar.halfCell;
  s.years.interestCells[year] = bar.interestCells;
}

void WriteYearLine(MonitorState& s, int year, int row) {
  const YearTables& t = s.years;
  Console& con = s.con;
  LoanRecord& loan = s.loan;
  UseBodyColors(s);
  Locate(con, row, 6, false);
  PrintText(con, PictureFormat("###", {static_cast<float>(year)}), Ending::Stay);
  PrintText(con, PictureFormat("#########,###.## ", {t.beginBalance[year]}), Ending::Stay);
  PrintText(con, PictureFormat("#######,###.## ", {t.principal[year]}), Ending::Stay);
  PrintText(con, PictureFormat("#########,###.##    ", {t.interest[year]}), Ending::Stay);
  const int full = static_cast<int>(t.fullCells[year]);
  // A year with little principal has no full cell but still gets the first cell in the principal
  // colour.
  if (full != 0 || t.principal[year] > 0) {
    SetColor(con, loan.ColorGraphPrincipal);
    PrintText(con, RepeatChar(1 + full, kFullBlock), Ending::Stay);
    SetColor(con, loan.ColorGraphInterest, loan.ColorGraphPrincipal);
    PrintText(con, RepeatChar(static_cast<int>(t.halfCell[year]), kRightHalfBlock), Ending::Stay);
    PrintText(con, RepeatChar(static_cast<int>(t.interestCells[year]), kFullBlock), Ending::Stay);
  } else {
    SetColor(con, loan.ColorGraphInterest);
    PrintText(con, RepeatChar(1 + kBarCells, kFullBlock), Ending::Stay);
  }
  UseBodyColors(s);
}

void ScrollYearWindow(MonitorState& s, int lastYear, int windowHeight) {
  const int lastRow = kFirstLineRow + windowHeight - 1;
  // With 15 lines and year 16 in row 20, this writes year 15 in row 19 and so on up to year 2 in
  // row 6.
  for (int back = 1; back < windowHeight; ++back) WriteYearLine(s, lastYear - back, lastRow - back);
}

int PlaceYearLine(MonitorState& s, int year, int windowHeight) {
  if (year <= windowHeight) {
    const int row = kFirstLineRow + year - 1;
    WriteYearLine(s, year, row);
    return row;
  }
  const int row = kFirstLineRow + windowHeight - 1;
  WriteYearLine(s, year, row);
  ScrollYearWindow(s, year, windowHeight);
  return row;
}

}  // namespace amortix
