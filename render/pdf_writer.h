#pragma once
// Pages as a PDF, with cairo: US Letter or A4 sheets (render/paper.h), text
// in the embedded monospaced font at the printer's character cells, images
// and raster rows as filled rectangles (crisp at any zoom, no scaled bitmaps).

#include <cstddef>
#include <functional>
#include <memory>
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

// A PDF made a page at a time: each page added is drawn and its bytes go to
// the sink as cairo writes them, so memory does not grow with the pages
// (cairo keeps a few small objects a page). The font is found and loaded
// first; a failure there, or of any later step, is kept in result() and
// every later step does nothing.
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
  PdfResult Finish();
  const PdfResult& result() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Writes the pages (one blank sheet when there are none: a PDF has at least one page).
PdfResult WritePdf(const std::vector<Page>& pages, const PdfSink& sink, const PdfDocument& document = {});

}  // namespace amortix::render
