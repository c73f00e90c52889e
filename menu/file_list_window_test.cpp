#include "menu/file_list_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace amortix {
namespace {

// End brings the last name into the last column of its window: window 1
// below position 75, else INT((p - 75) / 15) + 2, for lists of any length.
TEST(FileListWindow, EndShowsTheLastNameInTheLastColumn) {
  const struct {
    int count, window, start;
  } cases[] = {
      {1, 1, 0},      {75, 1, 0},     {76, 2, 15},    {90, 2, 15},    {91, 3, 30},        {100, 3, 30},
      {241, 13, 180}, {405, 23, 330}, {406, 24, 345}, {407, 24, 345}, {10000, 663, 9930},
  };
  for (const auto& c : cases) {
    FileListWindow view{c.count};
    MoveEnd(view);
    EXPECT_EQ(view.highlight, c.count - 1) << c.count;
    EXPECT_EQ(view.window, c.window) << c.count;
    EXPECT_EQ(view.Start(), c.start) << c.count;
    EXPECT_TRUE(view.Shows(view.highlight)) << c.count;
    EXPECT_EQ(c.count > 75 ? (view.highlight - view.Start()) / kListRows : 0, c.count > 75 ? 4 : 0) << c.count;
  }
}

TEST(FileListWindow, MovesScrollOneColumnAtTheEdges) {
  FileListWindow view{100};
  // Down from the last row of the fifth column scrolls one column.
  view.highlight = 74;
  MoveDown(view);
  EXPECT_EQ(view.highlight, 75);
  EXPECT_EQ(view.window, 2);
  // Up above the first column scrolls back.
  view.highlight = 15;
  MoveUp(view);
  EXPECT_EQ(view.highlight, 14);
  EXPECT_EQ(view.window, 1);
  // Right goes 15 on and scrolls from the last column ...
  view.highlight = 62;
  MoveRight(view);
  EXPECT_EQ(view.highlight, 77);
  EXPECT_EQ(view.window, 2);
  // ... or to the last name when there is none 15 on.
  view.highlight = 90;
  MoveRight(view);
  EXPECT_EQ(view.highlight, 99);
  EXPECT_EQ(view.window, 3);
  MoveRight(view);
  EXPECT_EQ(view.highlight, 99);
  // Left goes 15 back and scrolls from the first column.
  view.highlight = 30;
  MoveLeft(view);
  EXPECT_EQ(view.highlight, 15);
  EXPECT_EQ(view.window, 2);
  MoveLeft(view);
  EXPECT_EQ(view.highlight, 0);
  EXPECT_EQ(view.window, 1);
  // In the first column of the first window Left does nothing.
  view.highlight = 7;
  MoveLeft(view);
  EXPECT_EQ(view.highlight, 7);
  // Home: first name, first window.
  view.window = 3;
  view.highlight = 50;
  MoveHome(view);
  EXPECT_EQ(view.highlight, 0);
  EXPECT_EQ(view.window, 1);
  // Nothing before the first or after the last name.
  MoveUp(view);
  EXPECT_EQ(view.highlight, 0);
  MoveEnd(view);
  MoveDown(view);
  EXPECT_EQ(view.highlight, 99);
}

TEST(FileListWindow, AnEmptyListStaysAtItsStart) {
  FileListWindow view{0};
  for (auto move : {MoveDown, MoveUp, MoveRight, MoveLeft, MoveHome, MoveEnd}) {
    move(view);
    EXPECT_EQ(view.highlight, 0);
    EXPECT_EQ(view.window, 1);
  }
  EXPECT_EQ(view.LastShown(), -1);
}

}  // namespace
}  // namespace amortix
