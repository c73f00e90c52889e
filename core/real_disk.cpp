/*
 * Carries out file operations in one directory through POSIX calls and turns each failure into a
 * RuntimeError with one of the program's numbers. A name is checked first, then joined to the
 * directory; the errno of a failed call goes through Fail, which settles the number and adds the
 * system's text. Writes are left to ReplaceFileWhole, whose result FailOn passes to the same path.
 * The directory string is the one state kept, so calls need no order among themselves.
 */
#include "core/real_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "base/file_descriptor.h"
#include "base/file_replace.h"
#include "base/quoted_name.h"
#include "console/runtime_error.h"

namespace amortix {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Names are plain file names in the directory: nothing that leads out of it.
bool IsPlainName(const std::string& name) {
  // The length 2 keeps the NUL in the set. Without that check, a name such as "A\0B" would be cut
  // at c_str() and reach the file "A" instead.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

void RequirePlainName(const std::string& name, int number) {
  if (!IsPlainName(name)) throw RuntimeError(number, 0, "not a file name of this directory: " + QuotedName(name));
}

}  // namespace

// ENOENT alone cannot tell a missing file from a missing directory; Fail settles that after this
// mapping.
int DiskErrorNumber(int errnoValue) {
  switch (errnoValue) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return errors::kPermissionDenied;
    case ENOENT:
      return errors::kFileNotFound;
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case ESTALE:
      return errors::kDiskNotReady;
    default:
      return errors::kDeviceIoError;
  }
}

// Recursive match from the left that must use up both texts. For "*.LPF" and "A.LPF", the star
// first takes nothing and ".LPF" fails against "A.LPF"; then it takes "A" and the rest matches.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    // The bound includes name.size(), so a star can take the whole rest: "C*" matches "C" as well
    // as "car.lpf".
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (WildcardMatch(pattern.substr(1), name.substr(skip))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  // The casts matter for bytes above 127: toupper is undefined for a negative char other than EOF.
  const bool same = pattern[0] == '?' || std::toupper(static_cast<unsigned char>(pattern[0])) ==
                                             std::toupper(static_cast<unsigned char>(name[0]));
  return same && WildcardMatch(pattern.substr(1), name.substr(1));
}

RealDisk::RealDisk(std::string directory) : directory_(std::move(directory)) {}

std::string RealDisk::PathOf(const std::string& name) const { return directory_ + "/" + name; }

void RealDisk::Fail(int errnoValue, const std::string& what) const {
  int number = DiskErrorNumber(errnoValue);
  // A missing directory is a drive that is not ready, not a missing file.
  if (errnoValue == ENOENT && !IsDirectory(directory_)) number = errors::kDiskNotReady;
  throw RuntimeError(number, 0, what + ": " + std::strerror(errnoValue));
}

std::string RealDisk::ReadFile(const std::string& name) {
  RequirePlainName(name, errors::kFileNotFound);
  // Never wait in open: a pipe or a device named like the file would hang it.
  FileDescriptor file{::open(PathOf(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) Fail(errno, "cannot open " + QuotedName(name));
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) Fail(errno, "cannot read " + QuotedName(name));
  // The check is made on the open descriptor, so it holds for the very file read below even if the
  // name is changed meanwhile.
  if (!S_ISREG(info.st_mode)) throw RuntimeError(errors::kFileNotFound, 0, QuotedName(name) + " is not a file");
  std::string content;
  char buffer[4096];
  while (content.size() <= kLargestFileRead) {
    // One byte past the limit is allowed, so a caller can tell a file that is too large from one
    // exactly at the limit. Room is at least 1 inside the loop, so a read of 0 means end of file.
    const std::size_t room = kLargestFileRead + 1 - content.size();
    const ssize_t got = ::read(file.fd, buffer, std::min(sizeof buffer, room));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "cannot read " + QuotedName(name));
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return content;
}

void RealDisk::FailOn(const std::string& name, const Result<void>& written) const {
  if (written) return;
  const std::string& step = written.message();
  Fail(written.error(), SaidOfTheFile(step) ? QuotedName(name) + " " + step : step + " " + QuotedName(name));
}

void RealDisk::WriteFile(const std::string& name, std::string_view content) {
  RequirePlainName(name, errors::kPermissionDenied);
  FailOn(name, ReplaceFileWhole(PathOf(name), content));
}

bool RealDisk::WriteNewFile(const std::string& name, std::string_view content) {
  RequirePlainName(name, errors::kPermissionDenied);
  const Result<void> written = ReplaceFileWhole(PathOf(name), content, WhenTaken::Refuse);
  // Both the errno and the step must agree; an EEXIST from another step is still thrown by FailOn.
  if (!written && written.error() == EEXIST && written.message() == "exists") return false;
  FailOn(name, written);
  return true;
}

void RealDisk::RemoveFile(const std::string& name) {
  RequirePlainName(name, errors::kFileNotFound);
  // unlink removes a symbolic link itself and leaves the file it leads to.
  if (::unlink(PathOf(name).c_str()) != 0) Fail(errno, "cannot delete " + QuotedName(name));
}

bool RealDisk::HasEntry(const std::string& name) {
  struct stat info {};
  // An unacceptable name gives false here instead of an error, as does any lstat failure.
  return IsPlainName(name) && ::lstat(PathOf(name).c_str(), &info) == 0;
}

std::vector<std::string> RealDisk::ListFiles(const std::string& pattern) {
  DIR* listing = ::opendir(directory_.c_str());
  if (listing == nullptr) {
    const int error = errno;
    // ENOENT can only mean the directory here, so it is passed as ENOTDIR and gives 71.
    Fail(error == ENOENT ? ENOTDIR : error, "cannot list the directory");
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string entryName = entry->d_name;
    if (entryName.empty() || entryName[0] == '.') continue;
    if (!WildcardMatch(pattern, entryName)) continue;
    // The listing gives each entry's type; only a link (to what?) or a file
    // system that does not tell needs a look at the file itself.
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      // Flag 0 follows the link, so a dangling one fails and is left out.
      regular = ::fstatat(::dirfd(listing), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (regular) names.push_back(entryName);
  }
  ::closedir(listing);
  // Byte order puts capitals first: "LINK.LPF" comes before "car.lpf".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace amortix
