#pragma once
// The PDF module's drawing of printed pages with cairo, behind the entries
// of its table (render/pdf_module.h says what each does).

#include "base/result.h"
#include "render/page_model.h"
#include "render/pdf_writer.h"

namespace amortix::render {

struct PdfPainter;

PdfPainter* OpenPainter(PdfSink sink, const PdfDocument& document);
bool PaintPage(PdfPainter& painter, const Page& page);
Result<void> FinishPainter(PdfPainter& painter);
const Result<void>& PainterState(const PdfPainter& painter);
void ClosePainter(PdfPainter* painter);

}  // namespace amortix::render
