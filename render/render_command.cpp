#include "render/render_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "render/pdf_file.h"
#include "render/pdf_writer.h"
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

// Standard input, whatever it is (a pipe, a file, a terminal), up to the
// same limit as a file.
Stream ReadStandardInput() {
  Stream stream;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {"", std::string("cannot read standard input: ") + std::strerror(errno)};
    if (n == 0) break;
    stream.bytes.append(buffer, static_cast<std::size_t>(n));
    if (stream.bytes.size() > static_cast<std::size_t>(kLargestStream))
      return {"", "cannot read standard input: too large for a printer stream"};
  }
  // Nothing at all is a report that failed before it, not a stream to render.
  if (stream.bytes.empty()) stream.error = "standard input is empty: no printer stream to render";
  return stream;
}

bool WriteStandardOutput(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool IsStandardStream(const std::string& name) { return name.empty() || name == "-"; }

// The pages as a PDF on standard output.
RenderStatus RenderToStandardOutput(const std::vector<Page>& pages, const PdfDocument& document, std::ostream& err) {
  if (::isatty(STDOUT_FILENO)) {
    err << "amortix: a PDF is not for the terminal: name a file with -o FILE.pdf, or pipe it\n";
    return RenderStatus::BadInput;
  }
  std::string pdf;
  const PdfResult rendered = WritePdf(
      pages,
      [&pdf](const unsigned char* data, std::size_t size) {
        pdf.append(reinterpret_cast<const char*>(data), size);
        return true;
      },
      document);
  if (!rendered.ok()) {
    err << "amortix: " << rendered.message << "\n";
    return RenderStatus::WriteFailed;
  }
  if (!WriteStandardOutput(pdf)) {
    err << "amortix: cannot write to standard output: " << std::strerror(errno) << "\n";
    return RenderStatus::WriteFailed;
  }
  return RenderStatus::Ok;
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
  // "-" (or no name) is standard input; a file called "-" is "./-".
  const bool fromStandardInput = IsStandardStream(in);
  if (fromStandardInput && ::isatty(STDIN_FILENO)) {
    err << "amortix: render reads a printer stream: name a file (such as LPT1.PRN) or pipe one in\n";
    return RenderStatus::BadInput;
  }
  const Stream stream = fromStandardInput ? ReadStandardInput() : ReadStream(in);
  if (!stream.error.empty()) {
    err << "amortix: " << stream.error << "\n";
    return RenderStatus::BadInput;
  }
  // A stream says nothing of the loans or reports in it, so the PDF has no
  // title: the same stream makes the same PDF from a file or a pipe.
  const PdfDocument document{paper, ""};
  if (out == "-" || (fromStandardInput && out.empty()))
    return RenderToStandardOutput(InterpretPrinterStream(stream.bytes), document, err);
  const std::string output = RenderOutputPath(in, out);
  if (!fromStandardInput && SameFile(in, output)) {
    err << "amortix: the PDF " << output << " would replace the printer stream it is made from\n";
    return RenderStatus::BadInput;
  }
  const PdfFileResult result = WritePdfFile(InterpretPrinterStream(stream.bytes), output, document);
  if (!result.ok()) {
    err << "amortix: " << result.message << "\n";
    return RenderStatus::WriteFailed;
  }
  return RenderStatus::Ok;
}

}  // namespace amortix::render
