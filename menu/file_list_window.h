#pragma once
// The window over the list of loan files: 5 columns of 15 names. Window w
// (from 1) starts at list position 15 × (w - 1) and scrolls one column at a
// time; there are as many windows as the list needs. Positions count from 0.

namespace amortix {

inline constexpr int kListRows = 15;
inline constexpr int kListColumns = 5;
inline constexpr int kWindowSize = kListRows * kListColumns;

struct FileListWindow {
  int count = 0;      // names in the list
  int highlight = 0;  // position of the highlighted name (0 when the list is empty)
  int window = 1;

  int Start() const { return kListRows * (window - 1); }
  // The window's last position that holds a name (Start() - 1 when none).
  int LastShown() const;
  bool Shows(int position) const { return position >= Start() && position < Start() + kWindowSize; }
};

// The window that shows `position` in its last column: 1 for a position
// below 75, else INT((position - 75) / 15) + 2.
int WindowEndingWith(int position);

// The keys of the list. Each keeps the highlighted name inside the window.
void MoveDown(FileListWindow& view);   // next name; scrolls a column past the last one
void MoveUp(FileListWindow& view);     // previous name; scrolls back above the first
void MoveRight(FileListWindow& view);  // 15 on, or the last name
void MoveLeft(FileListWindow& view);   // 15 back; nothing in the first column of the list
void MoveHome(FileListWindow& view);   // first name, first window
void MoveEnd(FileListWindow& view);    // last name, in the last column of its window
// Highlights `position` (clamped into the list), bringing it into view as End does.
void ShowPosition(FileListWindow& view, int position);

}  // namespace amortix
