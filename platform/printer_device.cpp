#include "platform/printer_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "base/cp437.h"
#include "console/runtime_error.h"
#include "render/pdf_file.h"
#include "render/printer_stream.h"

extern char** environ;

namespace amortix {
namespace {

// The status of `child` once it has ended (it is reaped then), or -1 when
// it has not ended within `millis`.
int StatusWithin(pid_t child, int millis) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return status;
    if ((done < 0 && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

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

// "Cannot write NAME: CAUSE".
std::string CannotWrite(const std::string& name, const std::string& cause) {
  return "Cannot write " + name + ": " + cause;
}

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

// The loan name as UTF-8, without the blanks around it.
std::string LoanNameText(const PrintJob& job) {
  const std::string name = Cp437ToUtf8(job.loanName);
  const std::size_t first = name.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace

PrinterTarget PrinterTargetFromSetting(const char* setting) {
  if (setting == nullptr || *setting == '\0') return {false, kDefaultPrinterFile};
  if (setting[0] == '|') {
    std::string command = setting + 1;
    const std::size_t start = command.find_first_not_of(" \t");
    return {true, start == std::string::npos ? std::string() : command.substr(start)};
  }
  const std::string name = setting;
  struct stat existing {};
  if (name.back() == '/' || (::stat(setting, &existing) == 0 && S_ISDIR(existing.st_mode)))
    return {false, name, true, true};
  return {false, name, NamesPdf(name)};
}

std::string PdfFileNameFor(const PrintJob& job) {
  std::string loan = LoanNameText(job);
  for (char& c : loan) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || code < 32 || code == 127) c = '_';
  }
  if (!loan.empty() && loan[0] == '.') loan[0] = '_';
  return (loan.empty() ? job.report : loan + " " + job.report) + ".pdf";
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
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

SpoolPrinter::SpoolPrinter(PrinterTarget target, int timeoutMillis, render::Paper paper)
    : target_(std::move(target)), timeoutMillis_(timeoutMillis), paper_(paper) {}

SpoolPrinter::~SpoolPrinter() {
  // A report cut short (the program ends while printing): a file or command
  // keeps what was sent; a PDF keeps the last complete report.
  if (target_.isPdf) return;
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
  outcome_.clear();
  if (target_.isPdf) {
    FinishPdf();
    return;
  }
  if (fd_ < 0) return;
  if (child_ >= 0) {
    FinishCommand();
    outcome_ = "Report sent to " + target_.name;
    return;
  }
  const int result = ::close(fd_);
  const int error = errno;
  fd_ = -1;
  if (result != 0 && error != EINTR) Fail(WriteErrorNumber(error), CannotWrite(target_.name, PlainCause(error)));
  outcome_ = "Report written to " + target_.name;
}

void SpoolPrinter::Stopped() {
  if (!target_.isPdf) {
    const bool any = fd_ >= 0;
    Finish();
    outcome_ = any ? "Report stopped; what was printed went to " + target_.name : "";
    return;
  }
  pdfBytes_.clear();
  struct stat existing {};
  const bool kept = !target_.isDirectory && ::stat(target_.name.c_str(), &existing) == 0;
  outcome_ =
      kept ? "Report stopped; " + target_.name + " keeps the last complete report" : "Report stopped; no PDF written";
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
    if (error == ENXIO) Fail(kDeviceFault, CannotWrite(target_.name, "nobody reads it"));
    Fail(kDeviceFault, CannotWrite(target_.name, PlainCause(error)));
  }
}

void SpoolPrinter::StartCommand() {
  if (target_.name.empty()) Fail(kDeviceFault, "AMORTIX_PRINTER names no command after '|'");
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    const int error = errno;
    Fail(kDeviceFault, target_.name + ": cannot be started: " + PlainCause(error));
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
    Fail(kDeviceFault, target_.name + ": cannot be started: " + PlainCause(result));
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
      if (result == 0) Fail(kDeviceTimeout, target_.name + ": takes no more bytes");
      continue;
    }
    if (error == EPIPE) {
      // A command that cannot be run ends at once too: its status tells.
      const int status = StatusWithin(child_, timeoutMillis_);
      if (status >= 0) child_ = -1;
      if (status >= 0 && WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127))
        Fail(kDeviceFault, target_.name + ": cannot be run" + CommandOutput());
      Fail(kDeviceFault, target_.name + ": ended before the report did" + CommandOutput());
    }
    Fail(WriteErrorNumber(error), target_.name + ": cannot take the report: " + PlainCause(error));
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
        Fail(kDeviceTimeout, CannotWrite(target_.name, "it takes no more bytes"));
      continue;
    }
    if (error == EPIPE) Fail(kDeviceFault, CannotWrite(target_.name, "nobody reads it any more"));
    Fail(WriteErrorNumber(error), CannotWrite(target_.name, PlainCause(error)));
  }
}

void SpoolPrinter::FinishPdf() {
  if (pdfBytes_.empty()) return;
  const std::string bytes = std::move(pdfBytes_);
  pdfBytes_.clear();
  const std::string path = target_.isDirectory ? ClaimPdfFile() : target_.name;
  const std::string loanName = LoanNameText(job_);
  const std::string title = (loanName.empty() ? "" : loanName + ": ") + job_.title;
  const render::PdfFileResult result =
      render::WritePdfFile(render::InterpretPrinterStream(bytes), path, {paper_, title});
  if (result.ok()) {
    outcome_ = "Report written to " + path;
    return;
  }
  if (target_.isDirectory) ::unlink(path.c_str());
  using Failure = render::PdfFileResult::Failure;
  if (result.failure == Failure::NoFont) Fail(kDeviceFault, "PDF printer: " + result.message);
  struct stat existing {};
  const bool directory = ::stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode);
  const std::string cause = result.systemError != 0 ? PlainCause(result.systemError)
                            : directory             ? PlainCause(EISDIR)
                                                    : "not a regular file";
  Fail(result.failure == Failure::Write ? WriteErrorNumber(result.systemError) : kDeviceFault,
       CannotWrite(path, cause));
}

std::string SpoolPrinter::ClaimPdfFile() {
  std::string directory = target_.name;
  if (directory.back() != '/') directory += '/';
  if (::mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) {
    const int error = errno;
    Fail(error == ENOSPC || error == EDQUOT ? kOutOfPaper : kDeviceFault, CannotWrite(directory, PlainCause(error)));
  }
  const std::string name = PdfFileNameFor(job_);
  const std::string stem = name.substr(0, name.size() - 4);
  for (int number = 1;; ++number) {
    const std::string path = directory + (number == 1 ? name : stem + "-" + std::to_string(number) + ".pdf");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    const int error = errno;
    if (error != EEXIST || number >= 9999) {
      Fail(error == ENOSPC || error == EDQUOT ? kOutOfPaper : kDeviceFault, CannotWrite(path, PlainCause(error)));
    }
  }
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
      Fail(kDeviceIoError, target_.name + ": was lost");
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      Fail(kDeviceTimeout, target_.name + ": does not finish");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  child_ = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    Abandon();  // closes the output file
    return;
  }
  if (WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127)) {
    Fail(kDeviceFault, target_.name + ": cannot be run" + CommandOutput());
  }
  const std::string how = WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                            : "was stopped by signal " + std::to_string(WTERMSIG(status));
  Fail(kDeviceIoError, target_.name + ": " + how + CommandOutput());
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
  return std::make_unique<SpoolPrinter>(PrinterTargetFromSetting(std::getenv("AMORTIX_PRINTER")), 30000,
                                        render::SystemPaper());
}

}  // namespace amortix
