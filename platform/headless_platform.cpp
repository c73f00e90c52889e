#include "platform/headless_platform.h"

#include <cstdio>
#include <cstring>

#include "platform/local_clock.h"

namespace amortix {

void CollectingPrinter::Write(std::string_view bytes) {
  if (!lineFeeds_) {
    out_->append(bytes);
    return;
  }
  if (bytes.empty()) return;
  std::string& out = *out_;
  if (bytes == "\r\n" && !heldReturn_) {  // the printer's line end, written on its own
    out += '\n';
    return;
  }
  if (heldReturn_) {
    heldReturn_ = false;
    if (bytes.front() != '\n') out += '\r';
  }
  // The bytes go in whole; then every carriage return before a line feed
  // is taken out of them, and one that ends them is held back to see
  // whether a line feed comes with the next write.
  std::size_t read = out.size();
  out.append(bytes);
  const std::size_t end = out.size();
  char* const data = out.data();
  std::size_t kept = read;  // where the next byte kept goes
  for (;;) {
    const void* found = std::memchr(data + read, '\r', end - read);
    const std::size_t lineReturn =
        found == nullptr ? end : static_cast<std::size_t>(static_cast<const char*>(found) - data);
    if (kept != read) std::memmove(data + kept, data + read, lineReturn - read);
    kept += lineReturn - read;
    if (lineReturn == end) break;
    if (lineReturn + 1 == end) {
      heldReturn_ = true;
      break;
    }
    if (data[lineReturn + 1] != '\n') data[kept++] = '\r';
    read = lineReturn + 1;
  }
  out.resize(kept);
}

void CollectingPrinter::WriteLine(std::string_view lineAndEnd) {
  if (!lineFeeds_ || heldReturn_ || lineAndEnd.size() < 2) {
    Write(lineAndEnd);
    return;
  }
  // Its only carriage return is the one of its end.
  out_->append(lineAndEnd.substr(0, lineAndEnd.size() - 2));
  *out_ += '\n';
}

const std::string& CollectingPrinter::Bytes() {
  if (heldReturn_) {
    heldReturn_ = false;
    *out_ += '\r';
  }
  return *out_;
}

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
