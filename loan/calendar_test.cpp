/*
 * Checks the loan calendar against the civil calendar of std::chrono and against dates and counts
 * worked out by hand. Small helpers turn a CalendarDate, whose parts are floats, into chrono days
 * and back, and into text so that a failed comparison prints readable dates. The tests run from
 * day numbers and month lengths, through the checks made on entry and the stepping of payment
 * dates, to the final date, the derived schedule and the report date. Table loops that need a loan
 * build a new one for each case, so a row cannot be upset by the one before it.
 */
#include "loan/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "loan/loan_math.h"

namespace amortix {
namespace {

namespace chr = std::chrono;

// Takes month, day, year in that order. The casts are needed because braces refuse to narrow an
// int to a float.
CalendarDate Date(int month, int day, int year) {
  return {static_cast<float>(month), static_cast<float>(day), static_cast<float>(year)};
}

// The date must exist. Chrono counts the day on from the first of the month, so 2/30/1995 would
// quietly become March 2 and a test would compare the wrong day.
chr::sys_days Civil(CalendarDate d) {
  return chr::sys_days{chr::year{static_cast<int>(d.Year)} / static_cast<int>(d.Month) / static_cast<int>(d.Day)};
}

// Undoes Civil for an existing date, so a day worked out in chrono can be compared as a
// CalendarDate.
CalendarDate FromCivil(chr::sys_days days) {
  const chr::year_month_day ymd{days};
  return Date(static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()));
}

// Cuts each part to a whole number, so a fraction left in a part would not show in a comparison
// made through this text.
std::string Text(CalendarDate d) {
  return std::to_string(static_cast<int>(d.Month)) + "/" + std::to_string(static_cast<int>(d.Day)) + "/" +
         std::to_string(static_cast<int>(d.Year));
}

// Compares as text so that a failure reads as two dates. Callers in a loop pass the case in where,
// since the dates alone need not tell which row failed.
void ExpectDate(CalendarDate actual, CalendarDate expected, const std::string& where = "") {
  EXPECT_EQ(Text(actual), Text(expected)) << where;
}

// Leaving out the final date gives an empty one, which ComputeFinalDate needs before it will fill
// the date in. The term of 30 years is also what the limit on remaining payments is measured from
// in FinalAgainstNextPayment.
LoanRecord DatedLoan(float perYear, const char* type, CalendarDate next, CalendarDate final = {}) {
  LoanRecord loan;
  loan.InterestType = type;
  loan.PaymentsPerYear = perYear;
  loan.TermYears = 30;
  SetDate(loan, LoanDate::NextPayment, next);
  SetDate(loan, LoanDate::FinalPayment, final);
  return loan;
}

// --- Day numbers ---

TEST(DayNumber, DifferencesMatchCivilCalendar1960To2100) {
  // Day numbers and chrono days start from different origins, so both are taken relative to
  // January 1, 1960. The numbers stay below 800,000 in these years, well within the whole numbers
  // a float holds exactly, so equality is a fair test.
  const CalendarDate origin = Date(1, 1, 1960);
  const chr::sys_days civilOrigin = Civil(origin);
  const float originNumber = DayNumber(origin);
  for (chr::sys_days day = civilOrigin; day <= Civil(Date(12, 31, 2100)); day += chr::days{1}) {
    const CalendarDate date = FromCivil(day);
    // ASSERT stops at the first wrong day. With EXPECT one misplaced leap day would be reported
    // again for every day after it.
    ASSERT_EQ(DayNumber(date) - originNumber, static_cast<float>((day - civilOrigin).count())) << Text(date);
  }
}

TEST(DayNumber, CenturyYearsAndTheEntryLeapRule) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_TRUE(IsLeapYear(1996));
  // The day count treats 1900 as a common year: February 29 is March 1.
  EXPECT_EQ(DayNumber(3, 1, 1900) - DayNumber(2, 28, 1900), 1.0f);
  // By the formula of DayNumberOfDate, February 29 adds 31 + 29 and March 1 adds 59 + 1, both 60.
  // They differ only in a leap year, where dates in January and February count one less.
  EXPECT_EQ(DayNumber(2, 29, 1900), DayNumber(3, 1, 1900));
  EXPECT_EQ(DayNumber(2, 29, 2100), DayNumber(3, 1, 2100));
  EXPECT_EQ(DayNumber(1, 1, 1901) - DayNumber(1, 1, 1900), 365.0f);
  // The leap day shows up here through that same subtraction: the year terms differ by 365, and
  // January 1, 2000 counts one less, which makes 366.
  EXPECT_EQ(DayNumber(1, 1, 2001) - DayNumber(1, 1, 2000), 366.0f);

