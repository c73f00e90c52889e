#include "platform/terminal_colors.h"

#include <gtest/gtest.h>

#include <set>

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

// Whatever colours the palettes or the user choose, text in a colour other
// than its background never comes out in the background's colour.
TEST(TerminalColorsTest, NoTextIsDrawnInItsOwnBackgroundColour) {
  for (ColorMode mode : {ColorMode::Eight, ColorMode::Sixteen, ColorMode::Palette256}) {
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 16; ++bg) {
        const CellLook look = LookOf(mode, fg, bg, false);
        const PairColors colors = ColorsOfPair(mode, look.pair);
        if (fg == bg) {
          EXPECT_EQ(colors.fg, colors.bg) << "a colour on itself stays so: " << fg;
        } else {
          EXPECT_NE(colors.fg, colors.bg) << "mode " << static_cast<int>(mode) << ", " << fg << " on " << bg;
        }
      }
    }
  }
}

// The colour palette's title (15) on the menu background (7) on 8 colours:
// bold black on white, not bold white on white; the main text (3, cyan) on
// blue (1) is as it was.
TEST(TerminalColorsTest, EightColourTitleOnTheGreyBoxIsBlackOnWhite) {
  const PairColors title = ColorsOfPair(ColorMode::Eight, LookOf(ColorMode::Eight, 15, 7, false).pair);
  EXPECT_EQ(title.fg, 0);  // ANSI black
  EXPECT_EQ(title.bg, 7);  // ANSI white
  EXPECT_TRUE(LookOf(ColorMode::Eight, 15, 7, false).bold);
  const PairColors text = ColorsOfPair(ColorMode::Eight, LookOf(ColorMode::Eight, 3, 1, false).pair);
  EXPECT_EQ(text.fg, 6);  // ANSI cyan
  EXPECT_EQ(text.bg, 4);  // ANSI blue
  const PairColors bright = ColorsOfPair(ColorMode::Eight, LookOf(ColorMode::Eight, 9, 1, false).pair);
  EXPECT_EQ(bright.fg, 7);  // light blue on blue: white
}

}  // namespace
}  // namespace amortix
