// Time to generate the whole printed loan/savings report of the longest
// weekly loan the program accepts (a 105-year term paid over 115 years,
// 5,980 payments, 116 chart lines, 32 savings rows of up to 5,980 payments
// each) into memory, on each printer kind. No file is written: the printer
// keeps the bytes in a string, cleared for every report.

#include <benchmark/benchmark.h>

#include "core/analysis_choice.h"
#include "core/report_pictures.h"
#include "print/printed_reports.h"
#include "tests/testkit/bench_platform.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/memory_disk.h"

namespace {

using namespace amortix;

LoanRecord LongestWeeklyLoan(const char* printerType) {
  LoanRecord loan = testkit::MakeLoan(testkit::LongestWeeklyTerms());
  LoadReportPictures(loan);
  loan.ReportDateWidth = static_cast<float>(loan.ReportDate.size());
  loan.PrinterType = printerType;
  loan.PaperFeed = "T";
  loan.CompactPrintout = "N";
  loan.CoverShowsName = loan.CoverShowsDate = "Y";
  SetChart(loan, ChartKind::LoanSavings);
  SetOutput(loan, OutputKind::Printer);
  return loan;
}

void WholeReport(benchmark::State& state, const char* printerType) {
  testkit::BenchPlatform platform;
  Console con(platform);
  testkit::MemoryDisk disk;
  const LoanRecord start = LongestWeeklyLoan(printerType);
  platform.printed.reserve(1 << 20);
  for (auto _ : state) {
    LoanRecord loan = start;
    App app{loan, con, disk};
    platform.printed.clear();
    PrintLoanSavingsReport(app);
    benchmark::DoNotOptimize(platform.printed.data());
  }
  state.counters["bytes"] = static_cast<double>(platform.printed.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * platform.printed.size()));
}

void BM_LoanSavingsReportLongestWeeklyLetterQuality(benchmark::State& state) { WholeReport(state, "L"); }
void BM_LoanSavingsReportLongestWeeklyGraphicsI(benchmark::State& state) { WholeReport(state, "I"); }
void BM_LoanSavingsReportLongestWeeklyGraphicsII(benchmark::State& state) { WholeReport(state, "II"); }
BENCHMARK(BM_LoanSavingsReportLongestWeeklyLetterQuality)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoanSavingsReportLongestWeeklyGraphicsI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoanSavingsReportLongestWeeklyGraphicsII)->Unit(benchmark::kMillisecond);

}  // namespace
