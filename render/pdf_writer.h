#pragma once
// Pages as a PDF, with cairo: US Letter or A4 sheets (render/paper.h), text
// in the embedded monospaced font at the printer's character cells, images
// and raster rows as filled rectangles (crisp at any zoom, no scaled bitmaps).
// The drawing is done by the PDF module (render/pdf_module.h), loaded when
// the first writer is made.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "render/page_model.h"
#include "render/paper.h"

namespace amortix::render {

// Takes the next bytes of the PDF; returns false (errno set) when it cannot.
using PdfSink = std::function<bool(const unsigned char* data, std::size_t size)>;

// What the document is printed on and called.
struct PdfDocument {
  Paper paper = Paper::Letter;
  std::string title;  // UTF-8; none when empty
};

// A PDF made a page at a time: each page added is drawn and its bytes go to
// the sink as cairo writes them, so memory does not grow with the pages
// (cairo keeps a few small objects a page). The module is loaded and the
// font found and loaded first; a failure there, or of any later step, is
// kept in result() and every later step does nothing. A failed write of the
// sink is refused with its errno ("cannot write the PDF"); no font, no
// module or a failure of cairo ("out of memory") without one.
class PdfWriter {
 public:
  explicit PdfWriter(PdfSink sink, const PdfDocument& document = {});
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // False once anything has failed.
  bool AddPage(const Page& page);
  // Ends the document (one blank sheet when no page was added: a PDF has at
  // least one page) and gives how it went.
  Result<void> Finish();
  const Result<void>& result() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Writes the pages (one blank sheet when there are none: a PDF has at least one page).
Result<void> WritePdf(const std::vector<Page>& pages, const PdfSink& sink, const PdfDocument& document = {});

}  // namespace amortix::render
