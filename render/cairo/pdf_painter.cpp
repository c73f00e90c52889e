#include "render/cairo/pdf_painter.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>
#include <memory>
#include <new>
#include <tuple>

#include "base/cp437.h"
#include "render/cairo/font_face.h"
#include "render/cairo/monospace_font.h"

namespace amortix::render {
namespace {

struct SinkState {
  const PdfSink* sink;
  int error = 0;
};

// Called from inside cairo: nothing may be thrown through it, or cairo is
// left half way through a page it can never end.
cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) noexcept {
  auto* state = static_cast<SinkState*>(closure);
  if (state->error != 0) return CAIRO_STATUS_WRITE_ERROR;
  errno = 0;
  try {
    if ((*state->sink)(data, length)) return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;  // cairo's own out of memory, as the document's failure
  } catch (...) {
    errno = EIO;
  }
  state->error = errno != 0 ? errno : EIO;
  return CAIRO_STATUS_WRITE_ERROR;
}

template <typename T, void (*Destroy)(T*)>
struct Deleter {
  void operator()(T* p) const { Destroy(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;

// The printing font, sized so one character is one 10-pitch column, with
// the glyph of every code page 437 code.
struct PrintFont {
  FontFace face;
  double size = 0;
  std::array<unsigned long, 256> glyphs{};
  std::array<std::string, 256> utf8;
};

// False when the font cannot be used; `outOfMemory` tells when that was
// for want of memory rather than a fault of the font file.
bool LoadFont(const std::string& path, cairo_t* cr, PrintFont& font, bool& outOfMemory) {
  OpenedFont opened = OpenFontFace(path, outOfMemory);
  if (!opened.face) return false;
  font.face = std::move(opened.face);
  for (int code = 0; code < 256; ++code) {
    const char32_t ch = code == 255 ? U' ' : Cp437ToUnicode(static_cast<unsigned char>(code));
    font.glyphs[static_cast<std::size_t>(code)] = FT_Get_Char_Index(opened.glyphs, ch);
    AppendUtf8(font.utf8[static_cast<std::size_t>(code)], ch);
  }
  cairo_set_font_face(cr, font.face.get());
  cairo_set_font_size(cr, 1);
  cairo_text_extents_t extents;
  cairo_glyph_t zero{font.glyphs['0'], 0, 0};
  cairo_glyph_extents(cr, &zero, 1, &extents);
  if (extents.x_advance <= 0) return false;
  font.size = kColumnWidth / extents.x_advance;
  return true;
}

// Characters on one baseline with whole columns between them are drawn as
// one run, the columns between filled with blanks, so that text read back
// from the PDF keeps its words apart.
void DrawText(cairo_t* cr, const PrintFont& font, std::vector<PrintedChar> chars) {
  std::stable_sort(chars.begin(), chars.end(), [](const PrintedChar& a, const PrintedChar& b) {
    return std::tie(a.baseline, a.x) < std::tie(b.baseline, b.x);
  });
  std::string text;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  const auto add = [&](unsigned char code, int x, int baseline) {
    const std::string& utf8 = font.utf8[code];
    text += utf8;
    glyphs.push_back({font.glyphs[code], double(x), double(baseline)});
    clusters.push_back({static_cast<int>(utf8.size()), 1});
  };
  const auto flush = [&] {
    if (glyphs.empty()) return;
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                           cairo_text_cluster_flags_t(0));
    text.clear();
    glyphs.clear();
    clusters.clear();
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const PrintedChar& c = chars[i];
    if (i > 0) {
      const PrintedChar& previous = chars[i - 1];
      const int gap = c.x - previous.x;
      if (c.baseline != previous.baseline || gap <= 0 || gap % kColumnWidth != 0) {
        flush();
      } else {
        for (int x = previous.x + kColumnWidth; x < c.x; x += kColumnWidth) add(' ', x, c.baseline);
      }
    }
    add(c.code, c.x, c.baseline);
  }
  flush();
}

void DrawInk(cairo_t* cr, const Page& page) {
  const std::vector<InkRect> rects = InkRects(page);
  if (rects.empty()) return;
  for (const InkRect& r : rects) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_fill(cr);
}

void SetMetadata(cairo_surface_t* surface, const PdfDocument& document) {
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Amortix");
  if (!document.title.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.c_str());
}

// From page units to the sheet's points.
void PlacePage(cairo_t* cr, const SheetGeometry& sheet) {
  cairo_translate(cr, sheet.left - kLeftMargin * sheet.scale, sheet.top);
  cairo_scale(cr, sheet.scale, sheet.scale);
}

}  // namespace

// A document being drawn: cairo's PDF surface writing to the sink.
struct PdfPainter {
  PdfSink sink;
  SinkState state{&sink};
  Surface surface;
  Context cr;
  PrintFont font;
  int pages = 0;
  bool finished = false;
  Result<void> result;

