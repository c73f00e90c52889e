/*
 * Converts event dates to day numbers and back, writes dates, amounts and rates as text, and reads
 * places, terms and counts out of an events file without changing it. Day numbers come from the
 * loan calendar, while the way back uses the civil-date arithmetic here, so a constant offset
 * joins the two counts.
 */
#include "events/loan_events.h"

#include <array>
#include <cstdio>

#include "loan/calendar.h"

namespace amortix {
namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and
// back (the civil-date algorithms of the C++ calendar library's authors).
int DaysFromCivil(int year, int month, int day) {
  // Years run from March, so that a leap day is the last day of its year and shifts no later
  // month.
  year -= month <= 2 ? 1 : 0;
  // An era is 400 years, or 146,097 days. Subtracting 399 first makes the division round down for
  // negative years.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  // March to July hold 153 days, a pattern that repeats, so this gives the days before a month
  // counted from March: 0 for March, 31 for April, 61 for May.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // The constant makes 1970-01-01 day 0: era 4 gives 584,388 days and the day of the era is
  // 135,080, together 719,468.
  return era * 146097 + dayOfEra - 719468;
}

EventDate CivilFromDays(int days) {
  days += 719468;
  const int era = (days >= 0 ? days : days - 146096) / 146097;
  const int dayOfEra = days - era * 146097;
  // The corrections take out the leap days before dividing by 365. The last day of an era,
  // 146,096, becomes 145,999 and gives year 399, where a plain division would give 400.
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const int month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  const int year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

// The calendar's day number (loan/calendar.h) and the civil count differ
// by a constant.
const int kDayNumberOffset = static_cast<int>(DayNumber(1, 1, 1970)) - DaysFromCivil(1970, 1, 1);
int DayNumberOffset() { return kDayNumberOffset; }

struct KindName {
  EventKind kind;
  std::string_view word;
};
// A new kind needs an entry here and a larger array size; without an entry KindWord returns an
// empty word.
constexpr std::array<KindName, 11> kKindWords = {{
    {EventKind::Extra, "extra"},
    {EventKind::Rate, "rate"},
    {EventKind::Payment, "payment"},
    {EventKind::Skip, "skip"},
    {EventKind::InterestOnly, "interest-only"},
    {EventKind::Paid, "paid"},
    {EventKind::Index, "index"},
    {EventKind::Arm, "arm"},
    {EventKind::Fee, "fee"},
    {EventKind::Points, "points"},
    {EventKind::Advanced, "advanced"},
}};

}  // namespace

int DayNumberOf(EventDate date) { return static_cast<int>(WholeDayNumber(date.month, date.day, date.year)); }

EventDate DateOfDayNumber(int dayNumber) { return CivilFromDays(dayNumber - DayNumberOffset()); }

std::string DateText(EventDate date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string EventAmountText(std::int64_t cents) {
  const bool negative = cents < 0;
  const std::int64_t magnitude = negative ? -cents : cents;
  std::string digits = std::to_string(magnitude / 100);
  // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
  // then 1,234,567.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  char decimals[4];
  std::snprintf(decimals, sizeof decimals, "%02d", static_cast<int>(magnitude % 100));
  return (negative ? "-" : "") + digits + "." + decimals;
}

std::string EventRateText(std::int64_t rateUnits) {
  std::string text = std::to_string(rateUnits / kRateUnitsPerPercent);
  const std::int64_t rest = rateUnits % kRateUnitsPerPercent;
  if (rest != 0) {
    char decimals[8];
    // Five digits keep the leading zeros: 605000 leaves a rest of 5000, written 05000 and trimmed
    // to 05, which gives 6.05%.
    std::snprintf(decimals, sizeof decimals, "%05d", static_cast<int>(rest));
    std::string fraction = decimals;
    fraction.erase(fraction.find_last_not_of('0') + 1);
    text += "." + fraction;
  }
  return text + "%";
}

std::string_view KindWord(EventKind kind) {
  for (const KindName& name : kKindWords) {
    if (name.kind == kind) return name.word;
  }
  return "";
}

bool IsDated(EventKind kind) {
  // Terms are listed by exclusion, so a newly added kind counts as dated until it is named here.
  return kind != EventKind::Arm && kind != EventKind::Fee && kind != EventKind::Points && kind != EventKind::Advanced;
}

EventPlace PlaceOf(const EventsFile& file, std::size_t index, std::size_t word) {
  EventPlace place{static_cast<int>(index) + 1, 1};
  if (index < file.lines.size()) {
    const EventsLine& line = file.lines[index];
    if (word < line.columnCount) {
      place.column = line.columns[word];
    } else if (line.columnCount > 0) {
      // A word past the kept columns is placed at the last one kept; a line with none stays at
      // column 1.
      place.column = line.columns[line.columnCount - 1];
    }
  }
  return place;
}

LoanTermsOfEvents TermsOf(const EventsFile& file) {
  LoanTermsOfEvents terms;
  for (const EventsLine& line : file.lines) {
    if (!line.event) continue;
    const LoanEvent& e = *line.event;
    switch (e.kind) {
      case EventKind::Fee:
        terms.fees.push_back({e.cents, e.payment, e.words});
        break;
      case EventKind::Points:
        terms.points.push_back({e.rate, e.payment});
        break;
      case EventKind::Advanced:
        // A later line replaces an earlier one, as for the arm terms, while fees and points add up
        // in file order.
        terms.advanced = e.date;
        break;
      case EventKind::Arm:
        terms.arm = e.arm;
        break;
      default:
        break;
    }
  }
  return terms;
}

std::size_t EventCount(const EventsFile& file) {
  std::size_t count = 0;
  for (const EventsLine& line : file.lines) count += line.event ? 1 : 0;
  return count;
}

}  // namespace amortix
