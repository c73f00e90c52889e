// Time to print whole amortize schedules into the in-memory printer: the
// longest weekly loan the program accepts (a 105-year term with the final
// date ten years past it: 115 years of 52 payments) and the typical 30-year
// monthly loan. Every keyboard check finds no key, so nothing pauses.

#include <benchmark/benchmark.h>

#include "print/print_test_fixture.h"
#include "print/printed_reports.h"

namespace amortix {
namespace {

void PrintWholeSchedule(benchmark::State& state, const testkit::LoanTerms& terms) {
  testkit::PrintProgram p(terms);
  const LoanRecord start = p.loan;
  std::size_t bytes = 0;
  for (auto _ : state) {
    p.loan = start;
    p.platform.printer.bytes.clear();
    p.Run(PrintAmortizeSchedule);
    bytes = p.platform.printer.bytes.size();
    benchmark::DoNotOptimize(p.platform.printer.bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["lines"] = static_cast<double>(testkit::PrintedLines(p.platform.printer.bytes).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void BM_ScheduleLongestWeekly(benchmark::State& state) { PrintWholeSchedule(state, testkit::LongestWeeklyTerms()); }
void BM_ScheduleTypicalMonthly(benchmark::State& state) { PrintWholeSchedule(state, {}); }

BENCHMARK(BM_ScheduleLongestWeekly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleTypicalMonthly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace amortix
