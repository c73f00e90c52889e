// The printer-stream interpreter on arbitrary bytes: it always ends, and
// everything it lays out lies on the sheet, so the PDF writer draws only
// what a printer could have printed.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "render/page_model.h"
#include "render/printer_stream.h"

namespace {

using namespace amortix::render;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "printer stream: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<Page> pages = InterpretPrinterStream({reinterpret_cast<const char*>(data), size});
  for (const Page& page : pages) {
    for (const PrintedChar& c : page.chars) {
      Check(c.x >= kLeftMargin && c.x + kColumnWidth <= kRightMargin, "a character outside the 80 columns");
      Check(c.baseline >= 0 && c.baseline <= kPageHeight, "a character above or below the sheet");
      Check(c.code >= 32 && c.code != 127 && c.code != 255 && c.code != ' ', "a control byte or blank kept as a mark");
    }
    for (const BitImage& image : page.images) {
      Check(image.x >= 0 && image.x < kPageWidth, "a bit image off the sheet");
      Check(!image.columns.empty(), "an empty bit image");
    }
    for (const RasterRow& row : page.rasterRows) {
      Check(row.top >= 0 && row.top < kPageHeight, "a raster row off the sheet");
      Check(row.pixelSize > 0, "a raster row without a pixel size");
    }
    for (const InkRect& rect : InkRects(page)) Check(rect.width > 0 && rect.height > 0, "an empty ink rectangle");
  }
  return 0;
}
