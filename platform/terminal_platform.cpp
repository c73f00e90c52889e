#include "platform/terminal_platform.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

#include "console/cp437.h"
#include "platform/key_decoder.h"
#include "platform/local_clock.h"

namespace amortix {
namespace {

// How long the rest of an escape sequence may take to arrive before a lone
// Esc is taken as the Esc key. Terminals send a sequence in one write, so
// this only matters on slow links; it is far below the usual escape delay.
constexpr int kSequenceWaitMillis = 15;

// State the signal handlers need: what to send and set to give the terminal
// back. Written before the handlers are installed, read only by them after.
struct RestoreState {
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t resizePending = 0;
  int wakeRead = -1, wakeWrite = -1;
  termios original{};
  char bytes[256] = {};
  std::size_t length = 0;
};
RestoreState g_restore;
SCREEN* g_screen = nullptr;

constexpr std::array<int, 9> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                               SIGBUS, SIGFPE,  SIGILL, SIGABRT};
struct sigaction g_previous[kEndingSignals.size()];
struct sigaction g_previousWinch;

// Async-signal-safe: sends the restore bytes and sets the terminal modes
// back, once.
void RestoreTerminalNow() {
  if (!g_restore.active) return;
  g_restore.active = 0;
  ssize_t ignored = ::write(STDOUT_FILENO, g_restore.bytes, g_restore.length);
  (void)ignored;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_restore.original);
}

void OnEndingSignal(int signal) {
  RestoreTerminalNow();
  // The handler was installed with SA_RESETHAND: the signal now ends the
  // program the usual way (status 130 for Ctrl+C, a core for a crash).
  ::raise(signal);
}

// The terminal has hung up (its window closed, its connection dropped):
// nobody can answer the program any more. It ends here, with the status a
// shell gives a hangup, since SIGHUP may be blocked or ignored by whoever
// started it, and then no signal would ever end it.
[[noreturn]] void EndOnHangup() {
  RestoreTerminalNow();
  ::_exit(128 + SIGHUP);
}

void OnWindowChange(int) {
  g_restore.resizePending = 1;
  const char byte = 1;
  ssize_t ignored = ::write(g_restore.wakeWrite, &byte, 1);
  (void)ignored;
}

void OnTerminate() {
  RestoreTerminalNow();
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "amortix: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "amortix: unexpected failure\n");
    }
  }
  std::abort();
}

void AppendRestore(const char* text) {
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
  const std::size_t length = std::strlen(text);
  if (g_restore.length + length > sizeof g_restore.bytes) return;
  std::memcpy(g_restore.bytes + g_restore.length, text, length);
  g_restore.length += length;
}

