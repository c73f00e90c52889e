#pragma once
// The terminal's input, read as it comes by a thread of its own, so that
// Ctrl+C and its kin act at once, whatever the program is doing, and yet a
// paste that holds their bytes cannot end or stop the program.
//
// The terminal's own signal characters are off (ISIG): they arrive as
// bytes. Outside a bracketed paste, a byte that stands for a signal
// (the interrupt, quit and suspend characters of the terminal's modes) is
// taken out of the input and its signal sent to the process, as the
// terminal would have done. Inside a paste it is left as text, which the
// key decoder drops. Everything else is queued for the program; a wait for
// a key polls ReadyDescriptor, readable while bytes are queued. The end of
// the input (the terminal gone) ends the program as a hangup.

#include <array>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace amortix {

// Which bytes of a stream stand for a signal: those outside the marks of a
// bracketed paste ("\x1b[200~" ... "\x1b[201~"), in pieces of any size.
class TypedSignals {
 public:
  // Byte and signal; a byte of _POSIX_VDISABLE stands for none.
  using Bytes = std::array<std::pair<unsigned char, int>, 3>;
  explicit TypedSignals(const Bytes& bytes) : bytes_(bytes) {}
  // `piece` without the bytes that stand for a signal; their signals, in
  // order, are added to `signals`.
  std::string Filter(std::string_view piece, std::vector<int>& signals);

 private:
  Bytes bytes_;
  bool pasting_ = false;
  std::string recent_;  // the last bytes, for a mark cut between pieces
};

class TerminalInput {
 public:
  TerminalInput() = default;
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;
  ~TerminalInput();

  // Starts reading `fd`. False, with errno set, when it cannot.
  bool Start(int fd, const TypedSignals::Bytes& signalBytes);
  void Stop();

  // The bytes queued since the last Take; waits up to `millis` for some
  // when none are queued.
  std::string Take(int millis = 0);
  bool Waiting();
  // Readable while bytes are queued.
  int ReadyDescriptor() const { return ready_[0]; }

 private:
  void Read();

  int fd_ = -1;
  int stop_[2] = {-1, -1};
  int ready_[2] = {-1, -1};
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string queued_;
  TypedSignals::Bytes signalBytes_{};
};

}  // namespace amortix
