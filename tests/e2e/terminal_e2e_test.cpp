// The real program in a real terminal: tmux runs build/amortix at 80 x 25,
// the test types into it and reads the screen back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"
#include "tests/testkit/program_state.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPatienceSeconds = 120;

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Run(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), got);
    ::pclose(pipe);
  }
  return output;
}

// A tmux server of its own (its socket beside the work directory), with one
// 80 x 25 window running the program in an empty directory; the shell around it reports how the program ended.
class TmuxProgram {
 public:
  // `files` (name, bytes) are put in the work directory first; `environment`
  // (VAR=value ..., for sh) is the program's besides the locale.
  explicit TmuxProgram(const std::string& binary, const std::string& arguments = "",
                       const std::vector<std::pair<std::string, std::string>>& files = {},
                       const std::string& environment = "") {
    dir_ = fs::temp_directory_path() / ("amortix_e2e_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "work");
    for (const auto& [name, bytes] : files) std::ofstream(dir_ / "work" / name, std::ios::binary) << bytes;
    // The shell catches Ctrl+C (so it outlives the program) but the program,
    // started with the default disposition, does not inherit that. The
    // pane outlives every wait of the test (the server goes with it).
    const std::string inner = "trap : INT; cd " + Quote((dir_ / "work").string()) + " && " + environment +
                              " LC_ALL=C.UTF-8 " + Quote(binary) + " " + arguments +
                              "; echo \"program ended with status $?\"; sleep 600";
    Tmux("new-session -d -x 80 -y 25 " + Quote("sh -c " + Quote(inner)));
  }
  ~TmuxProgram() {
    Tmux("kill-server");
    fs::remove_all(dir_);
  }

  std::string Tmux(const std::string& arguments) const {
    return Run("tmux -f /dev/null -S " + Quote((dir_ / "tmux.socket").string()) + " " + arguments + " 2>&1");
  }
  std::vector<std::string> Screen() const {
    std::vector<std::string> rows;
    std::istringstream lines(Tmux("capture-pane -p"));
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    rows.resize(25);
    return rows;
  }
  std::string Row(int row) const { return Screen()[static_cast<std::size_t>(row - 1)]; }
  bool ScreenHas(const std::string& text) const {
    for (const std::string& row : Screen()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The first row (1-25) that holds `text`, or 0.
  int RowWith(const std::string& text) const {
    const std::vector<std::string> rows = Screen();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].find(text) != std::string::npos) return static_cast<int>(i) + 1;
    }
    return 0;
  }
  // Waits until `done` holds; false after two minutes (a bound against a
  // hang: far more than a machine busy with every test at once takes).
  template <typename Condition>
  bool WaitUntil(Condition done) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPatienceSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool WaitFor(const std::string& text) const {
    return WaitUntil([&] { return ScreenHas(text); });
  }
  void Keys(const std::string& keys) const { Tmux("send-keys " + keys); }
  // Types `keys` in one go, as a slow link or a paste without brackets
  // delivers them, and waits until the program has taken them.
  void Burst(const std::string& keys) const {
    Taken([&] { Keys(Quote(keys)); });
  }
  // Sends one key at a time, each once the program waits for it (a
  // question discards keys typed before it), and waits until the program
  // has read it and waits again, its screen drawn.
  void Press(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) Taken([&] { Keys(Quote(key)); });
  }
  // Pastes `text` as a terminal does when the program has bracketed paste on.
  void Paste(const std::string& text) const {
    Tmux("set-buffer -- " + Quote(text));
    Taken([&] { Tmux("paste-buffer -p"); });
  }
  // Presses `key` until `text` shows, at most `times` times: each time the
  // key is taken, then the text or the next wait for a key is waited for,
  // so a message held only for a moment is seen.
  bool PressUntilShown(const std::string& key, const std::string& text, int times) const {
    for (int i = 0; i < times; ++i) {
      Settle();
      const long long before = amortix::testkit::BytesRead(Program());
      Keys(Quote(key));
      if (!amortix::testkit::WaitUntilRead(Program(), before, kPatienceSeconds)) return false;
      int waiting = 0;
      const bool shown = WaitUntil([&] {
        if (ScreenHas(text)) return true;
        waiting = amortix::testkit::KeyWaitOf(Program()) == amortix::testkit::KeyWait::Busy ? 0 : waiting + 1;
        return waiting >= 2;
      });
      if (shown && ScreenHas(text)) return true;
    }
    return false;
  }
  // Whether this machine lets the test see the program's waits, asked of
  // the pane's shell, which outlives the program.
  bool Watchable() const { return amortix::testkit::ShowsKeyWaits(PanePid()); }
  // Until the program waits for a key with its screen drawn.
  void Settle() const { ASSERT_TRUE(amortix::testkit::WaitForKeyWait(Program(), kPatienceSeconds)) << Dump(); }
  std::string Path(const std::string& name) const { return (dir_ / "work" / name).string(); }
  std::string Dump() const {
    std::string all;
    for (const std::string& row : Screen()) all += row + "\n";
    return all;
  }

 private:
  // What `send` types, taken by the program once it waits for it.
  template <typename Send>
  void Taken(Send send) const {
    Settle();
    const long long before = amortix::testkit::BytesRead(Program());
    send();
    ASSERT_TRUE(amortix::testkit::WaitUntilKeyTaken(Program(), before, kPatienceSeconds)) << Dump();
  }
  pid_t PanePid() const { return std::stoi("0" + Tmux("display -p '#{pane_pid}'")); }
  // The program, run by the shell of the pane.
  pid_t Program() const {
    if (program_ == 0) {
      WaitUntil([&] {
        program_ = amortix::testkit::FindProcess(PanePid(), "amortix");
        return program_ != 0;
      });
    }
    return program_;
  }

  fs::path dir_;
  mutable pid_t program_ = 0;
};

