// The engine stepping loans with events, against figures worked by hand or
// by the textbook formulas in this file (never by the engine): every
// expected cent comes from the rules of the events file's manual page.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/amortization_engine.h"
#include "engine/event_run_check.h"
#include "events/event_plan.h"
#include "formats/events_file.h"
#include "tests/testkit/loan_builder.h"

namespace amortix {
namespace {

using testkit::LoanTerms;
using testkit::MakeLoan;

// ---------------------------------------------------------------------------
// The textbook figures, in whole cents.

// A month's mortgage interest: balance x rate / 1200, half a cent up.
std::int64_t MonthInterest(std::int64_t balance, double ratePercent) {
  const std::int64_t rate = std::llround(ratePercent * 100000);  // hundred-thousandths of a percent
  const std::int64_t denominator = 12LL * 100 * 100000;
  return (2 * balance * rate + denominator) / (2 * denominator);
}

// The level payment that pays `balance` in `n` months: B i / (1 - (1 + i)^-n).
std::int64_t LevelPaymentCents(std::int64_t balance, double ratePercent, int n) {
  const long double i = ratePercent / 1200.0L;
  const long double b = balance / 100.0L;
  const long double p = i == 0 ? b / n : b * i / (1 - std::pow(1 + i, -static_cast<long double>(n)));
  return std::llround(p * 100);
}

// Simple daily interest: days x balance x the daily rate rate / 36500 kept
// to 11 decimals, half a cent up.
std::int64_t DayInterest(std::int64_t balance, double ratePercent, int days) {
  const std::int64_t daily = std::llround(ratePercent / 36500.0 * 1e11);  // units of 1e-11
  const __int128 product = static_cast<__int128>(balance) * daily * days;
  return static_cast<std::int64_t>((2 * product + 100000000000LL) / (2 * static_cast<__int128>(100000000000LL)));
}

// A monthly mortgage run by the textbook: balances after each payment.
std::vector<std::int64_t> TextbookBalances(std::int64_t balance, double ratePercent, std::int64_t payment,
                                           int payments) {
  std::vector<std::int64_t> balances;
  for (int n = 0; n < payments; ++n) {
    balance -= payment - MonthInterest(balance, ratePercent);
    balances.push_back(balance);
  }
  return balances;
}

// ---------------------------------------------------------------------------
// Loans with events, and their rows.

LoanRecord WithEvents(LoanRecord loan, const std::string& text, ArmScenario scenario = ArmScenario::Index) {
  const Result<EventsFile> file = ParseEventsFile(text);
  EXPECT_TRUE(file) << file.message();
  if (!file) return loan;
  Result<EventPlan> plan = PlanEvents(*file, loan, scenario);
  EXPECT_TRUE(plan) << plan.message();
  if (plan) loan.Events = std::make_shared<const EventPlan>(std::move(*plan));
  return loan;
}

struct Row {
  std::int64_t payment, interest, principal, balance, regular;
  std::int64_t rateUnits;
  std::uint16_t notes;
  float month, day, year;
};

std::vector<Row> Rows(const LoanRecord& loan, RunKind kind = RunKind::Base) {
  std::vector<Row> rows;
  EngineState s = StartRun(loan, kind);
  while (StepPayment(s) != StepResult::Done) {
    const EngineCents& c = s.cents;
    rows.push_back({c.payment, c.interest, c.principal, c.balance, s.rowRegularPayment, s.rowRateUnits, s.notes,
                    s.paymentMonth, s.paymentDay, s.paymentYear});
  }
  return rows;
}

// The typical loan: 100,000 at 10 % for 30 years, 877.57 a month from
// January 1, 2027.
LoanRecord Typical() { return MakeLoan({}); }
constexpr std::int64_t kTypicalPayment = 87757;

// ---------------------------------------------------------------------------
// Lump sums.

TEST(EventsExtra, ARecastPaymentIsTheLevelPaymentOfTheRemainingBalanceAndTerm) {
  const std::vector<Row> rows = Rows(WithEvents(Typical(), "2027-06-01 extra 10,000 recast\n"));
  const std::vector<std::int64_t> planned = TextbookBalances(10000000, 10, kTypicalPayment, 5);
  // Payment 6 carries the lump sum; its interest is on the balance before it.
  const std::int64_t interest6 = MonthInterest(planned[4], 10);
  ASSERT_EQ(rows[5].interest, interest6);
  EXPECT_EQ(rows[5].payment, kTypicalPayment + 1000000);
  const std::int64_t balance6 = planned[4] - (kTypicalPayment + 1000000 - interest6);
  EXPECT_EQ(rows[5].balance, balance6);
  EXPECT_TRUE(rows[5].notes & kNoteExtra);
  EXPECT_TRUE(rows[5].notes & kNoteRecast);
  // From payment 7 the level payment of that balance over the 354 payments left.
  const std::int64_t recast = LevelPaymentCents(balance6, 10, 354);
  EXPECT_EQ(rows[6].payment, recast);
  EXPECT_EQ(rows[6].interest, MonthInterest(balance6, 10));
  EXPECT_TRUE(rows[6].notes & kNotePayment);
  // ... and the loan ends on the same date, its last payment the new one
  // but for the cent's rounding of every payment before it, grown with
  // interest: at most the value of a cent a month over 354 months.
  ASSERT_EQ(rows.size(), 360u);
  EXPECT_EQ(rows.back().year, 2056);
  EXPECT_EQ(rows.back().month, 12);
  const double i = 0.10 / 12;
  EXPECT_NEAR(static_cast<double>(rows.back().payment), static_cast<double>(recast), (std::pow(1 + i, 354) - 1) / i);
}

TEST(EventsExtra, ShortenKeepsThePaymentAndEndsSooner) {
  const std::vector<Row> rows = Rows(WithEvents(Typical(), "2027-06-01 extra 10,000\n"));
  for (std::size_t i = 6; i + 1 < rows.size(); ++i) ASSERT_EQ(rows[i].payment, kTypicalPayment) << "payment " << i + 1;
  // The textbook schedule from the balance after the lump sum: it ends
  // when what is left is not more than a payment.
  std::vector<std::int64_t> planned = TextbookBalances(10000000, 10, kTypicalPayment, 5);
  std::int64_t balance = planned[4] - (kTypicalPayment + 1000000 - MonthInterest(planned[4], 10));
  std::size_t count = 6;
  while (balance > kTypicalPayment) {
    balance -= kTypicalPayment - MonthInterest(balance, 10);
    ++count;
  }
  ASSERT_EQ(rows.size(), count + 1);
  EXPECT_EQ(rows.back().payment, balance + MonthInterest(balance, 10));
}

TEST(EventsExtra, AMortgageLumpSumInsideAPeriodLowersTheNextPeriodsInterest) {
  // Paid on March 10, between the March 1 and April 1 payments: it goes
  // with the April payment, whose interest is still on the March balance.
  const std::vector<Row> rows = Rows(WithEvents(Typical(), "2027-03-10 extra 5,000\n"));
  const std::vector<std::int64_t> planned = TextbookBalances(10000000, 10, kTypicalPayment, 3);
  EXPECT_EQ(rows[3].interest, MonthInterest(planned[2], 10));
  EXPECT_EQ(rows[3].payment, kTypicalPayment + 500000);
  const std::int64_t after = planned[2] - (kTypicalPayment + 500000 - MonthInterest(planned[2], 10));
  EXPECT_EQ(rows[4].interest, MonthInterest(after, 10));
}

// ---------------------------------------------------------------------------
// Rates and payments.

TEST(EventsRate, ARateAppliesToThePeriodsThatStartOnOrAfterItsDate) {
  struct Case {
    const char* name;
    const char* events;
    std::size_t firstRow;  // the first payment at the new rate, from 0
  };
  const Case cases[] = {
      {"InsideAPeriod", "2027-03-15 rate 12\n", 4},  // the period from April 1: payment 5
      {"OnAPaymentDate", "2027-04-01 rate 12\n", 4},
      {"TheDayAfterAPayment", "2027-04-02 rate 12\n", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Row> rows = Rows(WithEvents(Typical(), c.events));
    const std::vector<std::int64_t> planned = TextbookBalances(10000000, 10, kTypicalPayment, c.firstRow);
    const std::int64_t before = planned[c.firstRow - 1];
    EXPECT_EQ(rows[c.firstRow - 1].interest, MonthInterest(planned[c.firstRow - 2], 10));
    EXPECT_EQ(rows[c.firstRow].interest, MonthInterest(before, 12));
    // The payment worked out again over what is left of the term.
    EXPECT_EQ(rows[c.firstRow].payment, LevelPaymentCents(before, 12, 360 - static_cast<int>(c.firstRow)));
    EXPECT_TRUE(rows[c.firstRow].notes & kNoteRate);
    EXPECT_EQ(rows[c.firstRow].rateUnits, 1200000);
    ASSERT_EQ(rows.size(), 360u);
  }
}

TEST(EventsRate, KeepPaymentAndAnInterestFreePeriod) {
  // 8 % from the period starting April 1 with the payment kept: more of it
  // goes to principal, and the loan ends sooner.
  const std::vector<Row> kept = Rows(WithEvents(Typical(), "2027-04-01 rate 8 keep-payment\n"));
  const std::vector<std::int64_t> planned = TextbookBalances(10000000, 10, kTypicalPayment, 4);
  EXPECT_EQ(kept[4].payment, kTypicalPayment);
  EXPECT_EQ(kept[4].interest, MonthInterest(planned[3], 8));
  EXPECT_LT(kept.size(), 360u);
  // 0 %: no interest at all, and the balance paid in equal parts of what is left.
  const std::vector<Row> free = Rows(WithEvents(Typical(), "2027-04-01 rate 0\n"));
  EXPECT_EQ(free[4].interest, 0);
  EXPECT_EQ(free[4].payment, LevelPaymentCents(planned[3], 0, 356));
  EXPECT_EQ(free[4].principal, free[4].payment);
}

TEST(EventsPayment, ANewPaymentFromTheFirstPaymentOnOrAfterItsDate) {
  const std::vector<Row> rows = Rows(WithEvents(Typical(), "2027-04-20 payment 1,000\n"));
  EXPECT_EQ(rows[3].payment, kTypicalPayment);  // April 1
  EXPECT_EQ(rows[4].payment, 100000);           // May 1
  EXPECT_TRUE(rows[4].notes & kNotePayment);
  EXPECT_EQ(rows[4].regular, 100000);
  // The balance it leaves, by the textbook, and the loan it makes.
  std::int64_t balance = TextbookBalances(10000000, 10, kTypicalPayment, 4)[3];
  std::size_t count = 4;
  while (balance > 100000) {
    balance -= 100000 - MonthInterest(balance, 10);
    ++count;
  }
  ASSERT_EQ(rows.size(), count + 1);
  EXPECT_EQ(rows.back().payment, balance + MonthInterest(balance, 10));
}

TEST(EventsRate, APaymentThatNoLongerCoversTheInterestEndsAtTheEnginesLimits) {
  // 15 %: 1,250.00 of interest a month against 877.57 kept.
  const LoanRecord loan = WithEvents(Typical(), "2027-02-01 rate 15 keep-payment\n");
  EngineState s = StartBaseRun(loan);
  int steps = 0;
  while (StepPayment(s) != StepResult::Done) ++steps;
  EXPECT_TRUE(s.stoppedAtLimit);
  EXPECT_LE(steps, kMaxRunPayments);
  const Result<EventsFile> file = ParseEventsFile("2027-02-01 rate 15 keep-payment\n");
  const Result<EventRunEnd> end = CheckEventRun(loan, *file);
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->endsAtLimit);
}

// ---------------------------------------------------------------------------
// Skips and interest-only periods.

TEST(EventsSkip, ASkipAddsExactlyThePeriodsInterestAndTheLoanRunsOnePaymentLonger) {
  const std::vector<Row> rows = Rows(WithEvents(Typical(), "2027-06-01 skip\n"));
  const std::vector<std::int64_t> planned = TextbookBalances(10000000, 10, kTypicalPayment, 5);
  const std::int64_t interest = MonthInterest(planned[4], 10);
  EXPECT_EQ(rows[5].payment, 0);
  EXPECT_EQ(rows[5].interest, interest);
  EXPECT_EQ(rows[5].principal, -interest);
  EXPECT_EQ(rows[5].balance, planned[4] + interest);
  EXPECT_TRUE(rows[5].notes & kNoteSkip);
  EXPECT_EQ(rows[6].payment, kTypicalPayment);
  ASSERT_EQ(rows.size(), 361u);
  EXPECT_EQ(rows.back().year, 2057);
  EXPECT_EQ(rows.back().month, 1);
}

TEST(EventsInterestOnly, InterestOnlyRowsCarryNoPrincipalThenTheLoanAmortizesOverWhatIsLeft) {
  const std::vector<Row> rows = Rows(WithEvents(Typical(), "2027-03-01 interest-only 2027-12-01\n"));
  const std::int64_t balance = TextbookBalances(10000000, 10, kTypicalPayment, 2)[1];
  for (std::size_t i = 2; i < 12; ++i) {
    SCOPED_TRACE("payment " + std::to_string(i + 1));
    EXPECT_EQ(rows[i].principal, 0);
    EXPECT_EQ(rows[i].payment, MonthInterest(balance, 10));
    EXPECT_EQ(rows[i].balance, balance);
    EXPECT_TRUE(rows[i].notes & kNoteInterestOnly);
  }
  EXPECT_EQ(rows[12].payment, LevelPaymentCents(balance, 10, 348));
  EXPECT_FALSE(rows[12].notes & kNoteInterestOnly);
  EXPECT_EQ(rows.size(), 360u);
}

// ---------------------------------------------------------------------------
// Adjustable rates.

TEST(EventsArm, AFiveOneLoansWorstCaseReachesTheLifetimeCapAtTheThirdReset) {
  // 300,000 at 6 % for 30 years, 5/1 with 2/2/5 caps: 6 % for 60 payments,
  // then 8, 10 and 11 % (6 + 5), never more.
  LoanTerms terms;
  terms.amount = 300000;
  terms.ratePercent = 6;
  const LoanRecord plain = MakeLoan(terms);
  const std::int64_t payment = std::llround(plain.PaymentAmount * 100);
  const std::vector<Row> rows = Rows(WithEvents(plain, "arm 5 12 2 2 5 2.75\n", ArmScenario::Worst));
  ASSERT_EQ(rows.size(), 360u);
  const struct {
    std::size_t row;
    double rate;
  } resets[] = {{60, 8}, {72, 10}, {84, 11}, {96, 11}, {108, 11}};
  for (std::size_t i = 0; i < 60; ++i) ASSERT_EQ(rows[i].rateUnits, 600000) << "payment " << i + 1;
  std::int64_t balance = TextbookBalances(30000000, 6, payment, 60)[59];
  double rate = 6;
  for (const auto& reset : resets) {
    SCOPED_TRACE("payment " + std::to_string(reset.row + 1));
    if (reset.row > 60) {
      // A year at the rate of the last reset, by the textbook.
      for (std::size_t r = reset.row - 12; r < reset.row; ++r) {
        balance -= rows[r].payment - MonthInterest(balance, rate);
      }
    }
    rate = reset.rate;
    EXPECT_EQ(rows[reset.row].rateUnits, std::llround(reset.rate * 100000));
    EXPECT_TRUE(rows[reset.row].notes & kNoteReset);
    // The payment a lender quotes: the level payment of the balance over
    // the months left, at the new rate.
    EXPECT_EQ(rows[reset.row].payment, LevelPaymentCents(balance, reset.rate, 360 - static_cast<int>(reset.row)));
    EXPECT_EQ(rows[reset.row].interest, MonthInterest(balance, reset.rate));
  }
}

TEST(EventsArm, ScenariosAndTheIndexMoveTheRateWithinTheCaps) {
  LoanTerms terms;
  terms.amount = 300000;
  terms.ratePercent = 6;
  const LoanRecord plain = MakeLoan(terms);
  struct Case {
    const char* name;
    const char* events;
    ArmScenario scenario;
    std::vector<double> rates;  // at payments 61, 73, 85, 97
  };
  const Case cases[] = {
      {"BestDownByTheCapsToTheMargin", "arm 5 12 2 2 5 2.75\n", ArmScenario::Best, {4, 2.75, 2.75, 2.75}},
      {"IndexPlusMarginWithinThePeriodicCap",
       "arm 5 12 2 2 5 2.75\n2031-12-15 index 3.5\n2032-12-15 index 7\n2033-12-15 index 7\n2034-12-15 index 0.5\n",
       ArmScenario::Index,
       {6.25, 8.25, 9.75, 7.75}},
      {"NoIndexKnownTheRateStays", "arm 5 12 2 2 5 2.75\n2032-02-15 index 9\n", ArmScenario::Index, {6, 8, 10, 11}},
      {"IndexCannotPassTheLifetimeCap", "arm 5 12 5 5 3 1\n2031-06-01 index 20\n", ArmScenario::Index, {9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Row> rows = Rows(WithEvents(plain, c.events, c.scenario));
    for (std::size_t k = 0; k < c.rates.size(); ++k) {
      EXPECT_EQ(rows[60 + 12 * k].rateUnits, std::llround(c.rates[k] * 100000)) << "reset " << k + 1;
    }
  }
}

// ---------------------------------------------------------------------------
// The history: payments actually made.

TEST(EventsHistory, ExactScheduledPaymentsReproduceThePlannedScheduleToTheCent) {
  const LoanRecord plain = Typical();
  std::string history;
  for (int month = 1; month <= 12; ++month) {
    history += "2027-" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "-01 paid 877.57\n";
  }
  history += "2028-01-03 paid 877.57\n";  // two days late: still January's payment
  const std::vector<Row> planned = Rows(plain);
  const std::vector<Row> actual = Rows(WithEvents(plain, history));
  ASSERT_EQ(actual.size(), planned.size());
  for (std::size_t i = 0; i < planned.size(); ++i) {
    SCOPED_TRACE("payment " + std::to_string(i + 1));
    ASSERT_EQ(actual[i].payment, planned[i].payment);
    ASSERT_EQ(actual[i].interest, planned[i].interest);
    ASSERT_EQ(actual[i].balance, planned[i].balance);
  }
  EXPECT_TRUE(actual[12].notes & kNotePaid);
  EXPECT_FALSE(actual[13].notes & kNotePaid);
}

TEST(EventsHistory, TheNextPaymentMadeEarlyIsThatPayment) {
  // December 17 is 15 days before January 1, half of January's 31: still
  // the loan's next payment, and mortgage interest does not move with it.
  const std::vector<Row> planned = Rows(Typical());
  const std::vector<Row> actual = Rows(WithEvents(Typical(), "2026-12-17 paid 877.57\n"));
  ASSERT_EQ(actual.size(), planned.size());
  EXPECT_TRUE(actual[0].notes & kNotePaid);
  EXPECT_EQ(actual[0].interest, 83333);
  EXPECT_EQ(actual[0].balance, planned[0].balance);
  EXPECT_EQ(actual[1].balance, planned[1].balance);
}

TEST(EventsHistory, OneExtraCentPaidIsOneCentOfPrincipal) {
  const LoanRecord plain = Typical();
  const std::vector<Row> planned = Rows(plain);
  const std::vector<Row> actual = Rows(WithEvents(plain, "2027-03-01 paid 877.58\n"));
  EXPECT_EQ(actual[2].payment, planned[2].payment + 1);
  EXPECT_EQ(actual[2].interest, planned[2].interest);
  EXPECT_EQ(actual[2].principal, planned[2].principal + 1);
  EXPECT_EQ(actual[2].balance, planned[2].balance - 1);
}

TEST(EventsHistory, AMortgagePaymentBelowTheInterestGrowsTheBalance) {
  // As the current balance calculator has it for mortgage interest.
  const std::vector<Row> rows = Rows(WithEvents(Typical(), "2027-01-01 paid 500\n"));
  EXPECT_EQ(rows[0].interest, 83333);  // 100,000 x 10 % / 12
  EXPECT_EQ(rows[0].principal, 50000 - 83333);
  EXPECT_EQ(rows[0].balance, 10000000 + 33333);
}

// ---------------------------------------------------------------------------
// Simple daily interest: every event acts from its own date.

LoanRecord SimpleLoan() {
  LoanTerms terms;
  terms.interestType = "S";
  terms.amount = 10000;
  terms.ratePercent = 12;
  terms.termYears = 2;
  terms.nextMonth = 1;
  terms.nextDay = 10;
  terms.daysFirstPeriod = 31;
  return MakeLoan(terms);
}

TEST(EventsSimpleInterest, ALumpSumSplitsThePeriodAtItsDate) {
  const LoanRecord loan = SimpleLoan();
  const std::int64_t payment = std::llround(loan.PaymentAmount * 100);
  const std::vector<Row> rows = Rows(WithEvents(loan, "2027-02-20 extra 1,000\n"));
  // January 10: 31 days from the last payment; February 10: the 31 days of January.
  const std::int64_t b1 = 1000000 - (payment - DayInterest(1000000, 12, 31));
  const std::int64_t b2 = b1 - (payment - DayInterest(b1, 12, 31));
  ASSERT_EQ(rows[1].balance, b2);
  // March 10: 10 days on the whole balance, 18 on what the lump sum left.
  const std::int64_t interest3 = DayInterest(b2, 12, 10) + DayInterest(b2 - 100000, 12, 18);
  EXPECT_EQ(rows[2].interest, interest3);
  EXPECT_EQ(rows[2].payment, payment + 100000);
  EXPECT_EQ(rows[2].balance, b2 - 100000 - (payment - interest3));
}

TEST(EventsSimpleInterest, APaymentMadeLateRunsInterestToItsOwnDate) {
  const LoanRecord loan = SimpleLoan();
  const std::int64_t payment = std::llround(loan.PaymentAmount * 100);
  const std::vector<Row> rows = Rows(WithEvents(loan, "2027-02-15 paid 600\n"));
  const std::int64_t b1 = 1000000 - (payment - DayInterest(1000000, 12, 31));
  // February's payment five days late: January 10 to February 15 is 36 days,
  // then February 15 to March 10 is 23.
  const std::int64_t interest2 = DayInterest(b1, 12, 36);
  EXPECT_EQ(rows[1].payment, 60000);
  EXPECT_EQ(rows[1].interest, interest2);
  const std::int64_t b2 = b1 - (60000 - interest2);
  EXPECT_EQ(rows[1].balance, b2);
  EXPECT_EQ(rows[2].interest, DayInterest(b2, 12, 23));
}

TEST(EventsSimpleInterest, TheNextPaymentMadeEarlyRunsInterestToItsOwnDate) {
  const LoanRecord loan = SimpleLoan();
  const std::int64_t payment = std::llround(loan.PaymentAmount * 100);
  char line[64];
  std::snprintf(line, sizeof line, "2027-01-07 paid %lld.%02lld\n", static_cast<long long>(payment / 100),
                static_cast<long long>(payment % 100));
  const std::vector<Row> rows = Rows(WithEvents(loan, line));
  // The first period's 31 days less the 3 it was paid early, then January 7
  // to February 10 is 34 days.
  const std::int64_t interest1 = DayInterest(1000000, 12, 28);
  EXPECT_EQ(rows[0].interest, interest1);
  const std::int64_t b1 = 1000000 - (payment - interest1);
  EXPECT_EQ(rows[0].balance, b1);
  EXPECT_EQ(rows[1].interest, DayInterest(b1, 12, 34));
}

TEST(EventsSimpleInterest, AShortfallIsUnpaidInterestCarriedIntoTheNextPeriod) {
  // The calculator's worked case: 10,000.00 at 12 % for 31 days is 101.92 of
  // interest; 50.00 paid leaves 51.92 unpaid, and no principal.
  const std::vector<Row> rows = Rows(WithEvents(SimpleLoan(), "2027-01-10 paid 50\n"));
  EXPECT_EQ(rows[0].interest, 5000);
  EXPECT_EQ(rows[0].principal, 0);
  EXPECT_EQ(rows[0].balance, 1000000);
  EXPECT_TRUE(rows[0].notes & kNoteUnpaid);
  EXPECT_EQ(DayInterest(1000000, 12, 31), 10192);
  EXPECT_EQ(rows[1].interest, DayInterest(1000000, 12, 31) + 5192);
}

// ---------------------------------------------------------------------------
// Every run with events keeps the engine's sums.

TEST(EventsInvariants, EveryRowsPrincipalAndInterestMakeItsPaymentAndTheYearsAddUp) {
  const char* files[] = {
      "2027-06-01 extra 10,000 recast\n2028-01-15 rate 7\n2029-03-01 skip\n2030-02-01 payment 1,200\n",
      "2027-01-10 paid 877.57\n2027-02-03 paid 700\n2027-03-01 paid 2,000\n2027-04-01 interest-only 2027-09-01\n",
      "arm 3 12 2 1 6 2.5\n2029-12-01 index 5\n2031-06-01 extra 20000\n",
  };
  LoanTerms weekly;
  weekly.paymentsPerYear = 52;
  weekly.amount = 90000;
  weekly.ratePercent = 8;
  weekly.termYears = 12;
  weekly.nextDay = 3;
  for (const LoanRecord& plain : {Typical(), SimpleLoan(), MakeLoan(weekly)}) {
    for (const char* text : files) {
      SCOPED_TRACE(text);
      LoanRecord loan = WithEvents(plain, text, ArmScenario::Index);
      loan.PaymentIncrease = 25;
      for (RunKind kind : {RunKind::Base, RunKind::Accelerated}) {
        EngineState s = StartRun(loan, kind);
        std::int64_t balance = s.cents.balance, paid = 0, interest = 0, yearPaid = 0;
        for (StepResult r; (r = StepPayment(s)) != StepResult::Done;) {
          const EngineCents& c = s.cents;
          ASSERT_EQ(c.principal + c.interest, c.payment) << "payment " << s.paymentCount;
          ASSERT_EQ(balance - c.principal, c.balance) << "payment " << s.paymentCount;
          balance = c.balance;
          paid += c.payment;
          interest += c.interest;
          yearPaid += c.payment;
          if (r != StepResult::Payment) {
            ASSERT_EQ(c.yearPaid, yearPaid);
            yearPaid = 0;
          }
        }
        EXPECT_EQ(s.cents.balance, 0);
        EXPECT_EQ(s.cents.totalPaid, paid);
        EXPECT_EQ(s.cents.totalInterest, interest);
      }
    }
  }
}

TEST(EventsPayment, ABalloonStillFallsDueOnItsDateAfterANewPayment) {
  // 10,000 at 8 % quarterly, 500 a quarter for four payments: the fourth is
  // the balloon. A larger payment from the second on leaves a smaller one.
  LoanTerms terms;
  terms.amount = 10000;
  terms.ratePercent = 8;
  terms.paymentsPerYear = 4;
  terms.payment = 500;
  terms.payments = 4;
  terms.nextMonth = 3;
  terms.balloon = true;
  const std::vector<Row> rows = Rows(WithEvents(MakeLoan(terms), "2027-06-01 payment 1,000\n"));
  ASSERT_EQ(rows.size(), 4u);
  std::int64_t balance = 1000000;
  const std::int64_t payments[] = {50000, 100000, 100000};
  for (std::int64_t p : payments) balance -= p - (balance * 2 + 50) / 100;  // 2 % a quarter, half a cent up
  EXPECT_EQ(rows[3].payment, balance + (balance * 2 + 50) / 100);
}

TEST(EventsInvariants, TermsAloneLeaveTheLoanAsPlanned) {
  // Fees, points and the advance date are costs of the loan, no events of
  // the engine: the plan is empty and the runs are the loan's own.
  const Result<EventsFile> file = ParseEventsFile("fee 450 appraisal\npoints 1\nadvanced 2026-12-01\n");
  ASSERT_TRUE(file);
  const Result<EventPlan> plan = PlanEvents(*file, Typical(), ArmScenario::Index);
  ASSERT_TRUE(plan);
  EXPECT_TRUE(plan->empty());
}

// ---------------------------------------------------------------------------
// The loan's run says which events it never reaches.

// The due date of the typical loan's final payment with one lump sum in
// June 2027 (its 6th payment), by the textbook: payments of 877.57 until
// what is left is not more than one.
std::string TextbookFinalDate(std::int64_t lumpSum) {
  std::int64_t balance = 10000000;
  int n = 0;
  for (;;) {
    ++n;
    balance -= kTypicalPayment + (n == 6 ? lumpSum : 0) - MonthInterest(balance, 10);
    if (balance <= kTypicalPayment) break;
  }
  ++n;  // the final payment
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-01", 2027 + (n - 1) / 12, (n - 1) % 12 + 1);
  return date;
}

TEST(EventsRunCheck, AnEventAfterTheLoansEndIsNamed) {
  struct Case {
    const char* name;
    const char* events;
    std::string message;  // "": every event reached
  };
  const Case cases[] = {
      {"AllWithin", "2027-06-01 paid 877.57\n2056-12-01 paid 900\n", ""},
      {"AllEarlyTheRestPlain", "2027-06-01 extra 1000\n2028-01-01 rate 9\n", ""},
      {"AfterTheFinalDate", "2027-06-01 extra 1000\n  2057-01-15 extra 5\n",
       "2:3: 2057-01-15 extra comes after the loan's final payment (" + TextbookFinalDate(100000) + ")"},
      {"AfterTheLoanIsPaidOff", "2027-06-01 extra 90,000\n2040-01-01 rate 5\n",
       "2:1: 2040-01-01 rate comes after the loan's final payment (" + TextbookFinalDate(9000000) + ")"},
      {"AnInterestOnlyPeriodPastTheEnd", "2056-06-01 interest-only 2057-06-01\n",
       "1:26: the interest-only period runs past the loan's final payment (2056-12-01)"},
      {"AnIndexPastTheEnd", "arm 5 12 2 2 5 2.75\n2060-01-01 index 4\n",
       "2:1: 2060-01-01 index comes after the loan's final payment (2056-12-01)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<EventsFile> file = ParseEventsFile(c.events);
    ASSERT_TRUE(file);
    const Result<EventRunEnd> end = CheckEventRun(WithEvents(Typical(), c.events), *file);
    EXPECT_EQ(end ? std::string() : end.message(), c.message);
  }
}

TEST(EventsPlan, EventsBeforeTheNextPaymentAndMisfitResetsAreRefused) {
  struct Case {
    const char* events;
    float perYear;
    const char* message;
  };
  const Case cases[] = {
      {"# before\n2026-12-31 extra 100\n", 12, "2:1: 2026-12-31 is before the loan's next payment (2027-01-01)"},
      // Half of January's 31 days before the first payment is 15: December 16 lies nearer the one before.
      {"2026-12-16 paid 877.57\n", 12,
       "1:1: 2026-12-16 is nearer the payment before the loan's next one (2027-01-01), which the loan file has "
       "counted already"},
      {"arm 5 5 2 2 5 2.75\n", 4, "1:7: resets every 5 months do not fall on payments made 4 times a year"},
      {"arm 5 1 2 2 5 2.75\n", 26, "1:7: resets every 1 months do not fall on payments made 26 times a year"},
      {"2027-06-01 index 4\n", 12, "1:12: an index moves an adjustable rate: the file needs an arm line"},
      {"fee 450\n  advanced 2027-01-01\n", 12,
       "2:12: the money is advanced on 2027-01-01, not before the loan's next payment (2027-01-01)"},
      {"advanced 2027-03-15\n", 12,
       "1:10: the money is advanced on 2027-03-15, not before the loan's next payment (2027-01-01)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    LoanTerms terms;
    terms.paymentsPerYear = c.perYear;
    const Result<EventsFile> file = ParseEventsFile(c.events);
    ASSERT_TRUE(file) << file.message();
    const Result<EventPlan> plan = PlanEvents(*file, MakeLoan(terms), ArmScenario::Index);
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.message(), c.message);
  }
}

}  // namespace
}  // namespace amortix
