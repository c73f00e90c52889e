#pragma once
// A printer that appends each report to a file (LPT1.PRN, say), or feeds a
// FIFO or a device. The file is opened on a report's first byte and closed
// when it ends, so a finished report is complete in the file; it is opened
// without waiting, since a FIFO that nobody reads is a printer that is not
// ready. Failures throw RuntimeError (platform/printer_device.h lists the
// numbers); the next report opens the file afresh.

#include <string>
#include <string_view>

#include "base/file_descriptor.h"
#include "console/platform.h"

namespace amortix {

class FilePrinter : public PrinterDevice {
 public:
  FilePrinter(std::string path, int timeoutMillis);

  void Write(std::string_view bytes) override;
  void Finish() override;
  // What was printed stays in the file.
  void Stopped() override;
  std::string Outcome() const override { return outcome_; }
  bool TakesSheets() const override { return false; }

 private:
  void Open();
  [[noreturn]] void Fail(int number, const std::string& what);

  std::string path_;
  int timeoutMillis_;
  FileDescriptor file_;
  std::string outcome_;
};

}  // namespace amortix
