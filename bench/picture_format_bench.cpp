#include <benchmark/benchmark.h>

#include "console/picture_format.h"

namespace {

using amortix::FormatValue;
using amortix::NumberForm;

// One line of the amortize schedule: the most frequent statement of a report.
void BM_ScheduleLine(benchmark::State& state) {
  constexpr std::string_view picture =
      "####  \\ \\ ##\\\\#### #####,######.## ####,######.## ####,#######.## ####,#####.##";
  const FormatValue values[] = {117, "Sep", 15, ", ", 2006, 877.57, 421.13, 456.44, 54389.02};
  for (auto _ : state) benchmark::DoNotOptimize(amortix::PictureFormat(picture, values));
}
BENCHMARK(BM_ScheduleLine);

// The same line from the picture read once, appended into a kept buffer, as
// the printed schedule makes it; beside the CSV record of the same payment.
void BM_ScheduleLineCompiled(benchmark::State& state) {
  const amortix::CompiledPicture picture(
      "####  \\ \\ ##\\\\#### #####,######.## ####,######.## ####,#######.## ####,#####.##");
  const FormatValue values[] = {117.0f, "Sep", 15.0f, ",", 2006.0f, 877.57, 421.13, 456.44, 54389.02};
  std::string line;
  for (auto _ : state) {
    line.clear();
    amortix::AppendPicture(line, picture, values);
    benchmark::DoNotOptimize(line.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_ScheduleLineCompiled);

// A single amount in a dollar field, as on the loan screen.
void BM_DollarAmount(benchmark::State& state) {
  const double amount = 123456.789;
  for (auto _ : state) benchmark::DoNotOptimize(amortix::PictureFormat("$$####,#######.##", {amount}));
}
BENCHMARK(BM_DollarAmount);

// A number written to a loan file.
void BM_FileNumber(benchmark::State& state) {
  const double rate = 0.0825;
  for (auto _ : state) benchmark::DoNotOptimize(amortix::NumberText(rate, NumberForm::File));
}
BENCHMARK(BM_FileNumber);

}  // namespace
