/*
 * Checks the console against a scripted platform that supplies keys and a clock and records
 * sounds, screen showings and printer bytes. Two tables drive the placing of screen text and the
 * breaking of printer lines; single tests cover colours, tabs, the cursor, keys, pauses and a
 * printer error. Each test gets its own platform and console, so cursor, colours and printer
 * column start from their defaults. Positions are 1-based, and a cursor column of 81 means that
 * the row is full and the wrap still to come.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "console/keys.h"
#include "tests/testkit/scripted_platform.h"

namespace amortix {
namespace {

using testkit::ScriptedPlatform;

struct ConsoleFixture : ::testing::Test {
  // Must be declared before con, which keeps a reference to it: members are built in this order
  // and destroyed in reverse.
  ScriptedPlatform platform;
  Console con{platform};
  std::string Row(int row) { return RowText(con.screen, row); }
  std::string Text(int row, int column, int length) { return RowText(con.screen, row, column, length); }
  std::pair<int, int> Cursor() { return {con.screen.cursorRow, con.screen.cursorColumn}; }
};

struct PrintCase {
  const char* name;
  int row, column;
  std::string text;
  Ending ending;
  int expectRow, expectColumn;  // cursor afterwards
  int checkRow, checkColumn;    // where the text (first visible glyph) must stand
  std::string expectText;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class PrintTextCases : public ConsoleFixture, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintTextCases, PlacesTextAndCursor) {
  const PrintCase& c = GetParam();
  Locate(con, c.row, c.column);
  PrintText(con, c.text, c.ending);
  EXPECT_EQ(Cursor(), std::make_pair(c.expectRow, c.expectColumn));
  // The length is counted in code page 437 cells, not UTF-8 bytes: "►↑↓»∞" is five cells but more
  // bytes.
  EXPECT_EQ(Text(c.checkRow, c.checkColumn, static_cast<int>(Utf8ToCp437(c.expectText).size())), c.expectText);
}

// In "right_left", a goes to column 10, two moves right lead to 13 for b, and two moves left from
// 14 lead to 12 for c, which leaves "a cb" and the cursor at 13. In "up_down", b lands on row 4
// and c on row 6. Some literals are split after an escape because a hex escape would take in a
// following letter such as b or c.
INSTANTIATE_TEST_SUITE_P(
    Console, PrintTextCases,
    ::testing::Values(PrintCase{"stay", 3, 5, "abc", Ending::Stay, 3, 8, 3, 5, "abc"},
                      PrintCase{"line_end", 3, 5, "abc", Ending::NewLine, 4, 1, 3, 5, "abc"},
                      PrintCase{"zone_from_1", 3, 1, "abc", Ending::Zone, 3, 15, 3, 1, "abc           "},
                      PrintCase{"zone_at_start", 3, 15, "", Ending::Zone, 3, 29, 3, 15, " "},
                      PrintCase{"zone_last_wraps", 3, 72, "x", Ending::Zone, 4, 1, 3, 72, "x"},
                      PrintCase{"item_too_long_moves", 3, 78, "abcd", Ending::Stay, 4, 5, 4, 1, "abcd"},
                      PrintCase{"item_fits_exactly", 3, 77, "abcd", Ending::Stay, 3, 81, 3, 77, "abcd"},
                      PrintCase{"long_item_from_col1_wraps", 3, 1, std::string(85, 'x'), Ending::Stay, 4, 6, 4, 1,
                                "xxxxx"},
                      PrintCase{"tab_char_col1", 5, 1, "\tA", Ending::Stay, 5, 10, 5, 9, "A"},
                      PrintCase{"tab_char_col9", 5, 9, "\tA", Ending::Stay, 5, 18, 5, 17, "A"},
                      PrintCase{"cr_ends_line", 5, 10, "ab\rcd", Ending::Stay, 6, 3, 6, 1, "cd"},
                      PrintCase{"lf_ends_line", 5, 10, "ab\ncd", Ending::Stay, 6, 3, 6, 1, "cd"},
                      PrintCase{"home", 5, 10,
                                "ab\x0b"
                                "cd",
                                Ending::Stay, 1, 3, 1, 1, "cd"},
                      PrintCase{"right_left", 5, 10,
                                "a\x1c\x1c"
                                "b\x1d\x1d"
                                "c",
                                Ending::Stay, 5, 13, 5, 10, "a cb"},
                      PrintCase{"up_down", 5, 10,
                                "a\x1e"
                                "b\x1f\x1f"
                                "c",
                                Ending::Stay, 6, 13, 4, 11, "b"},
                      PrintCase{"glyphs_shown", 5, 1, "\x10\x18\x19\xaf\xec", Ending::Stay, 5, 6, 5, 1, "►↑↓»∞"},
                      PrintCase{"row24_no_line_end", 24, 5, "abc", Ending::NewLine, 24, 8, 24, 5, "abc"},
                      PrintCase{"row25_no_line_end", 25, 5, "abc", Ending::NewLine, 25, 8, 25, 5, "abc"},
                      PrintCase{"row25_overflow_dropped", 25, 78, "abcde", Ending::Stay, 25, 81, 25, 78, "abc"},
                      PrintCase{"row23_line_end", 23, 5, "abc", Ending::NewLine, 24, 1, 23, 5, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleFixture, RowsAboveStayWhenBottomRowsAreWritten) {
  PrintAt(con, 1, 1, "top line");
  Locate(con, 25, 1);
  // The first 80 characters fill row 25 and the other 120 are dropped; the text and line ends that
  // follow must not scroll the top line away either.
  PrintText(con, std::string(200, 'z'));
  PrintText(con, "more\r\n\n");
  EXPECT_EQ(Text(1, 1, 8), "top line");
  EXPECT_EQ(Text(25, 1, 3), "zzz");
}

TEST_F(ConsoleFixture, ColoursAttributesAndClear) {
  SetColor(con, 3, 1, 9);
  ClearScreen(con);
  EXPECT_EQ(con.screen.border, 9);
  EXPECT_EQ(con.screen.At(25, 80).bg, 1);
  EXPECT_EQ(Cursor(), std::make_pair(1, 1));
  // The fraction checks the rounding: 28.4 becomes 28.
  SetColor(con, 28.4, 7);  // 28 = 12 blinking
  PrintAt(con, 2, 2, "Y");
  const Cell& cell = con.screen.At(2, 2);
  EXPECT_EQ(cell.fg, 12);
  EXPECT_TRUE(cell.blink);
  EXPECT_EQ(cell.bg, 7);
  // Clearing through the control code uses the colours set last, so the background is 7, not the 1
  // of the first clear.
  PrintText(con, "\x0c", Ending::Stay);  // 12 clears the screen
  EXPECT_EQ(con.screen.At(2, 2).ch, ' ');
  EXPECT_EQ(con.screen.At(2, 2).bg, 7);
}

TEST_F(ConsoleFixture, TabStartsNewLineWhenPastTheColumn) {
  Locate(con, 3, 10);
  Tab(con, 20);
  EXPECT_EQ(Cursor(), std::make_pair(3, 20));
  // The cursor is at 20, past column 6, so the tab has to go to the next row first.
  Tab(con, 6);
  EXPECT_EQ(Cursor(), std::make_pair(4, 6));
  Spaces(con, 3);
  EXPECT_EQ(Cursor(), std::make_pair(4, 9));
  EXPECT_EQ(RepeatChar(3, 196), "\xc4\xc4\xc4");
}

TEST_F(ConsoleFixture, LocateShowsAndShapesTheCursor) {
  Locate(con, 5, 34, true, 12, 13);
  EXPECT_EQ(Cursor(), std::make_pair(5, 34));
  EXPECT_TRUE(con.screen.cursorVisible);
  EXPECT_EQ(con.screen.cursorStartLine, 12);
  EXPECT_EQ(con.screen.cursorStopLine, 13);
  Locate(con, 22, 1, false);
  EXPECT_FALSE(con.screen.cursorVisible);
}

TEST_F(ConsoleFixture, BellSounds) {
  PrintText(con, "\x07", Ending::Stay);
  ASSERT_EQ(platform.sounds.size(), 1u);
  // The bell code must neither draw a glyph nor move the cursor.
  EXPECT_EQ(Cursor(), std::make_pair(1, 1));
}

TEST_F(ConsoleFixture, PauseSecondsAcrossAMinuteBoundary) {
  // The start second is 58, so the limit of 61 is passed only after the seconds have gone back to
  // 0, which exercises the added 60.
  platform.SetClock(12, 0, 58);
  PauseSeconds(con, 3);
  // The pause ends at the first reading above 58 + 3, that is 12:01:02.
  const long long end = platform.ElapsedMillis();
  platform.SetClock(12, 1, 2);
  // The pause may end from 750 ms before to 250 ms after the elapsed time read once the clock is
  // set to 12:01:02.
  EXPECT_LE(end, platform.ElapsedMillis() + 250);
  EXPECT_GE(end, platform.ElapsedMillis() - 1000 + 250);
  EXPECT_GE(platform.presentCount, 1);
}

TEST_F(ConsoleFixture, KeysFlushAndWait) {
  platform.Type({"~a", "~b", "F1", "Enter"});
  FlushKeys(con);  // typed ahead while busy: discarded
  // The screen is shown only once the program waits, never while it is still
  // discarding: a key pressed after the screen appeared is kept.
  EXPECT_EQ(platform.presentCount, 0);
  EXPECT_EQ(WaitKey(con), keys::Extended(keys::kScanF1));
  // PromptKey discards before it waits, yet Enter still arrives: only the keys marked "~" count as
  // typed ahead in this script.
  const std::string enter = PromptKey(con);
  EXPECT_TRUE(keys::IsEnter(enter));
  // WaitKey does not return without a key, so the scripted platform ends the wait with an
  // exception when its keys run out.
  EXPECT_THROW(WaitKey(con), testkit::ScriptExhausted);
}

TEST_F(ConsoleFixture, PollKeyNeverBlocksAndSeesBusyKeys) {
  // The three marks hold the key back until the third poll; the polls before and after it return
  // an empty string at once.
  platform.Type({"~~~Esc"});
  EXPECT_EQ(PollKey(con), "");
  EXPECT_EQ(PollKey(con), "");
  EXPECT_EQ(PollKey(con), "\x1b");
  EXPECT_EQ(PollKey(con), "");
}

TEST_F(ConsoleFixture, ReadLineEchoesUntilEnter) {
  // Backspace removes the X from both the result and the screen, so c takes its cell.
  platform.Type({"abX", "Backspace", "c", "Enter"});
  Locate(con, 10, 1);
  EXPECT_EQ(ReadLine(con, "Correct and press any key.", true), "abc");
  EXPECT_EQ(Text(10, 1, 31), "Correct and press any key.? abc");
  EXPECT_EQ(Cursor(), std::make_pair(11, 1));
}

struct PrinterCase {
  const char* name;
  int width;
  int startColumn;
  std::string item;
  std::string expectBytes;  // bytes written for the item (after the filler)
};

void PrintTo(const PrinterCase& c, std::ostream* os) { *os << c.name; }

class PrinterCases : public ConsoleFixture, public ::testing::WithParamInterface<PrinterCase> {};

TEST_P(PrinterCases, InsertsLineEndOnlyAtWidth80) {
  const PrinterCase& c = GetParam();
  SetPrinterWidth(con, c.width);
  // The filler only brings the printer to the start column. Its bytes are cleared afterwards,
  // while the console's column count stays.
  PrinterSpaces(con, c.startColumn - 1);
  platform.printer.bytes.clear();
  PrinterWrite(con, c.item, Ending::Stay);
  EXPECT_EQ(platform.printer.bytes, c.expectBytes);
}

// At column 51 there is room for 80 - 51 + 1 = 30 characters, an exact fit. At column 60 there is
// room for 21, so the line breaks at width 80 but not at 255.
INSTANTIATE_TEST_SUITE_P(
    Console, PrinterCases,
    ::testing::Values(PrinterCase{"w80_fits", 80, 51, std::string(30, 'x'), std::string(30, 'x')},
                      PrinterCase{"w80_breaks", 80, 60, std::string(30, 'x'), "\r\n" + std::string(30, 'x')},
                      PrinterCase{"w255_never", 255, 60, std::string(30, 'x'), std::string(30, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleFixture, PrinterTabLineEndsAndZones) {
  // 39 blanks leave the column at 40, so the tab to 6 needs a line end and then 5 blanks.
  PrinterSpaces(con, 39);
  PrinterTab(con, 6);
  EXPECT_EQ(platform.printer.bytes, std::string(39, ' ') + "\r\n     ");
  EXPECT_EQ(con.printer.column, 6);
  platform.printer.bytes.clear();
  PrinterWrite(con, "ab", Ending::Zone);
  PrinterWrite(con, "c");
  EXPECT_EQ(platform.printer.bytes, "ab       c\r\n");  // column 6 + 2 -> zone at 15
  PrinterWrite(con, "\x0c\x1bL", Ending::Stay);         // control bytes sent as they are
  EXPECT_EQ(platform.printer.bytes.substr(platform.printer.bytes.size() - 3), "\x0c\x1bL");
}

TEST_F(ConsoleFixture, PrinterFailureIsADeviceError) {
  platform.printer.FailAfter(5, 27);
  try {
    // PrinterWrite neither catches nor changes the printer's error, so the number given to
    // FailAfter must reach the caller.
    PrinterWrite(con, "0123456789");
    FAIL() << "no error raised";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number, 27);
  }
}

}  // namespace
}  // namespace amortix
