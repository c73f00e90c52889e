// The terminal backend driven through a real pseudo-terminal: the program
// side runs in a child process, the test plays the terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "console/keys.h"
#include "platform/printer_device.h"
#include "platform/terminal_platform.h"
#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

constexpr int kPatienceSeconds = 120;

// The line end goes out in the same write as the text, because Report reads up to it. A text with
// a line end inside would arrive as two reports.
void Say(int report, const std::string& text) {
  const std::string line = text + "\n";
  ssize_t ignored = ::write(report, line.data(), line.size());
  (void)ignored;
}

// A child process on a pseudo-terminal of its own; it reports to the test
// one line at a time.
class PtyProgram {
 public:
  PtyProgram(int rows, int columns, const std::function<void(TerminalPlatform&, int report)>& body,
             const char* term = "xterm-256color") {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
    ::tcgetattr(slave, &initialModes_);
    int report[2];
    if (::pipe(report) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(master_);
      ::close(report[0]);
      ::setsid();
      ::ioctl(slave, TIOCSCTTY, 0);
      ::dup2(slave, 0);
      ::dup2(slave, 1);
      ::dup2(slave, 2);
      if (slave > 2) ::close(slave);
      ::setenv("TERM", term, 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::unsetenv("NO_COLOR");
      Result<std::unique_ptr<TerminalPlatform>> opened = OpenTerminal(PrinterFromEnvironment());
      if (!opened) {
        Say(report[1], opened.message());
        ::_exit(3);
      }
      std::unique_ptr<TerminalPlatform> terminal = std::move(*opened);
      body(*terminal, report[1]);
      terminal.reset();
      ::_exit(0);
    }
    ::close(slave);
    ::close(report[1]);
    report_ = report[0];
  }
  ~PtyProgram() {
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (report_ >= 0) ::close(report_);
  }
  bool Started() const { return pid_ > 0; }

  // Everything the child has sent to the terminal since the last call,
  // reading until `needle` appears (at most kPatienceSeconds, a bound
  // against a hang, far beyond what a busy machine takes).
  std::string OutputUntil(const std::string& needle) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPatienceSeconds);
    while (!closed_ && output_.find(needle) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      ReadOutput(50);
    }
    std::string all;
    all.swap(output_);
    return all;
  }
  // The rest of the output, once the child has ended.
  std::string FinalOutput() { return OutputUntil(std::string(1, '\0')); }
  // The next report line of the child.
  std::string Report() {
    std::string line;
    char c;
    pollfd ready{report_, POLLIN, 0};
    while (::poll(&ready, 1, kPatienceSeconds * 1000) > 0 && ::read(report_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  void Resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master_, TIOCSWINSZ, &size);
  }
  void Signal(int signal) { ::kill(pid_, signal); }
  // The terminal goes away under the program, as when its window is closed.
  void CloseTerminal() {
    ::close(master_);
    master_ = -1;
    closed_ = true;
  }
  // The child's status once it has ended, or -1 when it is still running
  // after `seconds`.
  int WaitAtMost(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
      if (closed_) {
        ::usleep(20000);
      } else {
        ReadOutput(20);
      }
    }
    status_ = status;
    return status;
  }
  int Wait() {
    int status = 0;
    // Keep the terminal drained so the child never blocks writing to it.
    while (::waitpid(pid_, &status, WNOHANG) == 0) ReadOutput(20);
    ReadOutput(0);
    status_ = status;
    return status;
  }
  // The pseudo-terminal's modes now equal those it had before the child started.
  bool ModesRestored() const {
    termios now{};
    ::tcgetattr(master_, &now);
    return now.c_iflag == initialModes_.c_iflag && now.c_lflag == initialModes_.c_lflag &&
           now.c_oflag == initialModes_.c_oflag;
  }

 private:
  void ReadOutput(int waitMillis) {
    // The first poll may wait; after a successful read the wait drops to 0, so the loop takes what
    // is already there and returns.
    pollfd ready{master_, POLLIN, 0};
    while (::poll(&ready, 1, waitMillis) > 0) {
      char buffer[4096];
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      // On Linux, reading the master fails once no process has the slave open, so an error here is
      // the normal end of output.
      if (got <= 0) {
        closed_ = true;  // the child has gone and the terminal is closed
        return;
      }
      output_.append(buffer, static_cast<std::size_t>(got));
      waitMillis = 0;
    }
  }

  int master_ = -1;
  int report_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  termios initialModes_{};
  std::string output_;
  bool closed_ = false;
};

