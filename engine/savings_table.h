#pragma once
// The savings table: ladders of extra amounts, their ordering, the row loop
// with its stop test, and one row computed by the amortization engine. The
// printed savings chart uses ReductionLadder / IncreaseLadder, the screen
// chart its shorter ScreenReductionLadder / ScreenIncreaseLadder; both use
// the same ordering, stop test and row computation.

#include <cstdint>
#include <functional>
#include <span>

#include "core/loan_record.h"
#include "engine/amortization_engine.h"

namespace amortix {

enum class SavingsSectionKind : std::uint8_t { Reduction, Increase };

// Orders a ladder in place: non-zero amounts ascending; an amount that occurs
// twice leaves one 0 behind. Zero slots give no row.
void OrderLadder(std::span<double> ladder);

// Fill slots 1.. of a ladder (tenfold above a 7,000 payment) and order it.
// Slot 0 must hold the user's amount (PrincipalReduction / PaymentIncrease).
void FillReductionLadder(LoanRecord& loan);        // ReductionLadder, slots 0-10
void FillIncreaseLadder(LoanRecord& loan);         // IncreaseLadder, slots 0-22
void FillScreenReductionLadder(LoanRecord& loan);  // ScreenReductionLadder, slots 0-6
void FillScreenIncreaseLadder(LoanRecord& loan);   // ScreenIncreaseLadder, slots 0-10

// The loan without extras that the rows are measured against.
struct SavingsBase {
  double interest = 0;     // total interest of the base run
  float paymentCount = 0;  // payments of the base run, the final one included
  int chartLines = 0;      // year lines of the loan chart
};

inline SavingsBase SavingsBaseOf(const RunTotals& base) {
  return {base.totalInterest, base.paymentCount, base.yearLines};
}

struct SavingsRow {
  SavingsSectionKind kind = SavingsSectionKind::Reduction;
  int slot = 0;        // ladder slot the amount came from
  double amount = 0;   // rounded to cents
  double payment = 0;  // the row's regular payment (after the first for a reduction)
  double interestSaved = 0;
  double interestExpense = 0;
  double balloon = 0;  // 0 unless the row ran its full term and ends above its payment
  double finalPayment = 0;
  float paymentCount = 0;
  float years = 0, months = 0;  // from the payment count (12 or fewer payments a year)
  float paymentsSaved = 0;      // base payment count - payment count
};

// The section ends at the first amount for which amount + running payment
// exceeds three quarters of the current balance.
bool SavingsStopReached(double amount, double runningPayment, double currentBalance);

// One row: the loan run to its end with `amount` (rounded to cents) added.
SavingsRow ComputeSavingsRow(const LoanRecord& loan, const SavingsBase& base, SavingsSectionKind kind, double amount);

// Payment value a row leaves for the next row's stop test.
double RunningPaymentAfter(const LoanRecord& loan, const SavingsRow& row);

// Walks one section of a ladder, row by row.
struct SavingsSection {
  SavingsSectionKind kind = SavingsSectionKind::Reduction;
  std::span<const double> slots;
  int nextSlot = 0;
  int limitSlot = -1;  // the section ends when this slot's amount is next (-1: no limit)
  double runningPayment = 0;
  bool finished = false;
};

// A section over any ladder (the caller has ordered it).
SavingsSection StartSavingsSection(const LoanRecord& loan, SavingsSectionKind kind, std::span<const double> slots,
                                   int limitSlot = -1);
// The printed chart's sections: ReductionLadder or IncreaseLadder, with the
// compact-printout limit at slot 19 for increases when CompactPrintout is "Y"
// and the loan chart has fewer than 8 lines.
SavingsSection StartPrintedSavingsSection(const LoanRecord& loan, SavingsSectionKind kind, const SavingsBase& base);
// The screen chart's sections: ScreenReductionLadder slots 0-6 or
// ScreenIncreaseLadder slots 0-10, no compact limit.
SavingsSection StartScreenSavingsSection(const LoanRecord& loan, SavingsSectionKind kind);

// Computes the next row of the section into `row`; false when the section
// has ended (stop test, compact limit or no slots left).
bool NextSavingsRow(const LoanRecord& loan, const SavingsBase& base, SavingsSection& section, SavingsRow& row);

// The ladders of a savings chart: the printed chart's or the screen's.
enum class SavingsLadders : std::uint8_t { Printed, Screen };

// Every row of the savings chart of `loan` (derived, its options set) with
// those ladders, the reductions first, as the chart shows them: the user's
// own amounts sorted in, each section ended by its stop test (and, printed,
// by the compact-printout limit).
void ForEachSavingsRow(const LoanRecord& loan, SavingsLadders ladders,
                       const std::function<void(const SavingsRow&)>& onRow);

}  // namespace amortix
