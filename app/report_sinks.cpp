#include "app/report_sinks.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/background_writer.h"
#include "base/file_checks.h"
#include "base/file_replace.h"
#include "base/quoted_name.h"
#include "render/pdf_file.h"

namespace amortix {
namespace {

// Loans' bytes gathered for one write, where they come in small pieces: a
// system call for a few bytes costs more than copying them once. Pieces
// this large are written as they come.
constexpr std::size_t kWriteSize = 128u << 10;

// Gathers bytes and hands them on in pieces of about kWriteSize; gives
// the first refusal of `write`.
class Gathered {
 public:
  template <class Write>
  Result<void> Add(std::string_view bytes, Write&& write) {
    if (pending_.size() + bytes.size() < kWriteSize) {
      pending_ += bytes;
      return {};
    }
    if (Result<void> flushed = Flush(write); !flushed) return flushed;
    if (bytes.size() >= kWriteSize) return write(bytes);
    pending_ += bytes;
    return {};
  }
  template <class Write>
  Result<void> Flush(Write&& write) {
    if (pending_.empty()) return {};
    Result<void> written = write(pending_);
    pending_.clear();
    return written;
  }

 private:
  std::string pending_;
};

class StandardOutputSink : public ReportSink {
 public:
  explicit StandardOutputSink(std::ostream& out) : out_(out) {}
  Result<void> Start() override { return {}; }
  Result<void> Write(std::string_view bytes) override {
    return gathered_.Add(bytes, [this](std::string_view piece) { return Put(piece); });
  }
  Result<void> Finish() override {
    if (Result<void> flushed = gathered_.Flush([this](std::string_view piece) { return Put(piece); }); !flushed)
      return flushed;
    out_.flush();
    return Written();
  }

 private:
  Result<void> Put(std::string_view bytes) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Written();
  }
  Result<void> Written() const {
    if (out_) return {};
    return Refusal{"cannot write to standard output"};
  }
  std::ostream& out_;
  Gathered gathered_;
};

class FileSink : public ReportSink {
 public:
  explicit FileSink(std::string path) : path_(std::move(path)) {}
  Result<void> Start() override {
    // A FIFO or a device there would be replaced by a plain file.
    if (Result<void> kind = CheckRegularFileOrNone(path_); !kind) return kind;
    // Past a file-size limit a write fails with EFBIG instead of ending the
    // process, so the temporary is removed and the old file kept.
    ::signal(SIGXFSZ, SIG_IGN);
    if (Result<void> started = Failed(file_.Start(path_)); !started) return started;
    // The system copies the bytes into the file on a thread of its own.
    writer_.emplace([this](std::string_view piece) { return Failed(file_.Write(piece)); });
    return {};
  }
  Result<void> Write(std::string_view bytes) override {
    return gathered_.Add(bytes, [this](std::string_view piece) { return writer_->Put(piece); });
  }
  Result<void> Finish() override {
    if (Result<void> flushed = gathered_.Flush([this](std::string_view piece) { return writer_->Put(piece); });
        !flushed)
      return flushed;
    if (Result<void> written = writer_->Finish(); !written) return written;
    return Failed(file_.Commit());
  }

 private:
  Result<void> Failed(const Result<void>& outcome) const {
    if (outcome) return {};
    return Refusal{WriteFailureLine(path_, outcome)};
  }
  std::string path_;
  FileReplacement file_;
  Gathered gathered_;
  std::optional<BackgroundWriter> writer_;  // last: stopped before the file is let go
};

// The printer stream of every loan as one PDF, each loan's pages drawn and
// written to the temporary as they come, so memory does not grow with the
// loans; Finish puts it in place.
class PdfSink : public ReportSink {
 public:
  PdfSink(std::string path, render::PdfDocument document) : path_(std::move(path)), document_(std::move(document)) {}
  Result<void> Start() override {
    if (path_.empty() || path_ == "-") {
      file_.emplace(STDOUT_FILENO, "standard output", document_);
    } else {
      file_.emplace(path_, document_);
    }
    return Failed();
  }
  Result<void> Write(std::string_view bytes) override {
    file_->Feed(bytes);
    return Failed();
  }
  Result<void> Finish() override { return file_->Finish(); }

 private:
  Result<void> Failed() const {
    const Result<void>& result = file_->result();
    if (!result) {
      if (std::string missing = MissingDirectoryLine(path_, result.error()); !missing.empty()) return Refusal{missing};
    }
    return result;
  }
  std::string path_;
  render::PdfDocument document_;
  std::optional<render::PrinterStreamPdfFile> file_;
};

}  // namespace

std::unique_ptr<ReportSink> MakeReportSink(const std::string& format, const std::string& output, std::ostream& out,
                                           const render::PdfDocument& document) {
  if (format == "pdf") return std::make_unique<PdfSink>(output, document);
  if (output.empty() || output == "-") return std::make_unique<StandardOutputSink>(out);
  return std::make_unique<FileSink>(output);
}

}  // namespace amortix
