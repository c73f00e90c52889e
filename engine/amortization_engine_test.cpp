/*
 * Checks a loan engine that advances one payment at a time, using hand-worked loans, an
 * integer-cent schedule and invariants on generated loans. Terms become a loan record, a start
 * call turns the record into a run state, and each step call overwrites the state's amounts, so
 * they must be read before the next step. Stepping goes on until the result is Done, after which
 * the totals are still readable. The whole-run calls fill a table of year lines and return totals,
 * which are compared with the stepped figures. The base summary can change the loan record it is
 * given, so its place among the calls matters.
 */
#include "engine/amortization_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "loan/money_rounding.h"
#include "tests/testkit/loan_builder.h"

namespace amortix {
namespace {

using testkit::LoanTerms;
using testkit::MakeLoan;

// Rounds to the nearest cent instead of truncating, because products such as 1.15 * 100 land just
// below the whole number in binary and would lose a cent. Sums of these integers are exact, which
// sums of doubles are not.
std::int64_t Cents(double x) { return std::llround(x * 100); }

// ---------------------------------------------------------------------------
// Small loans worked by hand, payment by payment.

struct ExpectedStep {
  // The result and the amounts as they stand right after one step. The balance already has that
  // step's principal taken off, and payment equals interest plus principal.
  StepResult result;
  double payment, interest, principal, balance;
};

struct HandCase {
  const char* name;
  LoanTerms terms;
  std::vector<ExpectedStep> steps;
  // Totals for the whole run, checked after the last step. The final payment repeats the payment
  // of the last step.
  double totalInterest, finalPayment;
};

std::vector<HandCase> HandCases() {
  LoanTerms mortgage;  // 1,000 at 12 %: monthly interest is 1 % of the balance
  mortgage.amount = 1000;
  mortgage.ratePercent = 12;
  mortgage.payment = 300;
  mortgage.payments = 4;
  mortgage.nextMonth = 10;  // October: the third payment closes the year

  // Interest is balance x rate x days / 365, with 365 kept even in a leap year. The first period's
  // 31 days are given: 1,200 x 0.10 x 31 / 365 = 10.19. The second period is February with 29
  // days: 810.19 x 0.10 x 29 / 365 = 6.44.
  LoanTerms simple;  // 1,200 at 10 % simple interest, Feb 2024 (a leap February) onwards
  simple.interestType = "S";
  simple.amount = 1200;
  simple.ratePercent = 10;
  simple.payment = 400;
  simple.payments = 4;
  simple.nextMonth = 2;
  simple.nextYear = 2024;
  simple.daysFirstPeriod = 31;

  // Quarterly interest is 2 % of the balance, so 10,000 gives 200.00 and the first payment repays
  // 300.00. The fourth payment clears the remaining 9,081.88 plus 181.64 interest, hence 9,263.52.
  LoanTerms balloon;  // 10,000 at 8 % quarterly; 500 a quarter leaves a balloon at the fourth payment
  balloon.amount = 10000;
  balloon.ratePercent = 8;
  balloon.paymentsPerYear = 4;
  balloon.payment = 500;
  balloon.payments = 4;
  balloon.nextMonth = 3;

  using R = StepResult;
  // Each balance feeds the next row's interest, so a changed figure moves all rows after it. In
  // the mortgage case 417.10 gives 4.17 interest, 295.83 principal and 121.27 left. The last
  // payment is then 121.27 + 1.21 = 122.48, not the regular 300. A run's last step reports
  // FinalPayment, not YearClosed.
  return {
      {"MortgageFinalOnALineOfItsOwn",
       mortgage,
       {{R::Payment, 300, 10.00, 290.00, 710.00},
        {R::Payment, 300, 7.10, 292.90, 417.10},
        {R::YearClosed, 300, 4.17, 295.83, 121.27},
        {R::FinalPayment, 122.48, 1.21, 121.27, 0}},
       22.48,
       122.48},
      {"SimpleInterestByDays",
       simple,
       {{R::Payment, 400, 10.19, 389.81, 810.19},
        {R::Payment, 400, 6.44, 393.56, 416.63},
        {R::Payment, 400, 3.54, 396.46, 20.17},
        {R::FinalPayment, 20.34, 0.17, 20.17, 0}},
       20.34,
       20.34},
      {"QuarterlyBalloon",
       balloon,
       {{R::Payment, 500, 200.00, 300.00, 9700.00},
        {R::Payment, 500, 194.00, 306.00, 9394.00},
        {R::Payment, 500, 187.88, 312.12, 9081.88},
        {R::FinalPayment, 9263.52, 181.64, 9081.88, 0}},
       763.52,
       9263.52},
  };
}

// Walks each worked loan step by step, then makes one step too many to show that a finished run
// answers Done and leaves its totals intact.
TEST(EngineByHand, EveryPaymentMatchesTheWorkedLoan) {
  for (const HandCase& c : HandCases()) {
    SCOPED_TRACE(c.name);
    const LoanRecord loan = MakeLoan(c.terms);
    EngineState s = StartBaseRun(loan);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("payment " + std::to_string(i + 1));
      const ExpectedStep& e = c.steps[i];
      // A fatal check, since after a wrong result the remaining rows would be compared with the
      // wrong payments.
      ASSERT_EQ(StepPayment(s), e.result);
      EXPECT_DOUBLE_EQ(s.Payment(), e.payment);
      EXPECT_DOUBLE_EQ(s.Interest(), e.interest);
      EXPECT_DOUBLE_EQ(s.Principal(), e.principal);
      EXPECT_DOUBLE_EQ(s.Balance(), e.balance);
      EXPECT_EQ(s.paymentCount, static_cast<float>(i + 1));
    }
    // The totals below are read after this extra call, so it must not add to them.
    EXPECT_EQ(StepPayment(s), StepResult::Done);
    EXPECT_DOUBLE_EQ(s.TotalInterest(), c.totalInterest);
    EXPECT_DOUBLE_EQ(s.FinalPayment(), c.finalPayment);
    // The principal parts must add up to the amount lent, whatever the rounding of the single
    // payments did.
    EXPECT_DOUBLE_EQ(s.TotalPrincipal(), c.terms.amount);
  }
}

TEST(EngineByHand, YearLinesOfTheMortgageLoan) {
  // Depends on the mortgage being the first entry that HandCases returns.
  const LoanRecord loan = MakeLoan(HandCases()[0].terms);
  std::array<YearRecord, kMaxYearRecords> years{};
  const RunTotals totals = BaseRun(loan, years);
  // Fatal, because the checks below read both year lines. The run closes one line in December and
  // a second with the final payment.
  ASSERT_EQ(totals.yearLines, 2);
  EXPECT_EQ(years[0].yearNumber, 1);
  EXPECT_DOUBLE_EQ(years[0].beginBalance, 1000);
  // Sum of October to December: 290.00 + 292.90 + 295.83 = 878.73, with interest 10.00 + 7.10 +
  // 4.17 = 21.27.
  EXPECT_DOUBLE_EQ(years[0].principal, 878.73);
  EXPECT_DOUBLE_EQ(years[0].interest, 21.27);
  EXPECT_EQ(years[1].yearNumber, 2);
  EXPECT_DOUBLE_EQ(years[1].beginBalance, 121.27);
  EXPECT_DOUBLE_EQ(years[1].principal, 121.27);
  EXPECT_DOUBLE_EQ(years[1].interest, 1.21);
  EXPECT_DOUBLE_EQ(years[1].paid, 122.48);
  EXPECT_EQ(totals.paymentCount, 4);
  // Three payments of 300 plus the final 122.48, which is also the 1,000 lent plus 22.48 interest.
  EXPECT_DOUBLE_EQ(totals.totalPaid, 1022.48);
}

TEST(EngineByHand, SimpleInterestDaysFollowTheFourYearMonthTable) {
  // Quarterly simple interest from January 1963: periods Jan-Mar 1963 (90
  // days), Apr-Jun, Jul-Sep, Oct-Dec, then Jan-Mar 1964 with a leap February.
  LoanTerms t;
  t.interestType = "S";
  t.amount = 50000;
  t.ratePercent = 9;
  t.paymentsPerYear = 4;
  t.payments = 40;
  t.nextMonth = 1;
  t.nextYear = 1963;
  t.daysFirstPeriod = 92;
  t.payment = testkit::LevelPaymentRoundedUp(50000, 9, 4, 40);
  EngineState s = StartBaseRun(MakeLoan(t));
  // The first entry is the stated daysFirstPeriod, not a value from the calendar. Each later entry
  // counts the three months before the payment month: the April 1963 payment has 31 + 28 + 31 = 90
  // days, while April 1964 has 31 + 29 + 31 = 91.
  const std::array<double, 6> days = {92, 90, 91, 92, 92, 91};
  for (double d : days) {
    StepPayment(s);
    EXPECT_EQ(s.daysInPeriod, d) << "payment " << s.paymentCount;
  }
}

// Halves go towards positive infinity, not away from zero: 2.345 becomes 2.35, but -0.005 becomes
// 0.00 instead of -0.01. Amounts off the half go to the nearest cent on both sides of zero.
TEST(EngineRounding, HalvesRoundUpwardsAlsoForNegativeAmounts) {
  EXPECT_DOUBLE_EQ(RoundCents(2.345), 2.35);
  EXPECT_DOUBLE_EQ(RoundCents(-0.005), 0.0);
  EXPECT_DOUBLE_EQ(RoundCents(-2.346), -2.35);
  EXPECT_DOUBLE_EQ(RoundCents(-1.2349), -1.23);
}

TEST(EngineRounding, PeriodInterestOfAnExactHalfCentRoundsUp) {
  // Products that are exactly half a cent, where double arithmetic lands a
  // hair below the half and would drop the cent.
  struct Case {
    // The balance is the whole loan amount, so the first step charges interest on exactly this
    // figure. The mortgage case is 68,596.20 x 0.10 / 12 and the simple case 2,158.00 x 0.09125 x
    // 30 / 365.
    const char* name;
    std::string type;
    double balance, rate, daysFirstPeriod, interest;
  };
  const Case cases[] = {
      {"Mortgage 68,596.20 at 10 %: 571.635", "M", 68596.20, 10, 0, 571.64},
      {"Simple 2,158.00 at 9.125 % for 30 days: 16.185", "S", 2158.00, 9.125, 30, 16.19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoanTerms t;
    t.interestType = c.type;
    t.amount = c.balance;
    t.ratePercent = c.rate;
    t.daysFirstPeriod = c.daysFirstPeriod;
    // Larger than the interest of both cases, so the first step is an ordinary payment that also
    // repays principal.
    t.payment = 1000;
    EngineState s = StartBaseRun(MakeLoan(t));
    StepPayment(s);
    EXPECT_DOUBLE_EQ(s.Interest(), c.interest);
  }
}

// ---------------------------------------------------------------------------
// Invariants on real loans of every schedule and both interest types.

struct RealLoan {
  const char* name;
  LoanTerms terms;
};

// Builds the loans shared by the invariant tests. They cover the payment frequencies from weekly
// to yearly, both interest types, fiscal years ending in other months than December, and start
// dates late in a month.
std::vector<RealLoan> RealLoans() {
  std::vector<RealLoan> loans;
  auto add = [&](const char* name, std::string type, float perYear, int years, double balance, double rate, int month,
                 int day, float stm) {
    LoanTerms t;
    t.interestType = type;
    t.paymentsPerYear = perYear;
    // The count is a whole number of years, for example 26 x 30 = 780 biweekly payments.
    t.payments = static_cast<int>(perYear) * years;
    t.amount = balance;
    t.ratePercent = rate;
    t.nextMonth = month;
    t.nextDay = day;
    t.nextYear = 2027;
    t.subTotalsMonth = stm;
    t.daysFirstPeriod = 31;
    // The level payment assumes equal periods and is used for the simple interest loans too. Those
    // charge by days, so their balance can reach its end before the stated count.
    t.payment = testkit::LevelPaymentRoundedUp(balance, rate, perYear, t.payments);
    loans.push_back({name, t});
  };
  add("Monthly30Mortgage", "M", 12, 30, 100000, 10, 1, 1, 12);
  add("Monthly15FiscalJune", "M", 12, 15, 254321.17, 6.875, 9, 15, 6);
  add("Weekly25", "M", 52, 25, 180000, 7.25, 3, 5, 12);
  add("Weekly10FiscalMarch", "M", 52, 10, 42000, 11.5, 7, 30, 3);
  add("Biweekly30", "M", 26, 30, 325000, 5.5, 12, 24, 12);
  add("Biweekly20FiscalSept", "M", 26, 20, 99999.99, 8.125, 2, 28, 9);
  add("Bimonthly10", "M", 6, 10, 20000, 9, 2, 1, 12);
  add("Quarterly20", "M", 4, 20, 75000, 8, 3, 15, 12);
  add("Semiannual15", "M", 2, 15, 60000, 7, 6, 1, 12);
  add("Annual25", "M", 1, 25, 150000, 6.5, 4, 1, 12);
  add("SimpleMonthly5", "S", 12, 5, 18500, 13.9, 5, 10, 12);
  add("SimpleMonthly20FiscalMarch", "S", 12, 20, 85000, 9.25, 11, 1, 3);
  add("SimpleBimonthly8", "S", 6, 8, 30000, 10, 1, 20, 12);
  add("SimpleQuarterly12", "S", 4, 12, 40000, 12, 2, 1, 12);
  add("SimpleSemiannual10", "S", 2, 10, 25000, 8, 8, 1, 12);
  add("SimpleAnnual10", "S", 1, 10, 50000, 9, 10, 1, 12);
  return loans;
}

// The run state holds months and years as floats. They are whole numbers, so the casts lose
// nothing.
int FiscalYearOf(float month, float year, float stm) {
  return testkit::FiscalYear(static_cast<int>(month), static_cast<int>(year), static_cast<int>(stm));
}

// Keeps its own books in integer cents beside the engine and compares them at each year line and
// at the end. Three levels have to agree: the single payments, the year lines and the run totals.
TEST(EngineInvariants, RealLoansBalanceToTheCentAndCloseTheirYears) {
  for (const RealLoan& c : RealLoans()) {
    SCOPED_TRACE(c.name);
    const LoanRecord loan = MakeLoan(c.terms);
    EngineState s = StartAcceleratedRun(loan);  // no extras: the base loan with dates
    std::int64_t principalCents = 0, interestCents = 0, paidCents = 0;
    std::int64_t yearPrincipal = 0, yearInterest = 0, yearPaid = 0, recordPrincipal = 0, recordInterest = 0;
    float yearPayments = 0, recordPayments = 0;
    int lines = 0, yearFiscal = -1;
    StepResult r;
    while ((r = StepPayment(s)) != StepResult::Done) {
      principalCents += Cents(s.Principal());
      interestCents += Cents(s.Interest());
      paidCents += Cents(s.Payment());
      yearPrincipal += Cents(s.Principal());
      yearInterest += Cents(s.Interest());
      yearPaid += Cents(s.Payment());
      yearPayments += 1;
      // Interest and principal are rounded to cents, so they must add up to the payment exactly,
      // with no cent lost between them.
      ASSERT_EQ(Cents(s.Payment()), Cents(s.Principal()) + Cents(s.Interest())) << "payment " << s.paymentCount;
      const int fiscal = FiscalYearOf(s.paymentMonth, s.paymentYear, c.terms.subTotalsMonth);
      // -1 means that no payment of the current year line has been seen yet. The first one fixes
      // the fiscal year that the others must share.
      if (yearFiscal < 0) yearFiscal = fiscal;
      ASSERT_EQ(fiscal, yearFiscal) << "payment " << s.paymentCount << " strays into another fiscal year";
      // An ordinary payment ends here. A closed year and the final payment both go on to the year
      // line checks, so the last, possibly partial year is compared as well.
      if (r == StepResult::Payment) continue;

      ++lines;
      EXPECT_EQ(s.yearNumber, static_cast<float>(lines));
      EXPECT_EQ(Cents(s.YearPrincipal()), yearPrincipal);
      EXPECT_EQ(Cents(s.YearInterest()), yearInterest);
      EXPECT_EQ(Cents(s.YearPaid()), yearPaid);
      EXPECT_EQ(s.paymentInYear, yearPayments);
      // A year is 52 weeks and one or two days, so 53 weekly dates can fall into it, and likewise
      // 27 biweekly ones. For the other schedules 12 is just an upper bound; the exact count is
      // checked below.
      EXPECT_LE(s.paymentInYear, c.terms.paymentsPerYear == 52 ? 53 : c.terms.paymentsPerYear == 26 ? 27 : 12);
      if (r == StepResult::YearClosed) {
        // After a step, paymentMonth and paymentYear date the payment just made, while month and
        // year already point to the next one. A year may close only if that next payment belongs
        // to another fiscal year.
        EXPECT_NE(FiscalYearOf(s.month, s.year, c.terms.subTotalsMonth), yearFiscal)
            << "year " << lines << " closed before the end of its fiscal year";
        // The first year may start in the middle and hold fewer payments, and weekly and biweekly
        // years vary in length, so both are left out of the exact count.
        if (lines > 1 && c.terms.paymentsPerYear <= 12) {
          EXPECT_EQ(s.paymentInYear, c.terms.paymentsPerYear);
        }
      }
      recordPrincipal += yearPrincipal;
      recordInterest += yearInterest;
      recordPayments += yearPayments;
      // Starts the next year line from zero, after its sums have been added to the record totals
      // above.
      yearPrincipal = yearInterest = yearPaid = 0;
      yearPayments = 0;
      yearFiscal = -1;
    }
    EXPECT_EQ(s.Balance(), 0);
    EXPECT_EQ(principalCents, Cents(c.terms.amount));
    EXPECT_EQ(Cents(s.TotalPrincipal()), Cents(c.terms.amount));
    EXPECT_EQ(Cents(s.TotalInterest()), interestCents);
    EXPECT_EQ(Cents(s.TotalPaid()), paidCents);
    // Shows that the year lines together cover each payment once: a payment left out of a line or
    // counted in two would break these sums.
    EXPECT_EQ(recordPrincipal, principalCents);
    EXPECT_EQ(recordInterest, interestCents);
    EXPECT_EQ(recordPayments, s.paymentCount);
    EXPECT_EQ(s.yearsClosed, lines);
    if (c.terms.interestType == "M") {
      EXPECT_EQ(s.paymentCount, static_cast<float>(c.terms.payments));
    } else {
      // Day-count interest drifts from the periodic level payment: the loan
      // ends at its count or, earlier, when the balance is within one payment.
      EXPECT_LE(s.paymentCount, static_cast<float>(c.terms.payments));
      if (s.paymentCount < c.terms.payments) {
        // An early end is accepted only if one regular payment could cover what was still owed.
        EXPECT_LE(s.BalanceBeforeFinal(), loan.PaymentAmount);
      }
    }
  }
}

// Compares exactly, without a tolerance, because both ways of running the same loan must go
// through the same arithmetic.
TEST(EngineInvariants, BaseRunAgreesWithTheAcceleratedStepperWithoutExtras) {
  for (const RealLoan& c : RealLoans()) {
    SCOPED_TRACE(c.name);
    const LoanRecord loan = MakeLoan(c.terms);
    std::array<YearRecord, kMaxYearRecords> base{}, accelerated{};
    const RunTotals b = BaseRun(loan, base);  // a run that refreshes only year lines and totals
    EngineState stepper = StartAcceleratedRun(loan);
    const RunTotals a = RunToEnd(stepper, accelerated);
    // Fatal, since the loop below reads both tables up to this count.
    ASSERT_EQ(b.yearLines, a.yearLines);
    EXPECT_EQ(b.paymentCount, a.paymentCount);
    EXPECT_EQ(b.totalInterest, a.totalInterest);
    EXPECT_EQ(b.finalPayment, a.finalPayment);
    std::int64_t beginChecks = 0;
    for (int i = 0; i < b.yearLines; ++i) {
      EXPECT_EQ(base[i].principal, accelerated[i].principal) << "year " << i + 1;
      EXPECT_EQ(base[i].interest, accelerated[i].interest) << "year " << i + 1;
      if (i > 0) {
        // Links neighbouring lines: a year begins with the balance of the year before less the
        // principal repaid in it.
        EXPECT_EQ(Cents(base[i].beginBalance), Cents(base[i - 1].beginBalance) - Cents(base[i - 1].principal));
        ++beginChecks;
      }
    }
    EXPECT_EQ(beginChecks, b.yearLines - 1);
  }
}

// Compares the engine's payment dates with the standard calendar over twelve years of weekly
// steps. The subtotals month is left at its default, which the checks below expect to be December.
TEST(EngineInvariants, WeeklyYearsEndWithTheLastPaymentDatedInTheSubTotalsMonth) {
  LoanTerms t;
  t.paymentsPerYear = 52;
  t.payments = 52 * 12;
  t.amount = 90000;
  t.ratePercent = 8;
  t.nextMonth = 1;
  t.nextDay = 3;
  t.nextYear = 2027;
  t.payment = testkit::LevelPaymentRoundedUp(90000, 8, 52, 52 * 12);
  const LoanRecord loan = MakeLoan(t);
  EngineState s = StartAcceleratedRun(loan);
  int closed = 0;
  using namespace std::chrono;
  sys_days date = year_month_day{year{2027}, month{1}, day{3}};
  // The date moves on in the loop header, so it stays in step with the payments even when the body
  // leaves early through continue.
  for (StepResult r; (r = StepPayment(s)) != StepResult::Done; date += days{7}) {
    const year_month_day ymd{date};  // the real calendar, leap Februaries of 2028, 2032 and 2036 included
    ASSERT_EQ(s.paymentYear, static_cast<float>(int(ymd.year())));
    ASSERT_EQ(s.paymentMonth, static_cast<float>(unsigned(ymd.month())));
    ASSERT_EQ(s.paymentDay, static_cast<float>(unsigned(ymd.day()))) << "payment " << s.paymentCount;
    // Read before closed is raised, so a payment that closes the first year is still held to the
    // first year's limit.
    EXPECT_EQ(YearPaymentLimit(s), closed == 0 ? loan.PaymentsFirstYear : 53);
    if (r != StepResult::YearClosed) continue;
    ++closed;
    EXPECT_EQ(s.paymentMonth, 12) << "year " << closed;
    // The last weekly date in December is the 25th or later, because a date up to the 24th would
    // be followed by another one in the same month.
    EXPECT_GT(s.paymentDay, 24) << "year " << closed;
    EXPECT_EQ(s.month, 1) << "year " << closed;
    EXPECT_LE(s.paymentInYear, 53);
  }
  // 624 weekly payments from January 3, 2027 end on December 12, 2038, in the twelfth year. That
  // year ends with FinalPayment and is not counted here.
  EXPECT_EQ(closed, 11);
}

// ---------------------------------------------------------------------------
// Independent cross-check: a plain monthly mortgage schedule from the
// textbook definition, in integer cents (interest = balance x annual rate / 12,
// rounded half up to the cent; principal = payment - interest; the last
// payment clears the balance).

TEST(EngineCrossCheck, MonthlyMortgageMatchesTheTextbookSchedule) {
  struct Case {
    double balance, ratePercent;
    int years;
  };
  for (const Case& c :
       {Case{100000, 10, 30}, Case{250000, 6.5, 30}, Case{87654.32, 4.25, 15}, Case{1500000, 3.125, 20}}) {
    SCOPED_TRACE(std::to_string(c.balance) + " at " + std::to_string(c.ratePercent));
    LoanTerms t;
    t.amount = c.balance;
    t.ratePercent = c.ratePercent;
    t.payments = c.years * 12;
    t.payment = testkit::LevelPaymentRoundedUp(c.balance, c.ratePercent, 12, t.payments);
    const LoanRecord loan = MakeLoan(t);

    // Rate in hundred-thousandths of a percent, so the interest is exact.
    const std::int64_t rate = std::llround(c.ratePercent * 100000);
    // Takes the payment from the loan record, so both schedules pay the same amount and differ
    // only in how they calculate.
    const std::int64_t payment = Cents(loan.PaymentAmount);
    std::int64_t balance = Cents(c.balance), totalInterest = 0;
    EngineState s = StartBaseRun(loan);
    for (int n = 1; n <= t.payments; ++n) {
      // cents * rate / (12 * 100 * 100000), rounded half up
      const std::int64_t denominator = 12LL * 100 * 100000;
      // Adding half a divisor before the integer division rounds half up; doubling both sides
      // keeps that half a whole number. For 100,000 at 10 %, 10,000,000 cents x 1,000,000 /
      // 120,000,000 = 83,333.33, so 83,333 cents. The largest product here is about 9.4 x 10^13,
      // well inside 64 bits.
      const std::int64_t interest = (2 * balance * rate + denominator) / (2 * denominator);
      const bool last = n == t.payments;
      // The last payment takes the whole balance, so the cents left over from rounding up the
      // level payment end there.
      const std::int64_t principal = last ? balance : payment - interest;
      balance -= principal;
      totalInterest += interest;
      // The engine must still have a payment to make for each month of the term, and the check
      // after the loop shows it makes no more.
      ASSERT_NE(StepPayment(s), StepResult::Done) << "payment " << n;
      ASSERT_EQ(Cents(s.Interest()), interest) << "payment " << n;
      ASSERT_EQ(Cents(s.Principal()), principal) << "payment " << n;
      ASSERT_EQ(Cents(s.Balance()), balance) << "payment " << n;
    }
    EXPECT_EQ(StepPayment(s), StepResult::Done);
    EXPECT_EQ(Cents(s.TotalInterest()), totalInterest);
  }
}

// ---------------------------------------------------------------------------
// Extra payments of the accelerated run.

LoanRecord MonthlyLoanWithExtras(double reduction, double annual, float annualMonth, double increase) {
  LoanTerms t;
  t.nextMonth = 3;
  t.payment = testkit::LevelPaymentRoundedUp(100000, 10, 12, 360);
  LoanRecord loan = MakeLoan(t);
  // The extras are set on the finished record, after MakeLoan, because they are no part of the
  // terms passed to it.
  loan.PrincipalReduction = reduction;
  loan.AnnualReduction = annual;
  loan.AnnualReductionMonth = annualMonth;
  loan.PaymentIncrease = increase;
  return loan;
}

// Extras do not add up within a payment. The principal reduction takes the first payment, the
// annual reduction takes its month, and the increase fills the payments left over. An annual
// reduction displaced by the principal reduction in March is not made up in April.
TEST(EngineExtras, EachPaymentCarriesExactlyOneExtraInItsOrder) {
  const double regular = MonthlyLoanWithExtras(0, 0, 1, 0).PaymentAmount;  // 877.58
  struct Case {
    const char* name;
    double reduction, annual;
    float annualMonth;
    double increase;
    std::array<double, 3> extras;  // extra on payments 1..3 (March, April, May)
  };
  const Case cases[] = {
      {"ReductionThenIncrease", 1000, 0, 1, 50, {1000, 50, 50}},
      {"AnnualInTheFirstMonthInsteadOfTheIncrease", 0, 500, 3, 50, {500, 50, 50}},
      {"ReductionBeforeAnnualInTheFirstMonth", 1000, 500, 3, 0, {1000, 0, 0}},
      {"AnnualInALaterMonth", 0, 500, 4, 25.5, {25.5, 500, 25.5}},
      {"IncreaseOnly", 0, 0, 1, 10.01, {10.01, 10.01, 10.01}},
      {"NoExtras", 0, 0, 1, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineState s = StartAcceleratedRun(MonthlyLoanWithExtras(c.reduction, c.annual, c.annualMonth, c.increase));
    for (double extra : c.extras) {
      StepPayment(s);
      // Compares the whole payment, so a second extra slipping into the same payment would show as
      // well.
      EXPECT_EQ(Cents(s.Payment()), Cents(regular) + Cents(extra)) << "payment " << s.paymentCount;
    }
  }
}

TEST(EngineExtras, AnnualReductionIsPaidOncePerFiscalYear) {
  struct Case {
    const char* name;
    float perYear, annualMonth, subTotalsMonth;
  };
  // January reductions with fiscal years ending in December: the reduction
  // falls on the first payment of every fiscal year.
  const Case cases[] = {{"WeeklyJanuary", 52, 1, 12},
                        {"WeeklyJuneFiscalMarch", 52, 6, 3},
                        {"MonthlyJanuary", 12, 1, 12},
                        {"BiweeklyDecember", 26, 12, 12},
                        {"AnnualPayments", 1, 3, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoanTerms t;
    t.paymentsPerYear = c.perYear;
    t.payments = static_cast<int>(c.perYear) * 20;
    t.nextMonth = 3;
    t.nextDay = 1;
    t.subTotalsMonth = c.subTotalsMonth;
    t.payment = testkit::LevelPaymentRoundedUp(100000, 10, c.perYear, t.payments);
    LoanRecord loan = MakeLoan(t);
    loan.AnnualReduction = 1234;
    loan.AnnualReductionMonth = c.annualMonth;
    EngineState s = StartAcceleratedRun(loan);
    int inYear = 0, yearsWithMonth = 0, yearsPaid = 0;
    bool monthSeen = false;
    for (StepResult r; (r = StepPayment(s)) != StepResult::Done;) {
      // The annual reduction is the only extra set, so a payment of the regular amount plus
      // 1,234.00 is one that carries it.
      const bool carries = Cents(s.Payment()) == Cents(loan.PaymentAmount) + 123400;
      // The final payment is whatever clears the balance, so its amount says nothing about the
      // reduction. It is left out here and below, which keeps the two counts comparable.
      if (r != StepResult::FinalPayment && carries) {
        ++inYear;
        EXPECT_EQ(s.paymentMonth, c.annualMonth);
      }
      // Notes that the fiscal year has a payment in the reduction month. With weekly payments
      // several fall into that month, and only one of them may carry the reduction.
      if (s.paymentMonth == c.annualMonth && r != StepResult::FinalPayment) monthSeen = true;
      if (r == StepResult::Payment) continue;
      EXPECT_LE(inYear, 1) << "year " << s.yearNumber;
      yearsPaid += inYear;
      yearsWithMonth += monthSeen;
      inYear = 0;
      monthSeen = false;
    }
    // Without a minimum the equality below would also hold for a run that never paid a reduction,
    // as zero equals zero.
    EXPECT_GT(yearsPaid, 5);
    EXPECT_EQ(yearsPaid, yearsWithMonth);
  }
}

TEST(EngineExtras, ScheduleYearNumbersCountCalendarYears) {
  LoanTerms t;
  t.payments = 30;
  t.nextMonth = 11;
  t.nextYear = 2027;
  t.subTotalsMonth = 6;
  t.payment = testkit::LevelPaymentRoundedUp(100000, 10, 12, 30);
  EngineState s = StartAcceleratedRun(MakeLoan(t), YearNumbering::Schedule);
  std::vector<float> yearOfPayment;
  while (StepPayment(s) != StepResult::Done) {
    // Numbers start at 0 in the year of the first payment and rise each January. The subtotals
    // month of June set above has no influence on them.
    EXPECT_EQ(s.paymentYear, 2027 + s.yearNumber);
    yearOfPayment.push_back(s.yearNumber);
  }
  // Fatal, because the checks below index up to the last payment. Payment 30 is 29 months after
  // November 2027, which is April 2030.
  ASSERT_EQ(yearOfPayment.size(), 30u);
  EXPECT_EQ(yearOfPayment[1], 0);   // December 2027
  EXPECT_EQ(yearOfPayment[2], 1);   // January 2028
  EXPECT_EQ(yearOfPayment[29], 3);  // April 2030
}

// ---------------------------------------------------------------------------
// Base summary, accelerated totals and payments as years and months.

TEST(EngineSummary, BaseSummaryCorrectsPaymentsBeforeFinalOnlyForWeeklyAndBiweekly) {
  struct Case {
    const char* name;
    float perYear;
    int payments;  // as the loan believes
    // Counts the payments ahead of the final one, so a loan of 520 payments should state 519. The
    // weekly case starts with 521, two too many.
    float statedBeforeFinal;
    float expectedBeforeFinal;
  };
  // A level payment for 10 years, but the loan states two payments more:
  // the balance test ends it at its real count.
  const Case cases[] = {{"WeeklyCorrected", 52, 520, 521, 519},
                        {"BiweeklyCorrected", 26, 260, 261, 259},
                        {"MonthlyUnchanged", 12, 120, 121, 121},
                        {"WeeklyExactUnchanged", 52, 520, 519, 519}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoanTerms t;
    t.paymentsPerYear = c.perYear;
    t.payments = c.payments;
    t.amount = 65000;
    t.ratePercent = 7;
    t.payment = testkit::LevelPaymentRoundedUp(65000, 7, c.perYear, c.payments);
    LoanRecord loan = MakeLoan(t);
    loan.PaymentsBeforeFinal = c.statedBeforeFinal;
    // Writes the corrected count back into the loan for weekly and biweekly schedules. It
    // therefore has to run before the check of PaymentsBeforeFinal and before the base run below,
    // which uses the corrected record.
    const BaseSummaryResult summary = BaseSummary(loan);
    EXPECT_EQ(summary.paymentsRemaining, static_cast<float>(c.payments));
    EXPECT_EQ(loan.PaymentsBeforeFinal, c.expectedBeforeFinal);
    std::array<YearRecord, kMaxYearRecords> years{};
    const RunTotals base = BaseRun(loan, years);
    EXPECT_EQ(summary.interestRemaining, base.totalInterest);
    EXPECT_EQ(summary.balloon, base.finalPayment);
  }
}

// A report that prints the run with the extras may read the base summary
// off it only when that run is the base run: no extra of any kind, and no
// correction of the loan by the summary (weekly and biweekly loans).
TEST(EngineSummary, TheAcceleratedRunIsTheBaseRunOnlyWithoutExtrasOrACorrection) {
  struct Case {
    const char* name;
    float perYear;
    double reduction, annual, increase;
    bool same;
  };
  const Case cases[] = {{"MonthlyPlain", 12, 0, 0, 0, true},          {"QuarterlyPlain", 4, 0, 0, 0, true},
                        {"PrincipalReduction", 12, 500, 0, 0, false}, {"AnnualReduction", 12, 0, 1000, 0, false},
                        {"PaymentIncrease", 12, 0, 0, 25, false},     {"WeeklyPlain", 52, 0, 0, 0, false},
                        {"BiweeklyPlain", 26, 0, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoanTerms t;
    t.paymentsPerYear = c.perYear;
    t.payments = static_cast<int>(c.perYear) * 10;
    t.amount = 65000;
    t.ratePercent = 7;
    t.payment = testkit::LevelPaymentRoundedUp(65000, 7, c.perYear, t.payments);
    LoanRecord loan = MakeLoan(t);
    loan.PrincipalReduction = c.reduction;
    loan.AnnualReduction = c.annual;
    loan.PaymentIncrease = c.increase;
    // Asked before BaseSummary gets the record, since that call may change the loan. The weekly
    // and biweekly loans give false even without extras.
    EXPECT_EQ(AcceleratedRunIsTheBaseRun(loan), c.same);
    if (!c.same) continue;
    EngineState run = StartAcceleratedRun(loan, YearNumbering::Schedule);
    // The run has to reach Done before its summary is read, as the remaining interest and the
    // balloon are known only at the end.
    while (StepPayment(run) != StepResult::Done) {
    }
    const BaseSummaryResult read = SummaryOfFinishedRun(run);
    const BaseSummaryResult base = BaseSummary(loan);
    EXPECT_EQ(read.paymentsRemaining, static_cast<float>(t.payments));
    EXPECT_EQ(read.paymentsRemaining, base.paymentsRemaining);
    EXPECT_EQ(read.interestRemaining, base.interestRemaining);
    EXPECT_EQ(read.balloon, base.balloon);
  }
}

TEST(EngineSummary, AcceleratedTotals) {
  // Payment count, interest and final payment of the run without extras, from which the
  // accelerated figures are subtracted.
  const BaseSummaryResult base{360, 215925.43, 877.12};
  struct Case {
    float count;
    double interest, finalPayment;
    double savings;
    float saved;
    // The final payment is shown only if no payment is saved. With 360 payments against 360 it is
    // 877.12; with 359 one payment is saved and 0 is shown.
    double shown;
  };
  for (const Case& c : {Case{300, 160000.10, 450.55, 55925.33, 60, 0}, Case{360, 215925.43, 877.12, 0, 0, 877.12},
                        Case{359, 215000.00, 12.34, 925.43, 1, 0}}) {
    RunTotals accelerated;
    accelerated.paymentCount = c.count;
    accelerated.totalInterest = c.interest;
    accelerated.finalPayment = c.finalPayment;
    const AcceleratedSavings a = AcceleratedTotals(base, accelerated);
    EXPECT_DOUBLE_EQ(a.savings, c.savings);
    EXPECT_EQ(a.paymentsSaved, c.saved);
    EXPECT_EQ(a.finalPaymentShown, c.shown);
  }
}

TEST(EngineSummary, PaymentsAsYearsAndMonths) {
  struct Case {
    float count, perYear, years, months;
  };
  // Payments beyond whole years become months: 23 at six a year are 3 years and 5 payments of two
  // months, so 10 months. A part of a month counts as a full one: 27 at 26 a year leave one
  // payment, 12 / 26 = 0.46 of a month, shown as 1.
  for (const Case& c : {Case{360, 12, 30, 0}, Case{125, 12, 10, 5}, Case{23, 6, 3, 10}, Case{39, 4, 9, 9},
                        Case{7, 2, 3, 6}, Case{25, 1, 25, 0}, Case{1300, 52, 25, 0}, Case{27, 26, 1, 1}}) {
    const YearsMonths ym = PaymentsAsYearsMonths(c.count, c.perYear);
    EXPECT_EQ(ym.years, c.years) << c.count << " of " << c.perYear;
    EXPECT_EQ(ym.months, c.months) << c.count << " of " << c.perYear;
  }
}

// ---------------------------------------------------------------------------
// Limits: the longest accepted loan fits the year table, and a loan that
// never amortizes still ends.

TEST(EngineLimits, LongestLoanFitsTheYearTable) {
  LoanTerms t;
  t.paymentsPerYear = 52;
  t.payments = 52 * 115;  // 105-year term, final date ten years past it
  t.amount = 90000000;
  t.ratePercent = 4;
  // Starting on December 30 leaves a single payment in the first year, which still takes a year
  // line of its own and so puts more strain on the table.
  t.nextMonth = 12;
  t.nextDay = 30;
  t.nextYear = 2026;
  t.payment = testkit::LevelPaymentRoundedUp(90000000, 4, 52, 52 * 115);
  const LoanRecord loan = MakeLoan(t);
  std::array<YearRecord, kMaxYearRecords> years{};
  const RunTotals totals = BaseRun(loan, years);
  EXPECT_EQ(totals.paymentCount, 52 * 115);
  EXPECT_GE(totals.yearLines, 115);
  EXPECT_LE(totals.yearLines, kMaxYearRecords);
  // Weekly rounding over 5,980 payments must still repay the amount to the cent.
  EXPECT_EQ(Cents(totals.totalPrincipal), Cents(t.amount));
}

TEST(EngineLimits, ALoanWhosePaymentNeverCoversTheInterestStillEnds) {
  struct Case {
    float perYear;
    double rate;
  };
  // Growing balances end at the year table's size or, at 90 % a year, when
  // the balance becomes absurd.
  for (const Case& c : {Case{12, 10}, Case{52, 10}, Case{1, 10}, Case{52, 90}}) {
    SCOPED_TRACE(std::to_string(c.perYear) + " a year at " + std::to_string(c.rate));
    LoanTerms t;
    t.paymentsPerYear = c.perYear;
    t.ratePercent = c.rate;
    // Far below the interest of a period, so the balance grows with each payment and cannot reach
    // its normal end.
    t.payment = 10;
    t.payments = 360;
    LoanRecord loan = MakeLoan(t);
    loan.PaymentsBeforeFinal = 0;     // not derived: only the balance test could end it
    std::array<YearRecord, 4> few{};  // a table smaller than the run: never written past
    EngineState s = StartBaseRun(loan);
    const RunTotals totals = RunToEnd(s, few);
    // Tells a run cut off at a limit from one that paid its loan off.
    EXPECT_TRUE(s.stoppedAtLimit);
    EXPECT_LE(totals.paymentCount, kMaxRunPayments);
    EXPECT_LE(totals.yearLines, kMaxYearRecords);
    // Leaves one percent of room, as the balance may pass the limit slightly before the run stops.
    EXPECT_LE(s.BalanceBeforeFinal(), kMaxRunBalance * 1.01);
    // The table's last slot holds the fourth year, so the lines are stored from the start of the
    // run and later years do not overwrite them.
    EXPECT_EQ(few[3].yearNumber, 4);
  }
}

}  // namespace
}  // namespace amortix
