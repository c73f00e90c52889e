#pragma once
// The pages a printer stream makes: what a printer puts on paper, as
// positions on a US Letter sheet. Every position is in units of 1/7200 inch,
// a grid on which every pitch the printers use is a whole number of units
// (a 10-pitch column, a 6-lpi line, 120 and 60 dots per inch, the raster
// resolutions, a 300-dpi laser dot).

#include <cstdint>
#include <vector>

namespace amortix::render {

inline constexpr int kUnitsPerInch = 7200;
inline constexpr int kPageWidth = kUnitsPerInch * 17 / 2;  // 8.5 inches
inline constexpr int kPageHeight = kUnitsPerInch * 11;     // 11 inches
inline constexpr int kColumnWidth = kUnitsPerInch / 10;    // 10 characters per inch
inline constexpr int kLineHeight = kUnitsPerInch / 6;      // 6 lines per inch
inline constexpr int kColumnsPerLine = 80;
inline constexpr int kLinesPerPage = 66;
// 80 columns across 8 inches, centred on the sheet.
inline constexpr int kLeftMargin = (kPageWidth - kColumnsPerLine * kColumnWidth) / 2;
inline constexpr int kRightMargin = kLeftMargin + kColumnsPerLine * kColumnWidth;
// A text line's baseline lies about three quarters of a line below its top,
// on the 300-dpi grid of a laser printer (38 dots), so that raster graphics
// placed from it fall on whole pixels.
inline constexpr int kBaselineDrop = 38 * kUnitsPerInch / 300;

// One character: its left edge and baseline, and its code page 437 code.
struct PrintedChar {
  int x = 0;
  int baseline = 0;
  unsigned char code = 0;
  bool operator==(const PrintedChar&) const = default;
};

// A dot-matrix bit image: columns of 8 dots, the most significant bit at the top.
struct BitImage {
  int x = 0;    // left edge of the first column
  int top = 0;  // top of the first dot row
  int columnWidth = 0;
  int dotHeight = 0;
  std::vector<std::uint8_t> columns;
};

// One row of a raster graphic: one bit a pixel, the most significant bit leftmost.
struct RasterRow {
  int x = 0;
  int top = 0;
  int pixelSize = 0;  // width and height of one pixel
  std::vector<std::uint8_t> bits;
};

struct Page {
  std::vector<PrintedChar> chars;  // blanks are not kept: they leave no mark
  std::vector<BitImage> images;
  std::vector<RasterRow> rasterRows;

  bool HasMarks() const { return !chars.empty() || !images.empty() || !rasterRows.empty(); }
};

// A filled rectangle of ink.
struct InkRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const InkRect&) const = default;
};

// The ink of a page's images and raster rows as few rectangles: runs of dots
// in a row become one rectangle, and equal runs of adjoining rows one taller
// rectangle, so a bar is a handful of rectangles however many dots it has.
std::vector<InkRect> InkRects(const Page& page);

}  // namespace amortix::render
