#include "platform/printer_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "console/runtime_error.h"
#include "render/pdf_file.h"
#include "render/printer_stream.h"

extern char** environ;

namespace amortix {
namespace {

using errors::kDeviceFault;
using errors::kDeviceIoError;
using errors::kDeviceTimeout;
using errors::kOutOfPaper;

// The error number of a failed write or close.
int WriteErrorNumber(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kOutOfPaper;
    case EPIPE:
      return kDeviceFault;
    default:
      return kDeviceIoError;
  }
}

std::string ErrnoText(int error) { return std::strerror(error); }

bool NamesPdf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".pdf";
}

// Writing to a command that has ended raises SIGPIPE, which would end the
// program; it is held back while writing and a SIGPIPE this write caused is
// discarded, so the failure arrives as EPIPE.
class HoldSigpipe {
 public:
  HoldSigpipe() {
    sigset_t pending;
    sigpending(&pending);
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

PrinterTarget PrinterTargetFromSetting(const char* setting) {
  if (setting == nullptr || *setting == '\0') return {false, kDefaultPrinterFile};
  if (setting[0] == '|') {
    std::string command = setting + 1;
    const std::size_t start = command.find_first_not_of(" \t");
    return {true, start == std::string::npos ? std::string() : command.substr(start)};
  }
  return {false, setting, NamesPdf(setting)};
}

SpoolPrinter::SpoolPrinter(PrinterTarget target, int timeoutMillis)
    : target_(std::move(target)), timeoutMillis_(timeoutMillis) {}

SpoolPrinter::~SpoolPrinter() {
  // A report cut short (the program ends while printing) keeps what was sent.
  if (target_.isPdf) {
    try {
      FinishPdf();
    } catch (const RuntimeError&) {
    }
    return;
  }
  if (fd_ < 0) return;
  if (child_ < 0) {
    Abandon();
    return;
  }
  try {
    FinishCommand();
  } catch (const RuntimeError&) {
  }
}

void SpoolPrinter::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (target_.isPdf) {
    pdfBytes_.append(bytes);
    return;
  }
  if (fd_ < 0) Open();
  if (child_ >= 0) {
    WriteToCommand(bytes);
  } else {
    WriteToFile(bytes);
  }
}

void SpoolPrinter::Finish() {
  if (target_.isPdf) {
    FinishPdf();
    return;
  }
  if (fd_ < 0) return;
  if (child_ >= 0) {
    FinishCommand();
    return;
  }
  const int result = ::close(fd_);
  const int error = errno;
  fd_ = -1;
  if (result != 0 && error != EINTR)
    Fail(WriteErrorNumber(error), "cannot finish " + target_.name + ": " + ErrnoText(error));
}

void SpoolPrinter::Open() {
  if (target_.isCommand) {
    StartCommand();
    return;
  }
  // Without waiting: opening a FIFO blocks until somebody reads it.
  fd_ = ::open(target_.name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd_ < 0) {
    const int error = errno;
    if (error == ENXIO) Fail(kDeviceFault, "printer " + target_.name + " is not ready: nobody reads it");
    Fail(kDeviceFault, "cannot open printer file " + target_.name + ": " + ErrnoText(error));
  }
}

void SpoolPrinter::StartCommand() {
  if (target_.name.empty()) Fail(kDeviceFault, "AMORTIX_PRINTER names no printer command after '|'");
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    const int error = errno;
    Fail(kDeviceFault, "cannot start printer command: " + ErrnoText(error));
  }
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
  sigfillset(&defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // Its own process group, so a command that hangs can be stopped whole.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  const char* argv[] = {"/bin/sh", "-c", target_.name.c_str(), nullptr};
  pid_t pid = -1;
  const int result = posix_spawn(&pid, "/bin/sh", &actions, &attributes, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeFds[0]);
  if (!commandOutput_) ::close(outputFd);
  if (result != 0) {
    ::close(pipeFds[1]);
    Fail(kDeviceFault, "cannot start printer command " + target_.name + ": " + ErrnoText(result));
  }
  child_ = pid;
  fd_ = pipeFds[1];
  // Non-blocking, so a command that stops reading is noticed after the timeout.
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

void SpoolPrinter::WriteToCommand(std::string_view bytes) {
  HoldSigpipe hold;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    const int error = errno;
    if (written < 0 && error == EINTR) continue;
    if (written < 0 && error == EAGAIN) {
      pollfd ready{fd_, POLLOUT, 0};
      const int result = ::poll(&ready, 1, timeoutMillis_);
      if (result == 0) Fail(kDeviceTimeout, "printer command " + target_.name + " takes no more bytes");
      continue;
    }
    if (error == EPIPE) Fail(kDeviceFault, "printer command " + target_.name + " ended early" + CommandOutput());
    Fail(WriteErrorNumber(error), "cannot write to printer command " + target_.name + ": " + ErrnoText(error));
  }
}

void SpoolPrinter::WriteToFile(std::string_view bytes) {
  HoldSigpipe hold;  // a FIFO whose reader has gone
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    const int error = written < 0 ? errno : ENOSPC;
    if (error == EINTR) continue;
    if (error == EAGAIN) {  // a FIFO or device that is full: wait for it, but not for ever
      pollfd ready{fd_, POLLOUT, 0};
      if (::poll(&ready, 1, timeoutMillis_) == 0)
        Fail(kDeviceTimeout, "printer " + target_.name + " takes no more bytes");
      continue;
    }
    if (error == EPIPE) Fail(kDeviceFault, "printer " + target_.name + " is no longer read");
    Fail(WriteErrorNumber(error), "cannot write printer file " + target_.name + ": " + ErrnoText(error));
  }
}

