/*
 * Writes bytes to a descriptor that may be full or lose its reader, and turns a failure's errno
 * into a device error number and a phrase for the user. WriteWithin only returns the errno; its
 * caller hands that to WriteErrorNumber and PlainCause, and CannotWrite puts the phrase after the
 * name.
 */
#include "platform/device_output.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "console/error_numbers.h"

namespace amortix {
namespace {

// Writing to a command or FIFO whose reader has gone raises SIGPIPE, which
// would end the program; it is held back while writing and a SIGPIPE this
// write caused is discarded, so the failure arrives as EPIPE.
class HoldSigpipe {
 public:
  HoldSigpipe() {
    sigset_t pending;
    sigpending(&pending);
    // Standard signals do not queue: a SIGPIPE from this write would merge with one already
    // pending, so that one is left for its owner.
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &block, &old_);
  }
  ~HoldSigpipe() {
    if (!wasPending_) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, SIGPIPE) == 1) {
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, SIGPIPE);
        // Taken before the old mask returns, or unblocking would deliver it; the zero timeout
        // means no waiting.
        const timespec zero{0, 0};
        sigtimedwait(&only, nullptr, &zero);
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  HoldSigpipe(const HoldSigpipe&) = delete;
  HoldSigpipe& operator=(const HoldSigpipe&) = delete;

 private:
  sigset_t old_;
  bool wasPending_ = false;
};

}  // namespace

int WriteErrorNumber(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return errors::kOutOfPaper;
    case EPIPE:
      return errors::kDeviceFault;
    default:
      return errors::kDeviceIoError;
  }
}

std::string CannotWrite(const std::string& name, const std::string& cause) {
  return "Cannot write " + name + ": " + cause;
}

std::string PlainCause(int error) {
  switch (error) {
    case ENOENT:
      return "no such directory";
    case ENOTDIR:
      return "a part of the path is not a directory";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "the disk is read-only";
    case ENOSPC:
      return "the disk is full";
    case EDQUOT:
      return "the disk quota is used up";
    case EFBIG:
      return "the file is too large for the disk";
    case EISDIR:
      return "it is a directory";
    case ENAMETOOLONG:
      return "the name is too long";
    case EIO:
      return "input/output error";
    default:
      break;
  }
  std::string text = std::strerror(error);
  // "Invalid argument" becomes "invalid argument", to read on after the colon of CannotWrite.
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

int WriteWithin(int fd, std::string_view bytes, int timeoutMillis) {
  HoldSigpipe hold;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    // A write that returns 0 sets no errno, so it gets one here.
    const int error = written < 0 ? errno : ENOSPC;
    if (error == EINTR) continue;
    if (error == EAGAIN) {  // full: wait for it, but not for ever
      pollfd ready{fd, POLLOUT, 0};
      // The limit starts afresh at each wait: with 500 ms, a reader that keeps taking a little can
      // hold the call far longer. Other poll results go back to write, whose errno tells the
      // cause.
      if (::poll(&ready, 1, timeoutMillis) == 0) return ETIMEDOUT;
      continue;
    }
    return error;
  }
  return 0;
}

}  // namespace amortix