  // Date entry follows the same rule: February 29 is refused in 2100 and
  // 2200, taken in 2000 and 2400; 1900 is refused for being before 1960.
  LoanRecord loan = DatedLoan(1, "M", Date(2, 29, 1900));
  // Leaving the day accepts February 29 whatever the year, because the year is entered after it;
  // the year check settles the matter. The loan is annual since a next payment on the 29th is
  // refused on monthly, bimonthly, quarterly and half-yearly schedules.
  EXPECT_TRUE(ValidateDatePart(loan, LoanDate::NextPayment, DatePart::Day).ok());
  EXPECT_EQ(ValidateDatePart(loan, LoanDate::NextPayment, DatePart::Year).message, kMsgYearFrom1960);
  for (const auto& [year, taken] : {std::pair{2000.0f, true}, {2100.0f, false}, {2200.0f, false}, {2400.0f, true}}) {
    loan.NextPaymentYear = year;
    const DatePartCheck check = ValidateDatePart(loan, LoanDate::NextPayment, DatePart::Year);
    EXPECT_EQ(check.ok(), taken) << year;
    if (!taken) {
      EXPECT_EQ(check.message, kMsgTooManyDays) << year;
      // The year is what was just entered, but the day is the part to empty. EditDate goes back to
      // whichever part is named here.
      EXPECT_EQ(check.clear, DatePart::Day) << year;
    }
  }
}

// From January 1960 to January 2100 the Gregorian month lengths are those of
// a February of 29 days in every fourth year, so loans ending before March
// 2100 are worked out exactly as they always were; the first difference is
// February 2100.
TEST(MonthLength, AgreesWithEveryFourthYearUntilFebruary2100) {
  // The simpler rule: February has 29 days whenever the year divides by 4. It agrees with the
  // Gregorian rule in 2000, which divides by 400, and parts from it in 2100.
  const auto everyFourth = [](int month, int year) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 == 0 ? 29 : lengths[month - 1];
  };
  // Index 1 is January 1960 and the last index, 1681, is January 2100, one month before the two
  // rules differ.
  for (int index = 1; index <= (2100 - 1960) * 12 + 1; ++index) {
    // Taking 1 off first keeps December in its own year: index 12 gives month 12 of 1960 and index
    // 13 gives month 1 of 1961.
    const int month = (index - 1) % 12 + 1, year = 1960 + (index - 1) / 12;
    ASSERT_EQ(MonthLength(month, year), everyFourth(month, year)) << month << "/" << year;
    ASSERT_EQ(MonthLengthAtIndex(index), everyFourth(month, year)) << month << "/" << year;
  }
  EXPECT_EQ(MonthLengthAtIndex((2100 - 1960) * 12 + 2), 28);
  EXPECT_EQ(MonthLengthAtIndex((2400 - 1960) * 12 + 2), 29);
  // Indexes below 1 need division that rounds down, while C++ rounds toward zero. For index 0 the
  // offset is -1, years is -(12 / 12) = -1, and the month is -1 + 12 + 1 = 12 of 1959. For -46 the
  // offset is -47, years is -(58 / 12) = -4, and the month is -47 + 48 + 1 = 2 of 1956.
  EXPECT_EQ(MonthLengthAtIndex(0), 31);    // December 1959
  EXPECT_EQ(MonthLengthAtIndex(-10), 28);  // February 1959
  EXPECT_EQ(MonthLengthAtIndex(-46), 29);  // February 1956
}

// --- Date part checks ---