  // A failed write or a cairo error, once, as the result.
  bool Healthy() {
    if (!result.ok()) return false;
    if (state.error != 0) {
      result = Refusal{"cannot write the PDF", state.error};
      return false;
    }
    const cairo_status_t status = CairoStatus();
    if (status != CAIRO_STATUS_SUCCESS) {
      result = Refusal{cairo_status_to_string(status)};
      return false;
    }
    return true;
  }

  // The surface's error, else the drawing context's (a drawing that failed,
  // for want of memory say, leaves the surface as it was but loses the page).
  cairo_status_t CairoStatus() const {
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS || !cr) return status;
    return cairo_status(cr.get());
  }
};

// An unfinished document is abandoned: cairo's own ending of the surface
// writes nothing more.
void ClosePainter(PdfPainter* painter) {
  if (painter == nullptr) return;
  if (!painter->finished) painter->state.error = ECANCELED;
  delete painter;
}

PdfPainter* OpenPainter(PdfSink sink, const PdfDocument& document) {
  std::unique_ptr<PdfPainter, decltype(&ClosePainter)> painter(new PdfPainter, ClosePainter);
  PdfPainter& d = *painter;
  d.sink = std::move(sink);
  const Result<std::string> fontFile = FindMonospaceFont();
  if (!fontFile) {
    d.result = Refusal{fontFile.message()};
    return painter.release();
  }
  const SheetGeometry sheet = GeometryOf(document.paper);
  d.surface.reset(cairo_pdf_surface_create_for_stream(WriteToSink, &d.state, sheet.width, sheet.height));
  SetMetadata(d.surface.get(), document);
  d.cr.reset(cairo_create(d.surface.get()));
  PlacePage(d.cr.get(), sheet);

  bool outOfMemory = false;
  if (!LoadFont(*fontFile, d.cr.get(), d.font, outOfMemory)) {
    if (outOfMemory)
      d.result = Refusal{cairo_status_to_string(CAIRO_STATUS_NO_MEMORY)};
    else if (d.Healthy())  // else cairo's own failure is the result
      d.result = Refusal{"cannot load the font " + *fontFile};
    return painter.release();
  }
  cairo_set_font_size(d.cr.get(), d.font.size);
  cairo_set_source_rgb(d.cr.get(), 0, 0, 0);
  d.Healthy();
  return painter.release();
}

const Result<void>& PainterState(const PdfPainter& painter) { return painter.result; }

bool PaintPage(PdfPainter& d, const Page& page) {
  if (d.finished || !d.Healthy()) return false;
  DrawText(d.cr.get(), d.font, page.chars);
  DrawInk(d.cr.get(), page);
  cairo_show_page(d.cr.get());
  ++d.pages;
  return d.Healthy();
}

Result<void> FinishPainter(PdfPainter& d) {
  if (d.finished) return d.result;
  d.finished = true;
  if (!d.result.ok()) return d.result;
  if (d.pages == 0) cairo_show_page(d.cr.get());
  if (!d.Healthy()) return d.result;
  d.cr.reset();
  cairo_surface_finish(d.surface.get());
  d.Healthy();
  return d.result;
}

}  // namespace amortix::render
