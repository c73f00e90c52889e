#pragma once
// The scripted backend: the console model driven by a list of keys, with a
// virtual clock, a recorded speaker and an in-memory printer.
//
// Keys are written readably, one token per entry:
//   names  "Enter" "Esc" "Space" "Backspace" "Tab" "F1" ... "F10" "Home" "End"
//          "Up" "Down" "Left" "Right" "Del" "Ins" "PgUp" "PgDn"
//   text   anything else is typed character by character ("100000", "y", "My Loan")
//   paste  "Paste:" and text: the text arrives as a paste from the terminal,
//          every character a key that discarding type-ahead does not drop
//          ("Paste:My Loan")
//   burst  "Burst:" and tokens split by '|': all their keys arrive at once when
//          the program next waits, as typed ahead over a slow link or pasted
//          without brackets, so discarding type-ahead drops all but the first
//          ("Burst:5000", "Burst:Down|Down|Down", "Burst:car|Enter|Right|Enter")
//   ~      a leading '~' makes the key arrive while the program is busy: it is
//          handed out by the next PollKey instead of waiting for WaitKey, and
//          every further '~' lets one more PollKey go by empty first
//          ("~Esc" stops a report while it draws; "~~~Esc" after two empty polls).
// Keys without '~' are released one at a time, only when the program waits
// for a key, so FlushKeys never eats them. When the script runs out while the
// program waits, ScriptExhausted is thrown: a test drives the program to any
// point and then inspects the screen.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/platform.h"
#include "console/runtime_error.h"

namespace amortix::testkit {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("scripted keys ran out") {}
};

class MemoryPrinter : public PrinterDevice {
 public:
  void Begin(const PrintJob& job) override { jobs.push_back(job); }
  void Write(std::string_view bytes) override;
  void Finish() override;
  void Stopped() override { ++stoppedReports; }
  std::string Outcome() const override { return outcome; }
  bool TakesSheets() const override { return takesSheets; }
  // Every write from the given byte count on throws RuntimeError `number`.
  void FailAfter(std::size_t byteCount, int number);
  void Heal() { failAt_ = SIZE_MAX; }
  std::string bytes;  // everything written
  int finishedReports = 0;
  int stoppedReports = 0;
  std::vector<PrintJob> jobs;  // every report begun
  // As a file, PDF or command destination: no sheets, and what it tells of a report.
  bool takesSheets = true;
  std::string outcome;

 private:
  std::size_t failAt_ = SIZE_MAX;
  int failNumber_ = 0;
};

struct SoundEvent {
  double hertz;
  double ticks;
};

class ScriptedPlatform : public Platform {
 public:
  ScriptedPlatform() = default;
  explicit ScriptedPlatform(std::initializer_list<std::string> keys) { Type(keys); }

  // Appends keys to the script (tokens as described above).
  void Type(std::initializer_list<std::string> keys);
  void Type(const std::vector<std::string>& keys);
  bool ScriptDone() const { return pending_.empty() && buffer_.empty() && pasted_.empty(); }

  // Virtual clock: starts at 12-22-2026 09:00:00 and moves 250 ms per read
  // of ClockText and by the time given to Sleep and WaitForKey.
  void SetToday(const std::string& mmddyyyy) { today_ = mmddyyyy; }
  void SetClock(int hours, int minutes, int seconds);
  long long ElapsedMillis() const { return millis_; }

  void SetEquipmentByte(std::uint8_t value) { equipment_ = value; }

  void Present(const ScreenModel& screen) override;
  std::string PollKey() override;
  void DiscardTypeAhead() override;
  void WaitForKey(int millis) override;
  std::string ClockText() override;
  std::string TodayText() override { return today_; }
  void Sleep(int millis) override { millis_ += millis; }
  void Sound(double hertz, double ticks) override { sounds.push_back({hertz, ticks}); }
  std::uint8_t EquipmentByte() override { return equipment_; }
  PrinterDevice& Printer() override { return printer; }

  // What appeared on the message rows 22 to 24 at each Present, in order; a
  // row is noted again only when it changed. Messages are held for seconds
  // and cleared before the next key, so tests read them here.
  struct ShownLine {
    int row;
    int column;        // first non-blank column
    std::string text;  // Unicode, from that column, trailing blanks cut
    int fg, bg;        // colours of the first non-blank cell
  };
  // Whether a line that starts with `text` (trailing blanks aside) was shown at `column`.
  bool Showed(std::string_view text, int column) const;

  MemoryPrinter printer;
  std::vector<SoundEvent> sounds;
  std::vector<ShownLine> shownLines;
  int presentCount = 0;

 private:
  struct Scripted {
    std::string key;
    int emptyPollsBefore;                 // -1: delivered only when the program waits
    bool paste = false;                   // `key` is the whole text of a paste
    std::vector<std::string> burst = {};  // the keys of a burst, when there is one
  };
  std::deque<Scripted> pending_;
  std::deque<std::string> buffer_;  // keys typed and not yet read
  std::deque<std::string> pasted_;  // pasted keys not yet read
  std::string lastMessageRows_[3];
  std::string today_ = "12-22-2026";
  long long millis_ = 9LL * 3600 * 1000;
  std::uint8_t equipment_ = 0x20;
};

// Parses one readable token into the key codes it stands for.
std::vector<std::string> KeysOfToken(const std::string& token);

}  // namespace amortix::testkit
