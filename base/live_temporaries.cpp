/*
 * Keeps the paths in a fixed static table, so that the signal handler can walk it without
 * allocating or locking. A place moves from kFree through kFilling to kLive and back to kFree, and
 * its path is read only while the state is kLive.
 */
#include "base/live_temporaries.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace amortix {
namespace {

// A handful at once is plenty: one output of a command, one save of the screen.
constexpr int kPlaces = 8;

enum State : int { kFree, kFilling, kLive };

struct Place {
  std::atomic<int> state{kFree};
  char path[PATH_MAX] = {};
};
std::array<Place, kPlaces> g_places;
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the states");

constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void OnEndingSignal(int signal) {
  RemoveLiveTemporaries();
  // Installed with SA_RESETHAND: the signal now ends the process the usual way.
  ::raise(signal);
}

}  // namespace

int EnterLiveTemporary(const std::string& path) {
  // The longest path taken is PATH_MAX - 1 bytes, which leaves room for the closing zero copied
  // below.
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kPlaces; ++i) {
    Place& place = g_places[static_cast<std::size_t>(i)];
    int expected = kFree;
    // Claimed before the path is written: two callers cannot get the same place, and a handler
    // that runs during the copy sees kFilling and skips it.
    if (!place.state.compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(place.path, path.c_str(), path.size() + 1);
    // The release pairs with the acquire loads: whoever sees kLive also sees the whole path.
    place.state.store(kLive, std::memory_order_release);
    return i;
  }
  return -1;
}

void LeaveLiveTemporary(int place) {
  if (place < 0 || place >= kPlaces) return;
  g_places[static_cast<std::size_t>(place)].state.store(kFree, std::memory_order_release);
}

bool IsLiveTemporary(const std::string& path) {
  for (const Place& place : g_places) {
    if (place.state.load(std::memory_order_acquire) == kLive && path == place.path) return true;
  }
  return false;
}

void RemoveLiveTemporaries() {
  // unlink may change errno, which the interrupted code may be about to read.
  const int savedErrno = errno;
  for (const Place& place : g_places) {
    if (place.state.load(std::memory_order_acquire) == kLive) ::unlink(place.path);
  }
  errno = savedErrno;
}

void RemoveLiveTemporariesOnEndingSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (const int signal : kEndingSignals) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace amortix
