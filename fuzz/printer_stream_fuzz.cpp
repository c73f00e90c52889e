// The printer-stream renderer on arbitrary bytes: it always ends, and
// whatever the stream holds, it gives no more pages than the stream has
// bytes, characters within the 80 columns and on the sheet, images and
// raster rows that start on the paper (an image may reach above the top
// edge), and ink only on the sheet, in rectangles with an area.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "render/page_model.h"
#include "render/printer_stream.h"

namespace {

using amortix::fuzz::CheckOn;
namespace r = amortix::render;

bool Across(int x) { return x >= 0 && x < r::kPageWidth; }
bool Down(int y) { return y >= 0 && y < r::kPageHeight; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  const std::vector<r::Page> pages = r::InterpretPrinterStream(stream);
  CheckOn(pages.size() <= stream.size(), "more pages than bytes", stream);
  for (const r::Page& page : pages) {
    for (const r::PrintedChar& c : page.chars) {
      CheckOn(c.x >= r::kLeftMargin && c.x + r::kColumnWidth <= r::kRightMargin, "character outside the 80 columns",
              stream);
      CheckOn(c.baseline >= 0 && c.baseline <= r::kPageHeight, "character above or below the sheet", stream);
      // 32 and 255 are blanks of code page 437: they leave no mark.
      CheckOn(c.code > 32 && c.code != 127 && c.code != 255, "a blank or control byte kept as a mark", stream);
    }
    for (const r::BitImage& image : page.images) {
      CheckOn(!image.columns.empty() && image.columnWidth > 0 && image.dotHeight > 0, "empty bit image", stream);
      // An image on a line moved up to the top edge starts above the sheet;
      // only its ink on the sheet is drawn (checked below).
      CheckOn(Across(image.x) && image.top < r::kPageHeight, "bit image starts off the sheet", stream);
      CheckOn(Across(image.x + static_cast<int>(image.columns.size() - 1) * image.columnWidth),
              "bit image columns past the edge of the sheet", stream);
    }
    for (const r::RasterRow& row : page.rasterRows) {
      CheckOn(!row.bits.empty() && row.pixelSize > 0, "empty raster row", stream);
      CheckOn(Across(row.x) && Down(row.top), "raster row starts off the sheet", stream);
      CheckOn(Across(row.x + static_cast<int>(row.bits.size() - 1) * 8 * row.pixelSize),
              "raster row bytes past the edge of the sheet", stream);
    }
    for (const r::InkRect& ink : r::InkRects(page)) {
      CheckOn(ink.width > 0 && ink.height > 0, "an ink rectangle without area", stream);
      CheckOn(
          Across(ink.x) && Down(ink.y) && ink.x + ink.width <= r::kPageWidth && ink.y + ink.height <= r::kPageHeight,
          "ink off the sheet", stream);
    }
  }
  return 0;
}
