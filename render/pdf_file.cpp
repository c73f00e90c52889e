/*
 * Turns printer bytes or ready-made pages into a PDF, sent to a temporary that replaces the target
 * at the end, or straight to a descriptor. Bytes fed go to the reader, which hands each page to
 * Parts::AddPage; the writer draws it and passes PDF bytes back through Take into a block that
 * Flush writes out. The first failure stays in result, and from then on Feed and AddPage do
 * nothing. A target file is replaced only when Finish has completed the document, flushed the last
 * block and committed.
 */
#include "render/pdf_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "base/file_checks.h"
#include "base/file_replace.h"
#include "base/quoted_name.h"
#include "render/pdf_writer.h"
#include "render/printer_stream.h"

namespace amortix::render {
namespace {

// cairo writes in small pieces; the file gets them in blocks.
constexpr std::size_t kWriteBlock = 1 << 16;

Refusal Failed(int error, const std::string& what) {
  return {what + (error != 0 ? std::string(": ") + std::strerror(error) : std::string()), error};
}

// Why the target cannot be replaced, if it cannot. stat and access follow a
// link to the file it names.
Result<void> CheckTarget(const std::string& path) {
  if (Result<void> kind = CheckRegularFileOrNone(path); !kind) return kind;
  struct stat existing {};
  // A name that does not exist yet passes; a missing directory shows later, when the temporary is
  // started.
  if (::stat(path.c_str(), &existing) != 0) return {};
  // Renaming over a file needs no write permission on it, so this has to be asked here. A file
  // with no write bit at all, such as 0444, is refused even for root, whom access would let
  // through.
  const bool writeProtected = (existing.st_mode & 0222) == 0;
  if (writeProtected || ::access(path.c_str(), W_OK) != 0)
    return Failed(writeProtected ? EACCES : errno, "cannot replace " + QuotedName(path));
  return {};
}

}  // namespace

struct PrinterStreamPdfFile::Parts {
  std::string path;
  std::function<std::string(int)> newName;  // of a PDF that replaces no file
  int mostNames = 0;
  Result<void> result;
  FileReplacement file;
  int descriptor = -1;  // written straight there, when not a file
  // Kept apart from result, because Take can only tell the writer false; FailWith looks here first
  // for the cause.
  Result<void> written;
  std::string block;
  // The callbacks of writer and reader hold a reference to this Parts. Both are declared after the
  // block and the file they write to, so they are destroyed before them.
  std::optional<PdfWriter> writer;
  std::optional<PrinterStreamReader> reader;
  int pages = 0;
  bool finished = false;

