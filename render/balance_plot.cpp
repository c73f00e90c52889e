/*
 * Hands the drawing of a chart to the PDF module and writes the bytes it returns to a file.
 * Drawing comes first, so a refused chart never reaches ReplaceFileWhole and the file at the path
 * stays as it was.
 */
#include "render/balance_plot.h"

#include "base/file_replace.h"
#include "render/pdf_module.h"

namespace amortix::render {

Result<std::string> DrawPlot(const Plot& plot, PlotFormat format, Paper paper) {
  const Result<const PdfModule*> module = LoadPdfModule();
  if (!module) return Refusal{module.message(), module.error()};
  return (*module)->drawPlot(plot, format, paper);
}

Result<void> WritePlotFile(const Plot& plot, const std::string& path, PlotFormat format, Paper paper) {
  const Result<std::string> bytes = DrawPlot(plot, format, paper);
  if (!bytes) return Refusal{bytes.message()};
  const Result<void> written = ReplaceFileWhole(path, *bytes);
  if (written) return {};
  return Refusal{WriteFailureLine(path, written)};
}

}  // namespace amortix::render
