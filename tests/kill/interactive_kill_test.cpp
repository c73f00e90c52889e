// The interactive program killed while it saves: tmux runs the real
// program on a pseudo-terminal at 80 x 25, the test drives the Save list
// and Save Custom Settings with keys, as a user does, and kills the program
// (SIGKILL) during the save: on entering the flush of the new file or its
// rename (strace stops it there, so those points are hit on any machine),
// at a random moment just after the key, or once the file is replaced.
// Each file is always one of its complete versions; a temporary that a
// kill leaves is gone once the same file is saved again.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "core/settings.h"
#include "tests/testkit/command_run.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

using testkit::ShellQuote;

// How long a screen or a file may take to come: a bound against a hang,
// far beyond what a machine busy with every test at once needs; a wait
// ends as soon as what it waits for is there.
constexpr auto kPatience = std::chrono::seconds(120);

std::string Contents(const fs::path& path) { return testkit::FileContents(path.string()); }

// Two loans that differ, in the form the program writes them.
constexpr const char* kLoanA =
    "\"Home Loan\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,12,1,2056,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n";
constexpr const char* kLoanB =
    "\"Car\",\"M\",20000,5,7,20000,52,91.22,0,0,0,1,4,2027,12,27,2031,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n";

// One tmux server of its own whose one pane runs the program in `work`;
// the pane stays when the program is killed, and is started again.
class Terminal {
 public:
  Terminal(const fs::path& binary, const fs::path& dir) : binary_(binary), dir_(dir) {
    Tmux("new-session -d -x 80 -y 25 -c " + ShellQuote(Work().string()) + " " + Command() +
         " \\; set-option -g remain-on-exit on");
  }
  ~Terminal() { Tmux("kill-server"); }

  fs::path Work() const { return dir_ / "work"; }
  // `wrapper` runs the program, as strace does: "" runs it alone.
  void Restart(const std::string& wrapper = "") const {
    Tmux("respawn-pane -k -c " + ShellQuote(Work().string()) + " " + Command(wrapper));
  }
  pid_t Pid() const { return static_cast<pid_t>(std::stol("0" + Tmux("display -p '#{pane_pid}'"))); }
  bool Dead() const { return Tmux("display -p '#{pane_dead}'") == "1\n"; }
  void Keys(const std::string& keys) const { Tmux("send-keys " + keys); }
  std::string Screen() const { return Tmux("capture-pane -p"); }
  bool WaitFor(const std::string& text) const {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  std::string Command(const std::string& wrapper = "") const {
    return ShellQuote("LC_ALL=C.UTF-8 exec " + wrapper + ShellQuote(binary_.string()));
  }
  std::string Tmux(const std::string& arguments) const {
    return testkit::RunIn(dir_.string(), "tmux -f /dev/null -S tmux.socket " + arguments).out;
  }

  fs::path binary_, dir_;
};

// Saves the loan of one file under the other's name: open it, back to the
// main menu, Save, the other name, Enter, and [YES] to replace it. Returns
// false when a screen did not come; the last key is left to `save`.
bool SaveLoanOver(const Terminal& t, bool fromB, const std::function<void()>& save) {
  t.Keys("o");
  if (!t.WaitFor("Press Enter to open")) return false;
  if (fromB) t.Keys("Down");
  t.Keys("Enter");
  if (!t.WaitFor("LOAN INFORMATION")) return false;
  t.Keys("Escape");
  if (!t.WaitFor("Select Edit")) return false;
  t.Keys("s");
  const std::string to = fromB ? "A" : "B";
  if (!t.WaitFor(std::string("SAVE  ") + (fromB ? "B" : "A") + ".LPF")) return false;
  t.Keys("BSpace");
  t.Keys(to);
  if (!t.WaitFor("SAVE  " + to + ".LPF")) return false;
  t.Keys("Enter");
  if (!t.WaitFor("REPLACE EXISTING FILE")) return false;
  save();  // Enter: [YES]
  return true;
}

// Switches the monitor in the customize menu and saves the settings.
bool SaveOtherSettings(const Terminal& t, const std::function<void()>& save) {
  t.Keys("c");
  if (!t.WaitFor("Save Custom Settings")) return false;
  // A prompt drops the keys typed before it: each key waits for its screen.
  const std::string monitor =
      t.Screen().find("(∞) Color Monitor") != std::string::npos ? "Choose Monochrome" : "Press Enter to change";
  t.Keys("Space");
  if (!t.WaitFor(monitor)) return false;
  for (const char* hint : {"Select Letter Quality", "paper feeders", "to save all Customize Menu settings"}) {
    t.Keys("Down");
    if (!t.WaitFor(hint)) return false;
  }
  save();
  return true;
}

std::set<std::string> Temporaries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".")) names.insert(name);
  }
  return names;
}

// Waits for `condition`, at most kPatience; whether it came true.
template <class Condition>
bool Eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

