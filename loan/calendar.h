#pragma once
// Payment dates: the day count, the checks of a date part and of the order
// of the dates, stepping a payment date by one period, the computed final
// date, the schedule values derived from the dates and the report date.
//
// A date is three singles of the loan record (month, day, full year); a part
// of 0 is empty, and a date with any part 0 or below is empty as a whole.
// Checks return the exact message the loan information screen shows.

#include <string>
#include <string_view>

#include "core/loan_record.h"
#include "loan/calendar_tables.h"
#include "loan/loan_math.h"

namespace amortix {

inline constexpr std::string_view kMsgTooManyMonths = "Too many months. Please redo.";
inline constexpr std::string_view kMsgTooManyDays = "Too many days. Please redo.";
inline constexpr std::string_view kMsgUseFullYear = "Please use the full year. (eg. 1994)";
inline constexpr std::string_view kMsgYearFrom1960 = "Year must be 1960 or later. Please redo.";
inline constexpr std::string_view kMsgDatesForward = "Dates must proceed forward in time. Please redo.";
inline constexpr std::string_view kMsgFirstPeriodTooLong = "Too many days in the first period. Please redo.";
inline constexpr std::string_view kMsgTooManyPaymentsRemaining = "Too many payments remaining. Please redo.";

struct CalendarDate {
  float Month = 0;
  float Day = 0;
  float Year = 0;
};

// The three dates of the loan record.
enum class LoanDate { LastPaid, NextPayment, FinalPayment };
enum class DatePart { Month, Day, Year };

CalendarDate GetDate(const LoanRecord& loan, LoanDate which);
void SetDate(LoanRecord& loan, LoanDate which, CalendarDate date);
bool IsEmptyDate(CalendarDate date);

// Y * 12 + M: dates are ordered by month index first.
float MonthIndex(CalendarDate date);

// Gregorian leap year (divisible by 4, and not by 100 unless by 400).
bool IsLeapYear(int year);

// An exact count of days: 365 * Y + days before the month + Y \ 4 + D + 1 -
// Y \ 100 + Y \ 400, one less in January and February of a leap year. Only
// differences are meaningful. A month outside 1..12 is clamped into range.
float DayNumber(float month, float day, float year);
float DayNumber(CalendarDate date);
// The same day number from whole parts (the month held to 1-12 as above).
long WholeDayNumber(long month, long day, long year);

// Months between payments: 1, 2, 3, 6, 12 for 12, 6, 4, 2, 1 payments per
// year (12 / PaymentsPerYear, at least 1).
int MonthsBetweenPayments(float paymentsPerYear);

// The check of one date part as the screen leaves it.
enum class DatePartVerdict {
  Ok,
  Stay,     // an empty month or day cannot be left; no message
  Refused,  // show the message, clear `clear` and return the cursor to it
};
struct DatePartCheck {
  DatePartVerdict verdict = DatePartVerdict::Ok;
  std::string_view message;
  DatePart clear = DatePart::Month;

  bool ok() const { return verdict == DatePartVerdict::Ok; }
};

// Month: 0 stays, 13 or more is too many months. Day: 0 stays; beyond 31,
// beyond 29 in February, beyond 30 in April, June, September and November
// is too many days, and so is a next payment day beyond 28 with 2, 4, 6 or
// 12 payments a year. Year: below 1000 asks for the full year, below 1960 is
// refused, and February 29 in a year that is not a leap year clears the day.
DatePartCheck ValidateDatePart(const LoanRecord& loan, LoanDate which, DatePart part);

// Left the next payment date. Simple interest only: it must fall after the
// last payment, and by no more than two average periods on the rough day
// count Y * 365 + M * 30 + D. Refused: kMsgDatesForward,
// kMsgFirstPeriodTooLong.
LoanResult CheckNextPaymentDate(const LoanRecord& loan);

// Left the final payment date: its month index must be above the next
// payment's, and by no more than TermYears * 12 + 120 months. Refused:
// kMsgDatesForward, kMsgTooManyPaymentsRemaining.
LoanResult CheckFinalPaymentDate(const LoanRecord& loan);

// One payment period later: 14 days for 26 a year, 7 for 52 (any
// PaymentsPerYear of 24 or more) over the Gregorian month lengths; otherwise
// MonthsBetweenPayments months with the day kept.
CalendarDate StepPaymentDate(CalendarDate date, float paymentsPerYear);
// StepPaymentDate taken `steps` times (none for 0 or fewer).
CalendarDate StepPaymentDates(CalendarDate date, float paymentsPerYear, int steps);

enum class FinalDateOutcome {
  AlreadyGiven,  // the final date was not empty; nothing done
  Computed,      // the final date has been filled in
  LeftForUser,   // left empty for the user: a balloon payment is likely, or
                 // the payoff count is undefined
};

// Fills an empty final payment date: unless PaymentAmount is more than
// 1.75 % below ComputedPayment, the next payment date stepped
// PaymentsToPayOff - 1 times. A day the final month lacks (an annual
// February 29) becomes the month's last day.
FinalDateOutcome ComputeFinalDate(LoanRecord& loan);

// After the final date is accepted: sets DaysFirstPeriod (simple interest),
// NextPaymentDayNumber (26 and 52 a year), PaymentsFirstYear (to the end of
// the calendar year, at most the payments remaining), PaymentsBeforeFinal,
// MonthsPerPayment (1, 2, 4 and 6 a year) and NextPaymentMonthIndex, then
// runs BalloonTest. Fewer than 2 payments remaining is refused
// (kMsgPaymentTooLargeOrBalanceTooSmall; BalloonTest does not run).
LoanResult DeriveSchedule(LoanRecord& loan);

// The report date from the system date "MM-DD-YYYY", as in "July 4, 1994";
// empty when the year sorts below "1993" (a clock never set) or the text is
// not a date.
std::string BuildReportDate(std::string_view todayText);

}  // namespace amortix
