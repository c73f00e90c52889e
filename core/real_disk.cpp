#include "core/real_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "console/runtime_error.h"

namespace amortix {
namespace {

constexpr int kNotFound = 53;
constexpr int kDiskNotReady = 71;

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Closes the descriptor on every path out of a scope.
struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  int Release() {
    const int closing = fd;
    fd = -1;
    return ::close(closing);
  }
};

// Names are plain file names in the directory: nothing that leads out of it.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

void RequirePlainName(const std::string& name, int number) {
  if (!IsPlainName(name)) throw RuntimeError(number, 0, "not a file name of this directory: " + name);
}

bool WriteAll(int fd, std::string_view content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t put = ::write(fd, content.data() + written, content.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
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

// Temporary files are ".NAME.new<process>-<serial>": dot-led, so that no
// listing pattern matches a leftover.
std::string TemporaryPrefix(const std::string& name) { return "." + name + ".new"; }

std::string TemporaryName(const std::string& name) {
  static unsigned serial = 0;
  return TemporaryPrefix(name) + std::to_string(::getpid()) + "-" + std::to_string(++serial);
}

// Leftovers of an interrupted save of this file: temporaries of this process
// (it has none open between saves) and of processes that no longer run.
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

}  // namespace

int DiskErrorNumber(int errnoValue) {
  switch (errnoValue) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return 70;
    case ENOENT:
      return kNotFound;
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case ESTALE:
      return kDiskNotReady;
    default:
      return 57;
  }
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (WildcardMatch(pattern.substr(1), name.substr(skip))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  const bool same = pattern[0] == '?' || std::toupper(static_cast<unsigned char>(pattern[0])) ==
                                             std::toupper(static_cast<unsigned char>(name[0]));
  return same && WildcardMatch(pattern.substr(1), name.substr(1));
}

RealDisk::RealDisk(std::string directory) : directory_(std::move(directory)) {}

std::string RealDisk::PathOf(const std::string& name) const { return directory_ + "/" + name; }

void RealDisk::Fail(int errnoValue, const std::string& what) const {
  int number = DiskErrorNumber(errnoValue);
  // A missing directory is a drive that is not ready, not a missing file.
  if (errnoValue == ENOENT && !IsDirectory(directory_)) number = kDiskNotReady;
  throw RuntimeError(number, 0, what + ": " + std::strerror(errnoValue));
}

std::string RealDisk::ReadFile(const std::string& name) {
  RequirePlainName(name, kNotFound);
  // Never wait in open: a pipe or a device named like the file would hang it.
  FileDescriptor file{::open(PathOf(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) Fail(errno, "cannot open " + name);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) Fail(errno, "cannot read " + name);
  if (!S_ISREG(info.st_mode)) throw RuntimeError(kNotFound, 0, name + " is not a file");
  std::string content;
  char buffer[4096];
  while (content.size() <= kLargestFileRead) {
    const std::size_t room = kLargestFileRead + 1 - content.size();
    const ssize_t got = ::read(file.fd, buffer, std::min(sizeof buffer, room));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "cannot read " + name);
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return content;
}

void RealDisk::WriteFile(const std::string& name, std::string_view content) {
  RequirePlainName(name, 70);
  const std::string target = WriteTarget(PathOf(name));
  const auto slash = target.rfind('/');
  const std::string targetDirectory = slash == std::string::npos ? "." : target.substr(0, slash);
  const std::string targetName = slash == std::string::npos ? target : target.substr(slash + 1);

  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // A file without write permission is write-protected, for every user.
  if (replacing && (old.st_mode & 0222) == 0) Fail(EACCES, name + " is write-protected");
  if (replacing && ::access(target.c_str(), W_OK) != 0) Fail(errno, name + " cannot be written");

  RemoveStaleTemporaries(targetDirectory, targetName);
  std::string temporary;
  FileDescriptor file;
  for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
    temporary = targetDirectory + "/" + TemporaryName(targetName);
    file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file.fd < 0 && errno != EEXIST) break;
  }
  if (file.fd < 0) {
    const int error = errno;
    // A directory that takes no new file may still hold a writable file.
    if ((error == EACCES || error == EPERM) && replacing) return WriteInPlace(target, name, content);
    Fail(error, "cannot create a file beside " + name);
  }
  const auto abandon = [&](int errnoValue, const std::string& what) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
    ::unlink(temporary.c_str());
    Fail(errnoValue, what);
  };

  if (replacing) ::fchmod(file.fd, old.st_mode & 07777);
  if (!WriteAll(file.fd, content)) abandon(errno, "cannot write " + name);
  if (::fsync(file.fd) != 0) abandon(errno, "cannot flush " + name);
  if (file.Release() != 0) abandon(errno, "cannot close " + name);
  if (::rename(temporary.c_str(), target.c_str()) != 0) abandon(errno, "cannot replace " + name);

  // Make the rename itself durable; a failure here no longer loses anything.
  FileDescriptor directory{::open(targetDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.fd >= 0) ::fsync(directory.fd);
}

void RealDisk::WriteInPlace(const std::string& target, const std::string& name, std::string_view content) const {
  FileDescriptor file{::open(target.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) Fail(errno, "cannot open " + name);
  if (!WriteAll(file.fd, content)) Fail(errno, "cannot write " + name);
  if (::fsync(file.fd) != 0) Fail(errno, "cannot flush " + name);
  if (file.Release() != 0) Fail(errno, "cannot close " + name);
}

void RealDisk::RemoveFile(const std::string& name) {
  RequirePlainName(name, kNotFound);
  if (::unlink(PathOf(name).c_str()) != 0) Fail(errno, "cannot delete " + name);
}

std::vector<std::string> RealDisk::ListFiles(const std::string& pattern) {
  DIR* listing = ::opendir(directory_.c_str());
  if (listing == nullptr) {
    const int error = errno;
    Fail(error == ENOENT ? ENOTDIR : error, "cannot list the directory");
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string entryName = entry->d_name;
    if (entryName.empty() || entryName[0] == '.') continue;
    if (!WildcardMatch(pattern, entryName)) continue;
    struct stat info {};
    if (::stat(PathOf(entryName).c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(entryName);
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace amortix
