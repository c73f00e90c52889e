// Start to the painted main menu: the program against a bare ncurses
// program (bench/bare_menu.cpp) that paints the same screen, both started
// the same way in an 80 x 25 pseudo-terminal, in interleaved pairs (their
// order alternating) so that a busy machine weighs on both alike. A start
// is timed from just before fork to the moment the terminal has received
// the end of the screen's last row ("Enter ═ Proceed"); the program is
// then killed, and the processor time it used (user and system together,
// from wait4: the program idles once the screen is up) and its page faults
// are kept beside the wall time, being less swayed by other work on the
// machine. Prints each side's
// medians and spread and the ratios.
//   amortix_startup_clock [PROGRAM [BARE [PAIRS]]]   (default, or "": the build's; 60 pairs)

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kPainted = "Enter \xe2\x95\x90 Proceed";

struct Start {
  double wall = -1;   // microseconds from before fork to the painted screen; negative when it did not come
  double cpu = 0;     // microseconds of processor time the program used
  double faults = 0;  // page faults
};

double Micros(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_usec);
}

// One start, given ten seconds to paint its screen.
Start TimeToPaint(const std::string& program, const fs::path& directory) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const auto start = Clock::now();
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return {};
  if (child == 0) {
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::unsetenv("AMORTIX_PRINTER");
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string output;
  Start measured;
  while (Clock::now() - start < std::chrono::seconds(10)) {
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    char buffer[8192];
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
    if (output.find(kPainted) != std::string::npos) {
      measured.wall = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      break;
    }
  }
  ::kill(child, SIGKILL);
  rusage usage{};
  ::wait4(child, nullptr, 0, &usage);
  ::close(master);
  measured.cpu = Micros(usage.ru_utime) + Micros(usage.ru_stime);
  measured.faults = static_cast<double>(usage.ru_minflt + usage.ru_majflt);
  return measured;
}

struct Spread {
  double median, low, high;  // the median and the 10th and 90th percentiles
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto at = [&values](double share) {
    return values[static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)))];
  };
  return {at(0.5), at(0.1), at(0.9)};
}

}  // namespace

int main(int argc, char** argv) {
  // An argument left empty takes its default.
  const auto given = [argc, argv](int i, const char* otherwise) {
    return fs::absolute(argc > i && *argv[i] != '\0' ? argv[i] : otherwise).string();
  };
  const std::string program = given(1, AMORTIX_PROGRAM);
  const std::string bare = given(2, AMORTIX_BARE_MENU);
  const int pairs = argc > 3 ? std::atoi(argv[3]) : 60;
  const fs::path directory = fs::temp_directory_path() / ("amortix_startup_" + std::to_string(::getpid()));
  fs::create_directories(directory);

  // A first start of each writes the program's settings file and warms the caches.
  for (int i = 0; i < 3; ++i) {
    if (TimeToPaint(program, directory).wall < 0 || TimeToPaint(bare, directory).wall < 0) {
      std::fprintf(stderr, "no painted screen from %s or %s\n", program.c_str(), bare.c_str());
      fs::remove_all(directory);
      return 1;
    }
  }
  std::vector<double> programWall, bareWall, wallRatios, programCpu, bareCpu, cpuRatios;
  std::vector<double> programFaults, bareFaults;
  for (int pair = 0; pair < pairs; ++pair) {
    Start programStart, bareStart;
    if (pair % 2 == 0) {
      programStart = TimeToPaint(program, directory);
      bareStart = TimeToPaint(bare, directory);
    } else {
      bareStart = TimeToPaint(bare, directory);
      programStart = TimeToPaint(program, directory);
    }
    if (programStart.wall < 0 || bareStart.wall < 0) continue;
    programWall.push_back(programStart.wall);
    bareWall.push_back(bareStart.wall);
    wallRatios.push_back(programStart.wall / bareStart.wall);
    programCpu.push_back(programStart.cpu);
    bareCpu.push_back(bareStart.cpu);
    programFaults.push_back(programStart.faults);
    bareFaults.push_back(bareStart.faults);
    if (bareStart.cpu > 0) cpuRatios.push_back(programStart.cpu / bareStart.cpu);
  }
  fs::remove_all(directory);
  if (wallRatios.empty() || cpuRatios.empty()) return 1;

  std::printf("start to the painted main menu, %zu interleaved pairs in an 80 x 25 pty\n", wallRatios.size());
  const auto line = [](const char* what, const std::vector<double>& values) {
    const Spread s = SpreadOf(values);
    std::printf("  %-28s median %7.0f us   (10%%-90%%: %.0f-%.0f us)\n", what, s.median, s.low, s.high);
  };
  const auto ratio = [](const char* what, const std::vector<double>& program, const std::vector<double>& bare,
                        const std::vector<double>& ratios) {
    const Spread r = SpreadOf(ratios);
    std::printf("  %-28s %.3f (ratio of medians); per pair median %.3f (10%%-90%%: %.3f-%.3f)\n", what,
                SpreadOf(program).median / SpreadOf(bare).median, r.median, r.low, r.high);
  };
  line("amortix, wall", programWall);
  line("bare ncurses, wall", bareWall);
  line("amortix, processor", programCpu);
  line("bare ncurses, processor", bareCpu);
  std::printf("  page faults: amortix %.0f, bare ncurses %.0f (medians)\n", SpreadOf(programFaults).median,
              SpreadOf(bareFaults).median);
  ratio("wall ratio", programWall, bareWall, wallRatios);
  ratio("processor ratio", programCpu, bareCpu, cpuRatios);
  std::printf("  goal: within 1.15\n");
  return 0;
}
