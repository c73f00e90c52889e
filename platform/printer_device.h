#pragma once
// The printer "LPT1:" on a modern machine: each printed report is appended
// to a file (LPT1.PRN in the current directory unless AMORTIX_PRINTER names
// another), or, when AMORTIX_PRINTER starts with '|', handed to a command on
// its standard input (for example "|lp -o raw" for a real printer queue), or,
// when AMORTIX_PRINTER names a file ending in ".pdf" (any case), rendered as
// that PDF: the file holds the last complete report.

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "console/platform.h"

namespace amortix {

inline constexpr const char* kDefaultPrinterFile = "LPT1.PRN";

struct PrinterTarget {
  bool isCommand = false;
  std::string name;  // file path, or the command line for /bin/sh -c
  bool isPdf = false;
  bool operator==(const PrinterTarget&) const = default;
};

// The target a setting names: null or empty means LPT1.PRN; "|cmd" a command;
// a name ending in ".pdf" a PDF.
PrinterTarget PrinterTargetFromSetting(const char* setting);

// Opens the target on the first byte of a report and closes it on Finish, so
// a report is complete in the file (or at the command) once it is finished.
// The file is opened without waiting: a FIFO that nobody reads is a printer
// that is not ready. A PDF collects the report's bytes and is rendered and
// written whole on Finish (also when the device is destroyed mid-report).
// Failures throw RuntimeError with a device error number:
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
  explicit SpoolPrinter(PrinterTarget target, int timeoutMillis = 30000);
  ~SpoolPrinter() override;
  SpoolPrinter(const SpoolPrinter&) = delete;
  SpoolPrinter& operator=(const SpoolPrinter&) = delete;

  void Write(std::string_view bytes) override;
  void Finish() override;
  const PrinterTarget& Target() const { return target_; }

 private:
  void Open();
  void StartCommand();
  void WriteToCommand(std::string_view bytes);
  void WriteToFile(std::string_view bytes);
  void FinishCommand();
  void FinishPdf();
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
};

// The printer that AMORTIX_PRINTER names.
std::unique_ptr<SpoolPrinter> PrinterFromEnvironment();

}  // namespace amortix