// WaitForKey can return without a key, after its time is up or after a resize, so the loop
// presents and polls again. Presenting an unchanged screen sends nothing.
std::string WaitForAKey(TerminalPlatform& terminal, const ScreenModel& screen) {
  for (;;) {
    terminal.Present(screen);
    std::string key = terminal.PollKey();
    if (!key.empty()) return key;
    terminal.WaitForKey(500);
  }
}

ScreenModel MenuLikeScreen() {
  ScreenModel screen;
  const std::string title = "AMORTIX";
  // The letters lie in adjacent cells of one look, so they reach the terminal as one run that the
  // tests can search for.
  for (std::size_t i = 0; i < title.size(); ++i) screen.At(5, 37 + static_cast<int>(i)).ch = title[i];
  screen.At(25, 3).ch = 205;  // ═
  for (Cell& cell : screen.cells) cell.bg = 1;
  return screen;
}

// Gives each byte as a decimal number and a comma: "x" becomes "120,". Control bytes thus cannot
// break the one-line reports.
std::string Hex(const std::string& key) {
  std::string text;
  for (unsigned char c : key) text += std::to_string(c) + ",";
  return text;
}

TEST(TerminalPtyTest, KeysArriveAsPcCodesAndOnlyChangesAreSent) {
  PtyProgram program(25, 80, [](TerminalPlatform& terminal, int report) {
    ScreenModel screen = MenuLikeScreen();
    screen.cursorVisible = true;
    screen.cursorRow = 10;
    screen.cursorColumn = 20;
    // The letter set after key i is painted by the next round's Present: 'A' shows after the first
    // key, and the last one, 'D', is never sent.
    for (int i = 0; i < 4; ++i) {
      Say(report, Hex(WaitForAKey(terminal, screen)));
      screen.At(12, 30).ch = static_cast<std::uint8_t>('A' + i);
    }
  });
  ASSERT_TRUE(program.Started());
  // The cursor shape is sent last, after the whole first paint.
  const std::string first = program.OutputUntil("\x1b[3 q");
  EXPECT_NE(first.find("AMORTIX"), std::string::npos);
  EXPECT_NE(first.find("\xe2\x95\x90"), std::string::npos) << "CP437 205 shown as U+2550";
  EXPECT_NE(first.find("\x1b[3 q"), std::string::npos) << "underline cursor for scan lines 6-7";

  // F1 as xterm sends it; 59 is its PC scan code.
  program.Type("\x1bOP");
  EXPECT_EQ(program.Report(), Hex(keys::Extended(59)));
  const std::string change = program.OutputUntil("A");
  EXPECT_NE(change.find('A'), std::string::npos);
  EXPECT_LT(change.size(), 100u) << "one changed cell, not a repaint: " << testing::PrintToString(change);

  // The decoder waits 15 ms for the rest of a sequence before it settles for Esc. The report is
  // read before more is typed, since bytes arriving within that time could be joined to the Esc.
  program.Type("\x1b");  // a lone Esc, with nothing after it
  EXPECT_EQ(program.Report(), Hex(std::string(1, '\x1b')));
  program.Type("\x7f");
  EXPECT_EQ(program.Report(), Hex(std::string(1, '\b')));
  // Two UTF-8 bytes for é become the single CP437 byte 0x82.
  program.Type("\xc3\xa9");
  EXPECT_EQ(program.Report(), Hex(std::string(1, '\x82')));

  const int status = program.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(program.ModesRestored());
  const std::string tail = program.FinalOutput();
  EXPECT_NE(tail.find("\x1b[?1049l"), std::string::npos) << "normal screen back";
  EXPECT_NE(tail.find("\x1b[0 q"), std::string::npos) << "cursor shape back";
}

