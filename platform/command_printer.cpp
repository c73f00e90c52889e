/*
 * Runs one shell command per report and feeds it through a pipe. The first Write that has bytes
 * calls Start; Finish, Stopped and the destructor all end in WaitForCommand, which uses Reap to
 * close the pipe and collect the exit status. An fd_ of 0 or more means a report is under way.
 * Failures go through Fail, which releases everything with Abandon before it throws, so the object
 * is idle again and a later Write can start a new command.
 */
#include "platform/command_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "console/runtime_error.h"
#include "platform/child_groups.h"
#include "platform/device_output.h"

extern char** environ;

namespace amortix {
namespace {

// The shell's status for a command it could not find or execute.
bool CouldNotRun(int status) { return WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127); }

}  // namespace

CommandPrinter::CommandPrinter(std::string command, int timeoutMillis)
    : command_(std::move(command)), timeoutMillis_(timeoutMillis) {}

CommandPrinter::~CommandPrinter() {
  if (fd_ < 0) return;
  // A destructor must not throw. Nothing is lost by dropping the error, since Fail has already
  // released the process and files by then.
  try {
    WaitForCommand();
  } catch (const RuntimeError&) {
  }
}

void CommandPrinter::Write(std::string_view bytes) {
  // An empty write must not start a command, or a report without bytes would still launch one.
  if (bytes.empty()) return;
  if (fd_ < 0) Start();
  switch (const int error = WriteWithin(fd_, bytes, timeoutMillis_)) {
    case 0:
      return;
    case ETIMEDOUT:
      Fail(errors::kDeviceTimeout, command_ + ": takes no more bytes");
    case EPIPE: {
      // It has ended or is ending: one that could not be run says so.
      const int status = Reap();
      if (CouldNotRun(status)) Fail(errors::kDeviceFault, command_ + ": cannot be run" + CommandOutput());
      Fail(errors::kDeviceFault, command_ + ": ended before the report did" + CommandOutput());
    }
    default:
      Fail(WriteErrorNumber(error), command_ + ": cannot take the report: " + PlainCause(error));
  }
}

void CommandPrinter::Finish() {
  // Cleared first, so a command that fails leaves no success message from the report before it.
  outcome_.clear();
  if (fd_ < 0) return;
  WaitForCommand();
  outcome_ = "Report sent to " + command_;
}

void CommandPrinter::Stopped() {
  // Read before Finish, which closes fd_ and so removes the only sign that a report was under way.
  const bool any = fd_ >= 0;
  Finish();
  outcome_ = any ? "Report stopped; what was printed went to " + command_ : "";
}

void CommandPrinter::Start() {
  if (command_.empty()) Fail(errors::kDeviceFault, "AMORTIX_PRINTER names no command after '|'");
  int pipeFds[2];
  // With close-on-exec the command does not inherit the pipe's write end. If it did, it would hold
  // its own input open and never see the end of the report. The copies made by dup2 below do not
  // carry the flag.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    const int error = errno;
    Fail(errors::kDeviceFault, command_ + ": cannot be started: " + PlainCause(error));
  }
  // A file, unlike a pipe nobody reads, cannot fill up and block the command, and it can still be
  // read after the command has ended. If it cannot be made, the output is discarded and error
  // messages go without it.
  commandOutput_ = std::tmpfile();
  const int outputFd = commandOutput_ ? fileno(commandOutput_) : ::open("/dev/null", O_WRONLY | O_CLOEXEC);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  // Blocked and ignored signals survive an exec, so both are reset here; the command then reacts
  // to signals normally, whatever this process has set.
  sigfillset(&defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // Its own process group, so a command that hangs can be stopped whole.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  const char* argv[] = {"/bin/sh", "-c", command_.c_str(), nullptr};
  pid_t pid = -1;
  // posix_spawn returns its error number, so `result` is used below and not errno.
  const int result = posix_spawn(&pid, "/bin/sh", &actions, &attributes, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeFds[0]);
  if (!commandOutput_) ::close(outputFd);
  if (result != 0) {
    ::close(pipeFds[1]);
    Fail(errors::kDeviceFault, command_ + ": cannot be started: " + PlainCause(result));
  }
  child_ = pid;
  groupPlace_ = EnterChildGroup(pid);
  fd_ = pipeFds[1];
  // Non-blocking, so a command that stops reading is noticed after the timeout.
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

// Closing the input comes first, because many commands end only when they see the end of it.
// waitpid has no time limit of its own, so it is polled every 5 ms until the deadline.
int CommandPrinter::Reap() {
  ::close(fd_);
  fd_ = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis_);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done == child_) break;
    if (done < 0 && errno != EINTR) {
      LeaveChildGroup(groupPlace_);
      // The process can no longer be waited for, so it is forgotten before Fail; otherwise Abandon
      // would signal a number that may belong to another process.
      child_ = -1;
      Fail(errors::kDeviceIoError, command_ + ": was lost");
    }
    // Here child_ stays set, so that the Abandon inside Fail kills the command and its group.
    if (std::chrono::steady_clock::now() >= deadline) Fail(errors::kDeviceTimeout, command_ + ": does not finish");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  LeaveChildGroup(groupPlace_);
  child_ = -1;
  return status;
}

void CommandPrinter::WaitForCommand() {
  const int status = Reap();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    Abandon();  // closes the output file
    return;
  }
  // CommandOutput is evaluated before Fail is entered, which matters because Fail closes the file
  // it reads.
  if (CouldNotRun(status)) Fail(errors::kDeviceFault, command_ + ": cannot be run" + CommandOutput());
  const std::string how = WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                            : "was stopped by signal " + std::to_string(WTERMSIG(status));
  Fail(errors::kDeviceIoError, command_ + ": " + how + CommandOutput());
}

// Each resource is reset once released, so calling this again, or with nothing started, does no
// harm.
void CommandPrinter::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ > 0) {
    // Only a command given up on is still running here.
    ::kill(-child_, SIGKILL);
    ::kill(child_, SIGKILL);
    int status;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    LeaveChildGroup(groupPlace_);
    child_ = -1;
  }
  if (commandOutput_) std::fclose(commandOutput_);
  commandOutput_ = nullptr;
}

void CommandPrinter::Fail(int number, const std::string& what) {
  Abandon();
  throw RuntimeError(number, 0, what);
}

// The last line the command printed, to tell the user why it failed.
std::string CommandPrinter::CommandOutput() const {
  if (!commandOutput_) return "";
  std::fflush(commandOutput_);
  const int fd = fileno(commandOutput_);
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size <= 0) return "";
  // At most the last 512 bytes are read: a file of 2000 bytes is read from 1488. A longer last
  // line therefore loses its beginning.
  const off_t start = size > 512 ? size - 512 : 0;
  std::string text(static_cast<std::size_t>(size - start), '\0');
  const ssize_t got = ::pread(fd, text.data(), text.size(), start);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // The trailing line ends are gone by now, so the last newline left is the one before the final
  // line: "a\nb\n" has become "a\nb" and yields ": b".
  const std::size_t lineStart = text.find_last_of('\n');
  if (lineStart != std::string::npos) text.erase(0, lineStart + 1);
  return text.empty() ? "" : ": " + text;
}

}  // namespace amortix
