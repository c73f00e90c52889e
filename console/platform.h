#pragma once
// What the console needs of the machine underneath: a place to show the
// screen, keys, a clock, a speaker, the printer device and the equipment
// byte. The terminal backend (platform/) and the scripted backend for tests
// (tests/testkit/) implement it; nothing above the console touches either.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen_model.h"

namespace amortix {

// What is being printed, for a printer that names or titles its documents.
struct PrintJob {
  std::string loanName;  // CP437, as entered
  std::string report;    // one word for a file name: "loan", "accelerated", "schedule"
  std::string title;     // "Amortize Schedule"
};

// The printer "LPT1:": a byte stream. Write, Finish and Stopped throw
// RuntimeError with a device error number (24, 25, 27, 57) when the device
// fails.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // A report begins.
  virtual void Begin(const PrintJob&) {}
  virtual void Write(std::string_view bytes) = 0;
  // A whole printed line: bytes of 32 and up, then "\r\n". Written as any
  // bytes are, unless a printer can take a line quicker.
  virtual void WriteLine(std::string_view lineAndEnd) { Write(lineAndEnd); }
  // The end of a printed report: the bytes so far are handed on complete.
  virtual void Finish() = 0;
  // The report was stopped before its end. A printer that takes a stream
  // hands on what it got; one that keeps whole documents keeps the last.
  virtual void Stopped() { Finish(); }
  // What became of the last report, in a line for the user ("Report written
  // to report.pdf"); empty for a printer at the desk, where it is plain to see.
  virtual std::string Outcome() const { return {}; }
  // Whether someone feeds single sheets into it by hand. Files, PDFs and
  // commands take no sheets.
  virtual bool TakesSheets() const { return true; }
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Shows the model; called when the program waits or polls for a key.
  virtual void Present(const ScreenModel& screen) = 0;
  // The next waiting key (1 or 2 bytes), or "" when none is waiting. Never blocks.
  virtual std::string PollKey() = 0;
  // Discards the keys typed ahead, but not text being pasted: that arrives
  // whole, character by character, through the following PollKeys.
  virtual void DiscardTypeAhead() {
    while (!PollKey().empty()) {
    }
  }
  // Blocks until a key may be waiting or `millis` have passed.
  virtual void WaitForKey(int millis) = 0;
  virtual std::string ClockText() = 0;  // "HH:MM:SS"
  virtual std::string TodayText() = 0;  // "MM-DD-YYYY"
  virtual void Sleep(int millis) = 0;
  virtual void Sound(double hertz, double ticks) = 0;
  // The BIOS equipment byte: (byte & 0x30) == 0x30 means a monochrome adapter.
  virtual std::uint8_t EquipmentByte() = 0;
  virtual PrinterDevice& Printer() = 0;
};

}  // namespace amortix
