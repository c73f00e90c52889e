#pragma once
// A file descriptor that is closed on every path out of its scope. Release
// closes it early and reports the close's own result (a write may only fail
// there, on some file systems).

#include <unistd.h>

namespace amortix {

struct FileDescriptor {
  int fd = -1;

  FileDescriptor() = default;
  explicit FileDescriptor(int descriptor) : fd(descriptor) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }

  bool open() const { return fd >= 0; }
  int Release() {
    const int closing = fd;
    fd = -1;
    return closing >= 0 ? ::close(closing) : 0;
  }
};

}  // namespace amortix
