#pragma once
// A machine without a screen or a keyboard, for running reports from the
// command line: nothing is shown, every keyboard check finds no key (so a
// report never pauses), the clock is the real one, and the printer keeps the
// bytes of the reports in memory for the caller to write where it likes.
// The date is the real one; the time of day moves a second each time it is
// read, so a message held for a few seconds costs no time when nobody can
// read it.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "console/platform.h"

namespace amortix {

// Keeps the printed bytes in memory: in a string of its own, or appended to
// the caller's. With `lineFeeds`, each CR LF arrives as a line feed alone
// (text for a file, not for a printer), a pair cut between two writes too.
class CollectingPrinter : public PrinterDevice {
 public:
  CollectingPrinter() = default;
  CollectingPrinter(std::string& out, bool lineFeeds) : out_(&out), lineFeeds_(lineFeeds) {}
  CollectingPrinter(const CollectingPrinter&) = delete;
  CollectingPrinter& operator=(const CollectingPrinter&) = delete;

  void Write(std::string_view bytes) override;
  void WriteLine(std::string_view lineAndEnd) override;
  void Finish() override { finishedReports_ += 1; }
  // Every byte written so far: a carriage return held back to see whether
  // a line feed follows goes out now.
  const std::string& Bytes();
  int FinishedReports() const { return finishedReports_; }

 private:
  std::string own_;
  std::string* out_ = &own_;
  bool lineFeeds_ = false;
  bool heldReturn_ = false;
  int finishedReports_ = 0;
};

// Thrown when the program waits for a key: without a keyboard the wait
// would never end, so it is a fault of the caller (a report that asks the
// user something must not run here).
struct KeyAwaitedWithoutKeyboard : std::exception {
  const char* what() const noexcept override { return "a key was awaited with no keyboard"; }
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform() = default;
  // The printed bytes go to the end of `out` (see CollectingPrinter).
  HeadlessPlatform(std::string& out, bool lineFeeds) : printer(out, lineFeeds) {}

  void Present(const ScreenModel&) override {}
  std::string PollKey() override { return ""; }
  // The program polls first and waits only when it needs a key; none will come.
  void WaitForKey(int millis) override;
  std::string ClockText() override;
  std::string TodayText() override;  // "MM-DD-YYYY"
  void Sleep(int) override {}        // nothing is on show to be read
  void Sound(double, double) override {}
  std::uint8_t EquipmentByte() override { return 0x20; }
  PrinterDevice& Printer() override { return printer; }

  CollectingPrinter printer;

 private:
  int secondsRead_ = 0;
};

}  // namespace amortix
