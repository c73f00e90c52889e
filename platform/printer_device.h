#pragma once
// The printer "LPT1:" on a modern machine: each printed report is appended
// to a file (LPT1.PRN in the current directory unless AMORTIX_PRINTER names
// another), or, when AMORTIX_PRINTER starts with '|', handed to a command on
// its standard input (for example "|lp -o raw" for a real printer queue), or,
// when AMORTIX_PRINTER names a file ending in ".pdf" (any case), rendered as
// that PDF: the file holds the last complete report. AMORTIX_PRINTER naming
// a directory (one that exists, or any name ending in '/') gets each
// complete report as a PDF of its own, named from the loan and the report
// ("HOME loan.pdf", then "HOME loan-2.pdf", ...). A stopped report never
// becomes a PDF. PDFs are printed on the system's paper (render/paper.h).

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "console/platform.h"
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

// The file name a report takes in a directory of PDFs before any "-2": the
// loan name (as UTF-8, blanks around cut, '/' and control characters as '_',
// no leading '.') and the report word, "HOME loan.pdf"; the report word alone
// for a loan without a name.
std::string PdfFileNameFor(const PrintJob& job);

// The cause of a failed write or open, in a few plain words ("no such directory").
std::string PlainCause(int error);

// Opens the target on the first byte of a report and closes it on Finish, so
// a report is complete in the file (or at the command) once it is finished.
// The file is opened without waiting: a FIFO that nobody reads is a printer
// that is not ready. A PDF collects the report's bytes and is rendered and
// written whole on Finish (also when the device is destroyed mid-report).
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
class SpoolPrinter : public PrinterDevice {
 public:
  explicit SpoolPrinter(PrinterTarget target, int timeoutMillis = 30000, render::Paper paper = render::Paper::Letter);
  ~SpoolPrinter() override;
  SpoolPrinter(const SpoolPrinter&) = delete;
  SpoolPrinter& operator=(const SpoolPrinter&) = delete;

  void Begin(const PrintJob& job) override { job_ = job; }
  void Write(std::string_view bytes) override;
  void Finish() override;
  void Stopped() override;
  std::string Outcome() const override { return outcome_; }
  bool TakesSheets() const override { return false; }
  const PrinterTarget& Target() const { return target_; }

 private:
  void Open();
  void StartCommand();
  void WriteToCommand(std::string_view bytes);
  void WriteToFile(std::string_view bytes);
  void FinishCommand();
  void FinishPdf();
  // The file of the next report in a directory of PDFs, created empty so no
  // other report takes its name.
  std::string ClaimPdfFile();
  // Closes everything without reporting, stopping a command still running.
  void Abandon();
  [[noreturn]] void Fail(int number, const std::string& what);
  std::string CommandOutput() const;

  PrinterTarget target_;
  int timeoutMillis_;
  int fd_ = -1;
  pid_t child_ = -1;
  std::FILE* commandOutput_ = nullptr;  // the command's stdout and stderr
  std::string pdfBytes_;                // the report so far, for a PDF
  render::Paper paper_;
  PrintJob job_;
  std::string outcome_;
};

// The printer that AMORTIX_PRINTER names.
std::unique_ptr<SpoolPrinter> PrinterFromEnvironment();

}  // namespace amortix
