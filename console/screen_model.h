#pragma once
// The 80 x 25 text screen the program draws into: one CP437 byte and one
// attribute per cell, the cursor and the border colour. Backends show it.

#include <array>
#include <cstdint>
#include <string>

namespace amortix {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;  // 0..15
  std::uint8_t bg = 0;  // 0..15
  bool blink = false;
  bool operator==(const Cell&) const = default;
};

struct ScreenModel {
  std::array<Cell, kScreenRows * kScreenColumns> cells{};
  int cursorRow = 1, cursorColumn = 1;  // 1-based
  bool cursorVisible = false;
  int cursorStartLine = 6, cursorStopLine = 7;
  int border = 0;

  Cell& At(int row, int column) { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
  const Cell& At(int row, int column) const { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
};

// A row as Unicode (UTF-8), all 80 columns.
std::string RowText(const ScreenModel& screen, int row);
// Columns [column, column + length) of a row as Unicode.
std::string RowText(const ScreenModel& screen, int row, int column, int length);

}  // namespace amortix
