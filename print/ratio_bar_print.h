#pragma once
// The printed principal-ratio bar of a chart line: the share of principal
// P in a year's payments P + I, on each printer kind. The byte builders are
// pure so the bytes can be checked alone; PrintRatioBar sends a bar after
// the line's figures and ends the line.
//
// Letter quality: 16 characters, "P" for principal, "-" for interest.
// Graphics Printer I (ESC "L"): 190 image columns, two edge columns, then
//   principal outlined (byte 129) and interest solid (byte 255).
// Graphics Printer II (PCL): a raster of 128 pixels by 10 rows at 75 dpi:
//   a border row, eight data rows (principal white, interest black, edge
//   pixels left and right), the border row again.

#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "print/print_control.h"

namespace amortix {

// Letter quality: n = floor(P / (P + I) x 15); "P" then n "P" and 15 - n "-"
// when P > 0, else 16 "-".
std::string LetterQualityBar(double principal, double interest);

// Graphics Printer I: ESC "L" 190 0, 255, 129, n x 129, (188 - n) x 255 with
// n = floor(P / (P + I) x 188), 0 when P is not above 0. No line end.
std::string BitImageBar(double principal, double interest);

// Graphics Printer II: one data row of the raster (16 bytes, most
// significant bit leftmost) for n = floor(P / (P + I) x 120 + 0.5).
using RasterRow = std::array<std::uint8_t, 16>;
int RasterPrincipalPixels(double principal, double interest);
RasterRow RasterDataRow(int principalPixels);

// The whole PCL bar as PrintRatioBar sends it, line ends included: the
// raster start (ESC "*t75R", line end, ESC "&a+4480H" ESC "&a-320V"
// ESC "*r1A", line end), the border row, eight data rows, the border row,
// ESC "&a-17V" ESC "*rB" and the closing line end.
std::string RasterBar(double principal, double interest);

// Sends the bar for the printer kind at the current printed column and ends
// the line. The graphics kinds need printer width 255 (PrintChartYearLine
// sets it).
void PrintRatioBar(Console& con, PrinterKind kind, double principal, double interest);

}  // namespace amortix