// The loan file the tests open: 150,000 at 8.875 % for 15 years.
constexpr const char* kLakeLoan =
    "\"Lake House\",\"M\",150000,15,8.875,150000,12,1510.30,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n";

TEST(TerminalEndToEndTest, StartsAtTheMainMenuAndExitsCleanly) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const fs::path binary = fs::absolute("amortix");
  ASSERT_TRUE(fs::exists(binary)) << binary;

  TmuxProgram program(binary.string());
  if (!program.Watchable()) GTEST_SKIP() << "/proc does not show the program's waits here";
  ASSERT_TRUE(program.WaitFor("AMORTIX")) << program.Dump();
  EXPECT_NE(program.Row(5).find("AMORTIX"), std::string::npos) << program.Dump();
  EXPECT_NE(program.Row(25).find("X ═ Exit to DOS"), std::string::npos) << program.Dump();
  EXPECT_EQ(program.Tmux("display -p '#{alternate_on}'"), "1\n");

  // A key travels from the terminal to the menu and back: Down moves the pointer.
  const int pointerRow = program.RowWith("►");
  ASSERT_GT(pointerRow, 0) << program.Dump();
  program.Keys("Down");
  ASSERT_TRUE(program.WaitUntil([&] { return program.RowWith("►") > pointerRow; })) << program.Dump();

  program.Keys("X");
  ASSERT_TRUE(program.WaitFor("Press any key")) << program.Dump();
  program.Keys("Space");
  ASSERT_TRUE(program.WaitFor("program ended with status 0")) << program.Dump();
  // The terminal is back as it was: normal screen, cursor shown.
  EXPECT_EQ(program.Tmux("display -p '#{alternate_on} #{cursor_flag}'"), "0 1\n");
  EXPECT_FALSE(program.ScreenHas("AMORTIX")) << program.Dump();
}