TEST(ValidateDatePart, RulesMessagesAndClearedPart) {
  // Here part is the part being left and clear the part to be emptied on a refusal. The two differ
  // when the year shows that the day cannot exist.
  struct Case {
    const char* name;
    LoanDate which;
    float perYear;
    CalendarDate date;
    DatePart part;
    DatePartVerdict verdict;
    std::string_view message;
    DatePart clear;
  };
  using enum DatePartVerdict;
  const LoanDate next = LoanDate::NextPayment, last = LoanDate::LastPaid, final = LoanDate::FinalPayment;
  const DatePart M = DatePart::Month, D = DatePart::Day, Y = DatePart::Year;
  // The messages are spelled out instead of taken from the constants, so a change of wording fails
  // here. An empty month or day gives Stay without a message, while an empty year is refused like
  // any other short year. The limit of 28 days holds for the next payment on schedules of 2, 4, 6
  // and 12 a year; annual, biweekly and weekly ones may start on the 31st, and so may the last
  // paid and final dates.
  const Case cases[] = {
      {"empty month", next, 12, Date(0, 1, 1995), M, Stay, "", M},
      {"month 12", next, 12, Date(12, 1, 1995), M, Ok, "", M},
      {"month 13", next, 12, Date(13, 1, 1995), M, Refused, "Too many months. Please redo.", M},
      {"empty day", last, 12, Date(1, 0, 1995), D, Stay, "", D},
      {"day 32", last, 12, Date(1, 32, 1995), D, Refused, "Too many days. Please redo.", D},
      {"March 31", last, 12, Date(3, 31, 1995), D, Ok, "", D},
      {"April 31", last, 12, Date(4, 31, 1995), D, Refused, "Too many days. Please redo.", D},
      {"November 31", final, 12, Date(11, 31, 1995), D, Refused, "Too many days. Please redo.", D},
      {"February 30", final, 1, Date(2, 30, 1995), D, Refused, "Too many days. Please redo.", D},
      {"February 29", final, 12, Date(2, 29, 1995), D, Ok, "", D},
      {"next 1/31 monthly", next, 12, Date(1, 31, 1995), D, Refused, "Too many days. Please redo.", D},
      {"next 1/29 half-yearly", next, 2, Date(1, 29, 1995), D, Refused, "Too many days. Please redo.", D},
      {"next 1/29 quarterly", next, 4, Date(1, 29, 1995), D, Refused, "Too many days. Please redo.", D},
      {"next 1/29 bimonthly", next, 6, Date(1, 29, 1995), D, Refused, "Too many days. Please redo.", D},
      {"next 1/28 monthly", next, 12, Date(1, 28, 1995), D, Ok, "", D},
      {"next 1/31 biweekly", next, 26, Date(1, 31, 1995), D, Ok, "", D},
      {"next 1/31 weekly", next, 52, Date(1, 31, 1995), D, Ok, "", D},
      {"next 1/31 annual", next, 1, Date(1, 31, 1995), D, Ok, "", D},
      {"last paid 1/31 monthly", last, 12, Date(1, 31, 1995), D, Ok, "", D},
      {"final 1/31 monthly", final, 12, Date(1, 31, 2025), D, Ok, "", D},
      {"year 0", next, 12, Date(1, 1, 0), Y, Refused, "Please use the full year. (eg. 1994)", Y},
      {"year 95", next, 12, Date(1, 1, 95), Y, Refused, "Please use the full year. (eg. 1994)", Y},
      {"year 999", next, 12, Date(1, 1, 999), Y, Refused, "Please use the full year. (eg. 1994)", Y},
      {"year 1000", next, 12, Date(1, 1, 1000), Y, Refused, "Year must be 1960 or later. Please redo.", Y},
      {"year 1959", next, 12, Date(1, 1, 1959), Y, Refused, "Year must be 1960 or later. Please redo.", Y},
      {"year 1960", next, 12, Date(1, 1, 1960), Y, Ok, "", Y},
      {"2/29/1995", final, 12, Date(2, 29, 1995), Y, Refused, "Too many days. Please redo.", D},
      {"2/29/1996", final, 12, Date(2, 29, 1996), Y, Ok, "", Y},
      {"2/28/1995", final, 12, Date(2, 28, 1995), Y, Ok, "", Y},
  };
  for (const Case& c : cases) {
    LoanRecord loan;
    loan.PaymentsPerYear = c.perYear;
    SetDate(loan, c.which, c.date);
    const DatePartCheck check = ValidateDatePart(loan, c.which, c.part);
    EXPECT_EQ(check.verdict, c.verdict) << c.name;
    EXPECT_EQ(check.message, c.message) << c.name;
    // The part to clear has no meaning after Ok, so it is compared for Stay and Refused.
    if (c.verdict != Ok) {
      EXPECT_EQ(check.clear, c.clear) << c.name;
    }
  }
}

// --- Order of dates ---

