#pragma once
// A PDF file written whole or not at all, through FileReplacement
// (base/file_replace.h), the one way the program writes a file: the pages
// are drawn into a temporary beside the target as they come and the
// temporary is renamed over the target at the end, so the target always
// holds a complete document and a failure leaves the earlier one as it
// was. A target that is a symbolic link keeps the link: the file it names
// is replaced. A target that is not a regular file (a pipe, a directory) or
// may not be written is refused.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/page_model.h"
#include "render/pdf_writer.h"

namespace amortix::render {

// No printer stream of reports comes near this many pages (a thousand
// weekly schedules make about 38,000); a stream that goes past it (a flood
// of form feeds) is refused rather than written.
inline constexpr int kMostPdfPages = 100000;

struct PdfFileResult {
  enum class Failure {
    None,
    Target,  // the target cannot be replaced: not a regular file, not writable, no temporary file beside it
    NoFont,
    Write,         // writing, flushing or renaming failed
    TooManyPages,  // more than kMostPdfPages
  };
  Failure failure = Failure::None;
  int systemError = 0;  // errno, when a system call failed
  std::string message;  // for the user, naming the file
  bool ok() const { return failure == Failure::None; }
};

// A PDF file made as the printer stream comes, in pieces of any size (a
// report at a time, a block of a file at a time): each page is drawn and
// written out once it is finished, so memory does not grow with the
// number of pages. Destroyed without Finish, it leaves the target as it was.
class PrinterStreamPdfFile {
 public:
  explicit PrinterStreamPdfFile(const std::string& path, const PdfDocument& document = {});
  // The same PDF written straight to an open descriptor (standard output,
  // a pipe) as it is made: what is written there cannot be taken back, and
  // Finish only completes the document. `name` names it in messages.
  PrinterStreamPdfFile(int descriptor, const std::string& name, const PdfDocument& document = {});
  ~PrinterStreamPdfFile();
  PrinterStreamPdfFile(const PrinterStreamPdfFile&) = delete;
  PrinterStreamPdfFile& operator=(const PrinterStreamPdfFile&) = delete;

  // False once anything has failed (the failure is kept in result()).
  bool Feed(std::string_view printerBytes);
  // A page made elsewhere, after those already fed.
  bool AddPage(const Page& page);
  // The end of the stream: the document is completed and put in place.
  PdfFileResult Finish();
  const PdfFileResult& result() const;

 private:
  void Begin(const PdfDocument& document);

  struct Parts;
  std::unique_ptr<Parts> parts_;
};

PdfFileResult WritePdfFile(const std::vector<Page>& pages, const std::string& path, const PdfDocument& document = {});

}  // namespace amortix::render
