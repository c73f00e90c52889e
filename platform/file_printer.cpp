/*
 * Sends a report to a path, opening it at the first bytes that are not empty and closing it in
 * Finish or on a failure. A report without bytes therefore opens nothing and leaves an empty
 * outcome. Failures pass through Fail, which throws.
 */
#include "platform/file_printer.h"

#include <fcntl.h>

#include <cerrno>

#include "console/runtime_error.h"
#include "platform/device_output.h"

namespace amortix {

FilePrinter::FilePrinter(std::string path, int timeoutMillis) : path_(std::move(path)), timeoutMillis_(timeoutMillis) {}

void FilePrinter::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!file_.open()) Open();
  switch (const int error = WriteWithin(file_.fd, bytes, timeoutMillis_)) {
    case 0:
      return;
    case ETIMEDOUT:  // a FIFO or device that is full
      Fail(errors::kDeviceTimeout, CannotWrite(path_, "it takes no more bytes"));
    case EPIPE:  // a FIFO whose reader has gone
      Fail(errors::kDeviceFault, CannotWrite(path_, "nobody reads it any more"));
    default:
      Fail(WriteErrorNumber(error), CannotWrite(path_, PlainCause(error)));
  }
}

void FilePrinter::Finish() {
  outcome_.clear();
  if (!file_.open()) return;
  const int result = file_.Release();
  const int error = errno;
  // Errors held back until the close surface here, before the outcome claims success; an
  // interrupted close counts as done.
  if (result != 0 && error != EINTR) Fail(WriteErrorNumber(error), CannotWrite(path_, PlainCause(error)));
  outcome_ = "Report written to " + path_;
}

void FilePrinter::Stopped() {
  // Read before Finish, which releases the descriptor and sets its own outcome.
  const bool any = file_.open();
  Finish();
  outcome_ = any ? "Report stopped; what was printed went to " + path_ : "";
}

void FilePrinter::Open() {
  // Without waiting: opening a FIFO blocks until somebody reads it.
  file_.fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (file_.open()) return;
  const int error = errno;
  // A FIFO without a reader gives ENXIO when opened for writing with O_NONBLOCK.
  if (error == ENXIO) Fail(errors::kDeviceFault, CannotWrite(path_, "nobody reads it"));
  Fail(errors::kDeviceFault, CannotWrite(path_, PlainCause(error)));
}

void FilePrinter::Fail(int number, const std::string& what) {
  // Released before the throw, so the next Write finds no open file and opens the path again.
  file_.Release();
  throw RuntimeError(number, 0, what);
}

}  // namespace amortix
