/*
 * Replaces a file by writing its new content to a temporary file in the same directory and
 * renaming that over the target, so the old content stays in place until the new is complete.
 * Start must come first, then any number of Writes, then Commit. If the directory refuses a new
 * file but the old one may be written, Write gathers the bytes in memory and Commit overwrites the
 * file directly, without that protection. Failures are returned as an error number and the step
 * that failed.
 */
#include "core/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace amortix {
namespace {

// Closes the descriptor on every path out of a scope.
struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  // Gives up the descriptor before closing it, so the destructor cannot close it twice, and
  // returns the result of close, which may report a late write error.
  int Release() {
    const int closing = fd;
    fd = -1;
    return ::close(closing);
  }
};

// A write may take only part of the data: if 4096 of 10000 bytes go out, the next round starts at
// offset 4096. On false, errno holds the cause.
bool WriteAll(int fd, std::string_view content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t put = ::write(fd, content.data() + written, content.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A result of zero sets no errno and would repeat forever, so it is reported as a full disk.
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
  // The limit ends a cycle of links; current is then still a link, so the check after the loop
  // returns the original path.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat link {};
    if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
    std::string destination(PATH_MAX, '\0');
    const ssize_t length = ::readlink(current.c_str(), destination.data(), destination.size());
    // readlink cuts a long destination without an error, so one that fills the buffer counts as
    // incomplete.
    if (length <= 0 || static_cast<std::size_t>(length) >= destination.size()) return path;
    destination.resize(static_cast<std::size_t>(length));
    // A relative destination counts from the link's own directory: "data/a" leading to "b" means
    // "data/b".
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

// Temporary files are ".NAME.new<process>-<serial>".
std::string TemporaryPrefix(const std::string& name) { return "." + name + ".new"; }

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
    // Only a positive number followed by "-" counts as an owner. Zero or a negative number would
    // make kill below address process groups.
    if (error != std::errc() || owner <= 0 || end == rest.data() + rest.size() || *end != '-') continue;
    // Signal 0 only tests whether the process exists. A refusal for lack of permission means that
    // it does, so only ESRCH marks the file as stale.
    const bool stale = owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH);
    if (stale) ::unlinkat(::dirfd(listing), entry->d_name, 0);
  }
  ::closedir(listing);
}

FileReplaceOutcome Failed(int error, std::string_view step) { return {error != 0 ? error : EIO, step}; }

// Opening with O_TRUNC empties the old file before the first byte is written, so a failure from
// there on can leave it short. Without O_CREAT, a file that has vanished is an error.
FileReplaceOutcome WriteInPlace(const std::string& target, std::string_view content) {
  FileDescriptor file{::open(target.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) return Failed(errno, "cannot open");
  if (!WriteAll(file.fd, content)) return Failed(errno, "cannot write");
  if (::fsync(file.fd) != 0) return Failed(errno, "cannot flush");
  if (file.Release() != 0) return Failed(errno, "cannot close");
  return {};
}

}  // namespace

FileReplaceOutcome ReplaceFileWhole(const std::string& path, std::string_view content) {
  FileReplacement replacement;
  if (const FileReplaceOutcome started = replacement.Start(path); !started.ok()) return started;
  if (const FileReplaceOutcome written = replacement.Write(content); !written.ok()) return written;
  return replacement.Commit();
}

// Dropping a replacement before Commit removes the temporary and leaves the target alone; Commit
// clears fd_, so nothing happens here after it.
FileReplacement::~FileReplacement() {
  if (fd_ >= 0) Abandon(0, "");
}

FileReplaceOutcome FileReplacement::Start(const std::string& path) {
  target_ = WriteTarget(path);
  const auto slash = target_.rfind('/');
  targetDirectory_ = slash == std::string::npos ? "." : target_.substr(0, slash);
  const std::string targetName = slash == std::string::npos ? target_ : target_.substr(slash + 1);

  struct stat old {};
  const bool replacing = ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // A file without write permission is write-protected, for every user.
  if (replacing && (old.st_mode & 0222) == 0) return Failed(EACCES, "is write-protected");
  if (replacing && ::access(target_.c_str(), W_OK) != 0) return Failed(errno, "cannot be written");

  // Must run before the new temporary is created, which would itself match as one of this process.
  RemoveStaleTemporaries(targetDirectory_, targetName);
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = targetDirectory_ + "/" + TemporaryName(targetName);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // A taken name is worth another try with the next serial; any other error would meet the next
    // name too.
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    const int error = errno;
    // A directory that takes no new file may still hold a writable file.
    if ((error == EACCES || error == EPERM) && replacing) {
      inPlace_ = true;
      return {};
    }
    return Failed(error, "cannot create a file beside");
  }
  // The umask may have narrowed the mode at creation, so the old file's permission bits are copied
  // over.
  if (replacing) ::fchmod(fd_, old.st_mode & 07777);
  return {};
}

FileReplaceOutcome FileReplacement::Abandon(int error, std::string_view step) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
  return Failed(error, step);
}

FileReplaceOutcome FileReplacement::Write(std::string_view content) {
  if (inPlace_) {
    // Held back until Commit, so that a report of content abandoned halfway never touches the
    // target.
    heldForInPlace_.append(content);
    return {};
  }
  if (fd_ < 0) return Failed(EBADF, "cannot write");
  if (!WriteAll(fd_, content)) return Abandon(errno, "cannot write");
  return {};
}

FileReplaceOutcome FileReplacement::Commit() {
  if (inPlace_) {
    inPlace_ = false;
    return WriteInPlace(target_, heldForInPlace_);
  }
  if (fd_ < 0) return Failed(EBADF, "cannot write");
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  if (::fsync(fd_) != 0) return Abandon(errno, "cannot flush");
  const int closing = fd_;
  fd_ = -1;
  if (::close(closing) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    return Failed(error, "cannot close");
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    return Failed(error, "cannot replace");
  }
  // Make the rename itself durable; a failure here no longer loses anything.
  FileDescriptor directory{::open(targetDirectory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.fd >= 0) ::fsync(directory.fd);
  return {};
}

}  // namespace amortix
