#pragma once
// A PDF file written whole or not at all: the PDF is rendered in memory,
// written to a temporary file beside the target, flushed to the disk and
// renamed over the target, so the target always holds a complete document
// and a failure leaves the earlier one as it was. The temporary file has no
// name while it is written (where the file system allows it), so a program
// killed meanwhile leaves nothing behind. A target that is a symbolic link keeps the link:
// the file it names is replaced.

#include <string>
#include <vector>

#include "render/page_model.h"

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

PdfFileResult WritePdfFile(const std::vector<Page>& pages, const std::string& path);

}  // namespace amortix::render
