#pragma once
// What a command asks of a path before it reads from it or writes over it:
// which file it names, and whether a file written there would replace
// something other than a regular file. Both follow symbolic links, as
// opening the path would.

#include <sys/types.h>

#include <string>

#include "base/result.h"

namespace amortix {

// The device and inode of the file a path names; `exists` false for a path
// that names nothing (or "" and "-", standard input and output).
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool exists = false;
  bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const std::string& path);

// Both paths name one existing file, by whatever names or links.
bool SameFile(const std::string& a, const std::string& b);

// Done when nothing is there or a regular file is; refused, with
// "NAME is not a regular file", for a directory, a FIFO, a device or a
// socket, which a new file must not replace.
Result<void> CheckRegularFileOrNone(const std::string& path);

}  // namespace amortix