// A paste arrives whole through a discard of type-ahead, its line ends
// dropped; the typed key before it is discarded as always.
TEST(TerminalPtyTest, PastedTextSurvivesTheDiscardOfTypeAhead) {
  PtyProgram program(25, 80, [](TerminalPlatform& terminal, int report) {
    terminal.Present(MenuLikeScreen());
    Say(report, "ready");
    // The first key: "y". The rest came in the same write, so it is there
    // for the discard to read.
    while (terminal.PollKey().empty()) terminal.WaitForKey(500);
    terminal.DiscardTypeAhead();
    std::string keys;
    for (std::string key = terminal.PollKey(); !key.empty(); key = terminal.PollKey()) keys += key;
    Say(report, keys);
  });
  ASSERT_TRUE(program.Started());
  EXPECT_NE(program.OutputUntil("\x1b[?2004h").find("\x1b[?2004h"), std::string::npos) << "bracketed paste on";
  EXPECT_EQ(program.Report(), "ready");
  // One write, so the rest is there by the time the first key is taken.
  program.Type("yx\x1b[200~Pasted name\r\n\x1b[201~z");
  EXPECT_EQ(program.Report(), "Pasted name");
  const int status = program.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(program.FinalOutput().find("\x1b[?2004l"), std::string::npos) << "bracketed paste off again";
}

