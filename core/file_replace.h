#pragma once
// The one way a file is written: whole or not at all. The settings file,
// loan files, report outputs and PDFs all go through it.
//
// The content goes to a temporary file beside the target, is flushed to the
// device and renamed over the target, so the target always holds either
// the old or the new complete file. A symbolic link to a file is kept: the
// file it leads to is written, its temporary beside it. A file without
// write permission is refused (EACCES), whoever runs the program. When the
// directory takes no new file but the file itself may be written, it is
// written in place. Temporaries left by an interrupted write of the same
// name (by this process or by one that no longer runs) are removed first;
// they are dot-led, so no listing pattern matches them.
//
// Plain POSIX and nothing of the program, so that the PDF renderer can use
// it too.

#include <string>
#include <string_view>

namespace amortix {

struct FileReplaceOutcome {
  int error = 0;          // errno of the step that failed; 0 when the file was written
  std::string_view step;  // what failed, e.g. "cannot write"
  bool ok() const { return error == 0; }
};

FileReplaceOutcome ReplaceFileWhole(const std::string& path, std::string_view content);

// The same write for content that comes in pieces: Start opens the
// temporary, Write appends to it, Commit flushes it and renames it over the
// target. A replacement destroyed before Commit succeeds removes its
// temporary, so a failure at any step leaves the old file as it was. (Where
// only writing in place is possible, the pieces are held until Commit.)
class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  FileReplaceOutcome Start(const std::string& path);
  FileReplaceOutcome Write(std::string_view content);
  FileReplaceOutcome Commit();

 private:
  FileReplaceOutcome Abandon(int error, std::string_view step);

  std::string target_, targetDirectory_, temporary_;
  int fd_ = -1;
  bool inPlace_ = false;
  std::string heldForInPlace_;
};

}  // namespace amortix
