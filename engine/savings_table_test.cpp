/*
 * Checks the savings table from the bottom up: ladder ordering and filling, then single rows
 * against figures worked by hand, then whole sections with their stop test and limits. The loans
 * come from LoanTerms through MakeLoan, and BaseOf runs a loan without extras to get the figures
 * its rows are compared with. Section tests write slot 0, fill the ladder, start a section and
 * collect its amounts with SectionAmounts. That order matters, because filling sorts the user's
 * amount away from slot 0 and a section reads the ladder in place.
 */
#include "engine/savings_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "tests/testkit/loan_builder.h"

namespace amortix {
namespace {

using testkit::LoanTerms;
using testkit::MakeLoan;

// Drops the 0 of an unused user slot or of a duplicate, wherever ordering has put it, so that
// expected lists hold real amounts only.
std::vector<double> NonZero(std::span<const double> ladder) {
  std::vector<double> out;
  for (double v : ladder) {
    if (v != 0) out.push_back(v);
  }
  return out;
}

// ---------------------------------------------------------------------------
// Ordering and filling the ladders.

TEST(SavingsLadders, OrderingSortsAndLeavesOneZeroForADuplicate) {
  struct Case {
    const char* name;
    std::vector<double> in, out;
  };
  // In the first case 3 moves back past 1 and 2 until it stands beside the other 3, and the front
  // copy turns into 0. The zero therefore lies in the middle of the ladder, not at an end, which
  // is why readers of a ladder have to skip zeros at any slot.
  const std::vector<Case> cases = {
      {"DuplicateLeavesAZero", {3, 1, 2, 3}, {1, 2, 0, 3}},
      {"UserZeroStaysFirst", {0, 10, 25, 50}, {0, 10, 25, 50}},
      {"UserAmountSortedIn", {30, 10, 25, 50}, {10, 25, 30, 50}},
      {"LargestUserAmountLast", {99, 10, 25, 50}, {10, 25, 50, 99}},
  };
  for (const Case& c : cases) {
    std::vector<double> ladder = c.in;
    OrderLadder(ladder);
    EXPECT_EQ(ladder, c.out) << c.name;
  }
}

TEST(SavingsLadders, PrintedLaddersByPaymentsPerYearTenfoldAboveSevenThousand) {
  struct Case {
    const char* name;
    float perYear;
    double payment, userReduction, userIncrease;
    std::vector<double> reductions, increasesHead;  // non-zero amounts in order; increases: first five
    double lastIncrease;
    int zeros;  // zero reduction slots
  };
  // One zero is left when the user gives no amount (slot 0) or repeats a step, as 1,000 does in
  // the first case. A new amount such as 300 fills all eleven reduction slots and leaves none.
  // Bimonthly lies on the bound of 6 payments a year and so takes the quarterly steps, starting at
  // 25.
  const std::vector<Case> cases = {
      {"MonthlyUserDuplicate",
       12,
       650,
       1000,
       0,
       {100, 200, 500, 1000, 2000, 4000, 6000, 8000, 10000, 20000},
       {10, 25, 50, 100, 150},
       1000,
       1},
      {"Weekly",
       52,
       150,
       0,
       0,
       {100, 200, 500, 1000, 2000, 4000, 6000, 8000, 10000, 20000},
       {10, 25, 50, 100, 150},
       1000,
       1},
      {"Quarterly",
       4,
       900,
       300,
       20,
       {100, 200, 300, 500, 1000, 2000, 4000, 6000, 8000, 10000, 20000},
       {20, 25, 50, 100, 150},
       1500,
       0},
      {"Bimonthly",
       6,
       900,
       0,
       0,
       {100, 200, 500, 1000, 2000, 4000, 6000, 8000, 10000, 20000},
       {25, 50, 100, 150, 200},
       1500,
       1},
      {"Annual",
       1,
       5000,
       0,
       0,
       {100, 200, 500, 1000, 2000, 4000, 6000, 8000, 10000, 20000},
       {100, 150, 200, 250, 300},
       10000,
       1},
      {"SevenThousandIsNotAbove",
       12,
       7000,
       0,
       0,
       {100, 200, 500, 1000, 2000, 4000, 6000, 8000, 10000, 20000},
       {10, 25, 50, 100, 150},
       1000,
       1},
      {"TenfoldKeepsTheUserAmount",
       12,
       7000.01,
       250,
       75,
       {250, 1000, 2000, 5000, 10000, 20000, 40000, 60000, 80000, 100000, 200000},
       {75, 100, 250, 500, 1000},
       10000,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A bare record is enough: filling reads only the payments a year, the payment amount and slot
    // 0.
    LoanRecord loan;
    loan.PaymentsPerYear = c.perYear;
    loan.PaymentAmount = c.payment;
    loan.ReductionLadder[0] = c.userReduction;
    loan.IncreaseLadder[0] = c.userIncrease;
    FillReductionLadder(loan);
    FillIncreaseLadder(loan);
    EXPECT_EQ(NonZero(loan.ReductionLadder), c.reductions);
    EXPECT_EQ(std::count(loan.ReductionLadder.begin(), loan.ReductionLadder.end(), 0.0), c.zeros);
    const std::vector<double> increases = NonZero(loan.IncreaseLadder);
    // The 22 steps survive with or without a duplicate, since one copy of a repeated amount is
    // kept. The assertion also guards the reads of the first five and of the last element below.
    ASSERT_GE(increases.size(), 22u);
    EXPECT_EQ(std::vector<double>(increases.begin(), increases.begin() + 5), c.increasesHead);
    EXPECT_EQ(increases.back(), c.lastIncrease);
    EXPECT_TRUE(std::is_sorted(increases.begin(), increases.end()));
  }
}

TEST(SavingsLadders, ScreenLaddersUseTheirOwnShorterSlots) {
  struct Case {
    float perYear;
    double payment, userReduction, userIncrease;
    std::vector<double> reductions, increases;
  };
  // Four payments a year take the bimonthly screen steps and 2 the semiannual ones. In the last
  // case the payment of 7,500 turns the steps 10, 25, 50 into 100, 250, 500.
  const std::vector<Case> cases = {
      {12,
       877.57,
       2000,
       0,
       {100, 500, 1000, 2000, 5000, 10000, 20000},
       {10, 25, 50, 75, 100, 200, 300, 400, 500, 1000}},
      {26, 400, 1000, 0, {100, 500, 1000, 5000, 10000, 20000}, {10, 25, 50, 75, 100, 200, 300, 400, 500, 1000}},
      {4, 2000, 0, 60, {100, 500, 1000, 5000, 10000, 20000}, {25, 50, 60, 75, 100, 200, 300, 400, 500, 1000, 2000}},
      {2, 4000, 0, 0, {100, 500, 1000, 5000, 10000, 20000}, {50, 75, 100, 200, 300, 400, 500, 1000, 2000, 4000}},
      {1,
       6000,
       0,
       0,
       {100, 500, 1000, 5000, 10000, 20000},
       {100, 200, 500, 1000, 2000, 3000, 4000, 5000, 10000, 20000}},
      {12,
       7500,
       0,
       0,
       {1000, 5000, 10000, 50000, 100000, 200000},
       {100, 250, 500, 750, 1000, 2000, 3000, 4000, 5000, 10000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perYear);
    LoanRecord loan;
    loan.PaymentsPerYear = c.perYear;
    loan.PaymentAmount = c.payment;
    loan.ScreenReductionLadder.fill(-1);  // slots past the screen's are left alone
    loan.ScreenIncreaseLadder.fill(-1);
    loan.ScreenReductionLadder[0] = c.userReduction;
    loan.ScreenIncreaseLadder[0] = c.userIncrease;
    FillScreenReductionLadder(loan);
    FillScreenIncreaseLadder(loan);
    EXPECT_EQ(NonZero(std::span<const double>(loan.ScreenReductionLadder).first(7)), c.reductions);
    EXPECT_EQ(NonZero(std::span<const double>(loan.ScreenIncreaseLadder).first(11)), c.increases);
    // Slots 7 and 11 are the first ones past the screen's. Had ordering reached them, the -1 would
    // have sorted to the front and shown up in the lists above.
    EXPECT_EQ(loan.ScreenReductionLadder[7], -1);
    EXPECT_EQ(loan.ScreenIncreaseLadder[11], -1);
  }
}

// ---------------------------------------------------------------------------
// One row, worked by hand on small loans.

LoanTerms SmallMortgage() {  // 1,000 at 12 %, 300 a month: 4 payments, 22.48 interest
  // Without extras the interest is 10 + 7.10 + 4.17 + 1.21 = 22.48, and the last payment is
  // 122.48.
  LoanTerms t;
  t.amount = 1000;
  t.ratePercent = 12;
  t.payment = 300;
  t.payments = 4;
  return t;
}

// A quarter's interest starts at 200, so 500 repays only about 300 of the loan at first; with few
// payments a large balance is left for the last one.
LoanTerms QuarterlyBalloon(int payments) {  // 10,000 at 8 %, 500 a quarter
  LoanTerms t;
  t.amount = 10000;
  t.ratePercent = 8;
  t.paymentsPerYear = 4;
  t.payment = 500;
  t.payments = payments;
  return t;
}

SavingsBase BaseOf(const LoanRecord& loan) {
  // The run needs room for its year records, but SavingsBase keeps just three numbers, so the
  // array can go when the function returns.
  std::array<YearRecord, kMaxYearRecords> years{};
  return SavingsBaseOf(BaseRun(loan, years));
}

TEST(SavingsRows, RowsWorkedByHand) {
  struct Case {
    const char* name;
    LoanTerms terms;
    SavingsSectionKind kind;
    double amount;
    double interestExpense, interestSaved, balloon;
    float paymentCount, paymentsSaved;
  };
  using K = SavingsSectionKind;
  // For the balloon case the base interest is 200 + 194 + 187.88 + 181.64 = 763.52. With 600 paid
  // first it is 200 + 192 + 185.84 + 179.56 = 757.40, so 6.12 is saved, and the last payment is
  // 8,977.84 + 179.56 = 9,157.40.
  const Case cases[] = {
      // First payment 400, then 300: interest 10 + 6.10 + 3.16 + 0.19.
      {"ReductionOnce", SmallMortgage(), K::Reduction, 100, 19.45, 3.03, 0, 4, 0},
      // Every payment 400: interest 10 + 6.10 + 2.16, paid off a payment early.
      {"IncreaseEveryPayment", SmallMortgage(), K::Increase, 100, 18.26, 4.22, 0, 3, 1},
      // A reduction too small to pay the loan off keeps its (smaller) balloon.
      {"BalloonReduced", QuarterlyBalloon(4), K::Reduction, 100, 757.40, 6.12, 9157.40, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LoanRecord loan = MakeLoan(c.terms);
    const SavingsRow row = ComputeSavingsRow(loan, BaseOf(loan), c.kind, c.amount);
    EXPECT_DOUBLE_EQ(row.interestExpense, c.interestExpense);
    EXPECT_DOUBLE_EQ(row.interestSaved, c.interestSaved);
    EXPECT_DOUBLE_EQ(row.balloon, c.balloon);
    EXPECT_EQ(row.paymentCount, c.paymentCount);
    EXPECT_EQ(row.paymentsSaved, c.paymentsSaved);
    // The engine's own complete row run must agree with the totals that ComputeSavingsRow gathers
    // by stepping through the payments itself.
    const RunTotals totals =
        RowRun(loan, c.kind == K::Reduction ? RunKind::ReductionRow : RunKind::IncreaseRow, c.amount);
    EXPECT_DOUBLE_EQ(totals.totalInterest, c.interestExpense);
    EXPECT_EQ(totals.paymentCount, c.paymentCount);
  }
}

TEST(SavingsRows, BalloonOnlyWhenTheRowRunsItsFullTermAndEndsAboveItsPayment) {
  const LoanRecord loan = MakeLoan(QuarterlyBalloon(12));  // 12 quarters, then a balloon
  const SavingsBase base = BaseOf(loan);
  struct Case {
    SavingsSectionKind kind;
    double amount;
    bool balloon;
  };
  // A reduction of 7,000 makes the first payment 7,500 and leaves 2,700, which 500 a quarter
  // clears well before the twelfth payment. An increase of 10 barely changes the balance, so its
  // balloon stays.
  for (const Case& c :
       {Case{SavingsSectionKind::Reduction, 100, true}, Case{SavingsSectionKind::Increase, 10, true},
        Case{SavingsSectionKind::Reduction, 7000, false}, Case{SavingsSectionKind::Increase, 1000, false},
        // Paid off a payment early, though its last payment exceeds the row's payment.
        Case{SavingsSectionKind::Increase, 521, false}}) {
    const SavingsRow row = ComputeSavingsRow(loan, base, c.kind, c.amount);
    EXPECT_EQ(row.balloon > 0, c.balloon) << c.amount;
    if (c.balloon) {
      EXPECT_EQ(row.paymentCount, 12);
      EXPECT_EQ(row.balloon, row.finalPayment);
      EXPECT_GT(row.balloon, row.payment);
    } else {
      EXPECT_LT(row.paymentCount, 12);
    }
    // At 1,021 a quarter about 1,010 is left after ten payments; with interest the eleventh comes
    // to about 1,030, above the row's payment but before the full term.
    if (c.amount == 521) {
      EXPECT_GT(row.finalPayment, row.payment);
    }
  }
  // A loan that ends level: full term, but the last payment is no balloon.
  const LoanRecord level = MakeLoan(SmallMortgage());
  // The reduction row still takes 4 payments, but the last is only 19.45 against a regular 300, so
  // the full-term condition holds and the comparison with the payment fails.
  EXPECT_EQ(ComputeSavingsRow(level, BaseOf(level), SavingsSectionKind::Reduction, 100).balloon, 0);
}

TEST(SavingsRows, InterestSavedGrowsWithTheAmountAndYearsMonthsFollowTheCount) {
  LoanTerms t;  // 100,000 at 10 % over 30 years
  t.payment = testkit::LevelPaymentRoundedUp(100000, 10, 12, 360);
  LoanRecord loan = MakeLoan(t);
  const SavingsBase base = BaseOf(loan);
  loan.ReductionLadder[0] = 0;
  loan.IncreaseLadder[0] = 0;
  FillReductionLadder(loan);
  FillIncreaseLadder(loan);
  for (SavingsSectionKind kind : {SavingsSectionKind::Reduction, SavingsSectionKind::Increase}) {
    SavingsSection section = StartPrintedSavingsSection(loan, kind, base);
    SavingsRow row;
    // Starting from 0 also requires the first and smallest amount to save something.
    double lastSaved = 0;
    int rows = 0;
    while (NextSavingsRow(loan, base, section, row)) {
      ++rows;
      EXPECT_GT(row.interestSaved, lastSaved) << row.amount;
      lastSaved = row.interestSaved;
      EXPECT_DOUBLE_EQ(row.interestSaved + row.interestExpense, base.interest);
      // Holds because the loan is paid monthly: one payment is one month.
      EXPECT_EQ(row.years * 12 + row.months, row.paymentCount);
      EXPECT_EQ(row.paymentsSaved, base.paymentCount - row.paymentCount);
    }
    // The steps alone give rows, as the user slot is 0, and none is stopped: the stop line is
    // 75,000, far above the largest reduction of 20,000 plus the payment.
    EXPECT_EQ(rows, kind == SavingsSectionKind::Reduction ? 10 : 22);
  }
}

// ---------------------------------------------------------------------------
// The row loop: stop test, running payment, compact limit.

std::vector<double> SectionAmounts(const LoanRecord& loan, SavingsSection section, const SavingsBase& base) {
  // The section is passed by value, so the caller's cursor stays where it was, though both copies
  // view the same ladder in the loan.
  std::vector<double> amounts;
  SavingsRow row;
  while (NextSavingsRow(loan, base, section, row)) amounts.push_back(row.amount);
  return amounts;
}

TEST(SavingsRowLoop, SectionStopsAtThreeQuartersOfTheBalance) {
  LoanTerms t;  // 20,000 paid at 300 a month
  t.amount = 20000;
  t.ratePercent = 9;
  t.payment = 300;
  t.payments = 84;
  LoanRecord loan = MakeLoan(t);
  const SavingsBase base = BaseOf(loan);
  loan.ReductionLadder[0] = 0;
  FillReductionLadder(loan);
  const std::vector<double> shown =
      SectionAmounts(loan, StartPrintedSavingsSection(loan, SavingsSectionKind::Reduction, base), base);
  // The stop line is 15,000: 10,000 + 300 passes and 20,000 + 300 does not.
  EXPECT_EQ(shown, (std::vector<double>{100, 200, 500, 1000, 2000, 4000, 6000, 8000, 10000}));
  EXPECT_FALSE(SavingsStopReached(14700, 300, 20000));  // exactly three quarters passes
  EXPECT_TRUE(SavingsStopReached(14700.01, 300, 20000));
}

TEST(SavingsRowLoop, IncreaseRowsCarryTheirPaymentIntoTheNextStopTest) {
  // 20,000 paid at 5,000 a year: the stop line is 15,000. The 10,000 increase
  // follows the 5,000 row, whose payment is 10,000: 20,000 > 15,000 stops it,
  // though 10,000 + the regular 5,000 alone would pass.
  LoanTerms t;
  t.amount = 20000;
  t.ratePercent = 8;
  t.paymentsPerYear = 1;
  t.payment = 5000;
  t.payments = 5;
  t.nextMonth = 6;
  LoanRecord loan = MakeLoan(t);
  const SavingsBase base = BaseOf(loan);
  loan.ReductionLadder[0] = 0;
  loan.IncreaseLadder[0] = 0;
  FillReductionLadder(loan);
  FillIncreaseLadder(loan);
  const std::vector<double> reductions =
      SectionAmounts(loan, StartPrintedSavingsSection(loan, SavingsSectionKind::Reduction, base), base);
  EXPECT_EQ(reductions.back(), 10000);  // 10,000 + 5,000 is not above 15,000
  const std::vector<double> increases =
      SectionAmounts(loan, StartPrintedSavingsSection(loan, SavingsSectionKind::Increase, base), base);
  ASSERT_FALSE(increases.empty());
  // The 5,000 row itself passes because the 4,500 row before it pays 9,500, and 5,000 + 9,500 =
  // 14,500. That leaves 21 of the 22 annual steps.
  EXPECT_EQ(increases.back(), 5000);
  EXPECT_EQ(increases.size(), 21u);
}

TEST(SavingsRowLoop, CompactPrintoutEndsTheIncreasesAtSlotNineteen) {
  LoanTerms t;  // 100,000 over 5 years: a loan chart of 5 lines
  t.payments = 60;
  t.ratePercent = 6;
  t.payment = testkit::LevelPaymentRoundedUp(100000, 6, 12, 60);
  LoanRecord loan = MakeLoan(t);
  const SavingsBase base = BaseOf(loan);
  // From 8 lines on the compact limit is off, so a longer chart would make the compact cases below
  // meaningless.
  ASSERT_LT(base.chartLines, 8);
  const std::vector<double> all = {10,  25,  50,  100, 150, 200, 250, 300, 350, 400, 450,
                                   500, 550, 600, 650, 700, 750, 800, 850, 900, 950, 1000};
  // With slot 0 empty, step n sits in slot n: 800 is in slot 18 and gives the last row, and 850 in
  // slot 19 ends the section.
  const std::vector<double> firstEighteen(all.begin(), all.begin() + 18);
  struct Case {
    const char* name;
    const char* compact;
    int chartLines;
    double userIncrease;
    std::vector<double> shown;
  };
  const std::vector<Case> cases = {
      {"CompactShortChart", "Y", base.chartLines, 0, firstEighteen},
      {"NotCompact", "N", base.chartLines, 0, all},
      {"CompactLongChart", "Y", 8, 0, all},
      // 900 duplicates a step: the zero it leaves lands in slot 19, which is
      // skipped, and slots 20-22 still give rows.
      {"CompactZeroInSlotNineteen", "Y", base.chartLines, 900, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loan.CompactPrintout = c.compact;
    // Slot 0 is set again before each fill, because ordering may have moved another amount into
    // it.
    loan.IncreaseLadder[0] = c.userIncrease;
    FillIncreaseLadder(loan);
    // Only the line count is changed in the copy; the interest and payment count that rows are
    // measured against stay those of the real base run.
    SavingsBase b = base;
    b.chartLines = c.chartLines;
    EXPECT_EQ(SectionAmounts(loan, StartPrintedSavingsSection(loan, SavingsSectionKind::Increase, b), b), c.shown);
  }
  // With 900 given, 10 moves to slot 0 and 850 to slot 18, so the two copies of 900 meet in slots
  // 19 and 20 and the first becomes 0.
  EXPECT_EQ(loan.IncreaseLadder[19], 0);  // the last case's ladder
}

TEST(SavingsRowLoop, ScreenSectionsWalkOnlyTheScreenSlots) {
  LoanTerms t;  // 250,000 over 30 years: every screen amount passes the stop test
  t.amount = 250000;
  t.ratePercent = 7;
  t.payment = testkit::LevelPaymentRoundedUp(250000, 7, 12, 360);
  LoanRecord loan = MakeLoan(t);
  const SavingsBase base = BaseOf(loan);
  loan.ScreenReductionLadder.fill(0);
  loan.ScreenIncreaseLadder.fill(0);
  loan.ScreenReductionLadder[0] = 2000;
  loan.ScreenIncreaseLadder[0] = 0;
  FillScreenReductionLadder(loan);
  FillScreenIncreaseLadder(loan);
  // Set after filling and ordering, so these amounts could become rows only if a section walked
  // past its own slots.
  loan.ScreenReductionLadder[8] = 123;  // outside the screen's slots: never a row
  loan.ScreenIncreaseLadder[15] = 456;
  EXPECT_EQ(SectionAmounts(loan, StartScreenSavingsSection(loan, SavingsSectionKind::Reduction), base),
            (std::vector<double>{100, 500, 1000, 2000, 5000, 10000, 20000}));
  EXPECT_EQ(SectionAmounts(loan, StartScreenSavingsSection(loan, SavingsSectionKind::Increase), base),
            (std::vector<double>{10, 25, 50, 75, 100, 200, 300, 400, 500, 1000}));
}

}  // namespace
}  // namespace amortix
