#pragma once
// The printer "LPT1:" on a modern machine, built once at start from
// AMORTIX_PRINTER and handed to the terminal: each printed report is
// appended to a file (LPT1.PRN in the current directory unless the setting
// names another; platform/file_printer.h), or, when the setting starts with
// '|', handed to a command on its standard input (for example "|lp -o raw"
// for a real printer queue; platform/command_printer.h), or, when it names
// a file ending in ".pdf" (any case), rendered as that PDF: the file holds
// the last complete report. A setting naming a directory (one that exists,
// or any name ending in '/') gets each complete report as a PDF of its own,
// named from the loan and the report ("HOME loan.pdf", then "HOME
// loan-2.pdf", ...; platform/pdf_printer.h). A stopped report never becomes
// a PDF. PDFs are printed on the paper AMORTIX_PAPER or the system names
// (platform/system_paper.h), asked for when the first is made.
//
// Failures throw RuntimeError with a device error number and a message that
// names the destination and the cause ("Cannot write out/report.pdf: no
// such directory", "lp: exited with status 1"):
//   25 device fault    the file cannot be opened (a FIFO without a reader),
//                      the command cannot be started or stops taking bytes
//                      before the report is complete; the PDF cannot replace
//                      its file or its font is missing
//   24 device timeout  the command or FIFO takes no bytes, or the command
//                      does not end, in time
//   27 out of paper    no room left for the bytes (disk or quota full)
//   57 device I/O error any other write or close failure; the command ends
//                      with a failure status
// After a failure the device is closed; the next report opens it afresh.

#include <memory>
#include <string>
#include <string_view>

#include "console/platform.h"
#include "platform/pdf_printer.h"
#include "render/paper.h"

namespace amortix {

inline constexpr const char* kDefaultPrinterFile = "LPT1.PRN";

struct PrinterTarget {
  bool isCommand = false;
  std::string name;  // file or directory path, or the command line for /bin/sh -c
  bool isPdf = false;
  bool isDirectory = false;  // of PDFs
  bool operator==(const PrinterTarget&) const = default;
};

// The target a setting names: null or empty means LPT1.PRN; "|cmd" a command;
// a name ending in '/' or naming a directory that exists a directory of
// PDFs; a name ending in ".pdf" a PDF.
PrinterTarget PrinterTargetFromSetting(const char* setting);

// The printer of the kind a target names, chosen once when it is made: a
// file, a command or a PDF printer, `timeoutMillis` the longest a file or
// command may take no bytes or a command take to end, `paper` that of the
// PDFs (asked for when the first is made).
std::unique_ptr<PrinterDevice> MakePrinter(const PrinterTarget& target, int timeoutMillis, PaperQuery paper);

// MakePrinter's printer, with the target it was made for.
class SpoolPrinter : public PrinterDevice {
 public:
  SpoolPrinter(PrinterTarget target, int timeoutMillis, PaperQuery paper);
  explicit SpoolPrinter(PrinterTarget target, int timeoutMillis = 30000, render::Paper paper = render::Paper::Letter);

  void Begin(const PrintJob& job) override { device_->Begin(job); }
  void Write(std::string_view bytes) override { device_->Write(bytes); }
  void Finish() override { device_->Finish(); }
  void Stopped() override { device_->Stopped(); }
  std::string Outcome() const override { return device_->Outcome(); }
  bool TakesSheets() const override { return device_->TakesSheets(); }
  const PrinterTarget& Target() const { return target_; }

 private:
  PrinterTarget target_;
  std::unique_ptr<PrinterDevice> device_;
};

// The printer AMORTIX_PRINTER names; its PDFs on the system's paper.
std::unique_ptr<SpoolPrinter> PrinterFromEnvironment();

}  // namespace amortix
