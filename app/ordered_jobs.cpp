/*
 * Counts the cores the affinity mask allows, else those of the hardware, else 1.
 */
#include "app/ordered_jobs.h"

#include <sched.h>

namespace amortix {

int AvailableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (::sched_getaffinity(0, sizeof cores, &cores) == 0) {
    const int count = CPU_COUNT(&cores);
    if (count > 0) return count;
  }
  const unsigned hardware = std::thread::hardware_concurrency();
  // Zero means the library cannot tell.
  return hardware > 0 ? static_cast<int>(hardware) : 1;
}

}  // namespace amortix
