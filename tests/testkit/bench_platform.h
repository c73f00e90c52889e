#pragma once
// A platform for benchmarks: nothing is shown and nothing is recorded, so a
// run measures the program, not the test kit. Each wait for a key is
// answered by the next of `keys`, then by `whenOut` ("" for none); a poll
// between waits finds no key, so nothing pauses. The printer keeps its bytes
// in `printed`.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/platform.h"

namespace amortix::testkit {

class BenchPlatform : public Platform {
 public:
  std::deque<std::string> keys;
  std::string whenOut;

  void Present(const ScreenModel&) override {}
  std::string PollKey() override {
    if (!armed_) return "";
    armed_ = false;
    if (keys.empty()) return whenOut;
    std::string key = std::move(keys.front());
    keys.pop_front();
    return key;
  }
  void WaitForKey(int) override { armed_ = true; }
  std::string ClockText() override { return "09:00:00"; }
  std::string TodayText() override { return "12-22-2026"; }
  void Sleep(int) override {}
  void Sound(double, double) override {}
  std::uint8_t EquipmentByte() override { return 0x20; }
  PrinterDevice& Printer() override { return printer_; }
  std::string& printed = printer_.bytes;

 private:
  struct StringPrinter : PrinterDevice {
    void Write(std::string_view data) override { bytes.append(data); }
    void Finish() override {}
    std::string bytes;
  };
  bool armed_ = false;
  StringPrinter printer_;
};

}  // namespace amortix::testkit
