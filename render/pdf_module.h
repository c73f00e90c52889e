#pragma once
// The drawing half of the renderer, a module of its own (amortix-pdf.so)
// that the program loads the first time it draws a PDF: cairo, fontconfig
// and FreeType come with it, so a program that never writes a PDF (the
// screen, a CSV report) never loads them. The program links only this
// table's loader; the module fills the table (render/cairo/).
//
// Both halves come from one build: the table carries that build's version
// and the sizes of what crosses it, and a module of another build is
// refused. Nothing polymorphic crosses (plain function pointers and plain
// types), and nothing is thrown through cairo (render/cairo/pdf_painter.cpp).
//
// A drawing of its own that needs cairo is a function in render/cairo/, an
// entry in PdfModule and a wrapper on the program's side that calls
// LoadPdfModule() first, as PdfWriter and DrawPlot (render/balance_plot.h)
// do.

#include <cstddef>
#include <string>

#include "base/result.h"
#include "render/balance_plot.h"
#include "render/page_model.h"
#include "render/pdf_writer.h"

namespace amortix::render {

// A document being drawn, inside the module.
struct PdfPainter;

struct PdfModule {
  std::size_t tableSize = sizeof(PdfModule);
  std::size_t pageSize = sizeof(Page);
  std::size_t documentSize = sizeof(PdfDocument);
  std::size_t resultSize = sizeof(Result<void>);
  std::size_t plotSize = sizeof(Plot);
  const char* build = nullptr;  // the program version it was built with

  // A document whose bytes go to `sink` as cairo writes them; never null
  // (for want of memory std::bad_alloc is thrown, as anywhere in the
  // program). Its state says whether the font was found and loaded.
  PdfPainter* (*open)(PdfSink sink, const PdfDocument& document) = nullptr;
  // False once anything has failed.
  bool (*addPage)(PdfPainter& painter, const Page& page) = nullptr;
  // Ends the document (one blank sheet when no page was added).
  Result<void> (*finish)(PdfPainter& painter) = nullptr;
  const Result<void>& (*state)(const PdfPainter& painter) = nullptr;
  // An unfinished document writes nothing more.
  void (*close)(PdfPainter* painter) = nullptr;

  // A chart's bytes (render/balance_plot.h: DrawPlot).
  Result<std::string> (*drawPlot)(const Plot& plot, PlotFormat format, Paper paper) = nullptr;
};

// The name of the module's one exported function, which gives its table.
inline constexpr const char* kPdfModuleEntry = "amortix_pdf_module";
using PdfModuleEntry = const PdfModule* (*)();

// The module, loaded on the first call (later calls give the same table):
// from the program's library directory beside the installed program
// (bin/../lib/<architecture>/amortix/amortix-pdf.so), else beside the
// program itself (a build tree). A refusal says why ("out of memory" for
// want of it) and the next call tries again.
Result<const PdfModule*> LoadPdfModule();

}  // namespace amortix::render
