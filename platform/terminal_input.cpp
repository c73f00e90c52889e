/*
 * A reader thread polls the terminal and a stop pipe, filters each piece it reads, queues what is
 * left under a mutex and then raises the signals it found. The program empties the queue with
 * Take, or polls the ready pipe, which holds a byte from when the queue stops being empty until
 * the next Take.
 */
#include "platform/terminal_input.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/terminal_restore.h"

namespace amortix {
namespace {

constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr unsigned char kDisabled = _POSIX_VDISABLE;

}  // namespace

std::string TypedSignals::Filter(std::string_view piece, std::vector<int>& signals) {
  std::string kept;
  kept.reserve(piece.size());
  for (const char c : piece) {
    if (!pasting_) {
      bool signalled = false;
      for (const auto& [byte, signal] : bytes_) {
        // Without the first test, a typed byte equal to the disabled value would raise a signal
        // whose character is switched off.
        if (byte != kDisabled && static_cast<unsigned char>(c) == byte) {
          signals.push_back(signal);
          signalled = true;
          break;
        }
      }
      if (signalled) continue;
    }
    kept += c;
    recent_ += c;
    // Both marks are six bytes long, so six are enough to match either: "\x1b[20" ending one piece
    // and "0~" starting the next still switch pasting_ on.
    if (recent_.size() > kPasteStart.size()) recent_.erase(0, recent_.size() - kPasteStart.size());
    if (recent_ == kPasteStart) pasting_ = true;
    if (recent_ == kPasteEnd) pasting_ = false;
  }
  return kept;
}

TerminalInput::~TerminalInput() { Stop(); }

bool TerminalInput::Start(int fd, const TypedSignals::Bytes& signalBytes) {
  if (::pipe2(stop_, O_CLOEXEC) != 0) return false;
  // Non-blocking, so that the draining loop in Take ends on an empty pipe instead of hanging with
  // the mutex held.
  if (::pipe2(ready_, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(stop_[0]);
    ::close(stop_[1]);
    return false;
  }
  fd_ = fd;
  signalBytes_ = signalBytes;
  // The reader takes no signal: they go to the program's own thread, as
  // before there was a reader (a hangup with SIGHUP blocked, say).
  sigset_t all, before;
  // A new thread inherits its creator's mask, so signals are blocked before the reader starts and
  // the caller's mask comes back after.
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  reader_ = std::thread([this] { Read(); });
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return true;
}

void TerminalInput::Stop() {
  // Makes a second call, or one without a successful Start, do nothing.
  if (!reader_.joinable()) return;
  const char byte = 1;
  ssize_t ignored = ::write(stop_[1], &byte, 1);
  (void)ignored;
  reader_.join();
  for (int* fds : {stop_, ready_}) {
    ::close(fds[0]);
    ::close(fds[1]);
    fds[0] = fds[1] = -1;
  }
}

void TerminalInput::Read() {
  TypedSignals typed(signalBytes_);
  std::vector<int> signals;
  for (;;) {
    pollfd ready[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (::poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (ready[1].revents != 0) return;
    if (ready[0].revents == 0) continue;
    char buffer[4096];  // read 4 KiB at a time
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // The end of the input or an I/O error: the terminal is gone.
    if (got <= 0) EndOnHangup();
    signals.clear();
    std::string bytes = typed.Filter(std::string_view(buffer, static_cast<std::size_t>(got)), signals);
    if (!bytes.empty()) {
      {
        const std::lock_guard lock(mutex_);
        // One byte marks the whole queue: pieces of 3 and 5 bytes before a Take leave 8 queued and
        // one in the pipe.
        if (queued_.empty()) {
          const char byte = 1;
          ssize_t ignored = ::write(ready_[1], &byte, 1);
          (void)ignored;
        }
        queued_ += bytes;
      }
      arrived_.notify_all();
    }
    // Sent to the process, since this thread blocks them, and after the mutex is released.
    for (const int signal : signals) ::kill(::getpid(), signal);
  }
}

std::string TerminalInput::Take(int millis) {
  std::unique_lock lock(mutex_);
  if (queued_.empty() && millis > 0)
    arrived_.wait_for(lock, std::chrono::milliseconds(millis), [this] { return !queued_.empty(); });
  std::string bytes;
  bytes.swap(queued_);
  char drained[16];
  // Drained under the same lock as the swap, so the pipe and the queue become empty together.
  while (::read(ready_[0], drained, sizeof drained) > 0) {
  }
  return bytes;
}

bool TerminalInput::Waiting() {
  const std::lock_guard lock(mutex_);
  return !queued_.empty();
}

}  // namespace amortix
