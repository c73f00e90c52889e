#pragma once
// The text console, keyboard, clock, speaker and printer operations every
// screen and report uses. All drawing goes into the ScreenModel; the
// platform shows it whenever the program polls or waits for a key.

#include <string>
#include <string_view>

#include "console/picture_format.h"
#include "console/platform.h"
#include "console/screen_model.h"

namespace amortix {

// What follows a printed item: ';' stay where it ended, ',' next 14-column
// print zone, or a line end.
enum class Ending { Stay, Zone, NewLine };

struct PrinterLine {
  int width = 80;  // 80 or 255
  int column = 1;  // column of the current printed line
};

struct Console {
  explicit Console(Platform& platform_) : platform(platform_) {}
  Platform& platform;
  ScreenModel screen;
  int foreground = 7;  // 0..31, 16..31 blinking
  int background = 0;  // 0..15
  PrinterLine printer;
  // Characters printed past the end of row 25, which the screen cannot
  // show: always 0 in a program that lays its screens out right.
  long droppedPastEnd = 0;
  // A beep sounded or a message was held since keys were last discarded:
  // keys typed until then were typed before the user heard or saw it.
  bool keysBeforeNotice = false;
  std::string printLine;  // PrinterWritePicture's line, kept for its room
};

// Screen
void Locate(Console& con, int row, int column);
void Locate(Console& con, int row, int column, bool visible);
void Locate(Console& con, int row, int column, bool visible, double firstLine, double lastLine);
// Colour numbers are rounded to the nearest integer.
void SetColor(Console& con, double foreground);
void SetColor(Console& con, double foreground, double background);
void SetColor(Console& con, double foreground, double background, double border);
void ClearScreen(Console& con);
void PrintText(Console& con, std::string_view text, Ending ending = Ending::NewLine);
// Locate(row, column) then PrintText(text, Stay): the screens' usual pair.
void PrintAt(Console& con, int row, int column, std::string_view text);
void Tab(Console& con, int column);
void Spaces(Console& con, int count);
std::string RepeatChar(int count, unsigned char code);

// Keyboard
std::string PollKey(Console& con);
void FlushKeys(Console& con);
std::string WaitKey(Console& con);
void WaitAnyKey(Console& con);
// FlushKeys then WaitKey: how a question reads its key (a yes/no answer, a
// replace or delete prompt, a key to go on after an error or a help page),
// so that no key typed before it was asked answers it.
std::string PromptKey(Console& con);
// How an entry field, a list or a menu reads its key: the keys of one burst
// (typed ahead, over a slow link, a paste without brackets) all count, in
// order. Only after a beep or a held message are the keys typed before it
// discarded, as a question's are.
std::string EntryKey(Console& con);
std::string ReadLine(Console& con, std::string_view prompt, bool question);

// Clock and sound
std::string ClockText(Console& con);
std::string TodayText(Console& con);
void PauseSeconds(Console& con, int seconds);
void Sound(Console& con, double hertz, double ticks);

// Printer "LPT1:"
void PrinterWrite(Console& con, std::string_view text, Ending ending = Ending::NewLine);
// PrinterWrite of the values laid out by a picture read once: the line is
// formatted into the console's own buffer, and the column moves by the
// lengths of its literals and fields.
void PrinterWritePicture(Console& con, const CompiledPicture& picture, std::initializer_list<FormatValue> values,
                         Ending ending = Ending::NewLine);
void PrinterTab(Console& con, int column);
void PrinterSpaces(Console& con, int count);
void SetPrinterWidth(Console& con, int width);
void PrinterFinish(Console& con);

}  // namespace amortix
