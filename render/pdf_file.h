#pragma once
// A PDF file written whole or not at all, through FileReplacement
// (base/file_replace.h), the one way the program writes a file: the pages
// are drawn into a temporary beside the target as they come and the
// temporary is renamed over the target at the end, so the target always
// holds a complete document and a failure leaves the earlier one as it
// was. A target that is a symbolic link keeps the link: the file it names
// is replaced. A target that is not a regular file (a pipe, a directory) or
// may not be written is refused. A refusal names the file; one that comes
// from a failed system call keeps its errno.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "render/page_model.h"
#include "render/pdf_writer.h"

namespace amortix::render {

// No printer stream of reports comes near this many pages (a thousand
// weekly schedules make about 38,000); a stream that goes past it (a flood
// of form feeds) is refused rather than written.
inline constexpr int kMostPdfPages = 100000;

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
  // A PDF that replaces no file: made beside the first of nameFor(1),
  // nameFor(2), ... nameFor(most) that no file takes, and put by Finish
  // under the first that none takes by then (a path of the same directory
  // each), never over one; Path() tells which.
  PrinterStreamPdfFile(const std::function<std::string(int number)>& nameFor, int most,
                       const PdfDocument& document = {});
  ~PrinterStreamPdfFile();
  PrinterStreamPdfFile(const PrinterStreamPdfFile&) = delete;
  PrinterStreamPdfFile& operator=(const PrinterStreamPdfFile&) = delete;

  // False once anything has failed (the failure is kept in result()).
  bool Feed(std::string_view printerBytes);
  // A page made elsewhere, after those already fed.
  bool AddPage(const Page& page);
  // The end of the stream: the document is completed and put in place.
  Result<void> Finish();
  const Result<void>& result() const;
  // The file the document is put in (for a PDF that replaces no file, the
  // name it took once finished).
  const std::string& Path() const;
  // The pages made so far; more than kMostPdfPages once the stream has been
  // refused for making too many (a fault of the stream, not of the file).
  int Pages() const;

 private:
  void Begin(const PdfDocument& document);

  struct Parts;
  std::unique_ptr<Parts> parts_;
};

Result<void> WritePdfFile(const std::vector<Page>& pages, const std::string& path, const PdfDocument& document = {});

}  // namespace amortix::render
