// Engine speed: one base run of the longest loan accepted, the full printed
// savings table of that loan, and a plain 30-year monthly loan.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/amortization_engine.h"
#include "engine/savings_table.h"
#include "events/event_plan.h"
#include "formats/events_file.h"
#include "tests/testkit/loan_builder.h"

// Counts heap allocations so that each benchmark can report how many a run
// makes (the engine should make none). The replacement pair is malloc/free
// throughout, which the compiler's new/delete matching cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace amortix {
namespace {

// 115 years of weekly payments, at a payment rounded up to the cent.
LoanRecord LongestLoan() {
  testkit::LoanTerms t = testkit::LongestWeeklyTerms();
  t.payment = testkit::LevelPaymentRoundedUp(t.amount, t.ratePercent, t.paymentsPerYear, t.payments);
  return testkit::MakeLoan(t);
}

LoanRecord Monthly30() {
  testkit::LoanTerms t;  // 100,000 at 10 % over 30 years
  t.payment = testkit::LevelPaymentRoundedUp(100000, 10, 12, 360);
  return testkit::MakeLoan(t);
}

// Runs `once` (which returns the payments it stepped) in the timed loop and
// reports the time per payment step and the heap allocations of one run,
// counted around an untimed run.
template <class Once>
void Measure(benchmark::State& state, Once&& once) {
  const long before = allocations.load();
  double payments = once();
  state.counters["allocations"] = static_cast<double>(allocations.load() - before);
  for (auto _ : state) payments = once();
  state.counters["payments"] = payments;
  // Time per payment step, shown with its unit (e.g. "40ns").
  state.counters["per_payment"] =
      benchmark::Counter(payments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BaseRunBench(benchmark::State& state, const LoanRecord& loan) {
  std::array<YearRecord, kMaxYearRecords> years{};
  Measure(state, [&] {
    const RunTotals totals = BaseRun(loan, years);
    benchmark::DoNotOptimize(years.data());
    return static_cast<double>(totals.paymentCount);
  });
}

void BM_BaseRunLongestLoan(benchmark::State& state) { BaseRunBench(state, LongestLoan()); }
BENCHMARK(BM_BaseRunLongestLoan);

void BM_BaseRunMonthly30(benchmark::State& state) { BaseRunBench(state, Monthly30()); }
BENCHMARK(BM_BaseRunMonthly30);

// The same loan with a few events of the kinds a portfolio holds most
// (payments made, a lump sum with a recast, a skip, a new rate): beside
// BM_BaseRunMonthly30, the cost of stepping with events.
LoanRecord Monthly30WithEvents() {
  LoanRecord loan = Monthly30();
  const Result<EventsFile> file = ParseEventsFile(
      "2027-01-01 paid 877.58\n2027-02-01 paid 877.58\n2027-03-01 paid 900\n2028-06-15 extra 5000 recast\n"
      "2029-03-01 skip\n2031-01-01 rate 7.5\n");
  Result<EventPlan> plan = PlanEvents(*file, loan, ArmScenario::Index);
  loan.Events = std::make_shared<const EventPlan>(std::move(*plan));
  return loan;
}

void BM_BaseRunMonthly30WithEvents(benchmark::State& state) { BaseRunBench(state, Monthly30WithEvents()); }
BENCHMARK(BM_BaseRunMonthly30WithEvents);

// The stepper as the reports drive it: every payment's values kept current.
void BM_AcceleratedStepperLongestLoan(benchmark::State& state) {
  LoanRecord loan = LongestLoan();
  loan.PaymentIncrease = 25;
  loan.AnnualReduction = 1000;
  Measure(state, [&] {
    EngineState s = StartAcceleratedRun(loan, YearNumbering::Schedule);
    while (StepPayment(s) != StepResult::Done) benchmark::DoNotOptimize(s.Balance());
    return static_cast<double>(s.paymentCount);
  });
}
BENCHMARK(BM_AcceleratedStepperLongestLoan);

// The printed loan/savings report's computation: the base run, the ladders
// and every row of both sections.
void BM_PrintedSavingsTableLongestLoan(benchmark::State& state) {
  LoanRecord loan = LongestLoan();
  int rows = 0;
  Measure(state, [&] {
    std::array<YearRecord, kMaxYearRecords> years{};
    const SavingsBase base = SavingsBaseOf(BaseRun(loan, years));
    loan.ReductionLadder[0] = loan.PrincipalReduction;
    loan.IncreaseLadder[0] = loan.PaymentIncrease;
    FillReductionLadder(loan);
    FillIncreaseLadder(loan);
    double payments = base.paymentCount;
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
    return payments;
  });
  state.counters["rows"] = rows;
}
BENCHMARK(BM_PrintedSavingsTableLongestLoan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace amortix