TEST(KillTheInteractiveProgram, EveryFileIsAlwaysOneOfItsCompleteVersions) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const fs::path binary = fs::absolute("amortix");
  ASSERT_TRUE(fs::exists(binary)) << binary;
  const fs::path dir = fs::temp_directory_path() / ("amortix_kill_pty_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "work");
  std::ofstream(dir / "work" / "A.LPF", std::ios::binary) << kLoanA;
  std::ofstream(dir / "work" / "B.LPF", std::ios::binary) << kLoanB;

  auto terminal = std::make_unique<Terminal>(binary, dir);
  const Terminal& t = *terminal;
  const fs::path work = t.Work();
  const auto pressEnter = [&] { t.Keys("Enter"); };
  // A over B, B over A and the settings, without a kill.
  const auto saveEachOnce = [&] {
    return t.WaitFor("AMORTIX") && SaveLoanOver(t, false, pressEnter) && t.WaitFor("Select Edit") &&
           SaveLoanOver(t, true, pressEnter) && t.WaitFor("Select Edit") && SaveOtherSettings(t, pressEnter) &&
           t.WaitFor("CUSTOMIZE MENU");
  };
  // Once through: the versions each file may hold.
  ASSERT_TRUE(t.WaitFor("AMORTIX")) << t.Screen();
  const std::string settingsFirst = Contents(work / kSettingsFile);
  ASSERT_TRUE(saveEachOnce()) << t.Screen();
  ASSERT_TRUE(Eventually([&] { return Contents(work / kSettingsFile) != settingsFirst; }));
  const std::set<std::string> settings = {settingsFirst, Contents(work / kSettingsFile)};
  const std::set<std::string> loans = {kLoanA, kLoanB};
  ASSERT_EQ(settings.size(), 2u);
  ASSERT_EQ(Contents(work / "A.LPF"), kLoanA);  // A over B, then B over A: both as they were written
  ASSERT_EQ(Contents(work / "B.LPF"), kLoanA);
  std::ofstream(work / "B.LPF", std::ios::binary) << kLoanB;

  // Where each kill falls. strace kills the program as it enters the
  // first flush or rename after the key (nothing before the key flushes or
  // renames), so the old file must still be there; without strace those
  // kills fall at a random moment instead.
  enum class KillAt { kFlush, kRename, kRandom, kReplaced };
  const auto strace = [](const char* calls) {
    return "strace -f -o /dev/null -e trace=" + std::string(calls) + " -e inject=" + calls + ":signal=SIGKILL:when=1 ";
  };
  // strace installed, allowed to trace here, and able to kill a process
  // that flushes a file.
  const int probe = std::system((strace("fsync") + "sync /dev/null >/dev/null 2>&1").c_str());
  const bool haveStrace = WIFEXITED(probe) && WEXITSTATUS(probe) == 128 + SIGKILL;
  std::mt19937 random(20261225);
  constexpr int kKills = 24;
  for (int kill = 0; kill < kKills; ++kill) {
    // Each save replaces a file holding the other version.
    std::ofstream(work / "A.LPF", std::ios::binary) << kLoanA;
    std::ofstream(work / "B.LPF", std::ios::binary) << kLoanB;
    const std::string settingsBefore = Contents(work / kSettingsFile);
    const std::set<std::string> temporariesBefore = Temporaries(work);
    KillAt at = static_cast<KillAt>((kill / 2) % 4);
    if (!haveStrace && (at == KillAt::kFlush || at == KillAt::kRename)) at = KillAt::kRandom;
    t.Restart(at == KillAt::kFlush    ? strace("fsync")
              : at == KillAt::kRename ? strace("rename,renameat,renameat2")
                                      : "");
    ASSERT_TRUE(t.WaitFor("Select Edit") || t.WaitFor("AMORTIX")) << kill << "\n" << t.Screen();
    const pid_t pid = t.Pid();
    ASSERT_GT(pid, 0);
    const bool savingLoan = kill % 2 == 0;
    const auto replacedNow = [&] {
      return savingLoan ? Contents(work / "A.LPF") == Contents(work / "B.LPF")
                        : Contents(work / kSettingsFile) != settingsBefore;
    };
    const auto killSoon = [&] {
      t.Keys("Enter");
      if (at == KillAt::kReplaced) Eventually(replacedNow);
      if (at == KillAt::kRandom) std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
      if (at == KillAt::kRandom || at == KillAt::kReplaced) ::kill(pid, SIGKILL);
    };
    const bool driven = savingLoan ? SaveLoanOver(t, (kill / 8) % 2 == 1, killSoon) : SaveOtherSettings(t, killSoon);
    ASSERT_TRUE(driven) << kill << "\n" << t.Screen();
    ASSERT_TRUE(Eventually([&] { return t.Dead(); })) << kill;
    EXPECT_EQ(settings.count(Contents(work / kSettingsFile)), 1u) << kill << ": " << Contents(work / kSettingsFile);
    EXPECT_EQ(loans.count(Contents(work / "A.LPF")), 1u) << kill << ": " << Contents(work / "A.LPF");
    EXPECT_EQ(loans.count(Contents(work / "B.LPF")), 1u) << kill << ": " << Contents(work / "B.LPF");
    if (at == KillAt::kFlush || at == KillAt::kRename) {
      EXPECT_FALSE(replacedNow()) << kill << ": killed before";
      const std::set<std::string> temporaries = Temporaries(work);
      EXPECT_TRUE(std::any_of(temporaries.begin(), temporaries.end(),
                              [&](const std::string& name) { return !temporariesBefore.contains(name); }))
          << kill << ": killed during the save, its temporary left";
    }
    if (at == KillAt::kReplaced) {
      EXPECT_TRUE(replacedNow()) << kill << ": killed after";
    }
  }

  // Each file saved once more to the end: no temporary is left.
  t.Restart();
  ASSERT_TRUE(saveEachOnce()) << t.Screen();
  Eventually([&] { return Temporaries(work).empty(); });
  EXPECT_EQ(Temporaries(work), std::set<std::string>{}) << "left behind";
  terminal.reset();  // the tmux server runs in `dir`
  fs::remove_all(dir);
}

}  // namespace
}  // namespace amortix
