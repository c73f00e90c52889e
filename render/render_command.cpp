#include "render/render_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "render/pdf_file.h"
#include "render/printer_stream.h"

namespace amortix::render {
namespace {

namespace fs = std::filesystem;

// Far more than any printed report (the longest amortize schedule is under
// 1 MiB) and still within what rendering can hold in memory (about 13 times
// the stream): a larger file is not a printer stream.
constexpr off_t kLargestStream = off_t{128} << 20;

struct Stream {
  std::string bytes;
  std::string error;  // empty when read
};

// Reads a regular file only: a FIFO or a device could block or never end.
Stream ReadStream(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {"", "cannot read " + path + ": " + std::strerror(errno)};
  Stream stream;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    stream.error = "cannot read " + path + ": " + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    stream.error = "cannot read " + path + ": not a regular file";
  } else if (info.st_size > kLargestStream) {
    stream.error = "cannot read " + path + ": too large for a printer stream";
  } else {
    stream.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < stream.bytes.size()) {
      const ssize_t n = ::read(fd, stream.bytes.data() + got, stream.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        stream.error = "cannot read " + path + ": " + std::strerror(errno);
        break;
      }
      if (n == 0) break;  // the file shrank while being read
      got += static_cast<std::size_t>(n);
    }
    stream.bytes.resize(got);
  }
  ::close(fd);
  return stream;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

}  // namespace

std::string RenderOutputPath(const std::string& in, const std::string& out) {
  if (!out.empty()) return out;
  return fs::path(in).replace_extension(".pdf").string();
}

RenderStatus RunRenderCommand(const std::string& in, const std::string& out, std::ostream& err, Paper paper) {
  const Stream stream = ReadStream(in);
  if (!stream.error.empty()) {
    err << "amortix render: " << stream.error << "\n";
    return RenderStatus::BadInput;
  }
  const std::string output = RenderOutputPath(in, out);
  if (SameFile(in, output)) {
    err << "amortix render: the PDF " << output << " would replace the printer stream it is made from\n";
    return RenderStatus::BadInput;
  }
  const PdfFileResult result =
      WritePdfFile(InterpretPrinterStream(stream.bytes), output, {paper, fs::path(in).filename().string()});
  if (!result.ok()) {
    err << "amortix render: " << result.message << "\n";
    return RenderStatus::WriteFailed;
  }
  return RenderStatus::Ok;
}

}  // namespace amortix::render
