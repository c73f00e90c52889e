#pragma once
// The real machine: the 80 x 25 screen shown in a terminal through ncursesw,
// keys read from the terminal, the system clock, the bell and the printer
// device. Output reaches the terminal only in Present, and only what changed.

#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/result.h"
#include "console/platform.h"
#include "platform/terminal_colors.h"
#include "platform/terminal_input.h"

namespace amortix {

// DECSCUSR cursor styles: the PC's cursor blinks.
enum class CursorStyle { BlinkingBlock = 1, BlinkingUnderline = 3 };
// A cursor of a few scan lines (6-7 of 8, 12-13 of 14) is an underline;
// a taller one a block.
CursorStyle CursorStyleOfScanLines(int startLine, int stopLine);

// Where the 80 x 25 screen sits in a terminal of `rows` x `columns`.
struct Placement {
  bool fits = false;
  int top = 0, left = 0;  // 0-based terminal cell of row 1, column 1
};
Placement PlaceScreen(int rows, int columns);
// The lines shown instead of the screen when the terminal is too small.
std::vector<std::string> TooSmallMessage(int rows, int columns);
// The xterm window-size control sequence asking for a text area of `rows` x
// `columns`; terminals that do not take it ignore it.
std::string WindowSizeRequest(int rows, int columns);

class TerminalPlatform : public Platform {
 public:
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  void Present(const ScreenModel& screen) override;
  std::string PollKey() override;
  void DiscardTypeAhead() override;
  void WaitForKey(int millis) override;
  std::string ClockText() override;
  std::string TodayText() override;
  void Sleep(int millis) override;
  void Sound(double hertz, double ticks) override;
  std::uint8_t EquipmentByte() override;
  PrinterDevice& Printer() override { return *printer_; }

 private:
  friend Result<std::unique_ptr<TerminalPlatform>> OpenTerminal(std::unique_ptr<PrinterDevice> printer);
  explicit TerminalPlatform(std::unique_ptr<PrinterDevice> printer) : printer_(std::move(printer)) {}
  Result<void> Start();
  Result<void> OpenCurses();
  void SetInputModes();
  void SetUpColors();
  void PrepareRestoreBytes();
  void AskToGrow();

  void Wake();
  void HandleResize();
  void Render();
  void DrawAll();
  // The look of PC colours `fg` on `bg`, its colour pair defined.
  CellLook Look(int fg, int bg, bool blink);
  void DrawCell(int row, int column, const Cell& cell);
  void DrawMargin();
  void DrawTooSmall();
  void PlaceCursor();
  void ReadInput(int waitMillis);
  bool KeysWaiting();
  struct InputKey {
    std::string key;  // "" when no key is waiting
    bool pasted = false;
  };
  InputKey NextInputKey();

  bool started_ = false;
  ColorMode colorMode_ = ColorMode::Mono;
  std::bitset<256> pairsDefined_;  // the colour pairs given to ncurses so far
  bool utf8_ = false;
  bool cursorStyleSupported_ = false;
  bool bracketedPaste_ = false;
  bool pasting_ = false;            // between the marks of a paste
  bool pastedString_ = false;       // inside a pasted escape string being dropped
  int pastedKeys_ = 0;              // keys of this paste handed on
  std::deque<std::string> pasted_;  // pasted keys kept through a discard of type-ahead
  bool cursorStyleChanged_ = false;
  int shownCursorStyle_ = -1;
  int shownCursorVisible_ = -1;
  Placement placement_;
  int rows_ = 0, columns_ = 0;
  ScreenModel latest_;  // the model last handed to Present
  ScreenModel drawn_;   // what the terminal shows
  bool drawnValid_ = false;
  bool tooSmallShown_ = false;
  // The size to give back at the end, when the terminal was asked to grow.
  std::string sizeToGiveBack_;
  std::string input_;  // bytes read; those from inputAt_ on are not yet decoded
  std::size_t inputAt_ = 0;
  bool renderPending_ = false;  // a Present was put off while keys were waiting
  // The bytes of the terminal's interrupt, quit and suspend characters.
  TypedSignals::Bytes signalBytes_{};
  TerminalInput terminalInput_;
  std::unique_ptr<PrinterDevice> printer_;
};

// Takes over the terminal on standard input and output, with `printer` as
// its printer device (PrinterFromEnvironment, say). Refused in a line when
// standard input or output is not a terminal or the terminal cannot be
// used. Only one may be open at a time.
// A terminal smaller than 80 x 25 is asked once to grow to it and gets its
// size back at the end. Until it is destroyed, Ctrl+C, SIGTERM, SIGHUP and
// fatal signals restore the terminal before the program ends; so does a
// terminal that hangs up (its input ends), which ends the program with
// status 129 even when SIGHUP is blocked or ignored. A printer command still
// running is ended with the program, by a signal too.
Result<std::unique_ptr<TerminalPlatform>> OpenTerminal(std::unique_ptr<PrinterDevice> printer);

// The whole life of the program on the terminal with `printer`: opens it
// (on failure prints the message on stderr and returns 1), runs `program`,
// restores the terminal and returns 0; an exception escaping `program` is
// printed on stderr after the terminal is restored and gives 1.
int RunOnTerminal(std::unique_ptr<PrinterDevice> printer, const std::function<void(Platform&)>& program);

}  // namespace amortix