  bool Flush() {
    if (!written.ok()) return false;
    if (descriptor >= 0) {
      for (std::size_t done = 0; done < block.size();) {
        // A pipe may take only part of a block: of 70000 bytes it may take 65536, and the next
        // turn offers the remaining 4464.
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
  void Fail(Refusal failure) {
    // The first failure is the one reported; later ones do not overwrite it.
    if (result.ok()) result = std::move(failure);
  }
  // The writer's failure, as this file's: the file's own write, else what
  // the writer says.
  void FailWith(const Result<void>& rendered) {
    if (!written.ok()) return Fail(Failed(written.error(), written.message() + " " + QuotedName(path)));
    Fail(Failed(rendered.error(),
                "cannot render " + QuotedName(path) + (rendered.error() != 0 ? "" : ": " + rendered.message())));
  }
  bool AddPage(const Page& page) {
    if (!result.ok()) return false;
    // Counted before drawing: page 100000 still passes, and one more leaves Pages() at 100001,
    // which marks the refusal.
    if (++pages > kMostPdfPages) {
      Fail(Failed(0, "the printer stream makes more than " + std::to_string(kMostPdfPages) + " pages; " +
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
  Parts& p = *parts_;
  p.path = path;
  if (Result<void> target = CheckTarget(path); !target) {
    p.result = std::move(target);
    // The writer and reader stay empty after this return, so each later call must look at result
    // before it uses them.
    return;
  }
  if (const Result<void> opened = p.file.Start(path); !opened) {
    // Told apart by FileReplacement's exact words; if those change, the message here becomes
    // "cannot replace".
    const std::string what =
        opened.message() == "cannot create a file beside" ? "cannot create a file beside " : "cannot replace ";
    p.result = Failed(opened.error(), what + QuotedName(path));
    return;
  }
  Begin(document);
}

PrinterStreamPdfFile::PrinterStreamPdfFile(const std::function<std::string(int number)>& nameFor, int most,
                                           const PdfDocument& document)
    : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  p.newName = nameFor;
  p.mostNames = most;
  // The temporary goes beside a name that is free now, so that starting it
  // follows no link and checks no file it will not replace.
  for (int number = 1; number <= most; ++number) {
    p.path = nameFor(number);
    struct stat existing {};
    // lstat counts a dangling link as taken too. With names 1 and 2 taken the loop stops at 3; if
    // even the last name is taken, the refusal is EEXIST.
    if (::lstat(p.path.c_str(), &existing) != 0 && errno == ENOENT) break;
    if (number == most) {
      p.result = Failed(EEXIST, "cannot create " + QuotedName(p.path));
      return;
    }
  }
  if (const Result<void> opened = p.file.Start(p.path, WhenTaken::Refuse); !opened) {
    p.result = Failed(opened.error(), "cannot create a file beside " + QuotedName(p.path));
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
  // A writer that cannot start (no module, no font) says why in its own words.
  if (const Result<void>& started = p.writer->result(); !started) {
    p.Fail({started.message(), started.error()});
    return;
  }
  p.reader.emplace([&p](Page&& page) { return p.AddPage(page); });
}

// The reader and the writer go first: an unfinished document writes nothing more.
PrinterStreamPdfFile::~PrinterStreamPdfFile() = default;

const Result<void>& PrinterStreamPdfFile::result() const { return parts_->result; }

int PrinterStreamPdfFile::Pages() const { return parts_->pages; }

const std::string& PrinterStreamPdfFile::Path() const { return parts_->path; }

bool PrinterStreamPdfFile::Feed(std::string_view printerBytes) {
  Parts& p = *parts_;
  if (!p.result.ok() || p.finished) return false;
  p.reader->Feed(printerBytes);
  return p.result.ok();
}

// The finished check is here and not in Parts::AddPage, because Finish sets the flag first and the
// reader may still hand over its last page.
bool PrinterStreamPdfFile::AddPage(const Page& page) { return !parts_->finished && parts_->AddPage(page); }

Result<void> PrinterStreamPdfFile::Finish() {
  Parts& p = *parts_;
  if (p.finished) return p.result;
  p.finished = true;
  if (!p.result.ok()) return p.result;
  p.reader->Finish();
  if (!p.result.ok()) return p.result;
  const Result<void> rendered = p.writer->Finish();
  if (!rendered.ok()) {
    p.FailWith(rendered);
    return p.result;
  }
  // The tail of the document, too short to have filled a block, is still in memory; committing
  // without this would lose it.
  if (!p.Flush()) {
    p.FailWith(rendered);
    return p.result;
  }
  if (p.descriptor >= 0) return p.result;
  if (p.newName) {
    const std::string tried = p.path;
    const Result<int> published = p.file.CommitUnderFreeName(
        [&p](int number) {
          const std::string path = p.newName(number);
          // Only the name within the directory is passed on: out/r-2.pdf gives r-2.pdf, and
          // without a slash npos + 1 is 0, which keeps the whole path.
          return path.substr(path.rfind('/') + 1);
        },
        p.mostNames);
    if (!published) {
      p.Fail(Failed(published.error(), "cannot create " + QuotedName(tried)));
    } else {
      p.path = p.newName(*published);
    }
    return p.result;
  }
  const Result<void> committed = p.file.Commit();
  if (!committed) {
    p.Fail(Failed(committed.error(), committed.message() + " " + QuotedName(p.path)));
  }
  return p.result;
}

Result<void> WritePdfFile(const std::vector<Page>& pages, const std::string& path, const PdfDocument& document) {
  PrinterStreamPdfFile file(path, document);
  for (const Page& page : pages) {
    // Stopping early loses no message, since Finish returns the failure already kept.
    if (!file.AddPage(page)) break;
  }
  return file.Finish();
}

}  // namespace amortix::render