TEST(DateOrder, NextPaymentAgainstLastPayment) {
  struct Case {
    const char* name;
    const char* type;
    CalendarDate last, next;
    std::string_view message;  // empty: accepted
  };
  // The rough days of these rows fit 365 for a year, 30 for a month and 1 for a day. From
  // 11/20/1994 to 1/15/1995 that is 365 - 300 - 5 = 60, within 60.83, though the calendar has 56
  // days between them; one day earlier gives 61 and is refused. The last row shows that type "M"
  // is accepted even with the dates in reverse.
  const Case cases[] = {
      {"a month later", "S", Date(12, 15, 1994), Date(1, 15, 1995), ""},
      {"same day", "S", Date(1, 15, 1995), Date(1, 15, 1995), kMsgDatesForward},
      {"earlier day of the month", "S", Date(1, 15, 1995), Date(1, 14, 1995), kMsgDatesForward},
      {"later day of the month", "S", Date(1, 15, 1995), Date(1, 16, 1995), ""},
      {"earlier month", "S", Date(3, 1, 1995), Date(2, 28, 1995), kMsgDatesForward},
      // Rough days 79 > 730 / 12 = 60.83.
      {"two and a half months", "S", Date(11, 1, 1994), Date(1, 15, 1995), kMsgFirstPeriodTooLong},
      {"within two periods", "S", Date(11, 20, 1994), Date(1, 15, 1995), ""},                         // rough 60
      {"just over two periods", "S", Date(11, 19, 1994), Date(1, 15, 1995), kMsgFirstPeriodTooLong},  // 61
      {"mortgage not checked", "M", Date(3, 1, 1995), Date(2, 28, 1990), ""},
  };
  for (const Case& c : cases) {
    LoanRecord loan = DatedLoan(12, c.type, c.next);
    SetDate(loan, LoanDate::LastPaid, c.last);
    const LoanResult result = CheckNextPaymentDate(loan);
    EXPECT_EQ(result.message, c.message) << c.name;
    EXPECT_EQ(result.ok(), c.message.empty()) << c.name;
  }
  // The allowance is two average periods of the schedule.
  LoanRecord quarterly = DatedLoan(4, "S", Date(6, 1, 1995));
  // Five months of 30 days make 150, against an allowance of 730 / 4 = 182.5.
  SetDate(quarterly, LoanDate::LastPaid, Date(1, 1, 1995));  // rough 150 <= 182.5
  EXPECT_TRUE(CheckNextPaymentDate(quarterly).ok());
  // Changing the month alone makes it seven months, 7 * 30 = 210, past the allowance.
  quarterly.NextPaymentMonth = 8;  // rough 210
  EXPECT_EQ(CheckNextPaymentDate(quarterly).message, kMsgFirstPeriodTooLong);
}

TEST(DateOrder, FinalAgainstNextPayment) {
  struct Case {
    const char* name;
    CalendarDate next, final;
    std::string_view message;
  };
  // Order is judged by month, not by day: March 28 is refused after March 1 because both lie in
  // the same month. The upper limit is inclusive, so 480 months pass and 481 do not.
  const Case cases[] = {
      {"thirty years", Date(3, 1, 1995), Date(2, 1, 2025), ""},
      {"same month", Date(3, 1, 1995), Date(3, 28, 1995), kMsgDatesForward},
      {"before", Date(3, 1, 1995), Date(1, 1, 1994), kMsgDatesForward},
      {"term plus ten years", Date(3, 1, 1995), Date(3, 1, 2035), ""},  // 480 months = 30 * 12 + 120
      {"one month more", Date(3, 1, 1995), Date(4, 1, 2035), kMsgTooManyPaymentsRemaining},
  };
  for (const Case& c : cases) {
    const LoanResult result = CheckFinalPaymentDate(DatedLoan(12, "M", c.next, c.final));
    EXPECT_EQ(result.message, c.message) << c.name;
    EXPECT_EQ(result.ok(), c.message.empty()) << c.name;
  }
}

// --- Stepping ---

