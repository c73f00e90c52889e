#include "render/pdf_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/file_replace.h"
#include "render/pdf_writer.h"

namespace amortix::render {
namespace {

PdfFileResult Failed(PdfFileResult::Failure failure, int error, const std::string& what) {
  return {failure, error, what + (error != 0 ? std::string(": ") + std::strerror(error) : std::string())};
}

}  // namespace

PdfFileResult WritePdfFile(const std::vector<Page>& pages, const std::string& path, const PdfDocument& document) {
  using Failure = PdfFileResult::Failure;
  // stat and access follow a link to the file it names.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) return Failed(Failure::Target, 0, path + " is not a regular file");
    const bool writeProtected = (existing.st_mode & 0222) == 0;
    if (writeProtected || ::access(path.c_str(), W_OK) != 0)
      return Failed(Failure::Target, writeProtected ? EACCES : errno, "cannot replace " + path);
  }

  // Rendered in memory first: the file on disk exists only for the moment of writing it.
  std::string pdf;
  const PdfResult rendered = WritePdf(
      pages,
      [&pdf](const unsigned char* data, std::size_t size) {
        pdf.append(reinterpret_cast<const char*>(data), size);
        return true;
      },
      document);
  if (rendered.failure == PdfResult::Failure::NoFont) return Failed(Failure::NoFont, 0, rendered.message);
  if (!rendered.ok()) return Failed(Failure::Write, 0, "cannot render " + path + ": " + rendered.message);

  const FileReplaceOutcome written = ReplaceFileWhole(path, pdf);
  if (written.ok()) return {};
  if (written.step == "cannot create a file beside")
    return Failed(Failure::Target, written.error, "cannot create a file beside " + path);
  return Failed(Failure::Write, written.error, std::string(written.step) + " " + path);
}

}  // namespace amortix::render
