#pragma once
// `--paper letter|a4`, shared by the subcommands that write PDFs; without
// it, the system's paper (platform/system_paper.h).

#include <CLI/CLI.hpp>
#include <string>

#include "render/paper.h"
#include "render/pdf_writer.h"

namespace amortix {

void AddPaperOption(CLI::App& command, std::string& paper);
// The paper the option names, or the system's when it names none: call it
// only for a PDF, since asking the system may start paperconf.
render::Paper PaperOption(const std::string& paper);
// The document of an output in `format`: for "pdf" on the paper the option
// names (PaperOption) with `title`; any other format needs none, and the
// system is not asked.
render::PdfDocument PdfDocumentFor(const std::string& format, const std::string& paper, std::string title);

}  // namespace amortix
