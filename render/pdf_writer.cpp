/*
 * Forwards each writer call through the module's function table to the painter opened at
 * construction, or answers with the stored refusal when the module could not be loaded.
 */
#include "render/pdf_writer.h"

#include "render/pdf_module.h"

namespace amortix::render {

// A non-null painter implies a non-null module, as the constructor sets module first, so the
// methods test painter alone.
struct PdfWriter::Parts {
  const PdfModule* module = nullptr;
  PdfPainter* painter = nullptr;  // null when the module could not be loaded
  Result<void> unloaded;          // why not
};

PdfWriter::PdfWriter(PdfSink sink, const PdfDocument& document) : parts_(std::make_unique<Parts>()) {
  const Result<const PdfModule*> module = LoadPdfModule();
  if (!module) {
    // The two Result types differ, so the message and error code are carried across by hand.
    parts_->unloaded = Refusal{module.message(), module.error()};
    return;
  }
  parts_->module = *module;
  parts_->painter = parts_->module->open(std::move(sink), document);
}

PdfWriter::~PdfWriter() {
  // Finish() leaves painter set, so a finished document is closed here too.
  if (parts_->painter != nullptr) parts_->module->close(parts_->painter);
}

const Result<void>& PdfWriter::result() const {
  return parts_->painter != nullptr ? parts_->module->state(*parts_->painter) : parts_->unloaded;
}

bool PdfWriter::AddPage(const Page& page) {
  return parts_->painter != nullptr && parts_->module->addPage(*parts_->painter, page);
}

Result<void> PdfWriter::Finish() {
  return parts_->painter != nullptr ? parts_->module->finish(*parts_->painter) : parts_->unloaded;
}

Result<void> WritePdf(const std::vector<Page>& pages, const PdfSink& sink, const PdfDocument& document) {
  PdfWriter writer(sink, document);
  for (const Page& page : pages) {
    // A failed page ends the loop, yet Finish() still runs because its result carries the reason.
    if (!writer.AddPage(page)) break;
  }
  return writer.Finish();
}

}  // namespace amortix::render
