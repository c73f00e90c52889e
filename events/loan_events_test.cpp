/*
 * Checks the dates and kinds of loan events: day numbers against std::chrono and the loan code's
 * own DayNumber, the order and text of dates, and which kinds stand behind a date. Each test
 * builds its own values, so none depends on another having run. Failures print the date or keyword
 * at fault.
 */
#include "events/loan_events.h"

#include <gtest/gtest.h>

#include <chrono>

#include "loan/calendar.h"

namespace amortix {
namespace {

TEST(EventDates, DayNumbersCountTheDaysOfTheGregorianCalendarAndComeBack) {
  // Against the standard library's calendar, every day from 1960 to 2200
  // (2100 is no leap year, 2000 is).
  using namespace std::chrono;
  const sys_days first = year_month_day{year{1960}, month{1}, day{1}};
  // Day counts are compared as distances from this first day, so the test holds whatever number
  // the calendar starts from.
  const int firstNumber = DayNumberOf({1960, 1, 1});
  for (sys_days d = first; d < sys_days{year_month_day{year{2200}, month{1}, day{1}}}; d += days{1}) {
    const year_month_day ymd{d};
    const EventDate date{int(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                         static_cast<int>(unsigned(ymd.day()))};
    const int number = DayNumberOf(date);
    // ASSERT stops at the first wrong day; EXPECT would go on to report the tens of thousands
    // after it.
    ASSERT_EQ(number - firstNumber, (d - first).count()) << DateText(date);
    ASSERT_EQ(DateOfDayNumber(number), date) << DateText(date);
    ASSERT_EQ(number, static_cast<int>(DayNumber(date.month, date.day, date.year))) << DateText(date);
  }
}

TEST(EventDates, DatesOrderAndShowAsTheFileWritesThem) {
  EXPECT_LT((EventDate{2027, 6, 15}), (EventDate{2027, 6, 16}));
  // The day falls from 30 to 1 while the month rises, so an order that looked at the day first
  // would fail here.
  EXPECT_LT((EventDate{2027, 6, 30}), (EventDate{2027, 7, 1}));
  EXPECT_LT((EventDate{2027, 12, 31}), (EventDate{2028, 1, 1}));
  EXPECT_EQ(DateText({2027, 6, 5}), "2027-06-05");
  EXPECT_TRUE(EventDate{}.empty());
}

TEST(EventKinds, TermsTakeNoDate) {
  for (EventKind kind : {EventKind::Arm, EventKind::Fee, EventKind::Points, EventKind::Advanced}) {
    EXPECT_FALSE(IsDated(kind)) << KindWord(kind);
  }
  for (EventKind kind : {EventKind::Extra, EventKind::Rate, EventKind::Payment, EventKind::Skip,
                         EventKind::InterestOnly, EventKind::Paid, EventKind::Index}) {
    EXPECT_TRUE(IsDated(kind)) << KindWord(kind);
  }
  EXPECT_EQ(KindWord(EventKind::InterestOnly), "interest-only");
}

}  // namespace
}  // namespace amortix
