#pragma once
// The one way a file is written: whole or not at all. The settings file,
// loan files, report outputs and PDFs all go through it.
//
// The content goes to a temporary file beside the target, is flushed to the
// device and renamed over the target, so the target always holds either
// the old or the new complete file. A file is never written in place: where
// the directory takes no new file, the write is refused (EACCES) and the old
// file kept. A symbolic link to a file is kept: the file it leads to is
// written, its temporary beside it. A file without write permission is
// refused (EACCES), whoever runs the program. The new file takes the old
// one's mode, and its owner and group where the process may give them
// (root may); it is a new file, so a hard link to the old one keeps the old
// content. Temporaries left by an interrupted write of the same name (by
// this process or by one that no longer runs) are removed first; they are
// dot-led, so no listing pattern matches them, and fit the longest name a
// directory takes.
//
// Plain POSIX and nothing of the program, so that the PDF renderer can use
// it too.

#include <functional>
#include <string>
#include <string_view>

#include "base/file_descriptor.h"
#include "base/result.h"

namespace amortix {

struct FileReplaceOutcome {
  int error = 0;          // errno of the step that failed; 0 when the file was written
  std::string_view step;  // what failed, e.g. "cannot write"
  bool ok() const { return error == 0; }
};

// The same write for content that comes in pieces, too large to hold in
// memory: Start opens the temporary, Write appends to it, Commit flushes it
// and renames it over the target. A replacement destroyed before Commit
// succeeds removes its temporary, and a step that fails removes it at
// once: a failure at any step leaves the old file as it was.
class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  FileReplaceOutcome Start(const std::string& path);
  FileReplaceOutcome Write(std::string_view content);
  FileReplaceOutcome Commit();
  // Commit for a file that must replace none: it is put in the target's
  // directory under the first of nameFor(1), nameFor(2), ... nameFor(most)
  // that nothing takes at that moment, in one step that fails when the name
  // is taken (renameat2 without replacing, else a hard link), and gives the
  // number of the name it took. The names all taken: refused with EEXIST.
  Result<int> CommitUnderFreeName(const std::function<std::string(int number)>& nameFor, int most);

 private:
  FileReplaceOutcome Flush();
  FileReplaceOutcome Abandon(int error, std::string_view step);

  std::string target_, targetDirectory_, temporary_;
  FileDescriptor file_;
};

FileReplaceOutcome ReplaceFileWhole(const std::string& path, std::string_view content);

// The temporary name a write of `name` uses before the process number and
// serial: ".NAME.new", or for a name too long for that, its first bytes
// and a check value of the whole name, so that every temporary fits in
// the directory's 255-byte names.
std::string TemporaryPrefix(const std::string& name);

}  // namespace amortix
