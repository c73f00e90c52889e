// Time to draw whole screen reports, from the first text screen to the end of
// the savings chart, and a whole amortize schedule, with every wait answered
// at once by Enter.

#include <benchmark/benchmark.h>

#include "console/console.h"
#include "core/analysis_choice.h"
#include "core/app.h"
#include "core/disk.h"
#include "core/loan_record.h"
#include "core/settings.h"
#include "screen_reports/monitor.h"
#include "tests/testkit/bench_platform.h"

namespace {

using namespace amortix;

// Holds nothing and touches no storage: reads and listings come back empty, writes and removals do
// nothing, and WriteNewFile reports success, so these calls add no file access to the timed loop.
class NoDisk : public Disk {
 public:
  std::string ReadFile(const std::string&) override { return {}; }
  void WriteFile(const std::string&, std::string_view) override {}
  bool WriteNewFile(const std::string&, std::string_view) override { return true; }
  void RemoveFile(const std::string&) override {}
  bool HasEntry(const std::string&) override { return false; }
  std::vector<std::string> ListFiles(const std::string&) override { return {}; }
};

// 100,000 at 10 %: monthly over 30 years, or weekly over 105 years and beyond.
LoanRecord BenchLoan(bool longestWeekly, ChartKind chart) {
  LoanRecord loan;
  ApplyDefaultSettings(loan);
  loan.LoanName = "Bench Loan";
  loan.InterestType = "M";
  loan.LoanAmount = loan.CurrentBalance = 100000;
  loan.InterestRate = longestWeekly ? 8 : 10;
  loan.PaymentsPerYear = longestWeekly ? 52 : 12;
  loan.TermYears = longestWeekly ? 105 : 30;
  // The monthly loan's first interest is 100,000 x 0.10 / 12 = 833.33, so 877.57 pays off 44.24.
  // The weekly loan, at 8 %, owes 100,000 x 0.08 / 52 = 153.85, so 153.87 pays off only about 2
  // cents at first.
  loan.PaymentAmount = loan.ComputedPayment = longestWeekly ? 153.87 : 877.57;
  loan.NextPaymentMonth = 1;
  loan.NextPaymentDay = longestWeekly ? 4 : 1;
  loan.NextPaymentYear = 2027;
  // Counts months with January 1960 as 1, so January 2027 gives 67 x 12 + 1 = 805; keep it in step
  // with the month and year above.
  loan.NextPaymentMonthIndex = (2027 - 1960) * 12 + 1;
  loan.PaymentsFirstYear = longestWeekly ? 52 : 12;
  // The final payment is left out: 30 x 12 = 360 gives 359. The weekly count runs past the 105 x
  // 52 = 5,460 payments of the term.
  loan.PaymentsBeforeFinal = longestWeekly ? 5706 : 359;
  loan.SubTotalsMonth = 12;
  loan.NextPaymentNumber = 1;
  SetChart(loan, chart);
  SetOutput(loan, OutputKind::Screen);
  loan.ReportDate = "December 22, 2026";
  return loan;
}

// Platform, console and disk are set up once, outside the timing. Each run starts from its own
// copy of the loan, so changes made to the record do not carry over into the next run.
void RunReport(benchmark::State& state, bool longestWeekly, ChartKind chart) {
  testkit::BenchPlatform platform;
  platform.whenOut = "\r";  // every wait answered by Enter
  Console con(platform);
  NoDisk disk;
  const LoanRecord start = BenchLoan(longestWeekly, chart);
  for (auto _ : state) {
    LoanRecord loan = start;
    App app{loan, con, disk};
    RunMonitor(app);
    benchmark::DoNotOptimize(loan.StateCode);
  }
}

void BM_LoanAndSavingsChartsMonthly(benchmark::State& state) { RunReport(state, false, ChartKind::LoanSavings); }
void BM_LoanAndSavingsChartsLongestWeekly(benchmark::State& state) { RunReport(state, true, ChartKind::LoanSavings); }
void BM_AmortizeScheduleMonthly(benchmark::State& state) { RunReport(state, false, ChartKind::Schedule); }
void BM_AmortizeScheduleLongestWeekly(benchmark::State& state) { RunReport(state, true, ChartKind::Schedule); }
BENCHMARK(BM_LoanAndSavingsChartsMonthly);
BENCHMARK(BM_LoanAndSavingsChartsLongestWeekly);
BENCHMARK(BM_AmortizeScheduleMonthly);
BENCHMARK(BM_AmortizeScheduleLongestWeekly);

}  // namespace
