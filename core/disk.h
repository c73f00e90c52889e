#pragma once
// Files in the current directory, behind a seam that tests can make fail.
// Every failure is a RuntimeError with the program's error number:
//   53 file not found, 70 permission denied or read-only file system,
//   71 missing directory or device, 57 full disk or any other I/O error.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace amortix {

// The program's files are short; ReadFile returns at most this many bytes
// and one more, so that a reader can tell a file that goes on.
inline constexpr std::size_t kLargestFileRead = 65536;

class Disk {
 public:
  virtual ~Disk() = default;
  // Reads a regular file; anything else (a device, a pipe) is refused with 53.
  virtual std::string ReadFile(const std::string& name) = 0;
  // Writes a new file beside the old one and puts it in place only when it
  // is complete: a failed write leaves the old file untouched.
  virtual void WriteFile(const std::string& name, std::string_view content) = 0;
  // The same write where nothing of that name is there (see HasEntry), not
  // even when a file of that name appears while it is written: false, with
  // nothing written and whatever took the name kept, when it is taken.
  virtual bool WriteNewFile(const std::string& name, std::string_view content) = 0;
  virtual void RemoveFile(const std::string& name) = 0;
  // Names in the directory that match a DOS wildcard pattern such as "*.LPF".
  virtual std::vector<std::string> ListFiles(const std::string& pattern) = 0;
  // Whether the directory holds an entry of that name of any kind (a file,
  // a pipe, a symbolic link even when it leads nowhere): a name that is
  // taken is never created anew.
  virtual bool HasEntry(const std::string& name) = 0;
};

}  // namespace amortix
