// The PDF writer behind the printer-stream interpreter, on arbitrary
// streams, in memory: read in pieces of any size, a stream gives the pages
// it gives whole; those pages, drawn by cairo a page at a time, make a
// complete PDF ("%PDF-" to "%%EOF") with one page object each (one blank
// page when there are none), written without a failure.
// The first byte chooses the size of the pieces (1 to 64 bytes); the rest
// is the stream.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "render/page_model.h"
#include "render/pdf_writer.h"
#include "render/printer_stream.h"

namespace {

using amortix::fuzz::CheckOn;
namespace r = amortix::render;

bool SameImages(const std::vector<r::BitImage>& a, const std::vector<r::BitImage>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].x != b[i].x || a[i].top != b[i].top || a[i].columnWidth != b[i].columnWidth ||
        a[i].dotHeight != b[i].dotHeight || a[i].columns != b[i].columns)
      return false;
  }
  return true;
}

bool SameRows(const std::vector<r::RasterRow>& a, const std::vector<r::RasterRow>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].x != b[i].x || a[i].top != b[i].top || a[i].pixelSize != b[i].pixelSize || a[i].bits != b[i].bits)
      return false;
  }
  return true;
}

bool SamePage(const r::Page& a, const r::Page& b) {
  return a.chars == b.chars && SameImages(a.images, b.images) && SameRows(a.rasterRows, b.rasterRows);
}

// Page objects of a PDF ("/Type /Page", not "/Type /Pages").
std::size_t PageObjects(const std::string& pdf) {
  std::size_t count = 0;
  const std::string_view key = "/Type /Page";
  for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) {
    if (at + key.size() < pdf.size() && pdf[at + key.size()] != 's') ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = data[0] % 64 + 1;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<r::Page> whole = r::InterpretPrinterStream(stream);

  std::vector<r::Page> pieces;
  r::PrinterStreamReader reader([&pieces](r::Page&& page) {
    pieces.push_back(std::move(page));
    return true;
  });
  for (std::size_t at = 0; at < stream.size(); at += piece) reader.Feed(stream.substr(at, piece));
  reader.Finish();
  CheckOn(pieces.size() == whole.size(), "read in pieces, the stream gives another number of pages", stream);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    CheckOn(SamePage(pieces[i], whole[i]), "read in pieces, a page differs", stream);
  }

  std::string pdf;
  r::PdfWriter writer([&pdf](const unsigned char* bytes, std::size_t length) {
    pdf.append(reinterpret_cast<const char*>(bytes), length);
    return true;
  });
  for (const r::Page& page : pieces) CheckOn(writer.AddPage(page), "a page is not drawn", stream);
  const amortix::Result<void> result = writer.Finish();
  CheckOn(result.ok(), "the PDF is not written", stream);
  CheckOn(pdf.starts_with("%PDF-"), "the PDF has no header", stream);
  CheckOn(pdf.find("%%EOF", pdf.size() > 8 ? pdf.size() - 8 : 0) != std::string::npos, "the PDF has no end", stream);
  CheckOn(PageObjects(pdf) == (whole.empty() ? 1 : whole.size()), "the PDF has another number of pages", stream);
  return 0;
}
