// Memory that runs out at any moment of a PDF report: a preloaded library
// fails one allocation of the program, the n-th, for every n from the end
// of the C++ run-time's own start-up (a failure there ends any C++ program)
// to the program's last allocation. Each run either ends as usual or says
// "out of memory" in one line with status 1, the last good PDF untouched
// and nothing left beside it; never an abort, a crash or a hang.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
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
constexpr const char* kLastGoodPdf = "the last good PDF";

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program in `dir` (none of its allocations failing when `failing` < 0),
// stopped after a minute.
testkit::CommandResult RunProgram(const fs::path& dir, const std::string& arguments, long failing, bool count = false) {
  std::string command = "timeout 60 env AMORTIX_PAPER=letter LD_PRELOAD=" + ShellQuote(AMORTIX_FAIL_ALLOCATION_LIBRARY);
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

TEST(AllocationFailure, APdfReportEndsWellOrSaysOutOfMemoryWheneverAnAllocationFails) {
  if (testkit::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer's allocator cannot be replaced by a preloaded one";
  const fs::path root = fs::temp_directory_path() / ("amortix_allocation_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "count");
  std::ofstream(root / "count" / "CAR.LPF", std::ios::binary) << kLoan;
  const std::string report = "report --jobs 1 -o car.pdf CAR.LPF";
  // What every run allocates before the report begins: the version is all
  // that --version does.
  const long startUp = Allocations(root / "count", "--version");
  const long total = Allocations(root / "count", report);
  ASSERT_GT(startUp, 0);
  ASSERT_GT(total, startUp + 1000) << "the preloaded library sees the program's allocations";

  std::atomic<long> next{startUp};
  std::atomic<long> saidOutOfMemory{0};
  std::mutex faultsMutex;
  std::vector<std::string> faults;
  const auto work = [&](int worker) {
    const fs::path dir = root / std::to_string(worker);
    fs::create_directories(dir);
    std::ofstream(dir / "CAR.LPF", std::ios::binary) << kLoan;
    for (long n; (n = next.fetch_add(1)) < total;) {
      std::ofstream(dir / "car.pdf", std::ios::binary) << kLastGoodPdf;
      const testkit::CommandResult r = RunProgram(dir, report, n);
      std::string fault;
      if (r.status == 1) {
        ++saidOutOfMemory;
        if (!r.err.starts_with("amortix: ") || !r.err.ends_with("out of memory\n") ||
            std::count(r.err.begin(), r.err.end(), '\n') != 1)
          fault = "says " + r.err;
        else if (Contents(dir / "car.pdf") != kLastGoodPdf)
          fault = "replaced the last good PDF";
        else if (Hidden(dir))
          fault = "left a temporary";
      } else if (r.status != 0) {
        fault = "status " + std::to_string(r.status) + ": " + r.err.substr(0, 200);
      }
      if (!fault.empty()) {
        const std::lock_guard lock(faultsMutex);
        faults.push_back("allocation " + std::to_string(n) + " failing: " + fault);
      }
    }
  };
  std::vector<std::thread> workers;
  const int count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  for (int worker = 0; worker < count; ++worker) workers.emplace_back(work, worker);
  for (std::thread& worker : workers) worker.join();

  std::sort(faults.begin(), faults.end());
  std::string shown;
  for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), 10); ++i) shown += faults[i] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << total - startUp << " runs:\n" << shown;
  EXPECT_GT(saidOutOfMemory.load(), (total - startUp) / 2) << "most failed allocations stop the report";
  fs::remove_all(root);
}

}  // namespace
}  // namespace amortix