// Inside a paste, the bytes a terminal turns into signals (Ctrl+C, Ctrl+\,
// Ctrl+Z) and whole escape sequences are text to drop: the program goes on
// and the paste keeps its letters only.
TEST(TerminalPtyTest, ControlBytesAndEscapesInAPasteAreDropped) {
  PtyProgram program(25, 80, [](TerminalPlatform& terminal, int report) {
    terminal.Present(MenuLikeScreen());
    Say(report, "ready");
    std::string keys;
    for (std::string key; key != "z";) {
      key = WaitForAKey(terminal, MenuLikeScreen());
      keys += key;
    }
    Say(report, keys);
  });
  ASSERT_TRUE(program.Started());
  ASSERT_EQ(program.Report(), "ready");
  program.Type(
      "\x1b[200~ab\x03"
      "cd\x1c"
      "ef\x1a"
      "gh\x1b]0;x\x07"
      "ij\x1b]2;title\x1b\\kl\x1b[201~z");
  EXPECT_EQ(program.Report(), "abcdefghijklz");
  const int status = program.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Typed outside a paste, those bytes act as the terminal would have made
// them, at once, even while the program reads no key (here it sleeps, as
// it does while a message is held): Ctrl+C ends the program with the
// status of SIGINT, the terminal given back.
TEST(TerminalPtyTest, CtrlCTypedEndsTheProgramAsSigintDoes) {
  PtyProgram program(25, 80, [](TerminalPlatform& terminal, int report) {
    terminal.Present(MenuLikeScreen());
    Say(report, "ready");
    for (;;) terminal.Sleep(1000);
  });
  ASSERT_TRUE(program.Started());
  ASSERT_EQ(program.Report(), "ready");
  program.Type("x\x03");
  const int status = program.Wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  EXPECT_TRUE(program.ModesRestored());
}

// A paste far longer than any field is read at once; the keys past what a
// field could hold never reach the program, and the key after the paste
// comes at once.
TEST(TerminalPtyTest, AHugePasteIsCutAtOnce) {
  PtyProgram program(25, 80, [](TerminalPlatform& terminal, int report) {
    terminal.Present(MenuLikeScreen());
    Say(report, "ready");
    int pasted = 0;
    for (std::string key; key != "z";) {
      key = WaitForAKey(terminal, MenuLikeScreen());
      if (key == "x") ++pasted;
    }
    Say(report, std::to_string(pasted));
  });
  ASSERT_TRUE(program.Started());
  ASSERT_EQ(program.Report(), "ready");
  program.Type("\x1b[200~" + std::string(2000000, 'x') + "\x1b[201~z");
  EXPECT_EQ(program.Report(), "256");
  const int status = program.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(TerminalPtyTest, SmallTerminalWaitsUntilItIsLargeEnough) {
  PtyProgram program(24, 80, [](TerminalPlatform& terminal, int report) {
    Say(report, Hex(WaitForAKey(terminal, MenuLikeScreen())));
  });
  ASSERT_TRUE(program.Started());
  const std::string small = program.OutputUntil("80 x 24");
  EXPECT_NE(small.find("This one is 80 x 24."), std::string::npos);
  // The size message spells the name "Amortix", so the capitals can come from the screen alone.
  EXPECT_EQ(small.find("AMORTIX"), std::string::npos);
  program.Resize(27, 90);
  EXPECT_NE(program.OutputUntil("AMORTIX").find("AMORTIX"), std::string::npos);
  // Typed after the screen has appeared, because keys that arrive while it does not fit are thrown
  // away.
  program.Type("x");
  EXPECT_EQ(program.Report(), Hex("x"));
  program.Wait();
}

TEST(TerminalPtyTest, SmallTerminalIsAskedOnceToGrowAndGetsItsSizeBack) {
  struct Case {
    int rows, columns;
    std::string request, givenBack;  // empty: nothing asked
  };
  // Each side is raised to its minimum by itself: 24 x 80 asks for 25 x 80, while 30 x 70 keeps
  // its 30 rows and asks for 80 columns. The size given back is the one at the start.
  const Case cases[] = {
      {24, 80, "\x1b[8;25;80t", "\x1b[8;24;80t"},
      {30, 70, "\x1b[8;30;80t", "\x1b[8;30;70t"},
      {25, 80, "", ""},
  };
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.rows) + " x " + std::to_string(c.columns);
    PtyProgram program(c.rows, c.columns, [](TerminalPlatform& terminal, int report) {
      Say(report, Hex(WaitForAKey(terminal, MenuLikeScreen())));
    });
    ASSERT_TRUE(program.Started());
    std::string shown = program.OutputUntil(c.request.empty() ? "AMORTIX" : "This one is");
    if (!c.request.empty()) {
      program.Resize(25, 80);  // the terminal follows the request
      shown += program.OutputUntil("AMORTIX");
    }
    program.Type("x");
    EXPECT_EQ(program.Report(), Hex("x")) << size;
    program.Wait();
    const std::string all = shown + program.FinalOutput();
    if (c.request.empty()) {
      EXPECT_EQ(all.find("\x1b[8;"), std::string::npos) << size << " fits: nothing to ask";
      continue;
    }
    // The search for the old size starts at the request, so giving it back counts only when it
    // comes later.
    const std::size_t asked = all.find(c.request);
    ASSERT_NE(asked, std::string::npos) << size;
    EXPECT_EQ(all.find(c.request, asked + 1), std::string::npos) << size << ": asked once only";
    EXPECT_NE(all.find(c.givenBack, asked), std::string::npos) << size << ": its size given back at the end";
  }
}

TEST(TerminalPtyTest, HangupEndsTheProgramEvenWithSighupBlocked) {
  PtyProgram program(25, 80, [](TerminalPlatform& terminal, int report) {
    // As some launchers leave it: SIGHUP blocked, so no hangup signal arrives.
    sigset_t hangup;
    sigemptyset(&hangup);
    sigaddset(&hangup, SIGHUP);
    sigprocmask(SIG_BLOCK, &hangup, nullptr);
    ScreenModel screen = MenuLikeScreen();
    terminal.Present(screen);
    Say(report, "ready");
    for (;;) {
      terminal.WaitForKey(1000);
      terminal.PollKey();
    }
  });
  ASSERT_TRUE(program.Started());
  ASSERT_EQ(program.Report(), "ready");
  program.OutputUntil("AMORTIX");
  program.CloseTerminal();
  const int status = program.WaitAtMost(kPatienceSeconds);
  ASSERT_NE(status, -1) << "still running after its terminal closed";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP) << status;
}

