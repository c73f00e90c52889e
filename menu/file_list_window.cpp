/*
 * Moves the highlight through the list and keeps the window around it. The step keys first keep
 * the highlight inside the list and then let Follow scroll; End and ShowPosition work out the
 * window afresh, since they can jump any distance.
 */
#include "menu/file_list_window.h"

#include <algorithm>

namespace amortix {
namespace {

// After a move by at most one column the window follows by one column.
void Follow(FileListWindow& view) {
  if (view.highlight < view.Start()) view.window -= 1;
  if (view.highlight >= view.Start() + kWindowSize) view.window += 1;
}

// 0 for an empty list, so that std::clamp in ShowPosition does not get an upper bound below its
// lower one.
int LastPosition(const FileListWindow& view) { return std::max(view.count - 1, 0); }

}  // namespace

int FileListWindow::LastShown() const { return std::min(Start() + kWindowSize, count) - 1; }

int WindowEndingWith(int position) {
  if (position < kWindowSize) return 1;
  // Position 99 gives 24 / 15 + 2 = 3, the window of positions 30 to 104.
  return (position - kWindowSize) / kListRows + 2;
}

void MoveDown(FileListWindow& view) {
  if (view.highlight + 1 >= view.count) return;
  view.highlight += 1;
  Follow(view);
}

void MoveUp(FileListWindow& view) {
  if (view.highlight == 0) return;
  view.highlight -= 1;
  Follow(view);
}

void MoveRight(FileListWindow& view) {
  if (view.count == 0) return;
  view.highlight = std::min(view.highlight + kListRows, LastPosition(view));
  Follow(view);
}

void MoveLeft(FileListWindow& view) {
  if (view.highlight < kListRows) return;
  view.highlight -= kListRows;
  Follow(view);
}

void MoveHome(FileListWindow& view) {
  view.highlight = 0;
  view.window = 1;
}

void MoveEnd(FileListWindow& view) { ShowPosition(view, LastPosition(view)); }

void ShowPosition(FileListWindow& view, int position) {
  view.highlight = std::clamp(position, 0, LastPosition(view));
  view.window = WindowEndingWith(view.highlight);
}

}  // namespace amortix