// `amortix FILE.LPF` opens the loan as Open does: the loan information
// screen with its values; Ctrl+C ends the program with status 130.
TEST(TerminalEndToEndTest, ALoanFileNamedOnTheCommandLineIsOpened) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const fs::path binary = fs::absolute("amortix");
  TmuxProgram program(binary.string(), "LAKE.LPF", {{"LAKE.LPF", kLakeLoan}});
  if (!program.Watchable()) GTEST_SKIP() << "/proc does not show the program's waits here";
  ASSERT_TRUE(program.WaitFor("Lake House")) << program.Dump();
  EXPECT_TRUE(program.ScreenHas("150,000")) << program.Dump();
  EXPECT_TRUE(program.ScreenHas("8.875")) << program.Dump();
  EXPECT_FALSE(program.ScreenHas("X ═ Exit to DOS")) << program.Dump();  // not the main menu
  program.Keys("C-c");
  ASSERT_TRUE(program.WaitFor("program ended with status 130")) << program.Dump();
}

TEST(TerminalEndToEndTest, ARefusedLoanFileIsReportedBeforeTheScreenStarts) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const fs::path binary = fs::absolute("amortix");
  TmuxProgram program(binary.string(), "BAD.LPF", {{"BAD.LPF", "\"Short\",\"M\",1,2,3\r\n"}});
  if (!program.Watchable()) GTEST_SKIP() << "/proc does not show the program's waits here";
  ASSERT_TRUE(program.WaitFor("program ended with status 2")) << program.Dump();
  EXPECT_TRUE(program.ScreenHas("amortix: BAD.LPF: ")) << program.Dump();
  EXPECT_EQ(program.Tmux("display -p '#{alternate_on}'"), "0\n");
}

// Keys that come at once (tmux types "5000" in one write) all reach the
// field: the Principal Reduction is 5,000, not 5.
TEST(TerminalEndToEndTest, KeysTypedAtOnceAllReachTheField) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const fs::path binary = fs::absolute("amortix");
  TmuxProgram program(binary.string(), "LAKE.LPF", {{"LAKE.LPF", kLakeLoan}});
  if (!program.Watchable()) GTEST_SKIP() << "/proc does not show the program's waits here";
  ASSERT_TRUE(program.WaitFor("Lake House")) << program.Dump();
  for (int i = 0; i < 20 && !program.ScreenHas("Any changes to this section"); ++i) program.Press({"Enter"});
  ASSERT_TRUE(program.ScreenHas("Any changes to this section")) << program.Dump();
  program.Press({"N"});
  ASSERT_TRUE(program.WaitFor("OPTIONS MENU")) << program.Dump();
  program.Press({"Down", "Down", "Down", "Down", "Down"});
  program.Burst("5000");
  EXPECT_NE(program.Row(14).find("$5,000.00"), std::string::npos) << program.Dump();
}

