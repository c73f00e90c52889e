/*
 * Asks the system with stat, which follows links, which file a path names and whether a new file
 * may replace it.
 */
#include "base/file_checks.h"

#include <sys/stat.h>

#include "base/quoted_name.h"

namespace amortix {

FileIdentity IdentityOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || path == "-" || ::stat(path.c_str(), &info) != 0) return {};
  return {info.st_dev, info.st_ino, true};
}

bool SameFile(const std::string& a, const std::string& b) {
  const FileIdentity first = IdentityOf(a);
  return first.exists && first == IdentityOf(b);
}

Result<void> CheckRegularFileOrNone(const std::string& path) {
  struct stat info {};
  // A failed stat, whatever its cause, counts as nothing there.
  if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  return Refusal{QuotedName(path) + " is not a regular file"};
}

}  // namespace amortix
