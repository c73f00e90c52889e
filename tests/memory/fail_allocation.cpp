// Preloaded into the program (LD_PRELOAD) by the allocation failure test:
// with AMORTIX_FAIL_ALLOCATION=n the n-th allocation (malloc, calloc or
// realloc, counting from 0) from the moment main is called fails, and every
// other one is made as usual; with AMORTIX_COUNT_ALLOCATIONS set, the
// process writes how many it made from then on to standard error as it
// ends. What the C++ run-time allocates before main is never failed: a
// failure there ends any C++ program. The counting allocates nothing.

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

// glibc's own allocator, under the names it exports for this purpose.
extern "C" void* __libc_malloc(std::size_t size);                     // NOLINT(bugprone-reserved-identifier)
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);  // NOLINT(bugprone-reserved-identifier)
extern "C" void* __libc_realloc(void* block, std::size_t size);       // NOLINT(bugprone-reserved-identifier)

namespace {

std::atomic<bool> counting{false};
std::atomic<long> made{0};

long FailingAllocation() {
  static const long failing = [] {
    const char* setting = std::getenv("AMORTIX_FAIL_ALLOCATION");
    return setting == nullptr ? -1L : std::strtol(setting, nullptr, 10);
  }();
  return failing;
}

bool Fails() {
  return counting.load(std::memory_order_relaxed) &&
         made.fetch_add(1, std::memory_order_relaxed) == FailingAllocation();
}

using Main = int (*)(int, char**, char**);
Main programMain = nullptr;

int CountingMain(int argc, char** argv, char** environment) {
  counting = true;
  return programMain(argc, argv, environment);
}

struct CountAtExit {
  CountAtExit(const CountAtExit&) = delete;
  CountAtExit& operator=(const CountAtExit&) = delete;
  CountAtExit() = default;
  ~CountAtExit() {
    if (std::getenv("AMORTIX_COUNT_ALLOCATIONS") == nullptr) return;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "allocations %ld\n", made.load());
    if (length > 0) {
      [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    }
  }
} countAtExit;

// A failed allocation says why in errno, as the C library's own does.
void* Failed() {
  errno = ENOMEM;
  return nullptr;
}

}  // namespace

extern "C" void* malloc(std::size_t size) { return Fails() ? Failed() : __libc_malloc(size); }
extern "C" void* calloc(std::size_t count, std::size_t size) { return Fails() ? Failed() : __libc_calloc(count, size); }
extern "C" void* realloc(void* block, std::size_t size) { return Fails() ? Failed() : __libc_realloc(block, size); }

// The C library calls main through this; the program's main is called
// through CountingMain instead.
extern "C" int __libc_start_main(  // NOLINT(bugprone-reserved-identifier)
    Main main, int argc, char** argv, Main init, void (*fini)(), void (*loaderFini)(), void* stackEnd) {
  using Start = int (*)(Main, int, char**, Main, void (*)(), void (*)(), void*);
  const auto start = reinterpret_cast<Start>(::dlsym(RTLD_NEXT, "__libc_start_main"));
  programMain = main;
  return start(CountingMain, argc, argv, init, fini, loaderFini, stackEnd);
}
