#pragma once
// A PDF file written whole or not at all: the PDF is rendered in memory and
// written through ReplaceFileWhole (core/file_replace.h), the one way the
// program writes a file, so the target always holds a complete document and
// a failure leaves the earlier one as it was. A target that is a symbolic
// link keeps the link: the file it names is replaced. A target that is not a
// regular file (a pipe, a directory) or may not be written is refused.

#include <string>
#include <vector>

#include "render/page_model.h"
#include "render/pdf_writer.h"

namespace amortix::render {

struct PdfFileResult {
  enum class Failure {
    None,
    Target,  // the target cannot be replaced: not a regular file, not writable, no temporary file beside it
    NoFont,
    Write,  // writing, flushing or renaming failed
  };
  Failure failure = Failure::None;
  int systemError = 0;  // errno, when a system call failed
  std::string message;  // for the user, naming the file
  bool ok() const { return failure == Failure::None; }
};

PdfFileResult WritePdfFile(const std::vector<Page>& pages, const std::string& path, const PdfDocument& document = {});

}  // namespace amortix::render
