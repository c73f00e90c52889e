/*
 * Checks what the terminal backend decides without a real terminal: the cursor shape, where the
 * screen sits, the text for a small terminal and the refusal of unsuitable input. The first three
 * are plain functions given numbers. The last test swaps the process's own standard input around a
 * single call.
 */
#include "platform/terminal_platform.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "platform/printer_device.h"

namespace amortix {
namespace {

TEST(TerminalCursorTest, FewScanLinesAreAnUnderline) {
  EXPECT_EQ(CursorStyleOfScanLines(6, 7), CursorStyle::BlinkingUnderline);    // colour adapter
  EXPECT_EQ(CursorStyleOfScanLines(12, 13), CursorStyle::BlinkingUnderline);  // monochrome adapter
  EXPECT_EQ(CursorStyleOfScanLines(0, 7), CursorStyle::BlinkingBlock);
  EXPECT_EQ(CursorStyleOfScanLines(0, 13), CursorStyle::BlinkingBlock);
  // Four scan lines already count as tall.
  EXPECT_EQ(CursorStyleOfScanLines(4, 7), CursorStyle::BlinkingBlock);
}

TEST(TerminalLayoutTest, ScreenIsCentredOrRefused) {
  struct Case {
    int rows, columns;
    Placement placement;
  };
  // Spare cells are halved, rounding down: 50 rows leave 25, so top is 12; 26 x 81 leaves one each
  // way, so both stay 0.
  const Case cases[] = {
      {25, 80, {true, 0, 0}},  {26, 81, {true, 0, 0}},  {27, 82, {true, 1, 1}}, {50, 200, {true, 12, 60}},
      {24, 80, {false, 0, 0}}, {25, 79, {false, 0, 0}}, {0, 0, {false, 0, 0}},
  };
  for (const Case& c : cases) {
    const Placement p = PlaceScreen(c.rows, c.columns);
    EXPECT_EQ(p.fits, c.placement.fits) << c.rows << "x" << c.columns;
    // A refused placement has no position to compare.
    if (p.fits) {
      EXPECT_EQ(p.top, c.placement.top) << c.rows << "x" << c.columns;
      EXPECT_EQ(p.left, c.placement.left) << c.rows << "x" << c.columns;
    }
  }
}

TEST(TerminalLayoutTest, TooSmallMessageTellsBothSizes) {
  const std::vector<std::string> lines = TooSmallMessage(24, 80);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Amortix needs a terminal of at least 80 x 25.");
  EXPECT_EQ(lines[1], "This one is 80 x 24.");
}

// A program started with its input from a file or a pipe gets a message
// instead of a terminal.
TEST(OpenTerminalTest, RefusesInputThatIsNotATerminal) {
  const int saved = ::dup(STDIN_FILENO);
  const int null = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  ::dup2(null, STDIN_FILENO);
  // Checked only once standard input is back, since a failing ASSERT returns at once and would
  // leave /dev/null in place for later tests.
  const Result<std::unique_ptr<TerminalPlatform>> terminal = OpenTerminal(PrinterFromEnvironment());
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  ::close(null);
  ASSERT_FALSE(terminal);
  EXPECT_EQ(terminal.message(), "standard input is not a terminal; start the program in a terminal window");
}

}  // namespace
}  // namespace amortix
