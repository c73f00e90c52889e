// Memory that runs out at any moment of a report or a rendering: a
// preloaded library fails one allocation of the program, the n-th from the
// start of main, for every n up to the program's last allocation. Each run
// either ends as usual or says "out of memory" in one line with status 1,
// the last good output untouched and nothing left beside it; never an
// abort, a crash or a hang.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/testkit/command_run.h"
#include "tests/testkit/sanitizers.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

using testkit::ShellQuote;

constexpr const char* kLoan =
    "\"Car\",\"M\",20000,3,7,20000,12,617.54,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n";
constexpr const char* kLastGood = "the last good output";
const int kWorkers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));

std::string Contents(const fs::path& path) { return testkit::FileContents(path.string()); }

// The program in `dir` (none of its allocations failing when `failing` < 0),
// stopped after a minute. The libraries of the PDF module are preloaded, so
// their initializers run before main, as those of the program's own
// libraries do: what a library allocates as it is loaded is never failed
// (pixman's initializer does not check its allocations).
testkit::CommandResult RunProgram(const fs::path& dir, const std::string& arguments, long failing, bool count = false) {
  std::string command = "timeout 60 env AMORTIX_PAPER=letter LD_PRELOAD=" +
                        ShellQuote(std::string(AMORTIX_FAIL_ALLOCATION_LIBRARY) + ":libcairo.so.2");
  if (failing >= 0) command += " AMORTIX_FAIL_ALLOCATION=" + std::to_string(failing);
  if (count) command += " AMORTIX_COUNT_ALLOCATIONS=1";
  return testkit::RunIn(dir.string(), command + " " + ShellQuote(fs::absolute("amortix").string()) + " " + arguments);
}

long Allocations(const fs::path& dir, const std::string& arguments) {
  const testkit::CommandResult r = RunProgram(dir, arguments, -1, true);
  EXPECT_EQ(r.status, 0) << arguments << ": " << r.err;
  const std::size_t at = r.err.rfind("allocations ");
  return at == std::string::npos ? -1 : std::stol(r.err.substr(at + 12));
}

bool Hidden(const fs::path& dir) {
  return std::any_of(fs::directory_iterator(dir), fs::directory_iterator(),
                     [](const fs::directory_entry& entry) { return entry.path().filename().string()[0] == '.'; });
}

// One command, each of its allocations failing in turn, in `workers`
// directories side by side; what went wrong, one line per run.
std::vector<std::string> FaultsOfEachFailingAllocation(const fs::path& root, const std::string& arguments,
                                                       const std::string& output) {
  const long total = Allocations(root / "0", arguments);
  EXPECT_GT(total, 500) << "the preloaded library sees the program's allocations";

  std::atomic<long> next{0};
  std::atomic<long> outOfMemory{0};
  std::mutex faultsMutex;
  std::vector<std::string> faults;
  const auto work = [&](int worker) {
    const fs::path dir = root / std::to_string(worker);
    for (long n; (n = next.fetch_add(1)) < total;) {
      std::ofstream(dir / output, std::ios::binary) << kLastGood;
      const testkit::CommandResult r = RunProgram(dir, arguments, n);
      std::string fault;
      if (r.status == 1) {
        ++outOfMemory;
        if (!r.err.starts_with("amortix: ") || !r.err.ends_with("out of memory\n") ||
            std::count(r.err.begin(), r.err.end(), '\n') != 1)
          fault = "says " + r.err;
        else if (Contents(dir / output) != kLastGood)
          fault = "replaced the last good " + output;
        else if (Hidden(dir))
          fault = "left a temporary";
      } else if (r.status != 0) {
        fault = "status " + std::to_string(r.status) + ": " + r.err.substr(0, 200);
      }
      if (!fault.empty()) {
        const std::lock_guard lock(faultsMutex);
        faults.push_back(arguments + ": allocation " + std::to_string(n) + " failing: " + fault);
      }
    }
  };
  std::vector<std::thread> workers;
  for (int worker = 0; worker < kWorkers; ++worker) workers.emplace_back(work, worker);
  for (std::thread& worker : workers) worker.join();
  EXPECT_GT(outOfMemory.load(), total / 2) << arguments << ": most failed allocations stop it";
  std::sort(faults.begin(), faults.end());
  return faults;
}

TEST(AllocationFailure, EveryCommandEndsWellOrSaysOutOfMemoryWheneverAnAllocationFails) {
  if (testkit::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer's allocator cannot be replaced by a preloaded one";
  const fs::path root = fs::temp_directory_path() / ("amortix_allocation_" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (int worker = 0; worker < kWorkers; ++worker) {
    const fs::path dir = root / std::to_string(worker);
    fs::create_directories(dir);
    std::ofstream(dir / "CAR.LPF", std::ios::binary) << kLoan;
    ASSERT_EQ(RunProgram(dir, "report --format prn -o car.prn CAR.LPF", -1).status, 0);
  }
  struct Case {
    std::string arguments, output;
  };
  const std::vector<Case> cases = {
      {"report --jobs 1 -o car.pdf CAR.LPF", "car.pdf"},  // cairo and FreeType draw it
      {"report --jobs 1 --report schedule -o car.csv CAR.LPF", "car.csv"},
      {"render -o rendered.pdf car.prn", "rendered.pdf"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = FaultsOfEachFailingAllocation(root, c.arguments, c.output);
    std::string shown;
    for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), 10); ++i) shown += faults[i] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " runs:\n" << shown;
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace amortix
