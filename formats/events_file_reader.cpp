/*
 * Finds, reads and replaces the events file that goes with a loan file. ReadEventsFile gets the
 * bytes from a path or standard input, turns a failed step into a refusal, and otherwise has
 * ParseEventsFile read them, putting the file's name before any refusal. A missing file is no
 * error unless the caller requires it. Standard input is read once and kept for the life of the
 * process, so each later read of "-" sees the same bytes.
 */
#include "formats/events_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "base/file_descriptor.h"
#include "base/file_replace.h"
#include "base/quoted_name.h"
#include "formats/events_file.h"
#include "formats/loan_file.h"

namespace amortix {
namespace {

constexpr const char* kEventsExtension = ".events";

// The content counts only when error is 0 and tooLarge is false; otherwise it may be cut short.
struct Bytes {
  std::string content;
  int error = 0;          // errno of the step that failed
  const char* step = "";  // what failed
  bool tooLarge = false;
};

// Up to just past kLargestEventsFile bytes of a descriptor.
void ReadAll(int fd, Bytes& bytes) {
  char buffer[8192];
  // A file of exactly the largest size goes round once more and finds its end, so it is accepted;
  // one byte more sets tooLarge.
  while (bytes.content.size() <= kLargestEventsFile) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return;
    if (got < 0) {
      // A signal broke off the read before it got anything, so it is simply tried again.
      if (errno == EINTR) continue;
      bytes.error = errno;
      bytes.step = "cannot read";
      return;
    }
    bytes.content.append(buffer, static_cast<std::size_t>(got));
  }
  bytes.tooLarge = true;
}

const Bytes& StandardInputOnce() {
  // A static local is initialized once even if several threads arrive together; the others wait
  // for it.
  static const Bytes input = [] {
    Bytes bytes;
    ReadAll(STDIN_FILENO, bytes);
    return bytes;
  }();
  return input;
}

// The file's bytes; `missing` when there is nothing of that name.
Bytes ReadFileAt(const std::string& path, bool& missing) {
  Bytes bytes;
  missing = false;
  // Most loans have no events file: a look at the name says so without
  // taking a descriptor, whose table the threads of a report share.
  struct stat named {};
  // Other errors of stat are left to open below, which reports its own.
  if (::stat(path.c_str(), &named) != 0 && errno == ENOENT) {
    missing = true;
    bytes.error = ENOENT;
    bytes.step = "cannot open";
    return bytes;
  }
  // Never wait in open: a FIFO named like the file would hang the command.
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (!file.open()) {
    // The file can still vanish between stat and open, so a missing one is recognized here as
    // well.
    missing = errno == ENOENT;
    bytes.error = errno;
    bytes.step = "cannot open";
    return bytes;
  }
  struct stat info {};
  // Asks about the open descriptor, not the name, so the answer holds for the very file that is
  // read.
  if (::fstat(file.fd, &info) != 0) {
    bytes.error = errno;
    bytes.step = "cannot read";
    return bytes;
  }
  if (!S_ISREG(info.st_mode)) {
    // No system call failed here; ReadEventsFile takes EINVAL as the sign to leave out the
    // system's error text.
    bytes.error = EINVAL;
    bytes.step = "is not a file";
    return bytes;
  }
  ReadAll(file.fd, bytes);
  return bytes;
}

}  // namespace

std::string EventsPathFor(const std::string& loanPath) {
  if (loanPath == "-") return "";
  // Only the last part of the path is tested for the extension. "home/loan" becomes
  // "home/loan.events".
  const std::size_t slash = loanPath.rfind('/');
  const std::string name = slash == std::string::npos ? loanPath : loanPath.substr(slash + 1);
  if (HasLoanFileExtension(name))
    return loanPath.substr(0, loanPath.size() - std::strlen(kLoanFileExtension)) + kEventsExtension;
  return loanPath + kEventsExtension;
}

Result<std::optional<EventsFile>> ReadEventsFile(const std::string& path, bool required) {
  const std::string shown = path == "-" ? "standard input" : QuotedName(path);
  bool missing = false;
  const Bytes bytes = path == "-" ? StandardInputOnce() : ReadFileAt(path, missing);
  // An empty optional means there is no file, which differs from a file without lines.
  if (missing && !required) return std::optional<EventsFile>();
  if (bytes.error != 0) {
    if (bytes.error == EINVAL) return Refusal{shown + " " + bytes.step};
    return Refusal{shown + ": " + bytes.step + ": " + std::strerror(bytes.error)};
  }
  if (bytes.tooLarge)
    return Refusal{shown + ": larger than " + std::to_string(kLargestEventsFile / (1024 * 1024)) +
                   " MiB, too large for an events file"};
  Result<EventsFile> parsed = ParseEventsFile(bytes.content);
  if (!parsed) return Refusal{shown + ":" + parsed.message()};
  return std::optional<EventsFile>(std::move(*parsed));
}

Result<void> WriteEventsFile(const std::string& path, const EventsFile& file) {
  const Result<void> written = ReplaceFileWhole(path, FormatEventsFile(file));
  if (written) return {};
  const std::string& step = written.message();
  // Some steps read as said of the file and follow its name; the others come before it.
  const std::string what = SaidOfTheFile(step) ? QuotedName(path) + " " + step : step + " " + QuotedName(path);
  // The errno goes along in the refusal, so the caller can still tell the failures apart.
  return Refusal{what + (written.error() != 0 ? std::string(": ") + std::strerror(written.error()) : std::string()),
                 written.error()};
}

}  // namespace amortix