void SpoolPrinter::FinishPdf() {
  if (pdfBytes_.empty()) return;
  const std::string bytes = std::move(pdfBytes_);
  pdfBytes_.clear();
  const render::PdfFileResult result = render::WritePdfFile(render::InterpretPrinterStream(bytes), target_.name);
  if (result.ok()) return;
  const bool writing = result.failure == render::PdfFileResult::Failure::Write;
  Fail(writing ? WriteErrorNumber(result.systemError) : kDeviceFault, "PDF printer: " + result.message);
}

void SpoolPrinter::FinishCommand() {
  ::close(fd_);
  fd_ = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis_);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child_, &status, WNOHANG);
    if (done == child_) break;
    if (done < 0 && errno != EINTR) {
      child_ = -1;
      Fail(kDeviceIoError, "printer command " + target_.name + " was lost");
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      Fail(kDeviceTimeout, "printer command " + target_.name + " does not finish");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  child_ = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    Abandon();  // closes the output file
    return;
  }
  if (WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127)) {
    Fail(kDeviceFault, "printer command " + target_.name + " cannot be run" + CommandOutput());
  }
  const std::string how = WIFEXITED(status) ? "failed with status " + std::to_string(WEXITSTATUS(status))
                                            : "was stopped by signal " + std::to_string(WTERMSIG(status));
  Fail(kDeviceIoError, "printer command " + target_.name + " " + how + CommandOutput());
}

void SpoolPrinter::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ > 0) {
    // Only a command given up on is still running here.
    ::kill(-child_, SIGKILL);
    ::kill(child_, SIGKILL);
    int status;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
  }
  if (commandOutput_) std::fclose(commandOutput_);
  commandOutput_ = nullptr;
}

void SpoolPrinter::Fail(int number, const std::string& what) {
  Abandon();
  throw RuntimeError(number, 0, what);
}

// The last line the command printed, to tell the user why it failed.
std::string SpoolPrinter::CommandOutput() const {
  if (!commandOutput_) return "";
  std::fflush(commandOutput_);
  const int fd = fileno(commandOutput_);
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size <= 0) return "";
  const off_t start = size > 512 ? size - 512 : 0;
  std::string text(static_cast<std::size_t>(size - start), '\0');
  const ssize_t got = ::pread(fd, text.data(), text.size(), start);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const std::size_t lineStart = text.find_last_of('\n');
  if (lineStart != std::string::npos) text.erase(0, lineStart + 1);
  return text.empty() ? "" : ": " + text;
}

std::unique_ptr<SpoolPrinter> PrinterFromEnvironment() {
  return std::make_unique<SpoolPrinter>(PrinterTargetFromSetting(std::getenv("AMORTIX_PRINTER")));
}

}  // namespace amortix