// A new weekly loan typed in, its name and amount pasted; then its screen
// schedule turned with PgDn, End and PgUp.
TEST(TerminalEndToEndTest, PasteIntoTheFieldsAndPageTheWeeklySchedule) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const fs::path binary = fs::absolute("amortix");
  TmuxProgram program(binary.string());
  if (!program.Watchable()) GTEST_SKIP() << "/proc does not show the program's waits here";
  ASSERT_TRUE(program.WaitFor("AMORTIX")) << program.Dump();
  program.Press({"N"});
  ASSERT_TRUE(program.WaitFor("LOAN INFORMATION")) << program.Dump();
  program.Paste("Pasted name");
  EXPECT_TRUE(program.ScreenHas("Loan Name  Pasted name")) << program.Dump();
  program.Press({"Enter", "Enter"});
  program.Paste("1x00000");  // the amount refuses the letter, as typed
  EXPECT_TRUE(program.ScreenHas("Loan Amount          $100,000.00")) << program.Dump();
  // 30 years at 10 %, 52 payments a year, payment and balance copied, first payment 1/4/2027.
  program.Press({"Enter", "3", "0",     "Enter", "1",     "0",     "Enter", "BSpace", "BSpace",
                 "5",     "2", "Enter", "Space", "Enter", "Space", "Enter", "Enter",  "1",
                 "Enter", "4", "Enter", "2",     "0",     "2",     "7",     "Enter"});
  // Enter past the final payment date to the last question.
  for (int i = 0; i < 5 && !program.ScreenHas("Any changes to this section"); ++i) program.Press({"Enter"});
  ASSERT_TRUE(program.ScreenHas("Any changes to this section")) << program.Dump();
  ASSERT_TRUE(program.ScreenHas("Final Payment Due     11/27/2056")) << program.Dump();
  program.Press({"N"});
  ASSERT_TRUE(program.WaitFor("OPTIONS MENU")) << program.Dump();
  program.Press({"Space", "Space"});  // the amortize schedule, on the screen
  for (int i = 0; i < 12 && !program.ScreenHas("A M O R T I Z E   S C H E D U L E"); ++i) program.Press({"Enter"});
  ASSERT_TRUE(program.ScreenHas("A M O R T I Z E   S C H E D U L E")) << program.Dump();
  program.Press({"Enter"});
  EXPECT_NE(program.Row(7).find("   1  Jan  4, 2027"), std::string::npos) << program.Dump();
  EXPECT_NE(program.Row(25).find("PgUp PgDn Home End"), std::string::npos) << program.Dump();
  program.Press({"PgDn"});
  EXPECT_NE(program.Row(7).find("  16  Apr 19, 2027"), std::string::npos) << program.Dump();
  program.Press({"End"});  // the last page: the final payment, nothing left owed
  const int finalRow = program.RowWith("Nov 27, 2056");
  ASSERT_GT(finalRow, 0) << program.Dump();
  EXPECT_EQ(program.Row(finalRow).substr(program.Row(finalRow).size() - 5), " 0.00") << program.Dump();
  program.Press({"PgUp"});
  EXPECT_EQ(program.RowWith("Nov 27, 2056"), 0) << program.Dump();
  EXPECT_TRUE(program.ScreenHas("A M O R T I Z E")) << program.Dump();
  program.Press({"Home"});
  EXPECT_NE(program.Row(7).find("   1  Jan  4, 2027"), std::string::npos) << program.Dump();
}

// The paper of a PDF is asked for when the first report becomes one, not at
// start; the printer is the one built at start, so a second report asks
// nothing more and takes the next free name.
TEST(TerminalEndToEndTest, ThePaperIsAskedForWhenTheFirstReportBecomesAPdf) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const fs::path binary = fs::absolute("amortix");
  TmuxProgram program(binary.string(), "LAKE.LPF",
                      {{"LAKE.LPF", kLakeLoan}, {"paperconf", "#!/bin/sh\necho asked >> asked\necho a4\n"}},
                      "chmod +x paperconf && PATH=.:$PATH AMORTIX_PRINTER=pdfs/ env -u AMORTIX_PAPER");
  if (!program.Watchable()) GTEST_SKIP() << "/proc does not show the program's waits here";
  ASSERT_TRUE(program.WaitFor("Lake House")) << program.Dump();
  EXPECT_FALSE(fs::exists(program.Path("asked"))) << "asked at start";
  for (const char* name : {"Lake House loan.pdf", "Lake House loan-2.pdf"}) {
    // Through the loan's fields to the options; Printer Output; Enter prints.
    for (int i = 0; i < 40 && !program.ScreenHas("OPTIONS MENU"); ++i) program.Press({"Enter"});
    ASSERT_TRUE(program.ScreenHas("OPTIONS MENU")) << program.Dump();
    program.Press({"Enter"});  // to the output choice, which keeps Printer Output after the first report
    if (!program.ScreenHas("(∞)   Printer Output")) program.Press({"Space"});
    ASSERT_TRUE(program.ScreenHas("(∞)   Printer Output")) << program.Dump();
    const std::string written = std::string("Report written to pdfs/") + name;
    ASSERT_TRUE(program.PressUntilShown("Enter", written, 20)) << program.Dump();
    EXPECT_EQ(amortix::testkit::PdfInfo(program.Path("pdfs/") + name, "Page size"), "595.276 x 841.89 pts (A4)");
    EXPECT_EQ(amortix::testkit::FileContents(program.Path("asked")), "asked\n") << name;
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(program.Path("pdfs"))) ++files;
  EXPECT_EQ(files, 2u) << "a temporary is left";
}

}  // namespace
