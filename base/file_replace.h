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
// refused (EACCES), whoever runs the program.
//
// The temporary is the writer's alone (mode 0600) while it fills; only once
// it is written does it take the old file's mode, owner and group (the
// owner where the process may give it: root may; a group that cannot be
// kept gets no more than others have), or for a new file the mode the
// umask gives. A mode or owner that cannot be set fails the write, the old
// file kept. The new file is a new file, so a hard link to the old one
// keeps the old content.
//
// A write that must not replace anything (WhenTaken::Refuse) publishes the
// temporary under the name in one step that fails when the name is taken
// by then (renameat2 with RENAME_NOREPLACE, else a hard link, else, on a
// file system with neither, a last look just before the rename): a file
// that appears at any moment of the write is kept and the write refused
// with "exists" (EEXIST).
//
// Temporaries left by an interrupted write of the same name (by this
// process or by one that no longer runs) are removed first; they are
// dot-led, so no listing pattern matches them, and fit the longest name a
// directory takes. A signal that ends the process removes those it is
// writing (base/live_temporaries.h).
//
// A failed step is a Refusal whose message is the step ("cannot write",
// "is write-protected", "exists": a phrase the caller puts the file's
// name before or after) and whose error is the errno of the failure.
//
// Plain POSIX and nothing of the program, so that the PDF renderer can use
// it too.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/file_descriptor.h"
#include "base/result.h"

namespace amortix {

enum class WhenTaken {
  Replace,  // the target is replaced (a link to a file: the file it leads to)
  Refuse,   // the write is refused when the name is taken by anything, even at its last moment
};

// Whether a step's phrase is said of the file ("HOME.LPF is write-protected",
// "HOME.LPF exists") rather than of the writing ("cannot write HOME.LPF").
bool SaidOfTheFile(std::string_view step);

// A refused write as one line for the user, the file named as QuotedName
// gives it: "HOME.pdf is write-protected", "out/x.pdf: cannot create a
// temporary beside it: No space left on device", "out/x.pdf: no such
// directory out".
std::string WriteFailureLine(const std::string& path, const Result<void>& refused);

// "out/x.pdf: no such directory out" when `error` (an errno value) is
// ENOENT of a file whose directory is not there, else "".
std::string MissingDirectoryLine(const std::string& path, int error);

// The same write for content that comes in pieces, too large to hold in
// memory: Start opens the temporary, Write appends to it, Commit flushes it
// and puts it in place. Every few MiB written, Write has the system start
// writing them to the device without waiting for it, so the flush at
// Commit finds little left to do. A replacement destroyed before Commit succeeds
// removes its temporary, and a step that fails removes it at once: a
// failure at any step leaves the old file as it was.
class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  Result<void> Start(const std::string& path, WhenTaken whenTaken = WhenTaken::Replace);
  Result<void> Write(std::string_view content);
  Result<void> Commit();
  // Commit for a write started with WhenTaken::Refuse, under the first of
  // nameFor(1), nameFor(2), ... nameFor(most) (names in the target's
  // directory) that nothing takes at that moment, each tried in the one
  // step that fails when the name is taken; gives the number of the name
  // it took. Every name taken: refused with "exists" (EEXIST).
  Result<int> CommitUnderFreeName(const std::function<std::string(int number)>& nameFor, int most);

 private:
  Result<void> Flush();
  Refusal Abandon(int error, std::string_view step);
  Result<void> TakeOwnerAndMode();

  std::string target_, targetDirectory_, temporary_;
  WhenTaken whenTaken_ = WhenTaken::Replace;
  FileDescriptor file_;
  std::uint64_t written_ = 0;      // bytes written to the temporary
  std::uint64_t writtenBack_ = 0;  // of them, those already on their way to the device
  int livePlace_ = -1;
  // What the file takes once written.
  unsigned mode_ = 0600;
  bool keepOwner_ = false;
  unsigned owner_ = 0, group_ = 0;
};

Result<void> ReplaceFileWhole(const std::string& path, std::string_view content,
                              WhenTaken whenTaken = WhenTaken::Replace);

// The temporary name a write of `name` uses before the process number and
// serial: ".NAME.new", or for a name too long for that, its first bytes
// and a check value of the whole name, so that every temporary fits in
// the directory's 255-byte names.
std::string TemporaryPrefix(const std::string& name);

// What an entry of a directory is, when it is a temporary of this program:
// exactly a prefix as above, a process number and a serial.
struct TemporaryEntry {
  std::string target;  // the name written (for a long one, its first bytes, '~' and the check value)
  long owner = 0;      // the process that was writing it
};
bool ParseTemporaryName(std::string_view entry, TemporaryEntry& parsed);

// Removes from `directory` the temporaries of this program whose writer is
// gone (or is this process and no longer writes them): those of the file
// `name`, or, in the second form, those of every name `of` accepts (a
// directory of PDFs sweeps all its PDFs' leftovers). Entries are matched
// by their whole name, never by a prefix, so another file is never taken
// for a temporary.
void RemoveStaleTemporaries(const std::string& directory, const std::string& name);
void RemoveStaleTemporaries(const std::string& directory, const std::function<bool(std::string_view target)>& of);

}  // namespace amortix
