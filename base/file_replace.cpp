#include "base/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>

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
  static unsigned serial = 0;
  return TemporaryPrefix(name) + std::to_string(::getpid()) + "-" + std::to_string(++serial);
}

// Leftovers of an interrupted write of this file: temporaries of this
// process (it has none open between writes) and of processes that no
// longer run.
void RemoveStaleTemporaries(const std::string& directory, const std::string& name) {
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return;
  const std::string prefix = TemporaryPrefix(name);
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view entryName = entry->d_name;
    if (!entryName.starts_with(prefix)) continue;
    const std::string_view rest = entryName.substr(prefix.size());
    pid_t owner = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), owner);
    if (error != std::errc() || owner <= 0 || end == rest.data() + rest.size() || *end != '-') continue;
    const bool stale = owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH);
    if (stale) ::unlinkat(::dirfd(listing), entry->d_name, 0);
  }
  ::closedir(listing);
}

FileReplaceOutcome Failed(int error, std::string_view step) { return {error != 0 ? error : EIO, step}; }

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
  if (file_.open()) Abandon(0, "");
}

FileReplaceOutcome FileReplacement::Start(const std::string& path) {
  target_ = WriteTarget(path);
  const auto slash = target_.rfind('/');
  targetDirectory_ = slash == std::string::npos ? "." : target_.substr(0, slash);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);

  struct stat old {};
  const bool replacing = ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // A file without write permission is write-protected, for every user.
  if (replacing && (old.st_mode & 0222) == 0) return Failed(EACCES, "is write-protected");
  if (replacing && ::access(target_.c_str(), W_OK) != 0) return Failed(errno, "cannot be written");

  RemoveStaleTemporaries(targetDirectory_, name);
  for (int attempt = 0; attempt < 100 && !file_.open(); ++attempt) {
    temporary_ = targetDirectory_ + "/" + TemporaryName(name);
    file_.fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (!file_.open() && errno != EEXIST) break;
  }
  // Where the directory takes no new file, the file is never written in
  // place: a failure half way would destroy the old content.
  if (!file_.open()) return Failed(errno, "cannot create a file beside");
  if (replacing) {
    // Owner and group first: changing them clears the set-id bits of the mode.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      if (::fchown(file_.fd, old.st_uid, old.st_gid) != 0) {
        // Not allowed for an ordinary user: the new file is the user's own.
      }
    }
    ::fchmod(file_.fd, old.st_mode & 07777);
  }
  return {};
}

FileReplaceOutcome FileReplacement::Abandon(int error, std::string_view step) {
  file_.Release();
  ::unlink(temporary_.c_str());
  return Failed(error, step);
}

FileReplaceOutcome FileReplacement::Write(std::string_view content) {
  if (!file_.open()) return Failed(EBADF, "cannot write");
  if (!WriteAll(file_.fd, content)) return Abandon(errno, "cannot write");
  return {};
}

FileReplaceOutcome FileReplacement::Flush() {
  if (!file_.open()) return Failed(EBADF, "cannot write");
  if (::fsync(file_.fd) != 0) return Abandon(errno, "cannot flush");
  if (file_.Release() != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    return Failed(error, "cannot close");
  }
  return {};
}

FileReplaceOutcome FileReplacement::Commit() {
  if (const FileReplaceOutcome flushed = Flush(); !flushed.ok()) return flushed;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    return Failed(error, "cannot replace");
  }
  // Make the rename itself durable; a failure here no longer loses anything.
  FileDescriptor directory{::open(targetDirectory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.open()) ::fsync(directory.fd);
  return {};
}

Result<int> FileReplacement::CommitUnderFreeName(const std::function<std::string(int number)>& nameFor, int most) {
  if (const FileReplaceOutcome flushed = Flush(); !flushed.ok()) {
    return Refusal{std::string(flushed.step), flushed.error};
  }
  for (int number = 1; number <= most; ++number) {
    const std::string path = targetDirectory_ + "/" + nameFor(number);
    int error = 0;
    if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
      error = errno;
      // A file system without it: a hard link fails the same way on a taken name.
      if (error == EINVAL || error == ENOSYS) {
        error = ::link(temporary_.c_str(), path.c_str()) == 0 ? 0 : errno;
        if (error == 0) ::unlink(temporary_.c_str());
      }
    }
    if (error == EEXIST) continue;
    if (error != 0) {
      ::unlink(temporary_.c_str());
      return Refusal{"cannot create", error};
    }
    FileDescriptor directory{::open(targetDirectory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (directory.open()) ::fsync(directory.fd);
    return number;
  }
  ::unlink(temporary_.c_str());
  return Refusal{"cannot create", EEXIST};
}

FileReplaceOutcome ReplaceFileWhole(const std::string& path, std::string_view content) {
  FileReplacement replacement;
  if (const FileReplaceOutcome started = replacement.Start(path); !started.ok()) return started;
  if (const FileReplaceOutcome written = replacement.Write(content); !written.ok()) return written;
  return replacement.Commit();
}

}  // namespace amortix
