#pragma once
// The Disk over a real directory (the current one unless told otherwise).
// Operating-system failures become the program's error numbers:
//   EACCES, EPERM, EROFS, EISDIR, ETXTBSY          -> 70 permission denied
//   ENOENT of the file itself (read, remove)       -> 53 file not found
//   ENOENT of the directory, ENOTDIR, ENODEV,
//   ENXIO, ENOMEDIUM, ESTALE                       -> 71 disk not ready
//   ENOSPC, EDQUOT, EFBIG, EIO and everything else -> 57 device I/O error
// EMFILE, ENFILE and EBUSY also give 57, not 55: the handlers answer 55 by
// retrying without a word to the user, which would spin for as long as the
// condition lasts; 57 tells the user and waits for an answer.
// A name that is not a plain file name of the directory (empty, ".", "..",
// or holding '/') is refused: 53 when reading or removing, 70 when writing.

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "core/disk.h"

namespace amortix {

// The error number for an errno value; ENOENT counts as a missing file.
int DiskErrorNumber(int errnoValue);

class RealDisk : public Disk {
 public:
  explicit RealDisk(std::string directory = ".");

  // Reads without waiting on open; only regular files, at most
  // kLargestFileRead bytes and one more.
  std::string ReadFile(const std::string& name) override;
  // Whole or not at all, through ReplaceFileWhole (base/file_replace.h): a
  // failed write leaves the old file as it was; a file without write
  // permission is refused (70).
  void WriteFile(const std::string& name, std::string_view content) override;
  // The same write where the name is free even at its last moment
  // (WhenTaken::Refuse): false, with nothing written, when it is taken.
  bool WriteNewFile(const std::string& name, std::string_view content) override;
  void RemoveFile(const std::string& name) override;
  // Regular files whose names match the pattern ('*' any run, '?' one
  // character, letters in either case), sorted by name.
  std::vector<std::string> ListFiles(const std::string& pattern) override;
  // lstat: a link is an entry whether or not it leads anywhere.
  bool HasEntry(const std::string& name) override;

 private:
  std::string PathOf(const std::string& name) const;
  // Throws the failure of a write, if it failed.
  void FailOn(const std::string& name, const Result<void>& written) const;
  [[noreturn]] void Fail(int errnoValue, const std::string& what) const;

  std::string directory_;
};

// DOS-style name matching: '*' any run of characters, '?' exactly one,
// letters compared without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace amortix
