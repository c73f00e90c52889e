// The Open list for 10,000 loan files: read from a real directory (or from
// memory, to see the sort and the drawing alone), sorted, drawn, then End
// and Esc; beside it `ls -1` of the same directory.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "core/app.h"
#include "core/disk.h"
#include "core/loan_record.h"
#include "core/real_disk.h"
#include "core/settings.h"
#include "menu/file_list.h"
#include "tests/testkit/bench_platform.h"

namespace {

using namespace amortix;

constexpr int kFiles = 10000;

// Names in falling order, so that the list must be sorted.
std::vector<std::string> FileNames() {
  std::vector<std::string> names;
  for (int i = kFiles - 1; i >= 0; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "L%07d.LPF", i);
    names.push_back(name);
  }
  return names;
}

class ListedDisk : public Disk {
 public:
  std::vector<std::string> names = FileNames();
  std::string ReadFile(const std::string&) override { return {}; }
  void WriteFile(const std::string&, std::string_view) override {}
  bool WriteNewFile(const std::string&, std::string_view) override { return true; }
  void RemoveFile(const std::string&) override {}
  bool HasEntry(const std::string&) override { return false; }
  std::vector<std::string> ListFiles(const std::string&) override { return names; }
};

// A directory of 10,000 loan files, made once and removed at exit.
const std::string& LoanDirectory() {
  // Never destroyed: the removal at exit runs after the destructors of
  // statics made later than its registration, this one included.
  static const std::string& directory = *new std::string([] {
    std::string pattern = (std::filesystem::temp_directory_path() / "amortix-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    for (const std::string& name : FileNames()) std::ofstream(pattern + "/" + name) << "\"Loan\",\"M\"\r\n";
    std::atexit([] { std::filesystem::remove_all(LoanDirectory()); });
    return pattern;
  }());
  return directory;
}

void RunList(benchmark::State& state, Disk& disk) {
  for (auto _ : state) {
    testkit::BenchPlatform platform;
    platform.keys = {keys::Extended(keys::kScanEnd), std::string(1, keys::kEsc)};
    Console con(platform);
    LoanRecord loan;
    ApplyDefaultSettings(loan);
    App app{loan, con, disk};
    benchmark::DoNotOptimize(RunOpenList(app));
  }
}

void BM_OpenListFromMemory(benchmark::State& state) {
  ListedDisk disk;
  RunList(state, disk);
}
BENCHMARK(BM_OpenListFromMemory)->Unit(benchmark::kMillisecond);

void BM_OpenListFromDirectory(benchmark::State& state) {
  RealDisk disk(LoanDirectory());
  RunList(state, disk);
}
BENCHMARK(BM_OpenListFromDirectory)->Unit(benchmark::kMillisecond);

// The peer: `ls -1` of the same directory, start to exit.
void BM_LsOfTheSameDirectory(benchmark::State& state) {
  const std::string command = "ls -1 '" + LoanDirectory() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("ls failed");
  }
}
BENCHMARK(BM_LsOfTheSameDirectory)->Unit(benchmark::kMillisecond);

}  // namespace
