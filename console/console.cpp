/*
 * Turns printing calls into changes of an in-memory screen and into bytes for the printer, and
 * reads keys from the platform. Screen text runs from PrintText through PutByte, which acts on
 * control codes, to PutGlyph, which stores a cell in the current colours. The platform is given
 * the screen when a key is polled or a pause begins, not at each print. Printer output keeps its
 * own column count, which decides line breaks, tabs and zones, so printer bytes must go through
 * the functions here. A beep or a pause sets keysBeforeNotice, which EntryKey uses to drop keys
 * typed too early.
 */
#include "console/console.h"

#include <algorithm>
#include <cmath>

namespace amortix {
namespace {

constexpr int kZoneWidth = 14;
constexpr int kBellHertz = 800;
constexpr int kKeyWaitMillis = 500;

int ColorNumber(double value) { return static_cast<int>(std::lround(value)); }

// Rows 24 and 25 never take a line end: the screen never scrolls.
bool OnBottomRows(const Console& con) { return con.screen.cursorRow >= kScreenRows - 1; }

// On the bottom rows the cursor stays right after the text, in its column, rather than returning
// to column 1.
void LineEnd(Console& con) {
  if (OnBottomRows(con)) return;
  con.screen.cursorRow += 1;
  con.screen.cursorColumn = 1;
}

// The wrap is put off: writing column 80 leaves the cursor at 81, and only the next glyph moves it
// to the following row. Text that exactly fills a row therefore causes no extra line. Unlike
// LineEnd, this wrap does go from row 24 to row 25.
void PutGlyph(Console& con, unsigned char ch) {
  ScreenModel& s = con.screen;
  if (s.cursorColumn > kScreenColumns) {
    if (s.cursorRow >= kScreenRows) {  // past the end of row 25: dropped
      ++con.droppedPastEnd;
      return;
    }
    s.cursorRow += 1;
    s.cursorColumn = 1;
  }
  Cell& cell = s.At(s.cursorRow, s.cursorColumn);
  cell.ch = ch;
  // Colours 16 to 31 are colours 0 to 15 with blinking, so 28 is stored as 12 with blink set.
  cell.fg = static_cast<std::uint8_t>(con.foreground & 15);
  cell.blink = con.foreground >= 16;
  cell.bg = static_cast<std::uint8_t>(con.background & 15);
  s.cursorColumn += 1;
}

void PutByte(Console& con, unsigned char ch) {
  ScreenModel& s = con.screen;
  switch (ch) {
    case 7:
      con.platform.Sound(kBellHertz, 2);
      con.keysBeforeNotice = true;
      return;
    case 9:
      // Writes at least one blank and stops at columns 9, 17, 25 and so on: from column 1 it
      // writes eight, and from column 9 eight more.
      do PutGlyph(con, ' ');
      while ((s.cursorColumn - 1) % 8 != 0 && s.cursorColumn <= kScreenColumns);
      return;
    case 10:
    // Either code ends a line by itself, so the pair "\r\n" counts as two line ends on the screen.
    case 13:
      LineEnd(con);
      return;
    case 11:
      s.cursorRow = s.cursorColumn = 1;
      return;
    case 12:
      ClearScreen(con);
      return;
    case 28:
      // The four cursor moves write nothing and stop at the screen's edges without wrapping.
      if (s.cursorColumn < kScreenColumns) s.cursorColumn += 1;
      return;
    case 29:
      if (s.cursorColumn > 1) s.cursorColumn -= 1;
      return;
    case 30:
      if (s.cursorRow > 1) s.cursorRow -= 1;
      return;
    case 31:
      if (s.cursorRow < kScreenRows) s.cursorRow += 1;
      return;
    default:
      PutGlyph(con, ch);
  }
}

// Expects a column of at most 81, since PutGlyph wraps past column 80 and a larger one is never
// reached.
void WriteBlanksToColumn(Console& con, int column) {
  while (con.screen.cursorColumn < column) PutGlyph(con, ' ');
}

// Zones start at columns 1, 15, 29 and so on. Column 3 gives 2 / 14 = 0, so 15; a cursor already
// on a zone start moves a whole zone on, 15 to 29.
int NextZoneStart(int column) { return ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1; }

void WritePrinterBytes(Console& con, std::string_view bytes, const ColumnAdvance& advance) {
  con.platform.Printer().Write(bytes);
  // The column changes only after Write returns, so an exception from the printer leaves the old
  // count.
  con.printer.column = advance.fromLineStart ? 1 + advance.columns : con.printer.column + advance.columns;
}

constexpr std::string_view kPrinterLineEnd = "\r\n";

void PrinterLineEnd(Console& con) { WritePrinterBytes(con, kPrinterLineEnd, {0, true}); }

// Whether an item starts a new line first: at width 80, one longer than
// the rest of the line that does not start it.
bool WrapsBefore(const Console& con, std::string_view text) {
  const int room = con.printer.width - con.printer.column + 1;
  return con.printer.width == 80 && con.printer.column > 1 && static_cast<int>(text.size()) > room;
}

// Whether every byte of the text moves the column on (none is below 32).
bool IsPrintable(std::string_view text, const ColumnAdvance& advance) {
  return !advance.fromLineStart && advance.columns == static_cast<int>(text.size());
}

// The printable line in the console's line buffer, and its end, as one
// whole line.
void WriteWholeLine(Console& con) {
  // The caller must have put the line in printLine and dealt with WrapsBefore already.
  con.printLine += kPrinterLineEnd;
  con.platform.Printer().WriteLine(con.printLine);
  con.printer.column = 1;
}

// PrinterWrite of text that moves the column by `advance`.
void PrinterWriteItem(Console& con, std::string_view text, const ColumnAdvance& advance, Ending ending) {
  // The text may be a view of con.printLine itself, so nothing here may change that buffer;
  // PrinterLineEnd writes its bytes directly for that reason too.
  if (WrapsBefore(con, text)) PrinterLineEnd(con);
  WritePrinterBytes(con, text, advance);
  switch (ending) {
    case Ending::Stay:
      break;
    case Ending::Zone:
      PrinterSpaces(con, NextZoneStart(con.printer.column) - con.printer.column);
      break;
    case Ending::NewLine:
      PrinterLineEnd(con);
      break;
  }
}

}  // namespace

// Row and column are checked separately: one out of range is ignored and keeps its old value,
// while the other still takes effect.
void Locate(Console& con, int row, int column) {
  if (row >= 1 && row <= kScreenRows) con.screen.cursorRow = row;
  if (column >= 1 && column <= kScreenColumns) con.screen.cursorColumn = column;
}

void Locate(Console& con, int row, int column, bool visible) {
  Locate(con, row, column);
  con.screen.cursorVisible = visible;
}

void Locate(Console& con, int row, int column, bool visible, double firstLine, double lastLine) {
  Locate(con, row, column, visible);
  // ColorNumber only rounds to the nearest integer, so it serves for the cursor's lines as well.
  con.screen.cursorStartLine = ColorNumber(firstLine);
  con.screen.cursorStopLine = ColorNumber(lastLine);
}

// The mask keeps the number within 0 to 31. Cells already on the screen keep their colours; only
// later output changes.
void SetColor(Console& con, double foreground) { con.foreground = ColorNumber(foreground) & 31; }

void SetColor(Console& con, double foreground, double background) {
  SetColor(con, foreground);
  con.background = ColorNumber(background) & 15;
}

void SetColor(Console& con, double foreground, double background, double border) {
  SetColor(con, foreground, background);
  con.screen.border = ColorNumber(border) & 15;
}

void ClearScreen(Console& con) {
  Cell blank;
  blank.fg = static_cast<std::uint8_t>(con.foreground & 15);
  blank.blink = con.foreground >= 16;
  blank.bg = static_cast<std::uint8_t>(con.background & 15);
  con.screen.cells.fill(blank);
  con.screen.cursorRow = con.screen.cursorColumn = 1;
}

void PrintText(Console& con, std::string_view text, Ending ending) {
  ScreenModel& s = con.screen;
  const int room = kScreenColumns - s.cursorColumn + 1;
  // An item too long for the rest of its row moves down whole, even from row 24 to 25. At column
  // 78 there is room for 3, so "abcd" starts on the next row. An item starting at column 1 is left
  // to wrap in PutGlyph. The length counts control codes as well.
  if (static_cast<int>(text.size()) > room && s.cursorColumn > 1 && s.cursorRow < kScreenRows) {
    s.cursorRow += 1;
    s.cursorColumn = 1;
  }
  for (char c : text) PutByte(con, static_cast<unsigned char>(c));
  switch (ending) {
    case Ending::Stay:
      break;
    case Ending::Zone: {
      const int next = NextZoneStart(s.cursorColumn);
      // From column 73 the next zone would be 85, off the screen, so the line ends instead.
      if (next > kScreenColumns) {
        LineEnd(con);
      } else {
        WriteBlanksToColumn(con, next);
      }
      break;
    }
    case Ending::NewLine:
      LineEnd(con);
      break;
  }
}

void PrintAt(Console& con, int row, int column, std::string_view text) {
  Locate(con, row, column);
  PrintText(con, text, Ending::Stay);
}

void Tab(Console& con, int column) {
  // On rows 24 and 25 LineEnd does nothing, so a cursor already past the column simply stays where
  // it is.
  if (con.screen.cursorColumn > column) LineEnd(con);
  WriteBlanksToColumn(con, column);
}

void Spaces(Console& con, int count) {
  for (int i = 0; i < count; ++i) PutGlyph(con, ' ');
}

std::string RepeatChar(int count, unsigned char code) {
  return std::string(static_cast<std::size_t>(count > 0 ? count : 0), static_cast<char>(code));
}

std::string PollKey(Console& con) {
  con.platform.Present(con.screen);
  return con.platform.PollKey();
}

// Discards without showing the screen first: the screen appears only once
// the program waits, so a key pressed after it appeared is never discarded.
void FlushKeys(Console& con) {
  con.platform.DiscardTypeAhead();
  con.keysBeforeNotice = false;
}

std::string WaitKey(Console& con) {
  // A wait that ends without a key is not an answer: the loop polls again, which also shows the
  // screen again.
  for (;;) {
    std::string key = PollKey(con);
    if (!key.empty()) return key;
    con.platform.WaitForKey(kKeyWaitMillis);
  }
}

void WaitAnyKey(Console& con) { WaitKey(con); }

std::string PromptKey(Console& con) {
  FlushKeys(con);
  return WaitKey(con);
}

std::string EntryKey(Console& con) {
  // FlushKeys clears the flag, so one notice discards keys once and later bursts count in full.
  if (con.keysBeforeNotice) FlushKeys(con);
  return WaitKey(con);
}

std::string ReadLine(Console& con, std::string_view prompt, bool question) {
  PrintText(con, prompt, Ending::Stay);
  if (question) PrintText(con, "? ", Ending::Stay);
  std::string typed;
  for (;;) {
    const std::string key = WaitKey(con);
    // Keys reported as more than one byte, such as function keys, are ignored; so are control
    // codes other than Enter and Backspace.
    if (key.size() != 1) continue;
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == 13) break;
    if (c == 8) {
      if (!typed.empty()) {
        typed.pop_back();
        if (con.screen.cursorColumn > 1) {
          // Steps back, blanks the cell, then steps back again because PutGlyph has moved the
          // cursor on.
          con.screen.cursorColumn -= 1;
          PutGlyph(con, ' ');
          con.screen.cursorColumn -= 1;
        }
      }
    } else if (c >= 32) {
      typed += static_cast<char>(c);
      PutGlyph(con, c);
    }
  }
  LineEnd(con);
  return typed;
}

