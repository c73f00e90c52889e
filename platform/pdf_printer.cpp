#include "platform/pdf_printer.h"

#include <sys/stat.h>

#include <cerrno>

#include "base/cp437.h"
#include "base/file_replace.h"
#include "console/runtime_error.h"
#include "platform/device_output.h"

namespace amortix {
namespace {

// The loan name as UTF-8, without the blanks around it.
std::string LoanNameText(const PrintJob& job) {
  const std::string name = Cp437ToUtf8(job.loanName);
  const std::size_t first = name.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool IsDirectory(const std::string& path) {
  struct stat existing {};
  return ::stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode);
}

int FullOr(int error, int otherwise) { return error == ENOSPC || error == EDQUOT ? errors::kOutOfPaper : otherwise; }

}  // namespace

std::string PdfFileNameFor(const PrintJob& job) {
  std::string loan = LoanNameText(job);
  for (char& c : loan) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || code < 32 || code == 127) c = '_';
  }
  if (!loan.empty() && loan[0] == '.') loan[0] = '_';
  return (loan.empty() ? job.report : loan + " " + job.report) + ".pdf";
}

PdfPrinter::PdfPrinter(std::string path, bool directory, PaperQuery paper)
    : path_(std::move(path)), directory_(directory), paperQuery_(std::move(paper)) {}

void PdfPrinter::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!pdf_) Start();
  if (!pdf_->Feed(bytes)) FailToWrite(pdf_->result());
}

void PdfPrinter::Finish() {
  outcome_.clear();
  if (!pdf_) return;
  const Result<void> finished = pdf_->Finish();
  if (!finished) FailToWrite(finished);
  outcome_ = "Report written to " + pdf_->Path();
  pdf_.reset();
}

void PdfPrinter::Stopped() {
  pdf_.reset();  // its temporary goes; the file is as it was
  struct stat existing {};
  const bool kept = !directory_ && ::stat(path_.c_str(), &existing) == 0;
  outcome_ = kept ? "Report stopped; " + path_ + " keeps the last complete report" : "Report stopped; no PDF written";
}

void PdfPrinter::Start() {
  if (!paper_) paper_ = paperQuery_ ? paperQuery_() : render::Paper::Letter;
  const std::string loanName = LoanNameText(job_);
  const render::PdfDocument document{*paper_, (loanName.empty() ? "" : loanName + ": ") + job_.title};
  if (directory_) {
    const std::string directory = Directory();
    const std::string name = PdfFileNameFor(job_);
    const std::string stem = name.substr(0, name.size() - 4);
    pdf_.emplace(
        [directory, name, stem](int number) {
          return directory + (number == 1 ? name : stem + "-" + std::to_string(number) + ".pdf");
        },
        kMostPdfNames, document);
  } else {
    pdf_.emplace(path_, document);
  }
  if (const Result<void>& started = pdf_->result(); !started) FailToStart(started);
}

// The directory of PDFs, made when it is missing (its parent must be there),
// swept of what reports cut short by a kill left: the temporaries of its
// PDFs whose writers are gone, matched by their whole names.
std::string PdfPrinter::Directory() {
  std::string directory = path_;
  if (directory.back() != '/') directory += '/';
  if (::mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) {
    const int error = errno;
    Fail(FullOr(error, errors::kDeviceFault), CannotWrite(directory, PlainCause(error)));
  }
  // Named as the temporaries' own paths name it, so that a live one is known.
  std::string swept = directory;
  while (swept.size() > 1 && swept.back() == '/') swept.pop_back();
  RemoveStaleTemporaries(swept, [](std::string_view target) { return target.ends_with(".pdf"); });
  return directory;
}

void PdfPrinter::FailToStart(const Result<void>& refused) {
  const std::string path = pdf_->Path();
  if (refused.error() != 0)
    Fail(FullOr(refused.error(), errors::kDeviceFault), CannotWrite(path, PlainCause(refused.error())));
  struct stat existing {};
  // A directory or a FIFO where the PDF would go; else the module or the font is missing.
  if (::stat(path.c_str(), &existing) == 0) {
    Fail(errors::kDeviceFault, CannotWrite(path, IsDirectory(path) ? PlainCause(EISDIR) : "not a regular file"));
  }
  Fail(errors::kDeviceFault, "PDF printer: " + refused.message());
}

void PdfPrinter::FailToWrite(const Result<void>& refused) {
  const std::string path = pdf_->Path();
  if (refused.error() != 0) Fail(WriteErrorNumber(refused.error()), CannotWrite(path, PlainCause(refused.error())));
  Fail(errors::kDeviceIoError, "PDF printer: " + refused.message());
}

void PdfPrinter::Fail(int number, const std::string& what) {
  pdf_.reset();
  throw RuntimeError(number, 0, what);
}

}  // namespace amortix
