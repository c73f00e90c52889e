#pragma once
// How the PC's 16 colours and attributes are shown on a terminal: the colour
// mode a terminal allows, the terminal colour of each PC colour, the colour
// pair and attributes of a cell, and the pair table given to ncurses.

#include <cstdint>

namespace amortix {

// How the terminal shows colour.
enum class ColorMode {
  Mono,       // no colours (or NO_COLOR): reverse, bold and blink only
  Eight,      // 8 colours: bright foregrounds as bold, backgrounds 8-15 as 0-7
  Sixteen,    // the 16 ANSI colours of the terminal's palette
  Palette256  // the 256-colour palette: the PC's own 16 colours
};

// Colour is used when the terminal has it and NO_COLOR is unset or empty.
bool ColorWanted(bool hasColors, const char* noColor);
// The best mode for a terminal of `colors` colours and `pairs` colour pairs.
ColorMode ChooseColorMode(int colors, int pairs);
// Bits 4-5 set (0x30) for a monochrome display, 0x20 (80-column colour) otherwise.
std::uint8_t EquipmentByteFor(ColorMode mode);
// The terminal colour that shows PC colour `pc` (0-15) in the mode.
int TerminalColor(ColorMode mode, int pc);

// What a cell of PC colours `fg` on `bg` is drawn with: a colour pair of the
// table that InstallColorPairs sets up (0 in monochrome) and attributes. On
// 8 colours a colour that would come out as the one it is drawn on (a
// bright colour on its dark shade) is drawn black or white instead.
struct CellLook {
  int pair = 0;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
};
CellLook LookOf(ColorMode mode, int fg, int bg, bool blink);

// The terminal colours (foreground, background) of pair `pair` in the table.
struct PairColors {
  int fg = -1, bg = -1;
};
PairColors ColorsOfPair(ColorMode mode, int pair);

// Starts ncurses' colours for the mode's table (pair 0).
void InstallColorPairs(ColorMode mode);
// Defines pair `pair` of the mode's table in ncurses; each is defined when
// it is first drawn, since defining all of them costs more than the whole
// first screen.
void InstallColorPair(ColorMode mode, int pair);

}  // namespace amortix