char* Capability(const char* name) {
  char* value = tigetstr(name);
  return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

bool StartsWith(const char* text, const char* prefix) {
  return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Terminals known to take DECSCUSR even when their terminfo entry omits Ss.
bool SupportsCursorStyle() {
  if (Capability("Ss") != nullptr) return true;
  const char* term = std::getenv("TERM");
  if (std::getenv("VTE_VERSION") != nullptr) return true;
  for (const char* family : {"xterm", "tmux", "rxvt", "alacritty", "foot", "kitty", "wezterm", "contour"}) {
    if (StartsWith(term, family)) return true;
  }
  return StartsWith(term, "screen") && std::getenv("TMUX") != nullptr;
}

void WriteAll(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

bool Drain(int fd) {
  bool any = false;
  char buffer[64];
  while (::read(fd, buffer, sizeof buffer) > 0) any = true;
  return any;
}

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

char AsciiFallback(unsigned char code) {
  if (code >= 32 && code < 127) return static_cast<char>(code);
  const char32_t ch = Cp437ToUnicode(code);
  // Box drawing: horizontal lines, vertical lines, corners and joints.
  if (ch == 0x2500 || ch == 0x2550) return ch == 0x2550 ? '=' : '-';
  if (ch == 0x2502 || ch == 0x2551) return '|';
  if (ch >= 0x2500 && ch <= 0x256c) return '+';
  switch (ch) {
    case 0x2588:
    case 0x2584:
    case 0x2580:
    case 0x25a0:
      return '#';
    case 0x258c:  // half cells: the half bar of the ratio graph stays visible
    case 0x2590:
      return '|';
    case 0x221e:  // the mark inside a chosen "( )"
      return '*';
    case 0x2591:
    case 0x2592:
    case 0x2593:
      return ':';
    case 0x25ba:
    case 0x00bb:
    case 0x2192:
      return '>';
    case 0x25c4:
    case 0x00ab:
    case 0x2190:
      return '<';
    case 0x2191:
    case 0x25b2:
      return '^';
    case 0x2193:
    case 0x25bc:
      return 'v';
    case 0x2022:
    case 0x2219:
    case 0x00b7:
    case 0x25cb:
    case 0x25d8:
    case 0x25d9:
      return 'o';
    case 0x00b0:
      return 'o';
    case 0x00b1:
      return '+';
    case 0x00f7:
      return '/';
    case 0x2248:
      return '~';
    case 0x2264:
      return '<';
    case 0x2265:
      return '>';
    case 0x00a0:
      return ' ';
    default:
      break;
  }
  // Accented letters as their base letter.
  static const std::pair<const char*, char> kLetters[] = {
      {"\xc3\x87", 'C'}, {"\xc3\xbc", 'u'}, {"\xc3\xa9", 'e'}, {"\xc3\xa2", 'a'}, {"\xc3\xa4", 'a'}, {"\xc3\xa0", 'a'},
      {"\xc3\xa5", 'a'}, {"\xc3\xa7", 'c'}, {"\xc3\xaa", 'e'}, {"\xc3\xab", 'e'}, {"\xc3\xa8", 'e'}, {"\xc3\xaf", 'i'},
      {"\xc3\xae", 'i'}, {"\xc3\xac", 'i'}, {"\xc3\x84", 'A'}, {"\xc3\x85", 'A'}, {"\xc3\x89", 'E'}, {"\xc3\xb4", 'o'},
      {"\xc3\xb6", 'o'}, {"\xc3\xb2", 'o'}, {"\xc3\xbb", 'u'}, {"\xc3\xb9", 'u'}, {"\xc3\xbf", 'y'}, {"\xc3\x96", 'O'},
      {"\xc3\x9c", 'U'}, {"\xc3\xa1", 'a'}, {"\xc3\xad", 'i'}, {"\xc3\xb3", 'o'}, {"\xc3\xba", 'u'}, {"\xc3\xb1", 'n'},
      {"\xc3\x91", 'N'}, {"\xc2\xa2", 'c'}, {"\xc2\xa3", 'L'}, {"\xc2\xa5", 'Y'}, {"\xc3\x9f", 's'},
  };
  std::string utf8;
  AppendUtf8(utf8, ch);
  for (const auto& [text, letter] : kLetters) {
    if (utf8 == text) return letter;
  }
  if (code == 0) return ' ';
  return '?';
}

CursorStyle CursorStyleOfScanLines(int startLine, int stopLine) {
  const int cellHeight = (startLine > 7 || stopLine > 7) ? 14 : 8;
  if (startLine <= stopLine && (stopLine - startLine + 1) * 2 < cellHeight) return CursorStyle::BlinkingUnderline;
  return CursorStyle::BlinkingBlock;
}

Placement PlaceScreen(int rows, int columns) {
  if (rows < kScreenRows || columns < kScreenColumns) return {};
  return {true, (rows - kScreenRows) / 2, (columns - kScreenColumns) / 2};
}

std::vector<std::string> TooSmallMessage(int rows, int columns) {
  return {"Amortix needs a terminal of at least " + std::to_string(kScreenColumns) + " x " +
              std::to_string(kScreenRows) + ".",
          "This one is " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
          "Please make the window larger; the program goes on then.", "(Ctrl+C quits.)"};
}

std::string WindowSizeRequest(int rows, int columns) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

std::unique_ptr<TerminalPlatform> OpenTerminal(std::string& error) {
  if (!::isatty(STDIN_FILENO)) {
    error = "amortix: standard input is not a terminal; start the program in a terminal window";
    return nullptr;
  }
  if (!::isatty(STDOUT_FILENO)) {
    error = "amortix: standard output is not a terminal; start the program in a terminal window";
    return nullptr;
  }
  if (g_restore.active) {
    error = "amortix: the terminal is already in use";
    return nullptr;
  }
  std::unique_ptr<TerminalPlatform> terminal(new TerminalPlatform());
  if (!terminal->Start(error)) return nullptr;
  return terminal;
}

bool TerminalPlatform::Start(std::string& error) {
  // Only the character type: numbers are formatted by the program itself
  // and must not pick up a locale's decimal comma.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  ::tcgetattr(STDIN_FILENO, &g_restore.original);

  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("amortix: cannot set up the terminal: ") + std::strerror(errno);
    return false;
  }
  g_restore.wakeRead = wake[0];
  g_restore.wakeWrite = wake[1];

  g_screen = newterm(nullptr, stdout, stdin);
  if (g_screen == nullptr) {
    const char* term = std::getenv("TERM");
    error = std::string("amortix: cannot use the terminal type '") + (term ? term : "") + "' (check TERM)";
    ::close(wake[0]);
    ::close(wake[1]);
    g_restore.wakeRead = g_restore.wakeWrite = -1;
    return false;
  }
  if (Capability("cup") == nullptr) {
    const char* term = std::getenv("TERM");
    endwin();
    delscreen(g_screen);
    g_screen = nullptr;
    ::close(wake[0]);
    ::close(wake[1]);
    g_restore.wakeRead = g_restore.wakeWrite = -1;
    error = std::string("amortix: the terminal type '") + (term ? term : "") + "' cannot place the cursor";
    return false;
  }
  cbreak();  // Ctrl+C still interrupts
  noecho();
  nonl();  // Enter reads as 13
  intrflush(stdscr, FALSE);
  typeahead(-1);  // draw even while keys are waiting
  leaveok(stdscr, FALSE);
  // Ctrl+S and Ctrl+Q are keys, not flow control.
  termios modes;
  if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    def_prog_mode();
  }

  colorMode_ = ColorMode::Mono;
  if (ColorWanted(has_colors(), std::getenv("NO_COLOR"))) {
    start_color();
    colorMode_ = ChooseColorMode(COLORS, COLOR_PAIRS);
  }
  if (colorMode_ != ColorMode::Mono) {
    // Pair 0 cannot be set with init_pair; it stands for black on black.
    assume_default_colors(TerminalColor(colorMode_, 0), TerminalColor(colorMode_, 0));
    const int levels = colorMode_ == ColorMode::Eight ? 8 : 16;
    for (int fg = 0; fg < levels; ++fg) {
      for (int bg = 0; bg < levels; ++bg) {
        if (fg == 0 && bg == 0) continue;
        init_pair(static_cast<short>(fg * levels + bg), static_cast<short>(TerminalColor(colorMode_, fg)),
                  static_cast<short>(TerminalColor(colorMode_, bg)));
      }
    }
  }
  cursorStyleSupported_ = SupportsCursorStyle();

  // What the signal handlers send: attributes off, cursor shown with the
  // terminal's own shape, the normal screen back.
  g_restore.length = 0;
  AppendRestore("\x18");  // CAN: ends an escape sequence a signal may have cut short
  AppendRestore(Capability("sgr0"));
  AppendRestore(Capability("cnorm"));
  if (cursorStyleSupported_) AppendRestore("\x1b[0 q");
  AppendRestore(Capability("rmcup"));

  // A terminal smaller than the screen is asked, once, to grow (many open
  // at 80 x 24); the message to enlarge the window stays for those that do
  // not. Its own size is given back at the end.
  getmaxyx(stdscr, rows_, columns_);
  if (rows_ > 0 && columns_ > 0 && (rows_ < kScreenRows || columns_ < kScreenColumns)) {
    sizeToGiveBack_ = WindowSizeRequest(rows_, columns_);
    AppendRestore(sizeToGiveBack_.c_str());
    WriteAll(WindowSizeRequest(std::max(rows_, kScreenRows), std::max(columns_, kScreenColumns)));
  }
  g_restore.active = 1;

  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) ::sigaction(kEndingSignals[i], &action, &g_previous[i]);
  struct sigaction winch {};
  winch.sa_handler = OnWindowChange;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &winch, &g_previousWinch);
  std::set_terminate(OnTerminate);

  printer_ = PrinterFromEnvironment();
  getmaxyx(stdscr, rows_, columns_);
  placement_ = PlaceScreen(rows_, columns_);
  g_restore.resizePending = 1;  // read the real size once more before the first paint
  started_ = true;
  return true;
}

