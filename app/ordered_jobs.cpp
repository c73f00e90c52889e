/*
 * Works out how many threads a run may start, from the CPUs the process is allowed and from the
 * room left under its address space limit.
 */
#include "app/ordered_jobs.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace amortix {

int AvailableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (::sched_getaffinity(0, sizeof cores, &cores) == 0) {
    const int count = CPU_COUNT(&cores);
    if (count > 0) return count;
  }
  // Reached when the affinity call fails, as it does for a machine with more CPUs than cpu_set_t
  // holds. hardware_concurrency may answer 0 for unknown.
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? static_cast<int>(hardware) : 1;
}

int JobsWithinAddressSpace(int jobs) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::max(jobs, 1);
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  statm >> pages;
  const unsigned long long used = pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
  // The numbers are unsigned, so use above the limit must give 0 here, not wrap to a huge room.
  const unsigned long long room = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
  // A thread's stack (8 MiB) and the allocator's pool for it (64 MiB on a
  // 64-bit machine), both reserved whole.
  constexpr unsigned long long kPerThread = (8ull + 64ull) << 20;
  // With 1 GiB of room, half is 512 MiB, which at 72 MiB a thread gives 7.
  const unsigned long long threads = room / 2 / kPerThread;
  return static_cast<int>(
      std::clamp<unsigned long long>(threads, 1, static_cast<unsigned long long>(std::max(jobs, 1))));
}

}  // namespace amortix
