/*
 * Answers questions about the schedule by counting from the next payment, without changing the
 * loan. Below 25 payments a year it counts in whole months; from 25 on it counts in days, because
 * such payments do not keep to a fixed number per month. Payment months are found by stepping
 * through one calendar year in both directions from the next payment.
 */
#include "options/fiscal_year.h"

#include <algorithm>
#include <cmath>

#include "loan/calendar.h"
#include "loan/calendar_tables.h"

namespace amortix::options {
namespace {

constexpr int kMonthsPerYear = 12;
// Payments every two months stay within both limits: six months in the list, and five steps back
// from December to February.
constexpr int kMaxPaymentMonths = 6;
constexpr int kMaxStepsBack = 8;

int WholeMonths(float value) { return static_cast<int>(std::floor(value)); }

float LastDayOfMonth(int month, int year) { return static_cast<float>(MonthLength(month, year)); }

}  // namespace

float PaymentsInFirstFiscalYear(const LoanRecord& loan, int subTotalsMonth) {
  const int nextMonth = WholeMonths(loan.NextPaymentMonth);
  int endYear = WholeMonths(loan.NextPaymentYear);
  int months = subTotalsMonth - nextMonth;
  if (subTotalsMonth < nextMonth) {
    // The fiscal year ends in the next calendar year: March to February is 12 - 3 + 2 = 11 months.
    months = kMonthsPerYear - nextMonth + subTotalsMonth;
    endYear += 1;
  }

  double payments = 0;
  if (loan.PaymentsPerYear >= 25) {
    const float lastDay = LastDayOfMonth(subTotalsMonth, endYear);
    const double days =
        static_cast<double>(DayNumber(static_cast<float>(subTotalsMonth), lastDay, static_cast<float>(endYear))) -
        static_cast<double>(loan.NextPaymentDayNumber);
    const double daysApart = loan.PaymentsPerYear >= 52 ? 7 : 14;
    // The 1 added is the next payment itself: 12/20 to 12/31 is 11 days, room for one more weekly
    // payment, which gives 2.
    payments = std::floor(days / daysApart) + 1;
  } else {
    const double perYear = loan.PaymentsPerYear >= 1 ? std::floor(loan.PaymentsPerYear) : kMonthsPerYear;
    const double monthsApart = MonthsBetweenPayments(static_cast<float>(perYear));
    payments = std::floor(months / monthsApart) + 1;
  }
  // The first year cannot hold more payments than the loan has left.
  const double remaining = static_cast<double>(loan.PaymentsBeforeFinal) + 1;
  // With 0 payments before the final one the count is left uncapped.
  if (loan.PaymentsBeforeFinal > 0 && payments > remaining) payments = remaining;
  return static_cast<float>(payments);
}

int FiscalYearOf(float month, float year, int subTotalsMonth) {
  const int fullYear = static_cast<int>(std::floor(year));
  // With a year that ends in June, July 1996 belongs to 1997 and June 1996 to 1996.
  return static_cast<int>(std::floor(month)) > subTotalsMonth ? fullYear + 1 : fullYear;
}

std::vector<int> PaymentMonths(const LoanRecord& loan) {
  std::vector<int> months;
  const int nextMonth = WholeMonths(loan.NextPaymentMonth);
  if (loan.PaymentsPerYear <= 0 || loan.PaymentsPerYear > 11) return months;
  if (nextMonth < 1 || nextMonth > kMonthsPerYear) return months;
  const int step = MonthsBetweenPayments(loan.PaymentsPerYear);
  int first = nextMonth;
  // Goes back to the earliest payment month of the calendar year so that the list starts there:
  // quarterly from May steps back to 2 and gives 2, 5, 8, 11.
  for (int i = 0; i < kMaxStepsBack && first - step >= 1; ++i) first -= step;
  for (int month = first; month < 13 && static_cast<int>(months.size()) < kMaxPaymentMonths; month += step) {
    months.push_back(month);
  }
  return months;
}

}  // namespace amortix::options