TerminalPlatform::~TerminalPlatform() {
  if (!started_) return;  // Start failed and has cleaned up after itself
  printer_.reset();
  ::sigaction(SIGWINCH, &g_previousWinch, nullptr);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) ::sigaction(kEndingSignals[i], &g_previous[i], nullptr);
  if (g_restore.active) {
    endwin();
    if (cursorStyleChanged_) WriteAll("\x1b[0 q");
    if (!sizeToGiveBack_.empty()) WriteAll(sizeToGiveBack_);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_restore.original);
    g_restore.active = 0;
  }
  delscreen(g_screen);
  g_screen = nullptr;
  ::close(g_restore.wakeRead);
  ::close(g_restore.wakeWrite);
  g_restore.wakeRead = g_restore.wakeWrite = -1;
}

// The wake pipe is emptied whenever it is readable, so a byte left behind
// can never make the waits return at once again and again.
void TerminalPlatform::Wake() {
  Drain(g_restore.wakeRead);
  HandleResize();
  Render();
}

void TerminalPlatform::HandleResize() {
  if (!g_restore.resizePending) return;
  g_restore.resizePending = 0;
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  getmaxyx(stdscr, rows_, columns_);
  placement_ = PlaceScreen(rows_, columns_);
  drawnValid_ = false;
  tooSmallShown_ = false;
  clearok(curscr, TRUE);
}