std::string ClockText(Console& con) { return con.platform.ClockText(); }
std::string TodayText(Console& con) { return con.platform.TodayText(); }

void PauseSeconds(Console& con, int seconds) {
  con.platform.Present(con.screen);
  con.keysBeforeNotice = true;
  const auto secondsNow = [&] {
    const std::string clock = ClockText(con);
    // Only the last two characters of the clock text, the seconds, are used.
    return (clock[clock.size() - 2] - '0') * 10 + (clock[clock.size() - 1] - '0');
  };
  const int start = secondsNow();
  for (;;) {
    int now = secondsNow();
    // Passing the minute adds 60: a start of 58 with a 3 second pause ends when the clock reads
    // :02, as 62 > 61. The difference never exceeds 59, so the pause must be 58 seconds or less to
    // end.
    if (now < start) now += 60;
    if (now > start + seconds) return;
    con.platform.Sleep(50);
  }
}

void Sound(Console& con, double hertz, double ticks) {
  con.platform.Sound(hertz, ticks);
  con.keysBeforeNotice = true;
}

void PrinterWrite(Console& con, std::string_view text, Ending ending) {
  const ColumnAdvance advance = ColumnAdvanceOf(text);
  // A plain line goes out with its end in a single WriteLine; text with control codes or another
  // ending takes the item path.
  if (ending == Ending::NewLine && IsPrintable(text, advance)) {
    if (WrapsBefore(con, text)) PrinterLineEnd(con);
    con.printLine.assign(text);  // a copy of the line itself too
    WriteWholeLine(con);
    return;
  }
  PrinterWriteItem(con, text, advance, ending);
}

