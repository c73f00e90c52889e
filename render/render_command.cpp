#include "render/render_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "base/file_checks.h"
#include "base/file_descriptor.h"
#include "base/quoted_name.h"
#include "base/result.h"
#include "render/pdf_file.h"
#include "render/printer_stream.h"

namespace amortix::render {
namespace {

namespace fs = std::filesystem;

// Pages are written as they finish, but a page itself is held whole: a
// stream that overprints one page without end would fill memory. Far more
// than any printed report (the longest amortize schedule is under 1 MiB);
// a larger stream is not a printer stream.
constexpr off_t kLargestStream = off_t{128} << 20;
constexpr std::size_t kReadBlock = 1 << 16;

bool IsStandardStream(const std::string& name) { return name.empty() || name == "-"; }

// The stream being read: a regular file (opened without waiting, since a
// FIFO or a device could block or never end) or standard input, whatever
// it is.
struct Input {
  FileDescriptor file;
  int fd = STDIN_FILENO;
  std::string name;
  off_t total = 0;

  Refusal Unreadable(const std::string& why) const { return Refusal{"cannot read " + name + ": " + why}; }

  // The next block; empty at the end.
  Result<std::string_view> Next(std::string& block) {
    for (;;) {
      const ssize_t got = ::read(fd, block.data(), block.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return Unreadable(std::strerror(errno));
      total += got;
      if (total > kLargestStream) return Unreadable("too large for a printer stream");
      return std::string_view(block.data(), static_cast<std::size_t>(got));
    }
  }
};

Result<void> Open(const std::string& in, Input& input) {
  if (IsStandardStream(in)) {
    input.name = "standard input";
    return {};
  }
  input.name = QuotedName(in);
  input.file.fd = ::open(in.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (!input.file.open()) return input.Unreadable(std::strerror(errno));
  input.fd = input.file.fd;
  struct stat info {};
  if (::fstat(input.fd, &info) != 0) return input.Unreadable(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return input.Unreadable("not a regular file");
  if (info.st_size > kLargestStream) return input.Unreadable("too large for a printer stream");
  return {};
}

}  // namespace

std::string RenderOutputPath(const std::string& in, const std::string& out) {
  if (!out.empty()) return out;
  return fs::path(in).replace_extension(".pdf").string();
}

bool RendersToStandardOutput(const std::string& in, const std::string& out) {
  return out == "-" || (IsStandardStream(in) && out.empty());
}

RenderStatus RunRenderCommand(const std::string& in, const std::string& out, std::ostream& err, Paper paper) {
  const auto fail = [&err](RenderStatus status, const std::string& line) {
    err << "amortix: " << line << "\n";
    return status;
  };
  // "-" (or no name) is standard input; a file called "-" is "./-".
  if (IsStandardStream(in) && ::isatty(STDIN_FILENO)) {
    return fail(RenderStatus::BadInput, "render reads a printer stream: name a file (such as LPT1.PRN) or pipe one in");
  }
  Input input;
  if (const Result<void> opened = Open(in, input); !opened) return fail(RenderStatus::BadInput, opened.message());
  const bool toStandardOutput = RendersToStandardOutput(in, out);
  const std::string output = toStandardOutput ? "" : RenderOutputPath(in, out);
  if (toStandardOutput && ::isatty(STDOUT_FILENO))
    return fail(RenderStatus::BadInput, "a PDF is not for the terminal: name a file with -o FILE.pdf, or pipe it");
  if (!IsStandardStream(in) && !toStandardOutput && SameFile(in, output)) {
    return fail(RenderStatus::BadInput,
                "the PDF " + QuotedName(output) + " would replace the printer stream it is made from");
  }

  std::string block(kReadBlock, '\0');
  const Result<std::string_view> first = input.Next(block);
  if (!first) return fail(RenderStatus::BadInput, first.message());
  // Nothing at all is a report that failed before it, not a stream to
  // render: the same answer from a file as from a pipe.
  if (first->empty()) return fail(RenderStatus::BadInput, input.name + " is empty: no printer stream to render");

  // A stream says nothing of the loans or reports in it, so the PDF has no
  // title: the same stream makes the same PDF from a file or a pipe. The
  // PDF is begun with the first page that has a mark, so a stream that
  // prints nothing (blanks, line ends, form feeds) writes nothing at all.
  const PdfDocument document{paper, ""};
  std::optional<PrinterStreamPdfFile> pdf;
  int blankPages = 0;  // before the first page with a mark, held as a count
  PrinterStreamReader reader([&](Page&& page) {
    if (!pdf && !page.HasMarks() && blankPages < kMostPdfPages) {
      ++blankPages;
      return true;
    }
    if (!pdf && toStandardOutput) pdf.emplace(STDOUT_FILENO, "standard output", document);
    if (!pdf) pdf.emplace(output, document);
    for (; blankPages > 0; --blankPages) {
      if (!pdf->AddPage(Page{})) return false;
    }
    return pdf->AddPage(page);
  });
  for (std::string_view piece = *first; !piece.empty() && !reader.stopped();) {
    reader.Feed(piece);
    const Result<std::string_view> next = input.Next(block);
    if (!next) return fail(RenderStatus::BadInput, next.message());
    piece = *next;
  }
  reader.Finish();
  if (!pdf) return fail(RenderStatus::BadInput, input.name + " prints nothing: no printer stream to render");
  const Result<void> result = pdf->Finish();
  if (result.ok()) return RenderStatus::Ok;
  const bool refused = pdf->Pages() > kMostPdfPages;
  return fail(refused ? RenderStatus::BadInput : RenderStatus::WriteFailed, result.message());
}

}  // namespace amortix::render