TEST(StepPaymentDate, MonthlyKindsKeepTheDay) {
  struct Case {
    float perYear;
    CalendarDate from, to;
  };
  // A step is 12 / perYear months, and a month past December carries into the next year: two
  // months from 11/1/1995 give 1/1/1996.
  const Case cases[] = {
      {12, Date(11, 28, 1995), Date(12, 28, 1995)}, {12, Date(12, 15, 1995), Date(1, 15, 1996)},
      {6, Date(11, 1, 1995), Date(1, 1, 1996)},     {4, Date(11, 10, 1995), Date(2, 10, 1996)},
      {2, Date(7, 1, 1995), Date(1, 1, 1996)},      {1, Date(3, 1, 1995), Date(3, 1, 1996)},
      {1, Date(1, 31, 1995), Date(1, 31, 1996)},
  };
  for (const Case& c : cases)
    ExpectDate(StepPaymentDate(c.from, c.perYear), c.to, std::to_string(c.perYear) + " from " + Text(c.from));
}

TEST(StepPaymentDate, BiweeklyFrom1995CrossesMonthEnds) {
  const CalendarDate expected[] = {Date(1, 20, 1995), Date(2, 3, 1995),  Date(2, 17, 1995), Date(3, 3, 1995),
                                   Date(3, 17, 1995), Date(3, 31, 1995), Date(4, 14, 1995)};
  CalendarDate date = Date(1, 6, 1995);
  // Each step starts from the result of the one before, so an error at a month end would carry
  // into the later dates. From 2/17/1995, 17 + 14 = 31 runs past the 28 days of February and lands
  // on March 3.
  for (const CalendarDate& e : expected) {
    date = StepPaymentDate(date, 26);
    ExpectDate(date, e);
  }
  ExpectDate(StepPaymentDate(Date(2, 17, 1996), 26), Date(3, 2, 1996));  // February of 29 days
  ExpectDate(StepPaymentDate(Date(12, 28, 1995), 52), Date(1, 4, 1996));
  // Both rows compute 22 + 7 = 29. That day does not exist in February 2100 and becomes March 1,
  // but it does exist in 2400.
  ExpectDate(StepPaymentDate(Date(2, 22, 2100), 52), Date(3, 1, 2100));  // 2100 is a common year
  ExpectDate(StepPaymentDate(Date(2, 22, 2400), 52), Date(2, 29, 2400));
}

TEST(StepPaymentDate, WeeklyStepsFollowCivilCalendarFrom1960To2500) {
  for (float perYear : {26.0f, 52.0f}) {
    const int days = perYear == 26 ? 14 : 7;
    CalendarDate date = Date(1, 3, 1960);
    chr::sys_days civil = Civil(date);
    // Both dates are stepped on their own and never brought back together, so a single wrong month
    // length anywhere in the 540 years makes them part at that step. The loop ends with the first
    // date in 2500.
    while (date.Year < 2500) {
      date = StepPaymentDate(date, perYear);
      civil += chr::days{days};
      ASSERT_EQ(Text(date), Text(FromCivil(civil))) << perYear;
    }
  }
}

// Many steps at once land where the civil calendar (weekly kinds) or the
// month count (the others) says, and where one step at a time lands.
TEST(StepPaymentDates, ManyStepsAtOnceAgreeWithTheCalendarAndWithSingleSteps) {
  struct Case {
    float perYear;
    CalendarDate from;
    int steps;
  };
  // The starting days are chosen to be awkward: the 29th, 30th and 31st, which many of the months
  // passed on the way do not have. The last row takes no step and must return the date unchanged.
  const Case cases[] = {
      {52, Date(12, 28, 1995), 5898}, {26, Date(2, 17, 1996), 2730}, {24, Date(1, 31, 2027), 400},
      {12, Date(1, 31, 2027), 359},   {12, Date(12, 1, 2026), 1},    {6, Date(11, 30, 2027), 61},
      {4, Date(2, 29, 2028), 120},    {2, Date(7, 15, 2027), 9},     {1, Date(2, 29, 2028), 104},
      {12, Date(5, 1, 2027), 0},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.perYear) + " from " + Text(c.from) + ", " + std::to_string(c.steps);
    const CalendarDate at = StepPaymentDates(c.from, c.perYear, c.steps);
    if (c.perYear >= 24) {
      const int days = c.perYear == 26 ? 14 : 7;
      // Biweekly steps are plain days: 2730 of them are 38,220 days on from 2/17/1996.
      ExpectDate(at, FromCivil(Civil(c.from) + chr::days{days * c.steps}), what);
    } else {
      const int months = 12 / static_cast<int>(c.perYear);
      // Counting months from zero lets the remainder and quotient of 12 give month and year. From
      // 11/30/2027, 61 steps of two months give 24334 + 122 = 24456, which is month 1 of 2038.
      const int index = static_cast<int>(c.from.Year) * 12 + static_cast<int>(c.from.Month) - 1 + months * c.steps;
      // The day is expected as it was given, even where the month is too short for it: 120
      // quarters from 2/29/2028 give 2/29/2058, a date that does not exist. Stepping must not
      // shorten the day, or a loan due on the 31st would lose it after the first short month.
      ExpectDate(at, Date(static_cast<float>(index % 12 + 1), c.from.Day, static_cast<float>(index / 12)), what);
    }
    CalendarDate stepped = c.from;
    // Repeated single steps must land on the same date, which holds only if no step on the way
    // alters the day.
    for (int k = 0; k < c.steps; ++k) stepped = StepPaymentDate(stepped, c.perYear);
    ExpectDate(at, stepped, what);
  }
}

