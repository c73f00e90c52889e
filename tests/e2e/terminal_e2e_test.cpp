// The real program in a real terminal: tmux runs build/amortix at 80 x 25,
// the test types into it and reads the screen back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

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
  explicit TmuxProgram(const std::string& binary) {
    dir_ = fs::temp_directory_path() / ("amortix_e2e_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "work");
    const std::string inner = "cd " + Quote((dir_ / "work").string()) + " && LC_ALL=C.UTF-8 " + Quote(binary) +
                              "; echo \"program ended with status $?\"; sleep 60";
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
  // Waits until `done` holds; false after ten seconds.
  template <typename Condition>
  bool WaitUntil(Condition done) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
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
  std::string Dump() const {
    std::string all;
    for (const std::string& row : Screen()) all += row + "\n";
    return all;
  }

 private:
  fs::path dir_;
};

TEST(TerminalEndToEndTest, StartsAtTheMainMenuAndExitsCleanly) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const fs::path binary = fs::absolute("amortix");
  ASSERT_TRUE(fs::exists(binary)) << binary;

  TmuxProgram program(binary.string());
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

}  // namespace
