#include "base/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/live_temporaries.h"
#include "base/quoted_name.h"

namespace amortix {
namespace {

// The longest file name a directory takes, and the room the process
// number and serial need after the prefix ("<pid>-<serial>").
constexpr std::size_t kLongestName = NAME_MAX;
constexpr std::size_t kNumberRoom = 10 + 1 + 10;

bool WriteAll(int fd, std::string_view content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t put = ::write(fd, content.data() + written, content.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (put == 0) {
      errno = ENOSPC;
      return false;
    }
    written += static_cast<std::size_t>(put);
  }
  return true;
}

// The file a write goes to: the path itself, or the regular file (existing
// or not) that a symbolic link leads to, so that the link is kept. A link to
// anything else (a device, a pipe) is replaced by the new file.
std::string WriteTarget(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat link {};
    if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
    std::string destination(PATH_MAX, '\0');
    const ssize_t length = ::readlink(current.c_str(), destination.data(), destination.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= destination.size()) return path;
    destination.resize(static_cast<std::size_t>(length));
    if (destination[0] != '/') {
      const auto slash = current.rfind('/');
      if (slash != std::string::npos) destination = current.substr(0, slash + 1) + destination;
    }
    current = destination;
  }
  struct stat info {};
  if (::lstat(current.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return path;
  return current;
}

std::string TemporaryName(const std::string& name) {
  static std::atomic<unsigned> serial = 0;
  return TemporaryPrefix(name) + std::to_string(::getpid()) + "-" + std::to_string(++serial);
}

// Digits only, at least one, as a number that fits.
bool ParseNumber(std::string_view digits, long& number) {
  if (digits.empty() || digits.size() > 18) return false;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return error == std::errc() && end == digits.data() + digits.size() && digits[0] != '-' && digits[0] != '+';
}

// "<pid>-<serial>", nothing before or after.
bool ParseNumbers(std::string_view rest, long& owner) {
  const auto dash = rest.find('-');
  long serial = 0;
  return dash != std::string_view::npos && ParseNumber(rest.substr(0, dash), owner) && owner > 0 &&
         ParseNumber(rest.substr(dash + 1), serial);
}

// A temporary is stale when its writer is gone, or is this process and no
// longer writes it.
bool IsStale(long owner, const std::string& path) {
  if (owner == ::getpid()) return !IsLiveTemporary(path);
  return ::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH;
}

template <typename Matches>
void RemoveStale(const std::string& directory, Matches matches) {
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    long owner = 0;
    if (!matches(std::string_view(entry->d_name), owner)) continue;
    if (IsStale(owner, directory + "/" + entry->d_name)) ::unlinkat(::dirfd(listing), entry->d_name, 0);
  }
  ::closedir(listing);
}

Refusal Failed(int error, std::string_view step) { return {std::string(step), error != 0 ? error : EIO}; }

// The mode a new file gets: what the umask leaves of 0666. Read from the
// process's status, since setting the umask to read it would race with
// another thread creating a file.
mode_t NewFileMode() {
  FileDescriptor status{::open("/proc/self/status", O_RDONLY | O_CLOEXEC)};
  if (status.open()) {
    std::string text(4096, '\0');
    const ssize_t got = ::read(status.fd, text.data(), text.size());
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    if (const auto at = text.find("Umask:\t"); at != std::string::npos) {
      const char* digits = text.c_str() + at + 7;
      unsigned mask = 0;
      const auto [end, error] = std::from_chars(digits, text.c_str() + text.size(), mask, 8);
      if (error == std::errc() && end != digits) return 0666 & ~static_cast<mode_t>(mask);
    }
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

// Puts `from` in place as `to` only where `to` is free at that moment.
int PublishWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // No such rename on this file system: a hard link is made only where
  // the name is free too.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS) return errno;
  // Neither (a FAT disk): the last look, as close to the rename as can be.
  struct stat taken {};
  if (::lstat(to.c_str(), &taken) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string TemporaryPrefix(const std::string& name) {
  const std::string plain = "." + name + ".new";
  if (plain.size() + kNumberRoom <= kLongestName) return plain;
  // FNV-1a of the whole name tells apart long names with the same start.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  char check[17];
  std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(hash));
  const std::size_t kept = kLongestName - kNumberRoom - (1 + 1 + 16 + 4);
  return "." + name.substr(0, kept) + "~" + check + ".new";
}

FileReplacement::~FileReplacement() {
  if (file_.open()) (void)Abandon(0, "");
}

Result<void> FileReplacement::Start(const std::string& path, WhenTaken whenTaken) {
  whenTaken_ = whenTaken;
  // A write that replaces nothing takes the name itself: a link there is
  // something that is there.
  target_ = whenTaken == WhenTaken::Refuse ? path : WriteTarget(path);
  const auto slash = target_.rfind('/');
  targetDirectory_ = slash == std::string::npos ? "." : target_.substr(0, slash);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);

  struct stat old {};
  if (whenTaken == WhenTaken::Refuse && ::lstat(target_.c_str(), &old) == 0) return Failed(EEXIST, "exists");
  const bool replacing = ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // A file without write permission is write-protected, for every user.
  if (replacing && (old.st_mode & 0222) == 0) return Failed(EACCES, "is write-protected");
  if (replacing && ::access(target_.c_str(), W_OK) != 0) return Failed(errno, "cannot be written");
  mode_ = replacing ? old.st_mode & 07777 : NewFileMode();
  keepOwner_ = replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid());
  owner_ = old.st_uid;
  group_ = old.st_gid;

  RemoveStaleTemporaries(targetDirectory_, name);
  for (int attempt = 0; attempt < 100 && !file_.open(); ++attempt) {
    temporary_ = targetDirectory_ + "/" + TemporaryName(name);
    // Entered before it exists, so that no moment has it on disk unknown to the handlers.
    livePlace_ = EnterLiveTemporary(temporary_);
    // Nobody else may read it while it fills: the content may be private.
    file_.fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file_.open()) break;
    const int error = errno;
    LeaveLiveTemporary(livePlace_);
    livePlace_ = -1;
    if (error != EEXIST) {
      errno = error;
      break;
    }
  }
  // Where the directory takes no new file, the file is never written in
  // place: a failure half way would destroy the old content.
  if (!file_.open()) return Failed(errno, "cannot create a file beside");
  return {};
}

Refusal FileReplacement::Abandon(int error, std::string_view step) {
  file_.Release();
  ::unlink(temporary_.c_str());
  LeaveLiveTemporary(livePlace_);
  livePlace_ = -1;
  return Failed(error, step);
}

Result<void> FileReplacement::Write(std::string_view content) {
  if (!file_.open()) return Failed(EBADF, "cannot write");
  if (!WriteAll(file_.fd, content)) return Abandon(errno, "cannot write");
  written_ += content.size();
  // Write-back started as the file grows, so it overlaps the work that
  // makes the rest; a failure shows at the flush.
  constexpr std::uint64_t kWriteBackStep = 8u << 20;
  if (written_ - writtenBack_ >= kWriteBackStep) {
    ::sync_file_range(file_.fd, static_cast<off_t>(writtenBack_), static_cast<off_t>(written_ - writtenBack_),
                      SYNC_FILE_RANGE_WRITE);
    writtenBack_ = written_;
  }
  return {};
}

// The old file's owner, group and mode (or a new file's mode), now that the
// content is all there. Owner and group first: changing them clears the
// set-id bits of the mode.
Result<void> FileReplacement::TakeOwnerAndMode() {
  mode_t mode = mode_;
  if (keepOwner_) {
    if (::geteuid() == 0) {
      if (::fchown(file_.fd, owner_, group_) != 0) return Abandon(errno, "cannot keep the owner of");
    } else if (group_ != ::getegid() && ::fchown(file_.fd, static_cast<uid_t>(-1), group_) != 0) {
      // An ordinary user cannot give a file away, nor always keep its
      // group: the file becomes the user's own, and the user's group gets
      // no more than others had.
      mode = (mode & ~mode_t{070}) | (((mode & 07) << 3) & mode & 070);
    }
  }
  if (::fchmod(file_.fd, mode) != 0) return Abandon(errno, "cannot keep the mode of");
  return {};
}

// The content with its owner and mode, on the device and closed: ready to be put in place.
Result<void> FileReplacement::Flush() {
  if (!file_.open()) return Failed(EBADF, "cannot write");
  if (Result<void> taken = TakeOwnerAndMode(); !taken) return taken;
  if (::fsync(file_.fd) != 0) return Abandon(errno, "cannot flush");
  if (file_.Release() != 0) return Abandon(errno, "cannot close");
  return {};
}

Result<void> FileReplacement::Commit() {
  if (Result<void> flushed = Flush(); !flushed) return flushed;
  if (whenTaken_ == WhenTaken::Refuse) {
    if (const int error = PublishWithoutReplacing(temporary_, target_); error != 0)
      return Abandon(error, error == EEXIST ? "exists" : "cannot create");
  } else if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    return Abandon(errno, "cannot replace");
  }
  LeaveLiveTemporary(livePlace_);
  livePlace_ = -1;
  // Make the rename itself durable; a failure here no longer loses anything.
  FileDescriptor directory{::open(targetDirectory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.open()) ::fsync(directory.fd);
  return {};
}

Result<int> FileReplacement::CommitUnderFreeName(const std::function<std::string(int number)>& nameFor, int most) {
  if (Result<void> flushed = Flush(); !flushed) return Refusal{flushed.message(), flushed.error()};
  for (int number = 1; number <= most; ++number) {
    const int error = PublishWithoutReplacing(temporary_, targetDirectory_ + "/" + nameFor(number));
    if (error == EEXIST) continue;
    if (error != 0) return Abandon(error, "cannot create");
    LeaveLiveTemporary(livePlace_);
    livePlace_ = -1;
    FileDescriptor directory{::open(targetDirectory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (directory.open()) ::fsync(directory.fd);
    return number;
  }
  return Abandon(EEXIST, "exists");
}

Result<void> ReplaceFileWhole(const std::string& path, std::string_view content, WhenTaken whenTaken) {
  FileReplacement replacement;
  if (Result<void> started = replacement.Start(path, whenTaken); !started) return started;
  if (Result<void> written = replacement.Write(content); !written) return written;
  return replacement.Commit();
}

bool SaidOfTheFile(std::string_view step) {
  return step.starts_with("is ") || step == "cannot be written" || step == "exists";
}

std::string MissingDirectoryLine(const std::string& path, int error) {
  const std::filesystem::path directory = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (error != ENOENT || directory.empty() || std::filesystem::exists(directory, ec)) return "";
  return QuotedName(path) + ": no such directory " + QuotedName(directory.string());
}

std::string WriteFailureLine(const std::string& path, const Result<void>& refused) {
  // A file in a directory that is not there: the directory is what is missing.
  if (std::string missing = MissingDirectoryLine(path, refused.error()); !missing.empty()) return missing;
  const std::string& step = refused.message();
  if (SaidOfTheFile(step)) return QuotedName(path) + " " + step;
  return QuotedName(path) + ": " + step + (step.ends_with(" beside") || step.ends_with(" of") ? " it: " : ": ") +
         std::strerror(refused.error());
}

bool ParseTemporaryName(std::string_view entry, TemporaryEntry& parsed) {
  const auto mark = entry.rfind(".new");
  if (entry.size() < 2 || entry[0] != '.' || mark == std::string_view::npos || mark < 2) return false;
  if (!ParseNumbers(entry.substr(mark + 4), parsed.owner)) return false;
  parsed.target = std::string(entry.substr(1, mark - 1));
  return true;
}

void RemoveStaleTemporaries(const std::string& directory, const std::string& name) {
  const std::string prefix = TemporaryPrefix(name);
  RemoveStale(directory, [&prefix](std::string_view entry, long& owner) {
    return entry.starts_with(prefix) && ParseNumbers(entry.substr(prefix.size()), owner);
  });
}

void RemoveStaleTemporaries(const std::string& directory, const std::function<bool(std::string_view target)>& of) {
  RemoveStale(directory, [&of](std::string_view entry, long& owner) {
    TemporaryEntry parsed;
    if (!ParseTemporaryName(entry, parsed) || !of(parsed.target)) return false;
    owner = parsed.owner;
    return true;
  });
}

}  // namespace amortix