// --- Final date ---

// The worked loan: 100,000 at 10 % over 30 years, 12 a year, payment 877.57.
LoanRecord WorkedLoan(CalendarDate next) {
  LoanRecord loan = DatedLoan(12, "M", next);
  // The full balance is still owed, so the level payment needs the whole term of 360 payments.
  loan.LoanAmount = loan.CurrentBalance = 100000;
  loan.InterestRate = 10;
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns a loan.
  EXPECT_TRUE(ComputePayment(loan).ok());
  loan.PaymentAmount = loan.ComputedPayment;
  return loan;
}

TEST(ComputeFinalDate, StepsThePayoffCount) {
  LoanRecord loan = WorkedLoan(Date(3, 1, 1995));
  EXPECT_EQ(ComputeFinalDate(loan), FinalDateOutcome::Computed);
  // The next payment is the first of the 360, so the final one is 359 months later: March 1995 to
  // February 2025.
  ExpectDate(GetDate(loan, LoanDate::FinalPayment), Date(2, 1, 2025));

  // Half the balance left, paid biweekly by the same rule.
  LoanRecord biweekly = WorkedLoan(Date(1, 6, 1995));
  biweekly.PaymentsPerYear = 26;
  // The payment must be worked out again for 26 a year, as WorkedLoan left the monthly one in the
  // record.
  ASSERT_TRUE(ComputePayment(biweekly).ok());
  biweekly.PaymentAmount = biweekly.ComputedPayment;
  biweekly.CurrentBalance = 50000;
  // The count is empty when a loan has none to give, so it is checked before it is read below.
  const std::optional<int> count = PaymentsToPayOff(biweekly);
  ASSERT_TRUE(count.has_value());
  EXPECT_EQ(ComputeFinalDate(biweekly), FinalDateOutcome::Computed);
  ExpectDate(GetDate(biweekly, LoanDate::FinalPayment),
             FromCivil(Civil(Date(1, 6, 1995)) + chr::days{14 * (*count - 1)}));
}

TEST(ComputeFinalDate, LeavesTheDateToTheUser) {
  LoanRecord given = WorkedLoan(Date(3, 1, 1995));
  // A date already in the record is kept, although the payment would lead to February 2025.
  SetDate(given, LoanDate::FinalPayment, Date(6, 1, 2010));
  EXPECT_EQ(ComputeFinalDate(given), FinalDateOutcome::AlreadyGiven);
  ExpectDate(GetDate(given, LoanDate::FinalPayment), Date(6, 1, 2010));

  // 1.75 % below the level payment suggests a balloon; just above is paid off.
  LoanRecord balloon = WorkedLoan(Date(3, 1, 1995));
  balloon.PaymentAmount = 862.21;  // 877.57 * (1 - 0.0175) = 862.212...
  EXPECT_EQ(ComputeFinalDate(balloon), FinalDateOutcome::LeftForUser);
  EXPECT_TRUE(IsEmptyDate(GetDate(balloon, LoanDate::FinalPayment)));
  // The same record can be tried again because LeftForUser left the final date empty; a date
  // stored there would give AlreadyGiven.
  balloon.PaymentAmount = 862.22;
  EXPECT_EQ(ComputeFinalDate(balloon), FinalDateOutcome::Computed);

  // A balance whose interest the payment does not cover never gets paid off.
  LoanRecord undefined = WorkedLoan(Date(3, 1, 1995));
  // A month's interest on 140,000 at 10 % is about 1,166.67, more than the payment of 877.57. The
  // payment itself equals the computed one, so it is not the balloon rule that stops this loan.
  undefined.CurrentBalance = 140000;
  EXPECT_EQ(ComputeFinalDate(undefined), FinalDateOutcome::LeftForUser);
  EXPECT_TRUE(IsEmptyDate(GetDate(undefined, LoanDate::FinalPayment)));
}

