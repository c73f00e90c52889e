/*
 * Gives the terminal back when the program ends by a signal, an uncaught exception or a hangup.
 * The functions share one process-wide state: saved modes, restore bytes, a wake pipe and two
 * flags. The modes, bytes and pipe must be ready before ArmTerminalRestore, because the handlers
 * use them as soon as they are installed. A window change takes its own path, as a flag plus a
 * byte in the pipe.
 */
#include "platform/terminal_restore.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "base/live_temporaries.h"
#include "platform/child_groups.h"

namespace amortix {
namespace {

// State the signal handlers need: what to send and set to give the terminal
// back. Written before the handlers are installed, read only by them after.
struct RestoreState {
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t resizePending = 0;
  int wakeRead = -1, wakeWrite = -1;
  termios original{};
  char bytes[256] = {};
  std::size_t length = 0;
};
RestoreState g_restore;

constexpr std::array<int, 9> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                               SIGBUS, SIGFPE,  SIGILL, SIGABRT};
struct sigaction g_previous[kEndingSignals.size()];
struct sigaction g_previousWinch;

// The signal is blocked while its own handler runs, so the one raised at the end stays pending and
// takes its default action on return.
void OnEndingSignal(int signal) {
  RestoreTerminalNow();
  EndChildGroups();
  RemoveLiveTemporaries();
  // The handler was installed with SA_RESETHAND: the signal now ends the
  // program the usual way (status 130 for Ctrl+C, a core for a crash).
  ::raise(signal);
}

void OnWindowChange(int) {
  const int savedErrno = errno;  // the interrupted code may be about to read it
  // Set before the write: a full pipe refuses the byte without blocking, but the flag still
  // records the change and the bytes already waiting end the poll.
  g_restore.resizePending = 1;
  const char byte = 1;
  ssize_t ignored = ::write(g_restore.wakeWrite, &byte, 1);
  (void)ignored;
  errno = savedErrno;
}

// The terminal comes back first so that the message lands on the normal screen. abort() then
// raises SIGABRT, and while OnEndingSignal is installed it finds the restore done and goes on to
// remove the temporaries.
void OnTerminate() {
  RestoreTerminalNow();
  EndChildGroups();
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "amortix: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "amortix: unexpected failure\n");
    }
  }
  std::abort();
}

}  // namespace

bool TerminalRestoreArmed() { return g_restore.active != 0; }

void SaveTerminalModes() { ::tcgetattr(STDIN_FILENO, &g_restore.original); }

void RestoreTerminalModes() { ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_restore.original); }

void ClearRestoreBytes() { g_restore.length = 0; }

void AppendRestoreBytes(const char* text) {
  // ncurses' tigetstr returns (char*)-1 for a name that is not a string capability.
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
  const std::size_t length = std::strlen(text);
  // A text goes in whole or not at all, since part of an escape sequence could garble the
  // terminal: with 250 bytes held, 6 more fit and 7 do not.
  if (g_restore.length + length > sizeof g_restore.bytes) return;
  std::memcpy(g_restore.bytes + g_restore.length, text, length);
  g_restore.length += length;
}

Result<void> OpenWakePipe() {
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
    return Refusal{std::string("cannot set up the terminal: ") + std::strerror(errno)};
  g_restore.wakeRead = wake[0];
  g_restore.wakeWrite = wake[1];
  return {};
}

void CloseWakePipe() {
  ::close(g_restore.wakeRead);
  ::close(g_restore.wakeWrite);
  g_restore.wakeRead = g_restore.wakeWrite = -1;
}

int WakeReadDescriptor() { return g_restore.wakeRead; }

bool DrainWakePipe() {
  bool any = false;
  char buffer[64];
  while (::read(g_restore.wakeRead, buffer, sizeof buffer) > 0) any = true;
  return any;
}

void RequestResize() { g_restore.resizePending = 1; }

bool TakeResizeRequest() {
  if (!g_restore.resizePending) return false;
  g_restore.resizePending = 0;
  return true;
}

// Arming again without RemoveRestoreHandlers in between would store these handlers as the previous
// ones.
void ArmTerminalRestore() {
  g_restore.active = 1;
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) ::sigaction(kEndingSignals[i], &action, &g_previous[i]);
  struct sigaction winch {};
  winch.sa_handler = OnWindowChange;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &winch, &g_previousWinch);
  std::set_terminate(OnTerminate);
}

void RemoveRestoreHandlers() {
  ::sigaction(SIGWINCH, &g_previousWinch, nullptr);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) ::sigaction(kEndingSignals[i], &g_previous[i], nullptr);
}

void DisarmTerminalRestore() { g_restore.active = 0; }

void RestoreTerminalNow() {
  if (!g_restore.active) return;
  // Cleared before the bytes go out, so a second signal arriving during the write does not send
  // them again.
  g_restore.active = 0;
  ssize_t ignored = ::write(STDOUT_FILENO, g_restore.bytes, g_restore.length);
  (void)ignored;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_restore.original);
}

void EndOnHangup() {
  RestoreTerminalNow();
  EndChildGroups();
  RemoveLiveTemporaries();
  ::_exit(128 + SIGHUP);
}

}  // namespace amortix
