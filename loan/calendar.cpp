/*
 * Checks, steps and derives the payment dates of a loan record. The dates live in the record as
 * floats; GetDate and SetDate move them in and out, and the arithmetic rounds them to whole
 * numbers first. ComputeFinalDate fills an empty final date by stepping from the next payment
 * date, and DeriveSchedule then turns the dates into payment counts, so it needs both dates in
 * place. Apart from SetDate, those two are the functions that write to the record.
 */
#include "loan/calendar.h"

#include <algorithm>
#include <cmath>

#include "loan/calendar_tables.h"
#include "loan/money_rounding.h"

namespace amortix {
namespace {

long Whole(float part) { return std::lround(part); }

// Y * 365 + M * 30 + D, for the first-period length test only.
double RoughDayCount(CalendarDate date) {
  return static_cast<double>(date.Year) * 365 + static_cast<double>(date.Month) * 30 + date.Day;
}

bool IsWeekly(float paymentsPerYear) { return paymentsPerYear >= 24; }
int WeeklyStepDays(float paymentsPerYear) { return paymentsPerYear == 26 ? 14 : 7; }

DatePartCheck Refuse(std::string_view message, DatePart clear) { return {DatePartVerdict::Refused, message, clear}; }

}  // namespace

CalendarDate GetDate(const LoanRecord& loan, LoanDate which) {
  switch (which) {
    case LoanDate::LastPaid:
      return {loan.LastPaidMonth, loan.LastPaidDay, loan.LastPaidYear};
    case LoanDate::NextPayment:
      return {loan.NextPaymentMonth, loan.NextPaymentDay, loan.NextPaymentYear};
    case LoanDate::FinalPayment:
      break;
  }
  return {loan.FinalPaymentMonth, loan.FinalPaymentDay, loan.FinalPaymentYear};
}

void SetDate(LoanRecord& loan, LoanDate which, CalendarDate date) {
  switch (which) {
    case LoanDate::LastPaid:
      loan.LastPaidMonth = date.Month, loan.LastPaidDay = date.Day, loan.LastPaidYear = date.Year;
      return;
    case LoanDate::NextPayment:
      loan.NextPaymentMonth = date.Month, loan.NextPaymentDay = date.Day, loan.NextPaymentYear = date.Year;
      return;
    case LoanDate::FinalPayment:
      loan.FinalPaymentMonth = date.Month, loan.FinalPaymentDay = date.Day, loan.FinalPaymentYear = date.Year;
      return;
  }
}

bool IsEmptyDate(CalendarDate date) { return date.Month <= 0 || date.Day <= 0 || date.Year <= 0; }

// Months count on across a year end: December 2026 is 24324 and January 2027 is 24325.
float MonthIndex(CalendarDate date) { return date.Year * 12 + date.Month; }

bool IsLeapYear(int year) { return IsGregorianLeapYear(year); }

long WholeDayNumber(long month, long day, long year) { return DayNumberOfDate(month, day, year); }

// A float holds whole numbers exactly up to 16777216. Day numbers stay near 3.65 million even in
// the year 9999, so differences of two results lose nothing.
float DayNumber(float month, float day, float year) {
  return static_cast<float>(WholeDayNumber(Whole(month), Whole(day), Whole(year)));
}

float DayNumber(CalendarDate date) { return DayNumber(date.Month, date.Day, date.Year); }

int MonthsBetweenPayments(float paymentsPerYear) {
  // The negated test also catches NaN, so the division below runs only with a positive divisor.
  if (!(paymentsPerYear > 0)) return 1;
  // The cast drops a fraction, so 5 payments a year give 2 months; above 12 the quotient truncates
  // to 0 and is raised to 1.
  return std::max(1, static_cast<int>(12 / paymentsPerYear));
}

DatePartCheck ValidateDatePart(const LoanRecord& loan, LoanDate which, DatePart part) {
  const CalendarDate date = GetDate(loan, which);
  const long month = Whole(date.Month), day = Whole(date.Day), year = Whole(date.Year);
  switch (part) {
    case DatePart::Month:
      if (month == 0) return {DatePartVerdict::Stay, {}, DatePart::Month};
      if (month >= 13) return Refuse(kMsgTooManyMonths, DatePart::Month);
      return {};
    case DatePart::Day: {
      if (day == 0) return {DatePartVerdict::Stay, {}, DatePart::Day};
      // February 29 passes here whatever the year, because the year may not be entered yet; the
      // Year case checks it again. For the same reason MonthLength is asked with year 0, which is
      // enough to find the 30-day months.
      if (day > 31 || (month == 2 && day > 29) || (day > 30 && MonthLength(month, 0) == 30))
        return Refuse(kMsgTooManyDays, DatePart::Day);
      // A monthly to half-yearly payment day must exist in every month.
      const float ppy = loan.PaymentsPerYear;
      const bool monthlyKind = ppy == 2 || ppy == 4 || ppy == 6 || ppy == 12;
      if (which == LoanDate::NextPayment && monthlyKind && day > 28) return Refuse(kMsgTooManyDays, DatePart::Day);
      return {};
    }
    case DatePart::Year:
      if (year <= 999) return Refuse(kMsgUseFullYear, DatePart::Year);
      if (year <= 1959) return Refuse(kMsgYearFrom1960, DatePart::Year);
      // The year completes the date, so only now can February 29 be judged. The refusal names Day
      // as the part to clear, not the year just entered.
      if (month == 2 && day == 29 && !IsLeapYear(static_cast<int>(year))) return Refuse(kMsgTooManyDays, DatePart::Day);
      return {};
  }
  return {};
}

LoanResult CheckNextPaymentDate(const LoanRecord& loan) {
  if (!IsSimpleInterest(loan)) return {};
  const CalendarDate last = GetDate(loan, LoanDate::LastPaid);
  const CalendarDate next = GetDate(loan, LoanDate::NextPayment);
  // Month indexes decide first and days only break a tie, so a next payment on the same day as the
  // last one is refused.
  if (MonthIndex(next) < MonthIndex(last) || (MonthIndex(next) == MonthIndex(last) && next.Day <= last.Day))
    return {LoanStatus::Refused, kMsgDatesForward};
  // 730 / PaymentsPerYear is two average periods. With 12 a year the limit is 60.83 rough days:
  // January 1 to March 1 counts 60 and passes, March 2 counts 61 and is refused.
  if (loan.PaymentsPerYear > 0 && RoughDayCount(next) - RoughDayCount(last) > 730.0 / loan.PaymentsPerYear)
    return {LoanStatus::Refused, kMsgFirstPeriodTooLong};
  return {};
}

LoanResult CheckFinalPaymentDate(const LoanRecord& loan) {
  const double next = MonthIndex(GetDate(loan, LoanDate::NextPayment));
  const double final = MonthIndex(GetDate(loan, LoanDate::FinalPayment));
  // Only months are compared, so a final payment later in the same month as the next one is
  // refused too.
  if (!(final > next)) return {LoanStatus::Refused, kMsgDatesForward};
  // A 30-year term allows 30 * 12 + 120 = 480 months between the two dates.
  if (final - next > static_cast<double>(loan.TermYears) * 12 + 120)
    return {LoanStatus::Refused, kMsgTooManyPaymentsRemaining};
  return {};
}

CalendarDate StepPaymentDates(CalendarDate date, float paymentsPerYear, int steps) {
  if (steps <= 0) return date;
  // The parts as whole numbers once; every step keeps them whole.
  long month = Whole(date.Month), day = Whole(date.Day), year = Whole(date.Year);
  const bool weekly = IsWeekly(paymentsPerYear);
  const long stepDays = WeeklyStepDays(paymentsPerYear);
  // Weekly kinds move by days alone; the month changes only when the day runs past its end.
  const long stepMonths = weekly ? 0 : MonthsBetweenPayments(paymentsPerYear);
  for (int k = 0; k < steps; ++k) {
    if (weekly) {
      const long length = MonthLength(month, year);
      day += stepDays;
      // One subtraction is enough, as a step of 7 or 14 days is shorter than any month. January 25
      // plus 14 is day 39, which becomes February 8.
      if (day > length) {
        day -= length;
        ++month;
      }
    } else {
      // The day is kept even if the new month lacks it; ComputeFinalDate trims it once after the
      // last step, so a short month on the way does not shift later dates.
      month += stepMonths;
    }
    if (month > 12) {
      month -= 12;
      ++year;
    }
  }
  return {static_cast<float>(month), static_cast<float>(day), static_cast<float>(year)};
}

CalendarDate StepPaymentDate(CalendarDate date, float paymentsPerYear) {
  return StepPaymentDates(date, paymentsPerYear, 1);
}

FinalDateOutcome ComputeFinalDate(LoanRecord& loan) {
  if (!IsEmptyDate(GetDate(loan, LoanDate::FinalPayment))) return FinalDateOutcome::AlreadyGiven;
  CalendarDate date = GetDate(loan, LoanDate::NextPayment);
  if (IsEmptyDate(date) || !(loan.PaymentsPerYear > 0)) return FinalDateOutcome::LeftForUser;
  // A payment well below the level payment suggests a balloon loan.
  if (loan.PaymentAmount < loan.ComputedPayment - loan.ComputedPayment * kSingle0_0175)
    return FinalDateOutcome::LeftForUser;
  const std::optional<int> payments = PaymentsToPayOff(loan);
  if (!payments) return FinalDateOutcome::LeftForUser;

  // The next payment is itself the first of the count, hence one step fewer. With 360 monthly
  // payments from February 2027, 359 steps end in January 2057.
  date = StepPaymentDates(date, loan.PaymentsPerYear, *payments - 1);
  // A year past 9999 does not fit the date's four digits: the user enters the date.
  if (date.Year > 9999) return FinalDateOutcome::LeftForUser;
  // An annual payment on February 29 falls due on the 28th in other years.
  const long length = MonthLength(Whole(date.Month), Whole(date.Year));
  if (date.Day > length) date.Day = static_cast<float>(length);
  SetDate(loan, LoanDate::FinalPayment, date);
  return FinalDateOutcome::Computed;
}

LoanResult DeriveSchedule(LoanRecord& loan) {
  const CalendarDate next = GetDate(loan, LoanDate::NextPayment);
  const CalendarDate final = GetDate(loan, LoanDate::FinalPayment);
  if (IsSimpleInterest(loan))
    loan.DaysFirstPeriod =
        std::floor(static_cast<double>(DayNumber(next) - DayNumber(GetDate(loan, LoanDate::LastPaid))));

  long firstYear, beforeFinal;
  if (loan.PaymentsPerYear >= 25) {
    const long stepDays = WeeklyStepDays(loan.PaymentsPerYear);
    loan.NextPaymentDayNumber = DayNumber(next);
    const long toYearEnd = Whole(DayNumber(12, 31, next.Year) - loan.NextPaymentDayNumber);
    // The next payment counts as well, hence the 1. From December 10 at 14 days a step, 21 days
    // remain, and 21 / 14 + 1 gives 2 payments, on the 10th and the 24th.
    firstYear = toYearEnd / stepDays + 1;
    beforeFinal = Whole(DayNumber(final) - loan.NextPaymentDayNumber) / stepDays;
  } else {
    const long k = MonthsBetweenPayments(loan.PaymentsPerYear);
    // Quarterly payments from March give (12 - 3) / 3 + 1 = 4: March, June, September and
    // December.
    firstYear = (12 - Whole(next.Month)) / k + 1;
    const long firstYearBase = Whole(next.Year) * 12 + Whole(next.Month);
    const long months = Whole(final.Year) * 12 + Whole(final.Month) - firstYearBase;
    // Whole periods from the next payment to the final one. Quarterly from March 2027 to March
    // 2029 is 24 / 3 = 8, so 9 payments remain with the final one.
    beforeFinal = months / k;
    if (loan.PaymentsPerYear != 12) loan.MonthsPerPayment = static_cast<float>(k);
  }
  // Counted so that January 1960 is 1, unlike MonthIndex, which counts from year 0.
  loan.NextPaymentMonthIndex = (next.Year - 1960) * 12 + next.Month;
  // A loan that ends within the first calendar year has fewer payments than the year has room for,
  // so the count is held to those remaining.
  if (beforeFinal + 1 < firstYear) firstYear = beforeFinal + 1;

  if (beforeFinal < 1) {
    // Not derived: PaymentsBeforeFinal 0 tells the rest of the program so.
    loan.PaymentsBeforeFinal = 0;
    loan.PaymentsFirstYear = 0;
    return {LoanStatus::Refused, kMsgPaymentTooLargeOrBalanceTooSmall};
  }
  loan.PaymentsFirstYear = static_cast<float>(firstYear);
  loan.PaymentsBeforeFinal = static_cast<float>(beforeFinal);
  // Runs last, once the counts are stored in the record.
  BalloonTest(loan);
  return {};
}

std::string BuildReportDate(std::string_view todayText) {
  if (todayText.size() != 10 || todayText[2] != '-' || todayText[5] != '-') return {};
  // Digits are checked before the arithmetic below, which would turn other characters into
  // meaningless numbers.
  for (size_t k : {0, 1, 3, 4, 6, 7, 8, 9})
    if (todayText[k] < '0' || todayText[k] > '9') return {};
  const std::string_view year = todayText.substr(6, 4);
  // Both sides are four digits by now, so text order is the same as numeric order.
  if (year < "1993") return {};
  const int month = (todayText[0] - '0') * 10 + (todayText[1] - '0');
  const int day = (todayText[3] - '0') * 10 + (todayText[4] - '0');
  // Keeps the index into kMonthNames within 0 to 11.
  if (month < 1 || month > 12) return {};
  std::string text(kMonthNames[month - 1]);
  text += ' ';
  // Converting through a number drops a leading zero, so 07-04-1994 reads July 4, 1994.
  text += std::to_string(day);
  text += ", ";
  text += year;
  return text;
}

}  // namespace amortix
