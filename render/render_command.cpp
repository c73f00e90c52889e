#include "render/render_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/file_descriptor.h"
#include "core/quoted_name.h"
#include "render/pdf_file.h"

namespace amortix::render {
namespace {

namespace fs = std::filesystem;

// Pages are written as they finish, but a page itself is held whole: a
// stream that overprints one page without end would fill memory. Far more
// than any printed report (the longest amortize schedule is under 1 MiB);
// a larger file is not a printer stream.
constexpr off_t kLargestStream = off_t{128} << 20;
constexpr std::size_t kReadBlock = 1 << 16;

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

}  // namespace

std::string RenderOutputPath(const std::string& in, const std::string& out) {
  if (!out.empty()) return out;
  return fs::path(in).replace_extension(".pdf").string();
}

RenderStatus RunRenderCommand(const std::string& in, const std::string& out, std::ostream& err) {
  const auto fail = [&err](RenderStatus status, const std::string& line) {
    err << "amortix render: " << line << "\n";
    return status;
  };
  const auto unreadable = [&](const std::string& why) {
    return fail(RenderStatus::BadInput, "cannot read " + QuotedName(in) + ": " + why);
  };
  // A regular file only, opened without waiting: a FIFO or a device could block or never end.
  FileDescriptor stream{::open(in.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (!stream.open()) return unreadable(std::strerror(errno));
  struct stat info {};
  if (::fstat(stream.fd, &info) != 0) return unreadable(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return unreadable("not a regular file");
  if (info.st_size > kLargestStream) return unreadable("too large for a printer stream");

  const std::string output = RenderOutputPath(in, out);
  if (SameFile(in, output)) {
    return fail(RenderStatus::BadInput,
                "the PDF " + QuotedName(output) + " would replace the printer stream it is made from");
  }
  PrinterStreamPdfFile pdf(output);
  std::string block(kReadBlock, '\0');
  for (off_t total = 0; pdf.result().ok();) {
    const ssize_t got = ::read(stream.fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return unreadable(std::strerror(errno));
    total += got;
    if (total > kLargestStream) return unreadable("too large for a printer stream");  // it grew while read
    if (got == 0) break;
    pdf.Feed(std::string_view(block.data(), static_cast<std::size_t>(got)));
  }
  const PdfFileResult result = pdf.Finish();
  if (result.ok()) return RenderStatus::Ok;
  const bool refused = result.failure == PdfFileResult::Failure::TooManyPages;
  return fail(refused ? RenderStatus::BadInput : RenderStatus::WriteFailed, result.message);
}

}  // namespace amortix::render
