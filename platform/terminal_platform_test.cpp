#include "platform/terminal_platform.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

namespace amortix {
namespace {

TEST(TerminalColorsTest, ColourOnlyWhereTheTerminalHasItAndNoColorIsUnset) {
  EXPECT_TRUE(ColorWanted(true, nullptr));
  EXPECT_TRUE(ColorWanted(true, ""));  // an empty NO_COLOR does not count
  EXPECT_FALSE(ColorWanted(true, "1"));
  EXPECT_FALSE(ColorWanted(false, nullptr));
}

TEST(TerminalColorsTest, ModeFollowsColoursAndPairs) {
  struct Case {
    int colors, pairs;
    ColorMode mode;
  };
  const Case cases[] = {
      {8, 64, ColorMode::Eight},         {16, 256, ColorMode::Sixteen}, {256, 65536, ColorMode::Palette256},
      {256, 256, ColorMode::Palette256}, {256, 64, ColorMode::Eight},   {16, 64, ColorMode::Eight},
      {2, 2, ColorMode::Mono},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseColorMode(c.colors, c.pairs), c.mode) << c.colors << " colours, " << c.pairs << " pairs";
  }
}

TEST(TerminalColorsTest, MonochromeTerminalReadsAsMonochromeAdapter) {
  EXPECT_EQ(EquipmentByteFor(ColorMode::Mono) & 0x30, 0x30);
  for (ColorMode mode : {ColorMode::Eight, ColorMode::Sixteen, ColorMode::Palette256}) {
    EXPECT_NE(EquipmentByteFor(mode) & 0x30, 0x30);
  }
}

TEST(TerminalColorsTest, PcColourOrderIsNotAnsiOrder) {
  // PC: black blue green cyan red magenta brown white; ANSI: black red green yellow blue magenta cyan white.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(TerminalColor(ColorMode::Sixteen, pc), ansi[pc]) << pc;
    EXPECT_EQ(TerminalColor(ColorMode::Eight, pc), ansi[pc] & 7) << pc;
  }
  // 256 colours: the PC's own shades, all different; blue is a pure blue, brown has no blue.
  std::set<int> shades;
  for (int pc = 0; pc < 16; ++pc) shades.insert(TerminalColor(ColorMode::Palette256, pc));
  EXPECT_EQ(shades.size(), 16u);
  EXPECT_EQ(TerminalColor(ColorMode::Palette256, 1), 16 + 3);           // rgb 0,0,3 of the 6-level cube
  EXPECT_EQ(TerminalColor(ColorMode::Palette256, 6), 16 + 3 * 36 + 6);  // rgb 3,1,0
}

TEST(TerminalCursorTest, FewScanLinesAreAnUnderline) {
  EXPECT_EQ(CursorStyleOfScanLines(6, 7), CursorStyle::BlinkingUnderline);    // colour adapter
  EXPECT_EQ(CursorStyleOfScanLines(12, 13), CursorStyle::BlinkingUnderline);  // monochrome adapter
  EXPECT_EQ(CursorStyleOfScanLines(0, 7), CursorStyle::BlinkingBlock);
  EXPECT_EQ(CursorStyleOfScanLines(0, 13), CursorStyle::BlinkingBlock);
  EXPECT_EQ(CursorStyleOfScanLines(4, 7), CursorStyle::BlinkingBlock);
}

TEST(TerminalLayoutTest, ScreenIsCentredOrRefused) {
  struct Case {
    int rows, columns;
    Placement placement;
  };
  const Case cases[] = {
      {25, 80, {true, 0, 0}},  {26, 81, {true, 0, 0}},  {27, 82, {true, 1, 1}}, {50, 200, {true, 12, 60}},
      {24, 80, {false, 0, 0}}, {25, 79, {false, 0, 0}}, {0, 0, {false, 0, 0}},
  };
  for (const Case& c : cases) {
    const Placement p = PlaceScreen(c.rows, c.columns);
    EXPECT_EQ(p.fits, c.placement.fits) << c.rows << "x" << c.columns;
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

TEST(TerminalGlyphsTest, AsciiFallbackKeepsTheDrawingReadable) {
  struct Case {
    unsigned char code;
    char shown;
  };
  const Case cases[] = {{'A', 'A'}, {'~', '~'}, {196, '-'}, {205, '='}, {186, '|'}, {179, '|'}, {201, '+'}, {188, '+'},
                        {197, '+'}, {219, '#'}, {220, '#'}, {223, '#'}, {222, '|'}, {176, ':'}, {16, '>'},  {175, '>'},
                        {24, '^'},  {25, 'v'},  {130, 'e'}, {154, 'U'}, {0, ' '},   {255, ' '}, {236, '*'}, {227, '?'}};
  for (const Case& c : cases) EXPECT_EQ(AsciiFallback(c.code), c.shown) << int(c.code);
  for (int code = 0; code < 256; ++code) {
    const char shown = AsciiFallback(static_cast<unsigned char>(code));
    EXPECT_TRUE(shown >= 32 && shown < 127) << code;
  }
}

// A program started with its input from a file or a pipe gets a message
// instead of a terminal.
TEST(OpenTerminalTest, RefusesInputThatIsNotATerminal) {
  const int saved = ::dup(STDIN_FILENO);
  const int null = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  ::dup2(null, STDIN_FILENO);
  std::string error;
  std::unique_ptr<TerminalPlatform> terminal = OpenTerminal(error);
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  ::close(null);
  EXPECT_EQ(terminal, nullptr);
  EXPECT_NE(error.find("standard input is not a terminal"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace amortix
