// Saving survives being killed: a helper saves the settings file and a loan
// file through the real disk in a loop and is killed (SIGKILL) at a random
// moment, many times in a row; afterwards each file is always one of its
// two complete versions, never a mix, a part or nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "core/settings.h"
#include "tests/kill/save_versions.h"
#include "tests/testkit/command_run.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) { return testkit::FileContents(path.string()); }

void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(KillWhileSaving, EveryFileIsTheOldOrTheNewCompleteFile) {
  const fs::path helper = AMORTIX_SAVE_LOOP;
  ASSERT_TRUE(fs::exists(helper)) << helper;
  const fs::path dir = fs::temp_directory_path() / ("amortix_kill_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const SaveVersions v = MakeSaveVersions();
  Put(dir / kSettingsFile, v.settingsA);
  Put(dir / kKillTestLoanFile, v.loanA);

  std::mt19937 rng(20261224);
  constexpr int kKills = 200;
  int sawSettingsB = 0, sawLoanB = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(ready[1], 1);
      ::close(ready[0]);
      ::close(ready[1]);
      ::execl(helper.c_str(), helper.c_str(), dir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    char said[6] = {};
    const bool started = ::read(ready[0], said, sizeof said) == static_cast<ssize_t>(sizeof said);
    // A few saves in, then at a random moment within a save, however long
    // a save takes on this disk at the moment.
    auto interval = std::chrono::microseconds(1000);
    auto last = std::chrono::steady_clock::now();
    for (int saves = static_cast<int>(rng() % 8); started && saves > 0; --saves) {
      char dot;
      if (::read(ready[0], &dot, 1) != 1) break;
      const auto now = std::chrono::steady_clock::now();
      interval = std::chrono::duration_cast<std::chrono::microseconds>(now - last);
      last = now;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % (interval.count() + 1)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(ready[0]);
    ASSERT_TRUE(started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the helper ended by itself: " << status;

    const std::string settings = Contents(dir / kSettingsFile);
    const std::string loan = Contents(dir / kKillTestLoanFile);
    ASSERT_TRUE(settings == v.settingsA || settings == v.settingsB) << "kill " << kill << ": " << settings;
    ASSERT_TRUE(loan == v.loanA || loan == v.loanB) << "kill " << kill << ": " << loan;
    sawSettingsB += settings == v.settingsB;
    sawLoanB += loan == v.loanB;
  }
  // The kills fell at many points of the loop, not all before the first
  // save was complete.
  EXPECT_GT(sawSettingsB, 0);
  EXPECT_LT(sawSettingsB, kKills);
  EXPECT_GT(sawLoanB, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace amortix