void PrinterWritePicture(Console& con, const CompiledPicture& picture, std::initializer_list<FormatValue> values,
                         Ending ending) {
  con.printLine.clear();
  ColumnAdvance advance = AppendPicture(con.printLine, picture, values);
  if (ending != Ending::NewLine) {
    PrinterWriteItem(con, con.printLine, advance, ending);
    return;
  }
  if (WrapsBefore(con, con.printLine)) PrinterLineEnd(con);
  if (IsPrintable(con.printLine, advance)) {
    WriteWholeLine(con);
  } else {  // the line and its end in one write all the same
    con.printLine += kPrinterLineEnd;
    // The line end is added to the advance before the write, so that the column count takes it in.
    advance.Add({0, true});
    WritePrinterBytes(con, con.printLine, advance);
  }
}

void PrinterTab(Console& con, int column) {
  // From column 40 to column 6 takes a line end and 5 blanks; a column already reached takes
  // nothing.
  if (con.printer.column > column) PrinterLineEnd(con);
  if (con.printer.column < column) PrinterSpaces(con, column - con.printer.column);
}

// Blanks skip the WrapsBefore check, so they are never moved to a new line. A zero or negative
// count writes nothing.
void PrinterSpaces(Console& con, int count) {
  static constexpr std::string_view kBlanks =
      "                                                                                ";
  while (count > 0) {
    const int run = std::min(count, static_cast<int>(kBlanks.size()));
    WritePrinterBytes(con, kBlanks.substr(0, static_cast<std::size_t>(run)), {run, false});
    count -= run;
  }
}

// Sends nothing to the printer; the width matters only to WrapsBefore, which breaks lines at
// exactly 80.
void SetPrinterWidth(Console& con, int width) { con.printer.width = width; }

void PrinterFinish(Console& con) {
  con.platform.Printer().Finish();
  con.printer.column = 1;
}

}  // namespace amortix
