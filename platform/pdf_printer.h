#pragma once
// A printer that makes a PDF of each report, as the printer would have
// printed it: the report's bytes are drawn page by page as they come
// (render/pdf_file.h), into a temporary that only a finished report puts
// in place. Either one file, which holds the last complete report, or a
// directory, where every complete report becomes a PDF of its own named
// from the loan and the report ("HOME loan.pdf", then "HOME loan-2.pdf",
// ...), replacing none. A stopped or cut-short report writes no file: its
// temporary goes, and one a kill left is swept from the directory by the
// next report.
//
// The paper is asked for when the first PDF is made, once: asking the
// system may start paperconf (platform/system_paper.h). Failures throw
// RuntimeError (platform/printer_device.h lists the numbers); the next
// report starts afresh.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/platform.h"
#include "render/paper.h"
#include "render/pdf_file.h"

namespace amortix {

// The paper of the PDFs, asked for once, when the first is made.
using PaperQuery = std::function<render::Paper()>;

// The file name a report takes in a directory of PDFs before any "-2": the
// loan name (as UTF-8, blanks around cut, '/' and control characters as '_',
// no leading '.') and the report word, "HOME loan.pdf"; the report word alone
// for a loan without a name.
std::string PdfFileNameFor(const PrintJob& job);

// No directory of PDFs gets more than this many of one name ("-9999").
inline constexpr int kMostPdfNames = 9999;

class PdfPrinter : public PrinterDevice {
 public:
  // One PDF at `path`, or (`directory`) a PDF of each report in the
  // directory `path`, made when the first report needs it.
  PdfPrinter(std::string path, bool directory, PaperQuery paper);

  void Begin(const PrintJob& job) override { job_ = job; }
  void Write(std::string_view bytes) override;
  void Finish() override;
  // No PDF: the file keeps the last complete report.
  void Stopped() override;
  std::string Outcome() const override { return outcome_; }
  bool TakesSheets() const override { return false; }

 private:
  void Start();
  std::string Directory();
  [[noreturn]] void FailToStart(const Result<void>& refused);
  [[noreturn]] void FailToWrite(const Result<void>& refused);
  [[noreturn]] void Fail(int number, const std::string& what);

  std::string path_;
  bool directory_;
  PaperQuery paperQuery_;
  std::optional<render::Paper> paper_;
  PrintJob job_;
  std::optional<render::PrinterStreamPdfFile> pdf_;  // the report being drawn
  std::string outcome_;
};

}  // namespace amortix
