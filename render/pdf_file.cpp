#include "render/pdf_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "base/file_replace.h"
#include "base/quoted_name.h"
#include "render/pdf_writer.h"
#include "render/printer_stream.h"

namespace amortix::render {
namespace {

// cairo writes in small pieces; the file gets them in blocks.
constexpr std::size_t kWriteBlock = 1 << 16;

PdfFileResult Failed(PdfFileResult::Failure failure, int error, const std::string& what) {
  return {failure, error, what + (error != 0 ? std::string(": ") + std::strerror(error) : std::string())};
}

// Why the target cannot be replaced, if it cannot. stat and access follow a
// link to the file it names.
std::optional<PdfFileResult> RefusedTarget(const std::string& path) {
  using Failure = PdfFileResult::Failure;
  struct stat existing {};
  if (::stat(path.c_str(), &existing) != 0) return std::nullopt;
  if (!S_ISREG(existing.st_mode)) return Failed(Failure::Target, 0, QuotedName(path) + " is not a regular file");
  const bool writeProtected = (existing.st_mode & 0222) == 0;
  if (writeProtected || ::access(path.c_str(), W_OK) != 0)
    return Failed(Failure::Target, writeProtected ? EACCES : errno, "cannot replace " + QuotedName(path));
  return std::nullopt;
}

}  // namespace

struct PrinterStreamPdfFile::Parts {
  std::string path;
  PdfFileResult result;
  FileReplacement file;
  int descriptor = -1;  // written straight there, when not a file
  Result<void> written;
  std::string block;
  std::optional<PdfWriter> writer;
  std::optional<PrinterStreamReader> reader;
  int pages = 0;
  bool finished = false;

  bool Flush() {
    if (!written.ok()) return false;
    if (descriptor >= 0) {
      for (std::size_t done = 0; done < block.size();) {
        const ssize_t put = ::write(descriptor, block.data() + done, block.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
          written = Refusal{"cannot write", put < 0 ? errno : EIO};
          return false;
        }
        done += static_cast<std::size_t>(put);
      }
    } else {
      written = file.Write(block);
    }
    block.clear();
    return written.ok();
  }
  bool Take(const unsigned char* data, std::size_t size) {
    block.append(reinterpret_cast<const char*>(data), size);
    if (block.size() >= kWriteBlock && !Flush()) {
      errno = written.error();
      return false;
    }
    return true;
  }
  void Fail(const PdfFileResult& failure) {
    if (result.ok()) result = failure;
  }
  // The writer's failure, as this file's.
  void FailWith(const PdfResult& rendered) {
    using Failure = PdfFileResult::Failure;
    if (rendered.failure == PdfResult::Failure::NoFont) return Fail(Failed(Failure::NoFont, 0, rendered.message));
    if (!written.ok()) {
      return Fail(Failed(Failure::Write, written.error(), written.message() + " " + QuotedName(path)));
    }
    Fail(Failed(Failure::Write, rendered.systemError,
                "cannot render " + QuotedName(path) + (rendered.systemError != 0 ? "" : ": " + rendered.message)));
  }
  bool AddPage(const Page& page) {
    if (!result.ok()) return false;
    if (++pages > kMostPdfPages) {
      Fail(Failed(PdfFileResult::Failure::TooManyPages, 0,
                  "the printer stream makes more than " + std::to_string(kMostPdfPages) + " pages; " +
                      QuotedName(path) + " is not written"));
      return false;
    }
    if (writer->AddPage(page)) return true;
    FailWith(writer->result());
    return false;
  }
};

PrinterStreamPdfFile::PrinterStreamPdfFile(const std::string& path, const PdfDocument& document)
    : parts_(std::make_unique<Parts>()) {
  using Failure = PdfFileResult::Failure;
  Parts& p = *parts_;
  p.path = path;
  if (std::optional<PdfFileResult> refused = RefusedTarget(path)) {
    p.result = *refused;
    return;
  }
  if (const Result<void> opened = p.file.Start(path); !opened) {
    const std::string what =
        opened.message() == "cannot create a file beside" ? "cannot create a file beside " : "cannot replace ";
    p.result = Failed(Failure::Target, opened.error(), what + QuotedName(path));
    return;
  }
  Begin(document);
}

PrinterStreamPdfFile::PrinterStreamPdfFile(int descriptor, const std::string& name, const PdfDocument& document)
    : parts_(std::make_unique<Parts>()) {
  parts_->path = name;
  parts_->descriptor = descriptor;
  Begin(document);
}

void PrinterStreamPdfFile::Begin(const PdfDocument& document) {
  Parts& p = *parts_;
  p.writer.emplace([&p](const unsigned char* data, std::size_t size) { return p.Take(data, size); }, document);
  if (!p.writer->result().ok()) {
    p.FailWith(p.writer->result());
    return;
  }
  p.reader.emplace([&p](Page&& page) { return p.AddPage(page); });
}

// The reader and the writer go first: an unfinished document writes nothing more.
PrinterStreamPdfFile::~PrinterStreamPdfFile() = default;

const PdfFileResult& PrinterStreamPdfFile::result() const { return parts_->result; }

bool PrinterStreamPdfFile::Feed(std::string_view printerBytes) {
  Parts& p = *parts_;
  if (!p.result.ok() || p.finished) return false;
  p.reader->Feed(printerBytes);
  return p.result.ok();
}

bool PrinterStreamPdfFile::AddPage(const Page& page) { return !parts_->finished && parts_->AddPage(page); }

PdfFileResult PrinterStreamPdfFile::Finish() {
  Parts& p = *parts_;
  if (p.finished) return p.result;
  p.finished = true;
  if (!p.result.ok()) return p.result;
  p.reader->Finish();
  if (!p.result.ok()) return p.result;
  const PdfResult rendered = p.writer->Finish();
  if (!rendered.ok()) {
    p.FailWith(rendered);
    return p.result;
  }
  if (!p.Flush()) {
    p.FailWith(rendered);
    return p.result;
  }
  if (p.descriptor >= 0) return p.result;
  const Result<void> committed = p.file.Commit();
  if (!committed) {
    p.Fail(Failed(PdfFileResult::Failure::Write, committed.error(), committed.message() + " " + QuotedName(p.path)));
  }
  return p.result;
}

PdfFileResult WritePdfFile(const std::vector<Page>& pages, const std::string& path, const PdfDocument& document) {
  PrinterStreamPdfFile file(path, document);
  for (const Page& page : pages) {
    if (!file.AddPage(page)) break;
  }
  return file.Finish();
}

}  // namespace amortix::render
