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

bool WriteAll(int fd, const char* data, std::size_t size) {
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

// How replacing the target went: a failure with its errno, or (no failure)
// done, or kUnavailable when an unnamed file cannot be used here.
struct Outcome {
  PdfFileResult::Failure failure = PdfFileResult::Failure::None;
  int error = 0;
};
constexpr int kUnavailable = -1;

// Writes, sets the mode and flushes the file; 0 or the errno.
int WriteFile(int fd, const std::string& pdf, mode_t mode) {
  if (!WriteAll(fd, pdf.data(), pdf.size())) return errno;
  if (::fchmod(fd, mode) != 0) return errno;
  if (::fsync(fd) != 0) return errno;
  return 0;
}

// A file without a name until it is complete, so that nothing is left
// behind when the program dies while writing: it is given a temporary name
// only to be renamed over the target at once.
Outcome ReplaceThroughUnnamedFile(const std::string& pdf, const std::string& directory, const std::string& pattern,
                                  const std::string& target, mode_t mode) {
  using Failure = PdfFileResult::Failure;
  const int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) {
    // A file system without unnamed files; a missing or closed directory fails the named way too.
    return {Failure::None, kUnavailable};
  }
  int error = WriteFile(fd, pdf, mode);
  if (error != 0) {
    ::close(fd);
    return {Failure::Write, error};
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  std::string name;
  for (int attempt = 0; attempt < 100 && name.empty(); ++attempt) {
    std::string candidate = pattern;
    const int placeholder = ::mkostemp(candidate.data(), O_CLOEXEC);  // a name nobody uses
    if (placeholder < 0) {
      error = errno;
      break;
    }
    ::close(placeholder);
    ::unlink(candidate.c_str());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name = candidate;
    } else if (errno != EEXIST) {
      error = errno;
      break;
    }
  }
  ::close(fd);
  if (name.empty()) return {Failure::None, kUnavailable};  // no /proc: the named way
  if (::rename(name.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(name.c_str());
    return {Failure::Write, error};
  }
  return {};
}

Outcome ReplaceThroughNamedFile(const std::string& pdf, const std::string& pattern, const std::string& target,
                                mode_t mode) {
  using Failure = PdfFileResult::Failure;
  std::string temporary = pattern;
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return {Failure::Target, errno};
  int error = WriteFile(fd, pdf, mode);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return {Failure::Write, error};
  }
  return {};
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

  // Rendered in memory first: the file on disk exists only for the moment of writing it.
  std::string pdf;
  const PdfResult rendered = WritePdf(pages, [&pdf](const unsigned char* data, std::size_t size) {
    pdf.append(reinterpret_cast<const char*>(data), size);
    return true;
  });
  if (rendered.failure == PdfResult::Failure::NoFont) return Failed(Failure::NoFont, 0, rendered.message);
  if (!rendered.ok()) return Failed(Failure::Write, 0, "cannot render " + path + ": " + rendered.message);

  const fs::path targetPath(target);
  const std::string directory = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
  const std::string temporaryPattern = (fs::path(directory) / ("." + targetPath.filename().string() + ".XXXXXX"));
  const Outcome unnamed = ReplaceThroughUnnamedFile(pdf, directory, temporaryPattern, target, mode);
  const Outcome outcome = unnamed.failure == Failure::None && unnamed.error == kUnavailable
                              ? ReplaceThroughNamedFile(pdf, temporaryPattern, target, mode)
                              : unnamed;
  if (outcome.failure == Failure::Target)
    return Failed(Failure::Target, outcome.error, "cannot create a file beside " + path);
  if (outcome.failure == Failure::Write) return Failed(Failure::Write, outcome.error, "cannot write " + path);
  return {};
}

}  // namespace amortix::render
