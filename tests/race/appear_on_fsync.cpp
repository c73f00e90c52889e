// Preloaded into the program (LD_PRELOAD) by the tests of writes that must
// not replace a file: the first time the program flushes a file, another
// program's file appears under the name AMORTIX_APPEAR_PATH (holding
// "theirs"), as if written at that very moment, between the program's
// look at the name and its putting the new file there. Then the flush goes
// on as usual. Nothing else changes.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

extern "C" int fsync(int fd) {
  static std::atomic<bool> appeared{false};
  const char* path = std::getenv("AMORTIX_APPEAR_PATH");
  if (path != nullptr && !appeared.exchange(true)) {
    const int theirs = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (theirs >= 0) {
      [[maybe_unused]] const ssize_t written = ::write(theirs, "theirs\n", 7);
      ::close(theirs);
    }
  }
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  return real(fd);
}
