// Engine speed: one base run of the longest loan accepted, the full printed
// savings table of that loan, and a plain 30-year monthly loan.

#include <benchmark/benchmark.h>

#include <array>

#include "engine/amortization_engine.h"
#include "engine/engine_test_loans.h"
#include "engine/savings_table.h"

namespace amortix {
namespace {

// 105-year term, 52 payments a year, final date ten years past the term:
// 115 years of weekly payments.
LoanRecord LongestLoan() {
  engine_test::LoanTerms t;
  t.balance = 250000;
  t.ratePercent = 6;
  t.paymentsPerYear = 52;
  t.payments = 52 * 115;
  t.nextMonth = 12;
  t.nextDay = 30;
  t.nextYear = 2026;
  return engine_test::MakeLoan(t);
}

LoanRecord Monthly30() {
  engine_test::LoanTerms t;  // 100,000 at 10 % over 30 years
  return engine_test::MakeLoan(t);
}

void ReportPerPayment(benchmark::State& state, double paymentsPerIteration) {
  state.counters["payments"] = paymentsPerIteration;
  // Time per payment step (shown with its unit, e.g. "40ns").
  state.counters["per_payment"] = benchmark::Counter(
      paymentsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BaseRunBench(benchmark::State& state, const LoanRecord& loan) {
  std::array<YearRecord, kMaxYearRecords> years{};
  RunTotals totals;
  for (auto _ : state) {
    totals = BaseRun(loan, years);
    benchmark::DoNotOptimize(totals);
    benchmark::DoNotOptimize(years.data());
  }
  ReportPerPayment(state, totals.paymentCount);
}

void BM_BaseRunLongestLoan(benchmark::State& state) { BaseRunBench(state, LongestLoan()); }
BENCHMARK(BM_BaseRunLongestLoan);

void BM_BaseRunMonthly30(benchmark::State& state) { BaseRunBench(state, Monthly30()); }
BENCHMARK(BM_BaseRunMonthly30);

// The stepper as the reports drive it: every payment's values kept current.
void BM_AcceleratedStepperLongestLoan(benchmark::State& state) {
  LoanRecord loan = LongestLoan();
  loan.PaymentIncrease = 25;
  loan.AnnualReduction = 1000;
  float payments = 0;
  for (auto _ : state) {
    EngineState s = StartAcceleratedRun(loan, YearNumbering::Schedule);
    while (StepPayment(s) != StepResult::Done) benchmark::DoNotOptimize(s.balance);
    payments = s.paymentCount;
  }
  ReportPerPayment(state, payments);
}
BENCHMARK(BM_AcceleratedStepperLongestLoan);

// The printed loan/savings report's computation: the base run, the ladders
// and every row of both sections.
void BM_PrintedSavingsTableLongestLoan(benchmark::State& state) {
  LoanRecord loan = LongestLoan();
  double payments = 0;
  int rows = 0;
  for (auto _ : state) {
    std::array<YearRecord, kMaxYearRecords> years{};
    const SavingsBase base = SavingsBaseOf(BaseRun(loan, years));
    loan.ReductionLadder[0] = loan.PrincipalReduction;
    loan.IncreaseLadder[0] = loan.PaymentIncrease;
    FillReductionLadder(loan);
    FillIncreaseLadder(loan);
    payments = base.paymentCount;
    rows = 0;
    for (SavingsSectionKind kind : {SavingsSectionKind::Reduction, SavingsSectionKind::Increase}) {
      SavingsSection section = StartPrintedSavingsSection(loan, kind, base);
      SavingsRow row;
      while (NextSavingsRow(loan, base, section, row)) {
        benchmark::DoNotOptimize(row);
        payments += row.paymentCount;
        ++rows;
      }
    }
  }
  state.counters["rows"] = rows;
  ReportPerPayment(state, payments);
}
BENCHMARK(BM_PrintedSavingsTableLongestLoan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace amortix
