#pragma once
// The engine's arithmetic in whole cents and its calendar: rounding, the
// period interest of both interest types, the days of a period and the
// stepping of a due date. Shared by the stepper and the event steps;
// inline, since every payment runs it.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/amortization_engine.h"
#include "events/loan_events.h"
#include "loan/calendar_tables.h"

namespace amortix::engine {

using Cents = std::int64_t;

inline constexpr Cents kMaxRunBalanceCents = static_cast<Cents>(kMaxRunBalance * 100);

// R(x) in cents: floor(x * 100 + 0.5).
inline Cents RoundToCents(double x) { return static_cast<Cents>(std::floor(x * 100.0 + 0.5)); }

// n / d rounded half up (d > 0): floor(n / d + 1/2).
template <class Int>
Int DivideRoundingHalfUp(Int n, Int d) {
  Int q = n / d, r = n % d;
  if (r < 0) {  // make the remainder non-negative: q = floor(n / d)
    q -= 1;
    r += d;
  }
  return r >= d - r ? q + 1 : q;
}

// A rate as a whole number of `units` per 1, or -1 when it has more decimals.
inline std::int64_t ScaledExactly(double rate, double units) {
  const double scaled = rate * units;
  const double whole = std::round(scaled);
  return std::fabs(scaled - whole) < 1e-4 && whole >= 0 && whole < 9e15 ? static_cast<std::int64_t>(whole) : -1;
}

// Days from the payment at `monthIndex` to the next one: the days of the
// months of one payment period, starting with the month of that payment.
inline int DaysOfPeriod(int monthIndex, int months) {
  int days = 0;
  for (int k = 0; k < months; ++k) days += MonthLengthAtIndex(monthIndex + k);
  return days;
}

// Period interest in cents on `balance`. The rates are held to 5 (annual,
// in percent) and 11 (daily) decimals and balances are whole cents, so the
// product is formed in integers and an exact half cent always rounds up;
// rates with more decimals fall back to double arithmetic.
inline Cents MortgageInterestOn(const EngineState& s, Cents balance) {
  if (s.rateUnits < 0) {
    return static_cast<Cents>(
        std::floor(Dollars(balance) / static_cast<double>(s.paymentsPerYear) * s.interestRate + 0.5));
  }
  // cents * (rate% * 1e5) / (1e5 * 100 * paymentsPerYear)
  const std::int64_t divisor = s.interestDivisor;
  if (balance < 1000000000000LL && balance > -1000000000000LL) {
    // The quotient estimated in double (off by at most one) and corrected
    // exactly in integers: much cheaper than a division on every payment.
    const std::int64_t n = balance * s.rateUnits;
    std::int64_t q = static_cast<std::int64_t>(static_cast<double>(balance) * s.interestScale);
    std::int64_t r = n - q * divisor;
    while (r < 0) q -= 1, r += divisor;
    while (r >= divisor) q += 1, r -= divisor;
    return r >= divisor - r ? q + 1 : q;
  }
  return static_cast<Cents>(
      DivideRoundingHalfUp<__int128>(static_cast<__int128>(balance) * s.rateUnits, static_cast<__int128>(divisor)));
}

inline Cents SimpleInterestOn(const EngineState& s, Cents balance, double days) {
  const std::int64_t wholeDays = std::llround(days);
  if (s.dailyRateUnits < 0 || static_cast<double>(wholeDays) != days) {
    return RoundToCents(days * Dollars(balance) * s.dailyRate);
  }
  // cents * (daily rate * 1e11) * days / 1e11
  const __int128 product = static_cast<__int128>(balance) * s.dailyRateUnits * wholeDays;
  return static_cast<Cents>(DivideRoundingHalfUp<__int128>(product, static_cast<__int128>(100000000000LL)));
}

// The days of the coming payment's period by the month table: the first
// period's days, else the months of one period from the last payment's
// month (and the month table moves on).
inline double PeriodDays(EngineState& s, bool first) {
  if (first) return s.daysFirstPeriod;
  const int months = static_cast<int>(s.monthsPerPayment);
  const double days = DaysOfPeriod(s.periodMonthIndex, months);
  s.periodMonthIndex += months;
  return days;
}

inline int DaysInMonth(float month, float year) { return MonthLength(static_cast<int>(month), static_cast<int>(year)); }

// One payment period on: 7 or 14 days (`dayStep`), else 12 / payments per
// year months with the day kept.
inline void StepDueDate(float& day, float& month, float& year, float dayStep, float paymentsPerYear) {
  if (dayStep > 0) {
    const int monthDays = DaysInMonth(month, year);
    day += dayStep;
    if (day > monthDays) {
      day -= monthDays;
      month += 1;
    }
  } else {
    month += 12 / paymentsPerYear;
  }
  if (month > 12) {
    month -= 12;
    year += 1;
  }
}

// The day number of a due date; an annual payment kept on February 29 falls
// due on the 28th in common years.
inline int DueDayNumber(float day, float month, float year) {
  const int m = static_cast<int>(month), y = static_cast<int>(year);
  return static_cast<int>(DayNumberOfDate(m, std::min(static_cast<int>(day), MonthLength(m, y)), y));
}

}  // namespace amortix::engine
