#include "app/report_sinks.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>

#include "base/file_replace.h"
#include "base/quoted_name.h"
#include "render/pdf_file.h"

namespace amortix {
namespace {

class StandardOutputSink : public ReportSink {
 public:
  explicit StandardOutputSink(std::ostream& out) : out_(out) {}
  Result<void> Start() override { return {}; }
  Result<void> Write(std::string_view bytes) override {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Written();
  }
  Result<void> Finish() override {
    out_.flush();
    return Written();
  }

 private:
  Result<void> Written() const {
    if (out_) return {};
    return Refusal{"cannot write to standard output"};
  }
  std::ostream& out_;
};

// The line for a file whose directory is not there, or "".
std::string MissingDirectory(const std::string& path, int error) {
  const std::filesystem::path directory = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (error != ENOENT || directory.empty() || std::filesystem::exists(directory, ec)) return "";
  return QuotedName(path) + ": no such directory " + QuotedName(directory.string());
}

class FileSink : public ReportSink {
 public:
  explicit FileSink(std::string path) : path_(std::move(path)) {}
  Result<void> Start() override {
    // A FIFO or a device there would be replaced by a plain file.
    std::error_code ec;
    const std::filesystem::file_status target = std::filesystem::status(path_, ec);
    if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target))
      return Refusal{QuotedName(path_) + " is not a regular file"};
    // Past a file-size limit a write fails with EFBIG instead of ending the
    // process, so the temporary is removed and the old file kept.
    ::signal(SIGXFSZ, SIG_IGN);
    return Failed(file_.Start(path_));
  }
  Result<void> Write(std::string_view bytes) override { return Failed(file_.Write(bytes)); }
  Result<void> Finish() override { return Failed(file_.Commit()); }

 private:
  Result<void> Failed(const Result<void>& outcome) const {
    if (outcome) return {};
    if (const std::string missing = MissingDirectory(path_, outcome.error()); !missing.empty()) return Refusal{missing};
    const std::string& step = outcome.message();
    if (SaidOfTheFile(step)) return Refusal{QuotedName(path_) + " " + step};
    return Refusal{QuotedName(path_) + ": " + step +
                   (step.ends_with(" beside") || step.ends_with(" of") ? " it: " : ": ") +
                   std::strerror(outcome.error())};
  }
  std::string path_;
  FileReplacement file_;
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
  Result<void> Finish() override {
    file_->Finish();
    return Failed();
  }

 private:
  Result<void> Failed() const {
    const render::PdfFileResult& result = file_->result();
    if (result.ok()) return {};
    if (const std::string missing = MissingDirectory(path_, result.systemError); !missing.empty())
      return Refusal{missing};
    return Refusal{result.message};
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
