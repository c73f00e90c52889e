/*
 * Finds what an extra amount saves by running the whole loan again with it and subtracting the
 * result from a base run. ForEachSavingsRow drives this on a copy of the record: it sets slot 0,
 * fills and orders the ladders, makes the base run, then walks the reductions and the increases.
 * Between rows the SavingsSection carries the next slot, the running payment and whether the
 * section has ended. A ladder must be ordered before a section walks it.
 */
#include "engine/savings_table.h"

#include <array>
#include <cstddef>
#include <utility>

#include "loan/money_rounding.h"

namespace amortix {
namespace {

constexpr std::array<double, 10> kReductionSteps = {100, 200, 500, 1000, 2000, 4000, 6000, 8000, 10000, 20000};

// The printed tables keep one length, 22, because they fill the same ladder field: FillLadder
// writes only as many slots as there are steps, so a shorter table would leave old amounts in the
// last slots.
constexpr std::array<double, 22> kIncreaseStepsMonthly = {10,  25,  50,  100, 150, 200, 250, 300, 350, 400, 450,
                                                          500, 550, 600, 650, 700, 750, 800, 850, 900, 950, 1000};
constexpr std::array<double, 22> kIncreaseStepsQuarterly = {25,  50,  100, 150, 200, 250, 300, 350, 400, 450,  500,
                                                            550, 600, 650, 700, 750, 800, 850, 900, 950, 1000, 1500};
constexpr std::array<double, 22> kIncreaseStepsAnnual = {100,  150,  200,  250,  300,  350,  400,  450,
                                                         500,  750,  1000, 1250, 1500, 1750, 2000, 2500,
                                                         3000, 3500, 4000, 4500, 5000, 10000};

constexpr std::array<double, 6> kScreenReductionSteps = {100, 500, 1000, 5000, 10000, 20000};

constexpr std::array<double, 10> kScreenIncreaseStepsMonthly = {10, 25, 50, 75, 100, 200, 300, 400, 500, 1000};
constexpr std::array<double, 10> kScreenIncreaseStepsBimonthly = {25, 50, 75, 100, 200, 300, 400, 500, 1000, 2000};
constexpr std::array<double, 10> kScreenIncreaseStepsSemiannual = {50, 75, 100, 200, 300, 400, 500, 1000, 2000, 4000};
constexpr std::array<double, 10> kScreenIncreaseStepsAnnual = {100,  200,  500,  1000,  2000,
                                                               3000, 4000, 5000, 10000, 20000};

constexpr int kCompactIncreaseLimitSlot = 19;
constexpr int kCompactChartLines = 8;

// Puts the steps into slots 1.., ten times larger above a 7,000 payment, and
// orders slots 0..steps.size().
void FillLadder(std::span<double> ladder, std::span<const double> steps, double paymentAmount) {
  // A payment of exactly 7,000 keeps the plain steps. Slot 0 is not scaled: with a payment of
  // 8,000 and 300 in slot 0, the reduction steps start at 1,000 and 300 sorts before them.
  const double factor = paymentAmount > 7000 ? 10 : 1;
  for (std::size_t i = 0; i < steps.size(); ++i) ladder[i + 1] = steps[i] * factor;
  OrderLadder(ladder.first(steps.size() + 1));
}

std::span<const double> PrintedIncreaseSteps(float paymentsPerYear) {
  // By these limits 12, 24 or 26 payments a year take the monthly steps, 4 or 6 the quarterly and
  // 1 or 2 the annual.
  if (paymentsPerYear > 6) return kIncreaseStepsMonthly;
  if (paymentsPerYear > 2) return kIncreaseStepsQuarterly;
  return kIncreaseStepsAnnual;
}

std::span<const double> ScreenIncreaseSteps(float paymentsPerYear) {
  if (paymentsPerYear > 6) return kScreenIncreaseStepsMonthly;
  if (paymentsPerYear > 2) return kScreenIncreaseStepsBimonthly;
  if (paymentsPerYear > 1) return kScreenIncreaseStepsSemiannual;
  return kScreenIncreaseStepsAnnual;
}

RunKind RowKindOf(SavingsSectionKind kind) {
  return kind == SavingsSectionKind::Reduction ? RunKind::ReductionRow : RunKind::IncreaseRow;
}

}  // namespace

void OrderLadder(std::span<double> ladder) {
  const std::size_t n = ladder.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      // The twin stays further on for a later pass, which also picks up any smaller amount beyond
      // it: {200, 100, 200, 500} ends as {100, 0, 200, 500}.
      if (ladder[j] == ladder[i]) {
        ladder[i] = 0;
        break;
      }
      if (ladder[i] > ladder[j]) std::swap(ladder[i], ladder[j]);
    }
  }
}

void FillReductionLadder(LoanRecord& loan) { FillLadder(loan.ReductionLadder, kReductionSteps, loan.PaymentAmount); }

void FillIncreaseLadder(LoanRecord& loan) {
  FillLadder(loan.IncreaseLadder, PrintedIncreaseSteps(loan.PaymentsPerYear), loan.PaymentAmount);
}

void FillScreenReductionLadder(LoanRecord& loan) {
  FillLadder(loan.ScreenReductionLadder, kScreenReductionSteps, loan.PaymentAmount);
}

void FillScreenIncreaseLadder(LoanRecord& loan) {
  FillLadder(loan.ScreenIncreaseLadder, ScreenIncreaseSteps(loan.PaymentsPerYear), loan.PaymentAmount);
}

bool SavingsStopReached(double amount, double runningPayment, double currentBalance) {
  // The comparison is strict: with a balance of 100,000 and a running payment of 700, an amount of
  // 74,300 still passes and 74,301 ends the section.
  return amount + runningPayment > 0.75 * currentBalance;
}

