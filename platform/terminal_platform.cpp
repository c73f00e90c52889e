#include "platform/terminal_platform.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/cp437.h"
#include "console/ascii_fallback.h"
#include "platform/key_decoder.h"
#include "platform/local_clock.h"
#include "platform/terminal_restore.h"

namespace amortix {
namespace {

// How long the rest of an escape sequence may take to arrive before a lone
// Esc is taken as the Esc key. Terminals send a sequence in one write, so
// this only matters on slow links; it is far below the usual escape delay.
constexpr int kSequenceWaitMillis = 15;
// No field holds more than a few dozen characters: the rest of a longer
// paste is read and dropped at once, never handed on a key at a time.
constexpr int kMostPastedKeys = 256;

SCREEN* g_screen = nullptr;

char* Capability(const char* name) {
  char* value = tigetstr(name);
  return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

bool StartsWith(const char* text, const char* prefix) {
  return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Terminals of the xterm tradition: they take DECSCUSR cursor styles and
// bracketed paste even when their terminfo entries do not say so.
bool KnownModernTerminal() {
  const char* term = std::getenv("TERM");
  if (std::getenv("VTE_VERSION") != nullptr) return true;
  for (const char* family : {"xterm", "tmux", "rxvt", "alacritty", "foot", "kitty", "wezterm", "contour"}) {
    if (StartsWith(term, family)) return true;
  }
  return StartsWith(term, "screen") && std::getenv("TMUX") != nullptr;
}

bool SupportsCursorStyle() { return Capability("Ss") != nullptr || KnownModernTerminal(); }
// "BE" is the terminfo extension that turns bracketed paste on.
bool SupportsBracketedPaste() { return Capability("BE") != nullptr || KnownModernTerminal(); }

constexpr const char* kPasteOn = "\x1b[?2004h";
constexpr const char* kPasteOff = "\x1b[?2004l";

// What a paste may put into a field: printable characters. Line ends and
// other control characters are dropped, so a paste never answers a prompt.
bool IsPastedText(const std::string& key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127;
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

// A cell in its colours and attributes, as ncurses takes it.
cchar_t Shown(wchar_t glyph, const CellLook& look) {
  attr_t attributes = look.blink ? A_BLINK : A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.reverse) attributes |= A_REVERSE;
  const wchar_t text[2] = {glyph, L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attributes, static_cast<short>(look.pair), nullptr);
  return shown;
}

}  // namespace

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

Result<std::unique_ptr<TerminalPlatform>> OpenTerminal(std::unique_ptr<PrinterDevice> printer) {
  if (!::isatty(STDIN_FILENO))
    return Refusal{"standard input is not a terminal; start the program in a terminal window"};
  if (!::isatty(STDOUT_FILENO))
    return Refusal{"standard output is not a terminal; start the program in a terminal window"};
  if (TerminalRestoreArmed()) return Refusal{"the terminal is already in use"};
  std::unique_ptr<TerminalPlatform> terminal(new TerminalPlatform(std::move(printer)));
  if (const Result<void> started = terminal->Start(); !started) return Refusal{started.message()};
  return terminal;
}

Result<void> TerminalPlatform::Start() {
  // Only the character type: numbers are formatted by the program itself
  // and must not pick up a locale's decimal comma.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  SaveTerminalModes();
  if (Result<void> wake = OpenWakePipe(); !wake) return wake;
  if (Result<void> curses = OpenCurses(); !curses) {
    CloseWakePipe();
    return curses;
  }
  SetInputModes();
  if (!terminalInput_.Start(STDIN_FILENO, signalBytes_)) {
    const int error = errno;
    endwin();
    delscreen(g_screen);
    g_screen = nullptr;
    RestoreTerminalModes();
    CloseWakePipe();
    return Refusal{std::string("cannot read the terminal: ") + std::strerror(error)};
  }
  SetUpColors();
  cursorStyleSupported_ = SupportsCursorStyle();
  bracketedPaste_ = SupportsBracketedPaste();
  PrepareRestoreBytes();
  AskToGrow();
  ArmTerminalRestore();
  if (bracketedPaste_) WriteAll(kPasteOn);

  getmaxyx(stdscr, rows_, columns_);
  placement_ = PlaceScreen(rows_, columns_);
  RequestResize();  // read the real size once more before the first paint
  started_ = true;
  return {};
}

// ncurses on standard input and output, for a terminal that can place the cursor.
Result<void> TerminalPlatform::OpenCurses() {
  const char* term = std::getenv("TERM");
  g_screen = newterm(nullptr, stdout, stdin);
  if (g_screen == nullptr)
    return Refusal{std::string("cannot use the terminal type '") + (term ? term : "") + "' (check TERM)"};
  if (Capability("cup") == nullptr) {
    endwin();
    delscreen(g_screen);
    g_screen = nullptr;
    return Refusal{std::string("the terminal type '") + (term ? term : "") + "' cannot place the cursor"};
  }
  return {};
}

void TerminalPlatform::SetInputModes() {
  cbreak();  // Ctrl+C still interrupts
  noecho();
  nonl();  // Enter reads as 13
  intrflush(stdscr, FALSE);
  typeahead(-1);  // draw even while keys are waiting
  leaveok(stdscr, FALSE);
  // Ctrl+S and Ctrl+Q are keys, not flow control. Ctrl+C, Ctrl+\ and
  // Ctrl+Z come as bytes too, so that inside a paste they are text to drop;
  // outside one they act as ever (NextInputKey).
  termios modes;
  if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
    signalBytes_ = {std::pair{static_cast<unsigned char>(modes.c_cc[VINTR]), SIGINT},
                    std::pair{static_cast<unsigned char>(modes.c_cc[VQUIT]), SIGQUIT},
                    std::pair{static_cast<unsigned char>(modes.c_cc[VSUSP]), SIGTSTP}};
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    modes.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    def_prog_mode();
  }
}

void TerminalPlatform::SetUpColors() {
  colorMode_ = ColorMode::Mono;
  if (ColorWanted(has_colors(), std::getenv("NO_COLOR"))) {
    start_color();
    colorMode_ = ChooseColorMode(COLORS, COLOR_PAIRS);
  }
  InstallColorPairs(colorMode_);
}

// What the signal handlers send: attributes off, cursor shown with the
// terminal's own shape, the normal screen back.
void TerminalPlatform::PrepareRestoreBytes() {
  ClearRestoreBytes();
  AppendRestoreBytes("\x18");  // CAN: ends an escape sequence a signal may have cut short
  AppendRestoreBytes(Capability("sgr0"));
  AppendRestoreBytes(Capability("cnorm"));
  if (cursorStyleSupported_) AppendRestoreBytes("\x1b[0 q");
  if (bracketedPaste_) AppendRestoreBytes(kPasteOff);
  AppendRestoreBytes(Capability("rmcup"));
}

// A terminal smaller than the screen is asked, once, to grow (many open at
// 80 x 24); the message to enlarge the window stays for those that do not.
// Its own size is given back at the end.
void TerminalPlatform::AskToGrow() {
  getmaxyx(stdscr, rows_, columns_);
  if (rows_ <= 0 || columns_ <= 0 || (rows_ >= kScreenRows && columns_ >= kScreenColumns)) return;
  sizeToGiveBack_ = WindowSizeRequest(rows_, columns_);
  AppendRestoreBytes(sizeToGiveBack_.c_str());
  WriteAll(WindowSizeRequest(std::max(rows_, kScreenRows), std::max(columns_, kScreenColumns)));
}

TerminalPlatform::~TerminalPlatform() {
  if (!started_) return;  // Start failed and has cleaned up after itself
  terminalInput_.Stop();
  printer_.reset();
  RemoveRestoreHandlers();
  if (TerminalRestoreArmed()) {
    endwin();
    if (cursorStyleChanged_) WriteAll("\x1b[0 q");
    if (bracketedPaste_) WriteAll(kPasteOff);
    if (!sizeToGiveBack_.empty()) WriteAll(sizeToGiveBack_);
    RestoreTerminalModes();
    DisarmTerminalRestore();
  }
  delscreen(g_screen);
  g_screen = nullptr;
  CloseWakePipe();
}

// The wake pipe is emptied whenever it is readable, so a byte left behind
// can never make the waits return at once again and again.
void TerminalPlatform::Wake() {
  DrainWakePipe();
  HandleResize();
  Render();
}

void TerminalPlatform::HandleResize() {
  if (!TakeResizeRequest()) return;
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
  // Keys already waiting will change the screen again: it is drawn once
  // they are taken (a burst of keys is not drawn a key at a time).
  if (KeysWaiting()) {
    renderPending_ = true;
    return;
  }
  Render();
}

bool TerminalPlatform::KeysWaiting() {
  return inputAt_ < input_.size() || !pasted_.empty() || terminalInput_.Waiting();
}

void TerminalPlatform::Render() {
  renderPending_ = false;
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

CellLook TerminalPlatform::Look(int fg, int bg, bool blink) {
  const CellLook look = LookOf(colorMode_, fg, bg, blink);
  if (const auto pair = static_cast<std::size_t>(look.pair); pair < pairsDefined_.size() && !pairsDefined_[pair]) {
    InstallColorPair(colorMode_, look.pair);
    pairsDefined_[pair] = true;
  }
  return look;
}

void TerminalPlatform::DrawCell(int row, int column, const Cell& cell) {
  const wchar_t glyph =
      utf8_ ? static_cast<wchar_t>(Cp437ToUnicode(cell.ch)) : static_cast<wchar_t>(AsciiFallback(cell.ch));
  const cchar_t shown = Shown(glyph, Look(cell.fg, cell.bg, cell.blink));
  mvwadd_wch(stdscr, placement_.top + row - 1, placement_.left + column - 1, &shown);
}

void TerminalPlatform::DrawMargin() {
  CellLook look = Look(7, latest_.border & 15, false);
  if (colorMode_ == ColorMode::Mono) look = {};
  const cchar_t shown = Shown(L' ', look);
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
  const short pair = static_cast<short>(Look(7, 0, false).pair);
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
  std::string bytes = terminalInput_.Take(waitMillis);
  if (bytes.empty()) return;
  if (inputAt_ > 0) {
    input_.erase(0, inputAt_);
    inputAt_ = 0;
  }
  input_ += bytes;
}

TerminalPlatform::InputKey TerminalPlatform::NextInputKey() {
  ReadInput(0);
  for (;;) {
    if (inputAt_ == input_.size()) {
      // A paste is read on to its end at once: what no field can hold is dropped.
      if (!pasting_) break;
      ReadInput(0);
      if (inputAt_ == input_.size()) break;
    }
    const std::string_view waiting = std::string_view(input_).substr(inputAt_);
    const auto decode = [&](std::string_view bytes, bool complete) {
      return pasting_ ? DecodePastedKey(bytes, utf8_, complete, pastedString_) : DecodeKey(bytes, utf8_, complete);
    };
    DecodedKey decoded = decode(waiting, false);
    if (decoded.length == 0) {
      const std::size_t before = input_.size() - inputAt_;
      ReadInput(kSequenceWaitMillis);
      const std::string_view more = std::string_view(input_).substr(inputAt_);
      if (more.size() == before) decoded = decode(more, true);
      if (decoded.length == 0) continue;
    }
    inputAt_ += decoded.length;
    if (decoded.paste != PasteMark::None) {
      pasting_ = decoded.paste == PasteMark::Start;
      pastedString_ = false;
      pastedKeys_ = 0;
      continue;
    }
    // Keys pressed while the screen cannot be seen are not acted on.
    if (!placement_.fits || decoded.key.empty()) continue;
    if (pasting_ && (!IsPastedText(decoded.key) || ++pastedKeys_ > kMostPastedKeys)) continue;
    return {decoded.key, pasting_};
  }
  if (inputAt_ == input_.size()) {
    input_.clear();
    inputAt_ = 0;
  }
  return {};
}

std::string TerminalPlatform::PollKey() {
  HandleResize();
  if (!pasted_.empty()) {
    std::string key = std::move(pasted_.front());
    pasted_.pop_front();
    return key;
  }
  return NextInputKey().key;
}

void TerminalPlatform::DiscardTypeAhead() {
  HandleResize();
  for (InputKey next = NextInputKey(); !next.key.empty(); next = NextInputKey()) {
    if (next.pasted) pasted_.push_back(std::move(next.key));
  }
}

void TerminalPlatform::WaitForKey(int millis) {
  if (KeysWaiting()) return;
  if (renderPending_) Render();
  pollfd ready[2] = {{terminalInput_.ReadyDescriptor(), POLLIN, 0}, {WakeReadDescriptor(), POLLIN, 0}};
  const int result = ::poll(ready, 2, millis);
  if (result > 0 && (ready[1].revents & POLLIN)) Wake();
}

void TerminalPlatform::Sleep(int millis) {
  if (renderPending_) Render();  // a message held for a while is seen, whatever is typed
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    pollfd wake{WakeReadDescriptor(), POLLIN, 0};
    if (::poll(&wake, 1, static_cast<int>(left)) > 0) Wake();
  }
}

std::string TerminalPlatform::ClockText() { return LocalTimeText("%H:%M:%S"); }
std::string TerminalPlatform::TodayText() { return LocalTimeText("%m-%d-%Y"); }

void TerminalPlatform::Sound(double, double) { beep(); }

std::uint8_t TerminalPlatform::EquipmentByte() { return EquipmentByteFor(colorMode_); }

int RunOnTerminal(std::unique_ptr<PrinterDevice> printer, const std::function<void(Platform&)>& program) {
  Result<std::unique_ptr<TerminalPlatform>> opened = OpenTerminal(std::move(printer));
  if (!opened) {
    std::fprintf(stderr, "amortix: %s\n", opened.message().c_str());
    return 1;
  }
  std::unique_ptr<TerminalPlatform> terminal = std::move(*opened);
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
