/*
 * Runs without a keyboard: waiting for a key throws, and the clock counts its own readings.
 */
#include "platform/headless_platform.h"

#include <cstdio>

#include "platform/local_clock.h"

namespace amortix {

void HeadlessPlatform::WaitForKey(int) { throw KeyAwaitedWithoutKeyboard{}; }

// Advances one second per call; a count of 3661 reads 01:01:01.
std::string HeadlessPlatform::ClockText() {
  const int seconds = secondsRead_++;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
  return text;
}

std::string HeadlessPlatform::TodayText() { return LocalTimeText("%m-%d-%Y"); }

}  // namespace amortix
