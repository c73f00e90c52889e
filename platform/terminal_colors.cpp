#include "platform/terminal_colors.h"

#include <curses.h>

namespace amortix {
namespace {

// The number of PC colours a mode's pair table distinguishes.
int Levels(ColorMode mode) { return mode == ColorMode::Eight ? 8 : 16; }

// A colour that stands out on PC colour `bg` (0-7): black on the light
// ones, white on the dark.
int ContrastOn(int bg) { return bg == 7 || bg == 6 || bg == 3 || bg == 2 ? 0 : 7; }

}  // namespace

bool ColorWanted(bool hasColors, const char* noColor) { return hasColors && (noColor == nullptr || *noColor == '\0'); }

ColorMode ChooseColorMode(int colors, int pairs) {
  if (colors >= 256 && pairs >= 256) return ColorMode::Palette256;
  if (colors >= 16 && pairs >= 256) return ColorMode::Sixteen;
  if (colors >= 8 && pairs >= 64) return ColorMode::Eight;
  return ColorMode::Mono;
}

std::uint8_t EquipmentByteFor(ColorMode mode) { return mode == ColorMode::Mono ? 0x30 : 0x20; }

int TerminalColor(ColorMode mode, int pc) {
  // PC order: black, blue, green, cyan, red, magenta, brown, white; ANSI
  // order: black, red, green, yellow, blue, magenta, cyan, white.
  static constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The nearest 256-palette entries to the PC's 16 colours (brown is dark
  // orange, not dark yellow; grey and light grey from the grey ramp).
  static constexpr int kPalette[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  pc &= 15;
  switch (mode) {
    case ColorMode::Palette256:
      return kPalette[pc];
    case ColorMode::Sixteen:
      return kAnsiOfPc[pc & 7] + (pc & 8);
    case ColorMode::Eight:
      return kAnsiOfPc[pc & 7];
    case ColorMode::Mono:
      break;
  }
  return -1;
}

CellLook LookOf(ColorMode mode, int fg, int bg, bool blink) {
  CellLook look;
  look.blink = blink;
  switch (mode) {
    case ColorMode::Palette256:
    case ColorMode::Sixteen:
      look.pair = (fg & 15) * 16 + (bg & 15);
      break;
    case ColorMode::Eight: {
      // Bright colours are bold, bright backgrounds their dark shade: a
      // colour on its own shade (bold white on light grey) would vanish on a
      // terminal that does not brighten bold, so it is drawn in one that differs.
      int shown = fg & 7;
      if (shown == (bg & 7) && (fg & 15) != (bg & 15)) shown = ContrastOn(bg & 7);
      look.pair = shown * 8 + (bg & 7);
      look.bold = fg >= 8;
      break;
    }
    case ColorMode::Mono:
      // A monochrome display: light backgrounds (or dark text on any colour)
      // as reverse video, bright text as bold.
      look.reverse = (bg & 7) == 7 || (bg != 0 && (fg & 7) == 0);
      look.bold = fg >= 8;
      break;
  }
  return look;
}

PairColors ColorsOfPair(ColorMode mode, int pair) {
  if (mode == ColorMode::Mono) return {};
  const int levels = Levels(mode);
  return {TerminalColor(mode, pair / levels), TerminalColor(mode, pair % levels)};
}

void InstallColorPairs(ColorMode mode) {
  if (mode == ColorMode::Mono) return;
  // Pair 0 cannot be set with init_pair; it stands for black on black.
  assume_default_colors(TerminalColor(mode, 0), TerminalColor(mode, 0));
}

void InstallColorPair(ColorMode mode, int pair) {
  if (mode == ColorMode::Mono || pair <= 0) return;
  const PairColors colors = ColorsOfPair(mode, pair);
  init_pair(static_cast<short>(pair), static_cast<short>(colors.fg), static_cast<short>(colors.bg));
}

}  // namespace amortix
