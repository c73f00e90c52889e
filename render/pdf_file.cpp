#include "render/pdf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "render/pdf_writer.h"

namespace amortix::render {
namespace {

namespace fs = std::filesystem;

PdfFileResult Failed(PdfFileResult::Failure failure, int error, const std::string& what) {
  return {failure, error, what + (error != 0 ? std::string(": ") + std::strerror(error) : std::string())};
}

// The file the PDF replaces: the path itself, or the file a link names.
std::string ResolvedTarget(const std::string& path) {
  std::error_code ec;
  if (!fs::is_symlink(path, ec)) return path;
  const fs::path target = fs::weakly_canonical(path, ec);
  return ec ? path : target.string();
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

PdfFileResult WritePdfFile(const std::vector<Page>& pages, const std::string& path) {
  using Failure = PdfFileResult::Failure;
  const std::string target = ResolvedTarget(path);
  struct stat existing {};
  mode_t mode = NewFileMode();
  if (::stat(target.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) return Failed(Failure::Target, 0, path + " is not a regular file");
    if (::access(target.c_str(), W_OK) != 0) return Failed(Failure::Target, errno, "cannot replace " + path);
    mode = existing.st_mode & 07777;
  }

  const fs::path targetPath(target);
  const fs::path directory = targetPath.has_parent_path() ? targetPath.parent_path() : fs::path(".");
  std::string temporary = (directory / ("." + targetPath.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Failed(Failure::Target, errno, "cannot create a file beside " + path);

  int error = 0;
  const PdfResult pdf = WritePdf(pages, [fd, &error](const unsigned char* data, std::size_t size) {
    if (WriteAll(fd, data, size)) return true;
    error = errno;
    return false;
  });
  if (pdf.ok() && ::fchmod(fd, mode) != 0) error = errno;
  if (pdf.ok() && error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && pdf.ok() && error == 0) error = errno;
  if (pdf.ok() && error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (!pdf.ok() || error != 0) {
    ::unlink(temporary.c_str());
    if (pdf.failure == PdfResult::Failure::NoFont) return Failed(Failure::NoFont, 0, pdf.message);
    if (error == 0) error = pdf.systemError;
    return Failed(Failure::Write, error, "cannot write " + path + (error == 0 ? ": " + pdf.message : ""));
  }
  return {};
}

}  // namespace amortix::render