TEST(ComputeFinalDate, AnnualFebruary29FallsOnThe28th) {
  // Two annual payments are one step apart. Stepping keeps the 29th, so the final date has to be
  // brought back to the last day of February 1997.
  LoanRecord loan = DatedLoan(1, "M", Date(2, 29, 1996));
  loan.LoanAmount = loan.CurrentBalance = 1000;
  loan.InterestRate = 10;
  loan.TermYears = 2;
  ASSERT_TRUE(ComputePayment(loan).ok());
  loan.PaymentAmount = loan.ComputedPayment;  // 576.19, two payments
  EXPECT_EQ(ComputeFinalDate(loan), FinalDateOutcome::Computed);
  ExpectDate(GetDate(loan, LoanDate::FinalPayment), Date(2, 28, 1997));
}

// --- Schedule ---

TEST(DeriveSchedule, CountsPaymentsForEachSchedule) {
  struct Case {
    const char* name;
    float perYear;
    CalendarDate next, final;
    // firstYear counts the payments in the calendar year of the next one, itself included;
    // beforeFinal counts the steps from the next payment to the final one.
    float firstYear, beforeFinal, monthsPerPayment;  // monthsPerPayment 7: left as it was
  };
  // The quarterly row has payments in February, May, August and November, so 4, and 117 months / 3
  // = 39 steps. The payments of the first year never exceed those that remain: 1/6 to 2/17/1995 is
  // 42 days, 3 steps and so 4 payments, though 26 would fit in the year.
  const Case cases[] = {
      {"monthly, 30 years", 12, Date(3, 1, 1995), Date(2, 1, 2025), 10, 359, 7},
      {"monthly, capped by the remaining", 12, Date(3, 1, 1995), Date(5, 1, 1995), 3, 2, 7},
      {"annual from December", 1, Date(12, 1, 1995), Date(12, 1, 2010), 1, 15, 12},
      {"half-yearly", 2, Date(6, 15, 1995), Date(6, 15, 2000), 2, 10, 6},
      {"quarterly", 4, Date(2, 15, 1995), Date(11, 15, 2004), 4, 39, 3},
      {"bimonthly", 6, Date(12, 1, 1995), Date(10, 1, 1996), 1, 5, 2},
      // 359 days to year end: 51 weeks and 2 days.
      {"weekly", 52, Date(1, 6, 1995), Date(12, 29, 1995), 52, 51, 7},
      {"biweekly", 26, Date(1, 6, 1995), Date(1, 5, 1996), 26, 26, 7},
      {"biweekly, capped", 26, Date(1, 6, 1995), Date(2, 17, 1995), 4, 3, 7},
  };
  for (const Case& c : cases) {
    LoanRecord loan = DatedLoan(c.perYear, "M", c.next, c.final);
    // A value that no schedule here produces, so a row expecting 7 proves that the field was not
    // written. That holds for 12, 26 and 52 a year.
    loan.MonthsPerPayment = 7;
    loan.CurrentBalance = 1000;
    loan.PaymentAmount = 10;
    ASSERT_TRUE(DeriveSchedule(loan).ok()) << c.name;
    EXPECT_EQ(loan.PaymentsFirstYear, c.firstYear) << c.name;
    EXPECT_EQ(loan.PaymentsBeforeFinal, c.beforeFinal) << c.name;
    EXPECT_EQ(loan.MonthsPerPayment, c.monthsPerPayment) << c.name;
    // March 1995 gives 35 * 12 + 3 = 423, the same numbering that MonthLengthAtIndex reads.
    EXPECT_EQ(loan.NextPaymentMonthIndex, (c.next.Year - 1960) * 12 + c.next.Month) << c.name;
    // The day number is set for the schedules that step by days; the month-based ones leave it at
    // 0.
    if (c.perYear >= 26) {
      EXPECT_EQ(loan.NextPaymentDayNumber, DayNumber(c.next)) << c.name;
    } else {
      EXPECT_EQ(loan.NextPaymentDayNumber, 0.0f) << c.name;
    }
  }
}