void TerminalPlatform::Present(const ScreenModel& screen) {
  latest_ = screen;
  Render();
}

void TerminalPlatform::Render() {
  HandleResize();
  if (!placement_.fits) {
    if (!tooSmallShown_) DrawTooSmall();
    return;
  }
  tooSmallShown_ = false;
  const bool cursorSame =
      drawn_.cursorVisible == latest_.cursorVisible &&
      (!latest_.cursorVisible ||
       (drawn_.cursorRow == latest_.cursorRow && drawn_.cursorColumn == latest_.cursorColumn &&
        drawn_.cursorStartLine == latest_.cursorStartLine && drawn_.cursorStopLine == latest_.cursorStopLine));
  if (drawnValid_ && cursorSame && drawn_.border == latest_.border && drawn_.cells == latest_.cells) return;

  if (!drawnValid_ || drawn_.border != latest_.border) {
    DrawAll();
  } else {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell& cell = latest_.At(row, column);
        if (!(cell == drawn_.At(row, column))) DrawCell(row, column, cell);
      }
    }
  }
  drawn_ = latest_;
  drawnValid_ = true;
  PlaceCursor();
}

void TerminalPlatform::DrawAll() {
  DrawMargin();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) DrawCell(row, column, latest_.At(row, column));
  }
}

int TerminalPlatform::PairOf(int fg, int bg) const {
  switch (colorMode_) {
    case ColorMode::Palette256:
    case ColorMode::Sixteen:
      return (fg & 15) * 16 + (bg & 15);
    case ColorMode::Eight:
      return (fg & 7) * 8 + (bg & 7);
    case ColorMode::Mono:
      break;
  }
  return 0;
}

unsigned TerminalPlatform::AttributesOf(const Cell& cell) const {
  attr_t attributes = cell.blink ? A_BLINK : A_NORMAL;
  if (colorMode_ == ColorMode::Eight && cell.fg >= 8) attributes |= A_BOLD;
  if (colorMode_ == ColorMode::Mono) {
    // A monochrome display: light backgrounds (or dark text on any colour)
    // as reverse video, bright text as bold.
    const bool lightBackground = (cell.bg & 7) == 7 || (cell.bg != 0 && (cell.fg & 7) == 0);
    if (lightBackground) attributes |= A_REVERSE;
    if (cell.fg >= 8) attributes |= A_BOLD;
  }
  return static_cast<unsigned>(attributes);
}

void TerminalPlatform::DrawCell(int row, int column, const Cell& cell) {
  wchar_t glyph[2] = {L' ', L'\0'};
  glyph[0] = utf8_ ? static_cast<wchar_t>(Cp437ToUnicode(cell.ch)) : static_cast<wchar_t>(AsciiFallback(cell.ch));
  cchar_t shown;
  setcchar(&shown, glyph, static_cast<attr_t>(AttributesOf(cell)), static_cast<short>(PairOf(cell.fg, cell.bg)),
           nullptr);
  mvwadd_wch(stdscr, placement_.top + row - 1, placement_.left + column - 1, &shown);
}

void TerminalPlatform::DrawMargin() {
  Cell margin;
  margin.ch = ' ';
  margin.fg = 7;
  margin.bg = static_cast<std::uint8_t>(latest_.border & 15);
  const wchar_t blank[2] = {L' ', L'\0'};
  cchar_t shown;
  setcchar(&shown, blank, colorMode_ == ColorMode::Mono ? A_NORMAL : static_cast<attr_t>(AttributesOf(margin)),
           static_cast<short>(PairOf(margin.fg, margin.bg)), nullptr);
  for (int y = 0; y < rows_; ++y) {
    const bool inScreenRows = y >= placement_.top && y < placement_.top + kScreenRows;
    for (int x = 0; x < columns_; ++x) {
      if (inScreenRows && x >= placement_.left && x < placement_.left + kScreenColumns) continue;
      mvwadd_wch(stdscr, y, x, &shown);
    }
  }
}

