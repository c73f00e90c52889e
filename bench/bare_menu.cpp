// The least a full-screen ncurses program does before its first screen is
// up, for the start-up benchmark (bench/startup_clock.cpp) to set the
// program against: ncursesw on the terminal, 256 colours, keys without
// echo, and the main menu's screen (its texts in their colours, as a
// terminal shows them, in the table below) painted once; then it waits for
// a key. Nothing else: no command line, no files, no settings, no printer.

#include <curses.h>

#include <clocale>

namespace {

// A run of cells in one colour pair: row and column from 1, xterm colour
// numbers (-1 the terminal's own), UTF-8 text.
struct Run {
  int row, column, foreground, background;
  const char* text;
};

// The main menu at 80 x 25, as tmux captured it from the program.
constexpr Run kMainMenu[] = {
    {1, 1, -1, -1, "                                                                                "},
    {2, 1, -1, -1, "                                                                                "},
    {3, 1, -1, -1, "                                                                                "},
    {4, 1, -1, 19, "                    "},
    {4, 21, 37, 19, " "},
    {4, 22, -1, 248, "                                    "},
    {4, 58, 16, 19, "▄                      "},
    {5, 1, -1, 19, "                    "},
    {5, 21, 37, 19, " "},
    {5, 22, -1, 248, "              "},
    {5, 36, 231, 248, "AMORTIX"},
    {5, 43, -1, 248, "               "},
    {5, 58, 16, 16, "                       "},
    {6, 1, -1, 19, "                    "},
    {6, 21, 37, 19, " "},
    {6, 22, -1, 248, "                                    "},
    {6, 58, 16, 16, "                       "},
    {7, 1, -1, 19, "                    "},
    {7, 21, 37, 19, " "},
    {7, 22, 16, 248, "»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»»"},
    {7, 58, 16, 16, "                       "},
    {8, 1, -1, 19, "                    "},
    {8, 21, 37, 19, " "},
    {8, 22, -1, 248, "                                    "},
    {8, 58, 16, 16, "                       "},
    {9, 1, -1, 19, "                    "},
    {9, 21, 37, 19, " "},
    {9, 22, 16, 248, "          "},
    {9, 32, 231, 248, "  ► Edit        "},
    {9, 48, 16, 248, "          "},
    {9, 58, 16, 16, "                       "},
    {10, 1, -1, 19, "                    "},
    {10, 21, 37, 19, " "},
    {10, 22, -1, 248, "              "},
    {10, 36, 16, 248, "New Loan"},
    {10, 44, -1, 248, "              "},
    {10, 58, 16, 16, "                       "},
    {11, 1, -1, 19, "                    "},
    {11, 21, 37, 19, " "},
    {11, 22, -1, 248, "              "},
    {11, 36, 16, 248, "Open"},
    {11, 40, -1, 248, "                  "},
    {11, 58, 16, 16, "                       "},
    {12, 1, -1, 19, "                    "},
    {12, 21, 37, 19, " "},
    {12, 22, -1, 248, "              "},
    {12, 36, 16, 248, "Save"},
    {12, 40, -1, 248, "                  "},
    {12, 58, 16, 16, "                       "},
    {13, 1, -1, 19, "                    "},
    {13, 21, 37, 19, " "},
    {13, 22, -1, 248, "              "},
    {13, 36, 16, 248, "Customize             "},
    {13, 58, 16, 16, "                       "},
    {14, 1, -1, 19, "                    "},
    {14, 21, 37, 19, " "},
    {14, 22, -1, 248, "              "},
    {14, 36, 16, 248, "Exit"},
    {14, 40, -1, 248, "                  "},
    {14, 58, 16, 16, "                       "},
    {15, 1, -1, 19, "                    "},
    {15, 21, 37, 19, " "},
    {15, 22, -1, 248, "                                    "},
    {15, 58, 16, 16, "                       "},
    {16, 1, -1, 19, "                     "},
    {16, 22, 37, 19, " "},
    {16, 23, 16, 19, "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                      "},
    {17, 1, 16, 19, "                                                                                "},
    {18, 1, 16, 19, "                                                                                "},
    {19, 1, 16, 19, "                                                                                "},
    {20, 1, 16, 19, "                                                                                "},
    {21, 1, 37, 19, "────────────────────────────────────────────────────────────────────────────────"},
    {22, 1, 37, 19, "                                                                                "},
    {23, 1, -1, 19, "      "},
    {23, 7, 37, 19, " "},
    {23, 8, 231, 19, "         Select Edit to continue editing the current loan.               "},
    {24, 1, 231, 19, "                                                                                "},
    {25, 1, 37, 19, "  X ═ Exit to DOS"},
    {25, 18, -1, 19, "                                          "},
    {25, 60, 37, 19, "↑ ↓ Enter ═ Proceed  "},
};

}  // namespace

int main() {
  std::setlocale(LC_CTYPE, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return 1;
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  start_color();
  use_default_colors();
  short pairs = 0;
  short pairOf[258][258] = {};
  for (const Run& run : kMainMenu) {
    short& pair = pairOf[run.foreground + 1][run.background + 1];
    if (pair == 0) {
      pair = ++pairs;
      init_pair(pair, static_cast<short>(run.foreground), static_cast<short>(run.background));
    }
    attrset(COLOR_PAIR(pair));
    mvaddstr(run.row - 1, run.column - 1, run.text);
  }
  move(8, 33);
  refresh();
  getch();
  endwin();
  delscreen(screen);
  return 0;
}