TEST(TerminalPtyTest, EndingSignalsRestoreTheTerminal) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    PtyProgram program(25, 80, [](TerminalPlatform& terminal, int report) {
      ScreenModel screen = MenuLikeScreen();
      screen.cursorVisible = true;
      terminal.Present(screen);
      Say(report, "ready");
      for (;;) terminal.WaitForKey(1000);
    });
    ASSERT_TRUE(program.Started());
    // "ready" is sent after Present, so by now the restore handlers are armed and there is a
    // painted screen to undo.
    ASSERT_EQ(program.Report(), "ready");
    program.OutputUntil("AMORTIX");
    program.Signal(signal);
    const int status = program.Wait();
    // The child must die of the signal itself, so that its parent sees the real cause. No
    // destructor runs on this path; the restoring is done by the handlers.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
    EXPECT_TRUE(program.ModesRestored()) << signal;
    const std::string tail = program.FinalOutput();
    EXPECT_NE(tail.find("\x1b[?1049l"), std::string::npos) << signal;
    EXPECT_NE(tail.find("\x1b[0 q"), std::string::npos) << signal;
  }
}

// The number a file holds, once it holds one (0 if it never does).
pid_t PidIn(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPatienceSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = testkit::FileContents(path);
    if (!text.empty() && text.back() == '\n') return static_cast<pid_t>(std::stol(text));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// Whether a process is gone or only a zombie nobody has reaped yet.
bool Ended(pid_t pid) {
  const std::string stat = testkit::FileContents("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t state = stat.rfind(')');
  return stat.empty() || (state != std::string::npos && stat.substr(state + 2, 1) == "Z");
}

// A printer command runs in a process group of its own, which Ctrl+C at the
// terminal does not reach: whatever ends the program ends the command's
// group too, and the command itself is waited for before the program goes.
TEST(TerminalPtyTest, APrinterCommandEndsWithTheProgram) {
  struct Case {
    const char* how;
    std::string typed;  // at the terminal
    int signal;         // sent, when nothing is typed
    int endsWith;
  };
  const Case cases[] = {
      {"Ctrl+C", "\x03", 0, SIGINT},
      {"SIGTERM", "", SIGTERM, SIGTERM},
      {"SIGHUP", "", SIGHUP, SIGHUP},
  };
  for (const Case& c : cases) {
    testkit::ScratchDirectory scratch;
    const std::string leaderFile = scratch.Path("leader"), memberFile = scratch.Path("member");
    // The shell leads the group; a sleep it started is another member.
    const std::string command = "echo $$ > " + testkit::ShellQuote(leaderFile) + "; sleep 1000 & echo $! > " +
                                testkit::ShellQuote(memberFile) + "; wait";
    PtyProgram program(25, 80, [&command](TerminalPlatform& terminal, int report) {
      terminal.Present(MenuLikeScreen());
      SpoolPrinter printer({true, command});
      printer.Write("A REPORT THE COMMAND NEVER READS\r\n");
      Say(report, "printing");
      for (;;) terminal.WaitForKey(1000);
    });
    ASSERT_TRUE(program.Started());
    ASSERT_EQ(program.Report(), "printing") << c.how;
    const pid_t leader = PidIn(leaderFile), member = PidIn(memberFile);
    ASSERT_GT(leader, 0) << c.how;
    ASSERT_GT(member, 0) << c.how;
    program.OutputUntil("AMORTIX");
    if (c.signal != 0) {
      program.Signal(c.signal);
    } else {
      program.Type(c.typed);
    }
    const int status = program.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.endsWith) << c.how << ": " << status;
    // Waited for by the program: not even a zombie is left of the leader.
    EXPECT_TRUE(::kill(leader, 0) != 0 && errno == ESRCH) << c.how;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPatienceSeconds);
    while (!Ended(member) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(Ended(member)) << c.how << ": the command's sleep still runs";
    if (!Ended(member)) ::kill(member, SIGKILL);
  }
}

// The names in a directory.
std::vector<std::string> Names(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A report being printed to a directory of PDFs is only a temporary there
// until it ends: a signal that ends the program takes it along, and one
// left by a kill that no handler sees goes with the next report to that
// directory, which leaves every other file, look as it may like one.
TEST(TerminalPtyTest, AReportCutShortInADirectoryOfPdfsLeavesNoFile) {
  struct Case {
    const char* how;
    std::string typed;
    int signal;
  };
  const Case cases[] = {{"Ctrl+C", "\x03", SIGINT}, {"SIGTERM", "", SIGTERM}, {"SIGKILL", "", SIGKILL}};
  for (const Case& c : cases) {
    testkit::ScratchDirectory scratch;
    const std::string directory = scratch.Path("pdfs/");
    std::string pages;
    for (int page = 1; page <= 200; ++page) pages += "PAGE " + std::to_string(page) + "\r\n\f";
    PtyProgram program(25, 80, [&directory, &pages](TerminalPlatform& terminal, int report) {
      terminal.Present(MenuLikeScreen());
      SpoolPrinter printer(PrinterTargetFromSetting(directory.c_str()));
      printer.Begin({"HOME", "schedule", "Amortize Schedule"});
      printer.Write(pages);  // and the report's end never comes
      Say(report, "printing");
      for (;;) terminal.WaitForKey(1000);
    });
    ASSERT_TRUE(program.Started());
    ASSERT_EQ(program.Report(), "printing") << c.how;
    const std::vector<std::string> printing = Names(directory);
    ASSERT_EQ(printing.size(), 1u) << c.how;
    EXPECT_EQ(printing[0].rfind(".HOME schedule.pdf.new", 0), 0u) << printing[0];
    program.OutputUntil("AMORTIX");
    if (c.typed.empty()) {
      program.Signal(c.signal);
    } else {
      program.Type(c.typed);
    }
    const int status = program.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.how << ": " << status;
    if (c.signal != SIGKILL) {
      EXPECT_TRUE(Names(directory).empty()) << c.how << ": " << Names(directory)[0];
      continue;
    }
    EXPECT_EQ(Names(directory), printing) << "a kill leaves the temporary";
    // Look-alikes of temporaries whose writer is gone, and a temporary whose writer still runs.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), running = std::to_string(::getppid());
    const std::vector<std::string> kept = {".HOME loan.pdf.new" + running + "-1",
                                           ".HOME loan.pdf.new" + dead + "-4.bak", ".notes.pdf.new",
                                           "HOME loan.pdf.new" + dead + "-1", ".HOME loan.txt.new" + dead + "-1"};
    for (const std::string& name : kept) std::ofstream(directory + name) << "not ours to remove";
    SpoolPrinter next(PrinterTargetFromSetting(directory.c_str()));
    next.Begin({"HOME", "loan", "Loan and Savings Report"});
    next.Write("NEXT REPORT\r\n\f");
    next.Finish();
    std::vector<std::string> expected = kept;
    expected.push_back("HOME loan.pdf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(directory), expected);
  }
}

TEST(TerminalPtyTest, TerminalThatCannotShowTheScreenIsRefused) {
  // "dumb" is a known type without cursor placement, and the other has no terminfo entry, so the
  // two failure paths of OpenCurses are both taken. Either message names the type.
  for (const char* term : {"dumb", "no-such-terminal"}) {
    PtyProgram program(
        25, 80, [](TerminalPlatform&, int) {}, term);
    ASSERT_TRUE(program.Started());
    EXPECT_NE(program.Report().find(term), std::string::npos) << term;
    const int status = program.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << term;
    EXPECT_TRUE(program.ModesRestored()) << term;
  }
}

}  // namespace
}  // namespace amortix
