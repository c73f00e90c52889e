/*
 * Keeps a small fixed table of group leaders, which ordinary code fills and clears through a place
 * number and EndChildGroups empties by killing what it finds.
 */
#include "platform/child_groups.h"

#include <signal.h>
#include <sys/wait.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace amortix {
namespace {

// A handful is plenty: the program runs one printer command at a time.
std::array<std::atomic<pid_t>, 8> g_groups{};
static_assert(std::atomic<pid_t>::is_always_lock_free, "a signal handler reads the table");

}  // namespace

int EnterChildGroup(pid_t leader) {
  for (std::size_t i = 0; i < g_groups.size(); ++i) {
    pid_t free = 0;
    // Zero marks a free place, and the compare-and-swap claims it in one step, so two callers
    // cannot get the same one.
    if (g_groups[i].compare_exchange_strong(free, leader)) return static_cast<int>(i);
  }
  return -1;
}

void LeaveChildGroup(int place) {
  if (place >= 0 && static_cast<std::size_t>(place) < g_groups.size()) g_groups[static_cast<std::size_t>(place)] = 0;
}

void EndChildGroups() {
  const int savedErrno = errno;
  for (std::atomic<pid_t>& group : g_groups) {
    // Emptying the place before killing means a repeated or nested call finds 0 and does not
    // signal the same leader twice.
    const pid_t leader = group.exchange(0);
    if (leader <= 0) continue;
    ::kill(-leader, SIGKILL);
    ::kill(leader, SIGKILL);
    int status = 0;
    while (::waitpid(leader, &status, 0) < 0 && errno == EINTR) {
    }
  }
  errno = savedErrno;
}

}  // namespace amortix
