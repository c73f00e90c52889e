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

}  // namespace
}  // namespace amortix
