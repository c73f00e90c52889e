#pragma once
// What happens to a loan after it is signed, as its events file holds it
// (HOME.LPF -> HOME.events): dated events (a lump sum, a new rate or
// payment, a skipped payment, an interest-only period, a payment actually
// made, an index value) and the terms the loan file cannot hold (an
// adjustable rate, fees, points, the advance date).
//
// Money is held in whole cents, rates in hundred-thousandths of a percent
// (6.25 % is 625000), the widths the engine works in. The file keeps every
// line as it was read, comments and blank lines included, so a file
// rewritten after a change is the user's file with that change alone.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace amortix {

// A calendar date of the Gregorian calendar; all 0 is no date.
struct EventDate {
  int year = 0, month = 0, day = 0;

  bool empty() const { return year == 0; }
  auto operator<=>(const EventDate&) const = default;
};

// Days since a fixed origin: only differences and order mean anything.
int DayNumberOf(EventDate date);
// The date of a day number (the inverse of DayNumberOf).
EventDate DateOfDayNumber(int dayNumber);
// "2027-06-15".
std::string DateText(EventDate date);

// Amounts and rates as the events file writes them: "5,000.00", "6.25%".
std::string EventAmountText(std::int64_t cents);
std::string EventRateText(std::int64_t rateUnits);

// Rates are whole hundred-thousandths of a percent.
inline constexpr std::int64_t kRateUnitsPerPercent = 100000;
inline double RatePercent(std::int64_t rateUnits) {
  return static_cast<double>(rateUnits) / static_cast<double>(kRateUnitsPerPercent);
}

enum class EventKind : std::uint8_t {
  // Dated: they happen on their date.
  Extra,         // a lump sum to principal
  Rate,          // the annual rate from that date
  Payment,       // the regular payment from the first payment on or after that date
  Skip,          // the payment due then is not made
  InterestOnly,  // payments of the period's interest alone, up to a date
  Paid,          // a payment actually made (the history)
  Index,         // the adjustable rate's index from that date
  // Terms of the loan: no date of their own.
  Arm,       // an adjustable rate
  Fee,       // a fee, in dollars
  Points,    // points, a percentage of the loan amount
  Advanced,  // the date the loan's money was advanced
};

// The keyword of a kind in the file ("interest-only").
std::string_view KindWord(EventKind kind);
// Dated kinds take a date before their keyword; terms take none.
bool IsDated(EventKind kind);

// What a lump sum does to the rest of the loan.
enum class ExtraEffect : std::uint8_t {
  Shorten,  // the payment stays and the loan ends sooner (the default)
  Recast,   // the payment is worked out again to end on the same date
};

// How a fee or points are paid.
enum class CostPayment : std::uint8_t {
  Closing,   // at closing, out of pocket (the default)
  Financed,  // added to the loan
};

// An adjustable rate: the loan's own rate for `initialYears`, then at every
// reset (each `resetMonths`) the index plus the margin, moved at most
// `firstCap` at the first reset and `periodicCap` at each later one, never
// more than `lifetimeCap` above the start rate nor below the margin.
struct ArmTerms {
  int initialYears = 0;
  int resetMonths = 0;
  std::int64_t firstCap = 0, periodicCap = 0, lifetimeCap = 0, margin = 0;  // rate units

  bool operator==(const ArmTerms&) const = default;
};

// One line's event or term. Only the fields of its kind mean anything; the
// others stay at their defaults, so two equal events compare equal.
struct LoanEvent {
  EventKind kind = EventKind::Extra;
  EventDate date;          // dated kinds; for Advanced, the advance date
  std::int64_t cents = 0;  // Extra, Payment, Paid, Fee
  std::int64_t rate = 0;   // Rate, Index, Points (rate units)
  ExtraEffect effect = ExtraEffect::Shorten;
  bool keepPayment = false;                    // Rate: the payment stays
  EventDate until;                             // InterestOnly: the last date of the period
  ArmTerms arm;                                // Arm
  CostPayment payment = CostPayment::Closing;  // Fee, Points
  std::string words;                           // Fee: what it is, as the user wrote it

  bool operator==(const LoanEvent&) const = default;
};

// One line of the file: its text as read (without the line end), and the
// event it holds (none for a blank or comment line). A line added by the
// program has no text until the file is written.
inline constexpr std::size_t kKeptColumns = 8;  // a date, a keyword and six values

struct EventsLine {
  std::string text;
  std::optional<LoanEvent> event;
  // Columns (from 1) of the line's first words, for messages about them:
  // the first word, then each word after it.
  std::array<std::uint16_t, kKeptColumns> columns{};
  std::uint8_t columnCount = 0;
};

struct EventsFile {
  std::vector<EventsLine> lines;
  bool endsWithLineEnd = true;  // the last line had its line end
};

// Where an event came from: its line and the column of one of its words.
struct EventPlace {
  int line = 0, column = 0;
};
// The place of word `word` (0 the first) of line `index` (from 0).
EventPlace PlaceOf(const EventsFile& file, std::size_t index, std::size_t word = 0);

// Terms the loan file cannot hold, gathered from the events file for the
// costs of the loan.
struct Fee {
  std::int64_t cents = 0;
  CostPayment payment = CostPayment::Closing;
  std::string words;
};
struct Points {
  std::int64_t rate = 0;  // percent of the loan amount, in rate units
  CostPayment payment = CostPayment::Closing;
};
struct LoanTermsOfEvents {
  std::vector<Fee> fees;
  std::vector<Points> points;
  std::optional<EventDate> advanced;
  std::optional<ArmTerms> arm;
};
LoanTermsOfEvents TermsOf(const EventsFile& file);

// The number of lines holding an event or a term.
std::size_t EventCount(const EventsFile& file);

}  // namespace amortix
