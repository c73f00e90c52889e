// The PDF module's one exported function: its table (render/pdf_module.h).

#include "render/cairo/pdf_painter.h"
#include "render/cairo/plot_painter.h"
#include "render/pdf_module.h"

namespace {

// Built once by the lambda, each entry assigned by name, so the order of the members in PdfModule
// does not matter here.
const amortix::render::PdfModule kTable = [] {
  amortix::render::PdfModule table;
  table.build = AMORTIX_VERSION;
  table.open = amortix::render::OpenPainter;
  table.addPage = amortix::render::PaintPage;
  table.finish = amortix::render::FinishPainter;
  table.state = amortix::render::PainterState;
  table.close = amortix::render::ClosePainter;
  table.drawPlot = amortix::render::PaintPlot;
  return table;
}();

}  // namespace

// C linkage keeps the name unmangled for lookup; the table is static, so a caller must not free
// it.
extern "C" __attribute__((visibility("default"))) const amortix::render::PdfModule* amortix_pdf_module() {
  return &kTable;
}