void TerminalPlatform::DrawTooSmall() {
  // Light grey on black: pair 0 is black on black.
  const short pair = static_cast<short>(PairOf(7, 0));
  wattr_set(stdscr, A_NORMAL, pair, nullptr);
  wbkgdset(stdscr, static_cast<chtype>(COLOR_PAIR(pair)) | ' ');
  werase(stdscr);
  const std::vector<std::string> lines = TooSmallMessage(rows_, columns_);
  const int top = rows_ > static_cast<int>(lines.size()) ? (rows_ - static_cast<int>(lines.size())) / 2 : 0;
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows_; ++i) {
    const int width = static_cast<int>(lines[i].size());
    const int left = columns_ > width ? (columns_ - width) / 2 : 0;
    mvwaddnstr(stdscr, top + static_cast<int>(i), left, lines[i].c_str(), columns_ - left);
  }
  wbkgdset(stdscr, ' ');
  curs_set(0);
  shownCursorVisible_ = 0;
  wrefresh(stdscr);
  tooSmallShown_ = true;
  drawnValid_ = false;
}

void TerminalPlatform::PlaceCursor() {
  const int visible = latest_.cursorVisible ? 1 : 0;
  if (visible) {
    wmove(stdscr, placement_.top + latest_.cursorRow - 1, placement_.left + latest_.cursorColumn - 1);
  }
  if (visible != shownCursorVisible_) {
    curs_set(visible);
    shownCursorVisible_ = visible;
  }
  wrefresh(stdscr);
  if (visible && cursorStyleSupported_) {
    const int style = static_cast<int>(CursorStyleOfScanLines(latest_.cursorStartLine, latest_.cursorStopLine));
    if (style != shownCursorStyle_) {
      WriteAll("\x1b[" + std::to_string(style) + " q");
      shownCursorStyle_ = style;
      cursorStyleChanged_ = true;
    }
  }
}

void TerminalPlatform::ReadInput(int waitMillis) {
  pollfd ready{STDIN_FILENO, POLLIN, 0};
  if (::poll(&ready, 1, waitMillis) <= 0) return;
  char buffer[512];
  const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (got > 0) {
    input_.append(buffer, static_cast<std::size_t>(got));
    return;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input or an I/O error: the terminal is gone.
  EndOnHangup();
}

std::string TerminalPlatform::PollKey() {
  HandleResize();
  ReadInput(0);
  while (!input_.empty()) {
    DecodedKey decoded = DecodeKey(input_, utf8_, false);
    if (decoded.length == 0) {
      const std::size_t before = input_.size();
      ReadInput(kSequenceWaitMillis);
      if (input_.size() == before) decoded = DecodeKey(input_, utf8_, true);
      if (decoded.length == 0) continue;
    }
    input_.erase(0, decoded.length);
    // Keys pressed while the screen cannot be seen are not acted on.
    if (!placement_.fits) continue;
    if (!decoded.key.empty()) return decoded.key;
  }
  return "";
}

void TerminalPlatform::WaitForKey(int millis) {
  if (!input_.empty()) return;
  pollfd ready[2] = {{STDIN_FILENO, POLLIN, 0}, {g_restore.wakeRead, POLLIN, 0}};
  const int result = ::poll(ready, 2, millis);
  if (result > 0 && (ready[1].revents & POLLIN)) Wake();
}

void TerminalPlatform::Sleep(int millis) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    pollfd wake{g_restore.wakeRead, POLLIN, 0};
    if (::poll(&wake, 1, static_cast<int>(left)) > 0) Wake();
  }
}


std::string TerminalPlatform::ClockText() { return LocalTimeText("%H:%M:%S"); }
std::string TerminalPlatform::TodayText() { return LocalTimeText("%m-%d-%Y"); }

void TerminalPlatform::Sound(double, double) { beep(); }

std::uint8_t TerminalPlatform::EquipmentByte() { return EquipmentByteFor(colorMode_); }

int RunOnTerminal(const std::function<void(Platform&)>& program) {
  std::string error;
  std::unique_ptr<TerminalPlatform> terminal = OpenTerminal(error);
  if (!terminal) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  try {
    program(*terminal);
  } catch (const std::exception& e) {
    terminal.reset();
    std::fprintf(stderr, "amortix: %s\n", e.what());
    return 1;
  }
  terminal.reset();
  return 0;
}

}  // namespace amortix