SavingsRow ComputeSavingsRow(const LoanRecord& loan, const SavingsBase& base, SavingsSectionKind kind, double amount) {
  EngineState s = StartRun(loan, RowKindOf(kind), amount);
  // Read before the loop, which advances the same state to the last payment. An increase takes the
  // payment due next, a reduction the regular one.
  const double rowPayment = kind == SavingsSectionKind::Increase ? s.NextPayment() : s.RegularPayment();
  while (StepPayment(s) != StepResult::Done) {
  }

  SavingsRow row;
  row.kind = kind;
  row.amount = s.RowAmount();
  row.payment = rowPayment;
  row.interestExpense = s.TotalInterest();
  row.interestSaved = RoundCents(base.interest - s.TotalInterest());
  row.paymentCount = s.paymentCount;
  row.finalPayment = s.FinalPayment();
  // A run that ends early has no balloon, whatever its last payment. At full term with a row
  // payment of 700, a final payment of 5,000 is a balloon of 5,000 and one of 650 gives 0.
  const bool ranFullTerm = s.paymentCount > s.paymentsBeforeFinal;
  row.balloon = ranFullTerm && s.FinalPayment() >= 0 && s.FinalPayment() > rowPayment ? s.FinalPayment() : 0;
  const YearsMonths ym = PaymentsAsYearsMonths(s.paymentCount, s.paymentsPerYear);
  row.years = ym.years;
  row.months = ym.months;
  row.paymentsSaved = base.paymentCount - s.paymentCount;
  return row;
}

double RunningPaymentAfter(const LoanRecord& loan, const SavingsRow& row) {
  // Increases build on the row before: after a row whose payment is 800, an amount of 150 is
  // tested as 950. Reductions are tested against the loan's own payment each time.
  return row.kind == SavingsSectionKind::Increase ? row.payment : loan.PaymentAmount;
}

SavingsSection StartSavingsSection(const LoanRecord& loan, SavingsSectionKind kind, std::span<const double> slots,
                                   int limitSlot) {
  SavingsSection section;
  section.kind = kind;
  // A view, not a copy: the record holding the ladder must outlive the section.
  section.slots = slots;
  section.limitSlot = limitSlot;
  section.runningPayment = loan.PaymentAmount;
  return section;
}

SavingsSection StartPrintedSavingsSection(const LoanRecord& loan, SavingsSectionKind kind, const SavingsBase& base) {
  if (kind == SavingsSectionKind::Reduction) return StartSavingsSection(loan, kind, loan.ReductionLadder);
  const bool compact = IsCompact(loan) && base.chartLines < kCompactChartLines;
  return StartSavingsSection(loan, kind, loan.IncreaseLadder, compact ? kCompactIncreaseLimitSlot : -1);
}

SavingsSection StartScreenSavingsSection(const LoanRecord& loan, SavingsSectionKind kind) {
  if (kind == SavingsSectionKind::Reduction) {
    return StartSavingsSection(loan, kind, std::span<const double>(loan.ScreenReductionLadder).first(7));
  }
  return StartSavingsSection(loan, kind, std::span<const double>(loan.ScreenIncreaseLadder).first(11));
}

bool NextSavingsRow(const LoanRecord& loan, const SavingsBase& base, SavingsSection& section, SavingsRow& row) {
  while (!section.finished && section.nextSlot < static_cast<int>(section.slots.size())) {
    const int slot = section.nextSlot++;
    if (section.slots[slot] == 0) continue;
    const double amount = RoundCents(section.slots[slot]);
    // Amounts ascend, so the first one refused ends the section for good. The limit slot's own
    // amount gives no row.
    if (SavingsStopReached(amount, section.runningPayment, loan.CurrentBalance) || slot == section.limitSlot) {
      section.finished = true;
      break;
    }
    row = ComputeSavingsRow(loan, base, section.kind, amount);
    row.slot = slot;
    section.runningPayment = RunningPaymentAfter(loan, row);
    return true;
  }
  section.finished = true;
  return false;
}

void ForEachSavingsRow(const LoanRecord& loan, SavingsLadders ladders,
                       const std::function<void(const SavingsRow&)>& onRow) {
  LoanRecord chart = loan;
  BaseSummary(chart);
  const bool printed = ladders == SavingsLadders::Printed;
  if (printed) {
    // Set before the fill, which sorts this amount in among the steps; afterwards slot 0 may hold
    // a different one.
    chart.ReductionLadder[0] = chart.PrincipalReduction;
    chart.IncreaseLadder[0] = chart.PaymentIncrease;
    FillReductionLadder(chart);
    FillIncreaseLadder(chart);
  } else {
    chart.ScreenReductionLadder[0] = chart.PrincipalReduction;
    chart.ScreenIncreaseLadder[0] = chart.PaymentIncrease;
    FillScreenReductionLadder(chart);
    FillScreenIncreaseLadder(chart);
  }
  EngineState base = StartBaseRun(chart);
  const SavingsBase savingsBase = SavingsBaseOf(RunToEndEach(base, [](const EngineState&) {}));
  for (SavingsSectionKind kind : {SavingsSectionKind::Reduction, SavingsSectionKind::Increase}) {
    SavingsSection section =
        printed ? StartPrintedSavingsSection(chart, kind, savingsBase) : StartScreenSavingsSection(chart, kind);
    // The next call overwrites the same row object, so onRow must copy whatever it wants to keep.
    for (SavingsRow row; NextSavingsRow(chart, savingsBase, section, row);) onRow(row);
  }
}

}  // namespace amortix
