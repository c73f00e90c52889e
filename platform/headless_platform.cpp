#include "platform/headless_platform.h"

#include <cstdio>

#include "platform/local_clock.h"

namespace amortix {

void CollectingPrinter::Write(std::string_view bytes) {
  if (!lineFeeds_) {
    out_->append(bytes);
    return;
  }
  if (bytes.empty()) return;
  if (bytes == "\r\n" && !heldReturn_) {  // the printer's line end, written on its own
    *out_ += '\n';
    return;
  }
  if (heldReturn_) {
    heldReturn_ = false;
    if (bytes.front() != '\n') *out_ += '\r';
  }
  for (;;) {
    const std::size_t lineReturn = bytes.find('\r');
    if (lineReturn == std::string_view::npos) {
      out_->append(bytes);
      return;
    }
    out_->append(bytes.substr(0, lineReturn));
    if (lineReturn + 1 == bytes.size()) {
      heldReturn_ = true;  // the line feed may come with the next write
      return;
    }
    if (bytes[lineReturn + 1] != '\n') *out_ += '\r';
    bytes.remove_prefix(lineReturn + 1);
  }
}

const std::string& CollectingPrinter::Bytes() {
  if (heldReturn_) {
    heldReturn_ = false;
    *out_ += '\r';
  }
  return *out_;
}

void HeadlessPlatform::WaitForKey(int) { throw KeyAwaitedWithoutKeyboard{}; }

std::string HeadlessPlatform::ClockText() {
  const int seconds = secondsRead_++;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
  return text;
}

std::string HeadlessPlatform::TodayText() { return LocalTimeText("%m-%d-%Y"); }

}  // namespace amortix
