#pragma once
// Pages as a PDF, with cairo: US Letter or A4 sheets (render/paper.h), text
// in the embedded monospaced font at the printer's character cells, images
// and raster rows as filled rectangles (crisp at any zoom, no scaled bitmaps).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "render/page_model.h"
#include "render/paper.h"

namespace amortix::render {

// Takes the next bytes of the PDF; returns false (errno set) when it cannot.
using PdfSink = std::function<bool(const unsigned char* data, std::size_t size)>;

struct PdfResult {
  enum class Failure { None, NoFont, Write, Cairo };
  Failure failure = Failure::None;
  int systemError = 0;  // errno of a failed write
  std::string message;
  bool ok() const { return failure == Failure::None; }
};

// What the document is printed on and called.
struct PdfDocument {
  Paper paper = Paper::Letter;
  std::string title;  // UTF-8; none when empty
};

// Writes the pages (one blank sheet when there are none: a PDF has at least one page).
PdfResult WritePdf(const std::vector<Page>& pages, const PdfSink& sink, const PdfDocument& document = {});

}  // namespace amortix::render