TEST(DeriveSchedule, SimpleInterestFirstPeriodAndBalloon) {
  LoanRecord loan = DatedLoan(12, "S", Date(1, 15, 1995), Date(12, 15, 2024));
  SetDate(loan, LoanDate::LastPaid, Date(12, 15, 1994));
  loan.InterestRate = 10;
  loan.CurrentBalance = 100000;
  DeriveRates(loan);
  loan.PaymentAmount = 877.57;
  ASSERT_TRUE(DeriveSchedule(loan).ok());
  // The first period is counted in real days: December 15 to January 15 is 31, where the rough
  // count of the date check gives 35.
  EXPECT_EQ(loan.DaysFirstPeriod, 31.0);
  EXPECT_EQ(loan.PaymentsBeforeFinal, 359.0f);
  EXPECT_EQ(loan.BalloonFlag, "");

  // The same payment over ten years leaves a balloon.
  SetDate(loan, LoanDate::FinalPayment, Date(12, 15, 2004));
  // The schedule is derived again on the same record, so the flag must follow the new date. After
  // 120 payments roughly 90,900 of the 100,000 is still owed.
  ASSERT_TRUE(DeriveSchedule(loan).ok());
  EXPECT_EQ(loan.BalloonFlag, "B");

  LoanRecord leap = DatedLoan(12, "S", Date(3, 1, 1996), Date(3, 1, 2020));
  SetDate(leap, LoanDate::LastPaid, Date(2, 1, 1996));
  ASSERT_TRUE(DeriveSchedule(leap).ok());
  // February 1 to March 1 is 29 days in 1996, so the leap day counts in the first period.
  EXPECT_EQ(leap.DaysFirstPeriod, 29.0);
}

TEST(DeriveSchedule, FewerThanTwoPaymentsIsRefused) {
  struct Case {
    const char* name;
    float perYear;
    CalendarDate next, final;
  };
  // In each row the dates are less than one step apart: 1 month of 3, 9 days of 14, 0 days of 7.
  // No whole step means a single payment.
  const Case cases[] = {
      {"quarterly, one month apart", 4, Date(3, 1, 1995), Date(4, 1, 1995)},
      {"biweekly, nine days apart", 26, Date(3, 1, 1995), Date(3, 10, 1995)},
      {"weekly, same day", 52, Date(3, 1, 1995), Date(3, 1, 1995)},
  };
  for (const Case& c : cases) {
    LoanRecord loan = DatedLoan(c.perYear, "M", c.next, c.final);
    // Both fields start with values a refusal would not produce, so the checks below can tell a
    // field that was reset from one that was left alone.
    loan.PaymentsBeforeFinal = 100;
    loan.BalloonFlag = "B";
    const LoanResult result = DeriveSchedule(loan);
    EXPECT_EQ(result.status, LoanStatus::Refused) << c.name;
    EXPECT_EQ(result.message, "Payment Amount too large or Current Balance too small. Please redo.") << c.name;
    EXPECT_EQ(loan.PaymentsBeforeFinal, 0.0f) << c.name;  // marks the schedule as not derived
    EXPECT_EQ(loan.BalloonFlag, "B") << c.name;           // the balloon test did not run
  }
  // Exactly 14 days make one step and two payments, the fewest that are accepted.
  LoanRecord two = DatedLoan(26, "M", Date(3, 1, 1995), Date(3, 15, 1995));
  EXPECT_TRUE(DeriveSchedule(two).ok());
  EXPECT_EQ(two.PaymentsBeforeFinal, 1.0f);
}

// --- Report date ---

TEST(BuildReportDate, FormatsTheSystemDate) {
  struct Case {
    const char* today;
    const char* text;
  };
  // The date must be month, day and year with two, two and four digits and hyphens between them;
  // the leading zero of the day is dropped in the text. Another form, a month outside 1 to 12, or
  // the years 1980 and 1992 give an empty text, while 1993 is taken.
  const Case cases[] = {
      {"07-04-1994", "July 4, 1994"},
      {"12-25-2026", "December 25, 2026"},
      {"02-10-1993", "February 10, 1993"},
      {"01-01-1992", ""},
      {"01-01-1980", ""},
      {"13-01-1999", ""},
      {"00-01-1999", ""},
      {"7-4-1994", ""},
      {"", ""},
      {"07/04/1994", ""},
      {"0a-04-1994", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildReportDate(c.today), c.text) << c.today;
}

}  // namespace
}  // namespace amortix
