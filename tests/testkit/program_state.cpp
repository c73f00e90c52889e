/*
 * Works out from Linux's /proc files whether a process is blocked waiting for a key, and builds
 * polling waits with deadlines on that. KeyWaitOf takes one look, combining the current system
 * call with the terminal's queues; WaitForKeyWait repeats it. To follow a key, take BytesRead
 * before sending it and pass that to WaitUntilKeyTaken, so that a wait from before the key is not
 * mistaken for the one after it.
 */
#include "tests/testkit/program_state.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "base/file_descriptor.h"

namespace amortix::testkit {
namespace {

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::vector<pid_t> Children(pid_t pid) {
  std::vector<pid_t> children;
  std::istringstream list(FirstLine("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
  for (pid_t child; list >> child;) children.push_back(child);
  return children;
}

// The bytes waiting in one direction of the program's terminal, or -1.
int Queued(int fd, unsigned long request) {
  int count = 0;
  return ::ioctl(fd, request, &count) == 0 ? count : -1;
}

}  // namespace

// Depth first, parent before children. A process that has gone reads as an empty name with no
// children, so the search moves on to the next one.
pid_t FindProcess(pid_t pid, const std::string& name) {
  if (pid <= 0) return 0;
  if (FirstLine("/proc/" + std::to_string(pid) + "/comm") == name) return pid;
  for (const pid_t child : Children(pid)) {
    if (const pid_t found = FindProcess(child, name)) return found;
  }
  return 0;
}

KeyWait KeyWaitOf(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  // A blocked process shows the call number and then its arguments in hex, so a poll of two
  // descriptors gives the number, a pointer and 0x2.
  std::istringstream call(FirstLine(proc + "/syscall"));
  std::string number, descriptors, count;
  if (!(call >> number)) return KeyWait::Unknown;
  if (number == "running") return KeyWait::Busy;
    // The key wait is a poll of two descriptors: the terminal and the wake pipe.
#ifdef SYS_poll
  const bool polling = number == std::to_string(SYS_poll);
#else
  const bool polling = number == std::to_string(SYS_ppoll);
#endif
  if (!polling || !(call >> descriptors >> count) || count != "0x2") return KeyWait::Busy;
  // Opening the program's standard input by its /proc entry reaches the same terminal; O_NOCTTY
  // keeps it from becoming the test's controlling terminal.
  const FileDescriptor terminal{::open((proc + "/fd/0").c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (!terminal.open()) return KeyWait::Unknown;
  const int unread = Queued(terminal.fd, FIONREAD), untaken = Queued(terminal.fd, TIOCOUTQ);
  if (unread < 0 || untaken < 0) return KeyWait::Unknown;
  return unread == 0 && untaken == 0 ? KeyWait::Waiting : KeyWait::Busy;
}

long long BytesRead(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string field; io >> field;) {
    long long value = 0;
    if (!(io >> value)) break;
    if (field == "rchar:") return value;
  }
  return -1;
}

bool WaitUntilRead(pid_t pid, long long readBefore, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    const long long read = BytesRead(pid);
    if (read < 0 || readBefore < 0) return true;  // gone, or /proc does not tell
    if (read > readBefore) return true;
    // Checked after the look, so even zero seconds gives one reading.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool WaitUntilKeyTaken(pid_t pid, long long readBefore, int seconds) {
  return WaitUntilRead(pid, readBefore, seconds) && WaitForKeyWait(pid, seconds);
}

bool WaitForKeyWait(pid_t pid, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int waitingLooks = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    const KeyWait seen = KeyWaitOf(pid);
    // Twice in a row: a program woken by a key may still show the wait
    // for a moment before it runs.
    waitingLooks = seen == KeyWait::Waiting ? waitingLooks + 1 : 0;
    if (waitingLooks >= 2) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Both sources are tried, since the waits need the read count as well as the system call.
bool ShowsKeyWaits(pid_t pid) { return BytesRead(pid) >= 0 && KeyWaitOf(pid) != KeyWait::Unknown; }

}  // namespace amortix::testkit
