#include "core/real_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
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
  FileDescriptor file{::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) Fail(errno, "cannot open " + name);
  std::string content;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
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
  const std::string target = PathOf(name);
  // Unique within this process and dot-led, so a leftover never matches a
  // listing pattern.
  static unsigned serial = 0;
  const std::string temporary =
      PathOf("." + name + ".new" + std::to_string(::getpid()) + "-" + std::to_string(++serial));

  FileDescriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
  if (file.fd < 0) Fail(errno, "cannot create a file beside " + name);
  const auto abandon = [&](int errnoValue, const std::string& what) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
    ::unlink(temporary.c_str());
    Fail(errnoValue, what);
  };

  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(file.fd, old.st_mode & 07777);

  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t put = ::write(file.fd, content.data() + written, content.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      abandon(errno, "cannot write " + name);
    }
    written += static_cast<std::size_t>(put);
  }
  if (::fsync(file.fd) != 0) abandon(errno, "cannot flush " + name);
  if (file.Release() != 0) abandon(errno, "cannot close " + name);
  if (::rename(temporary.c_str(), target.c_str()) != 0) abandon(errno, "cannot replace " + name);

  // Make the rename itself durable; a failure here no longer loses anything.
  FileDescriptor directory{::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.fd >= 0) ::fsync(directory.fd);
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
