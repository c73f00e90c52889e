/*
 * Edits a number one key at a time in an entry that the caller holds and passes to each function.
 * A started entry still has the old value; the first digit replaces it, and later keys build on
 * what is there. For dollars the decimal state decides what a digit adds and what Backspace takes
 * away, so units and state must change together.
 */
#include "options/numeric_entry.h"

#include <cmath>

namespace amortix::options {
namespace {

constexpr std::int64_t kCentsPerDollar = 100;

// Clears the field when the first key of a visit is a digit (or a point).
void ClearOnFirstKey(NumericEntry& entry) {
  if (!entry.awaitingFirstKey) return;
  entry.awaitingFirstKey = false;
  entry.units = 0;
  entry.digitCount = 0;
}

}  // namespace

NumericEntry StartWholeEntry(double value, int maxDigits) {
  NumericEntry entry;
  entry.kind = EntryKind::Whole;
  entry.maxDigits = maxDigits;
  entry.units = std::llround(value);
  return entry;
}

NumericEntry StartDollarEntry(double value) {
  NumericEntry entry;
  entry.kind = EntryKind::Dollars;
  // Rounding is needed because 0.29 * 100 comes out just under 29 in binary and would lose a cent
  // if cut off.
  entry.units = std::llround(value * kCentsPerDollar);
  return entry;
}

double EntryValue(const NumericEntry& entry) {
  if (entry.kind == EntryKind::Whole) return static_cast<double>(entry.units);
  return static_cast<double>(entry.units) / kCentsPerDollar;
}

void TypeDigit(NumericEntry& entry, int digit) {
  ClearOnFirstKey(entry);
  if (entry.kind == EntryKind::Whole) {
    // Counts keys and not the size of the number, so a leading zero uses up a place. With two
    // places, 1, 2, 5 gives 0, and a 7 after that gives 7.
    entry.digitCount += 1;
    if (entry.digitCount > entry.maxDigits) {
      entry.units = 0;
      entry.digitCount = 0;
    } else {
      entry.units = entry.units * 10 + digit;
    }
    return;
  }
  switch (entry.decimals) {
    case DecimalState::WholeDollars:
      // Moves the dollars one place to the left: 1200 cents and a 7 make 12000 + 700 = 12700, or
      // $127.00.
      entry.units = entry.units * 10 + digit * kCentsPerDollar;
      break;
    case DecimalState::PointTyped:
      entry.units += digit * 10;
      entry.decimals = DecimalState::OneDecimal;
      break;
    case DecimalState::OneDecimal:
      entry.units += digit;
      entry.decimals = DecimalState::TwoDecimals;
      break;
    case DecimalState::TwoDecimals:
      break;  // no third decimal
  }
}

void TypePoint(NumericEntry& entry) {
  if (entry.kind != EntryKind::Dollars) return;
  if (entry.awaitingFirstKey) {
    ClearOnFirstKey(entry);  // a point typed first only clears the field
    return;
  }
  if (entry.decimals == DecimalState::WholeDollars) entry.decimals = DecimalState::PointTyped;
}

void TypeBackspace(NumericEntry& entry) {
  if (entry.awaitingFirstKey) return;
  if (entry.kind == EntryKind::Whole) {
    if (entry.units <= 0) return;
    entry.units /= 10;
    entry.digitCount -= 1;
    return;
  }
  // An amount of 0 can still have a point to remove, so the decimal state is tested too.
  if (entry.units <= 0 && entry.decimals == DecimalState::WholeDollars) return;
  const std::int64_t dollars = entry.units / kCentsPerDollar;
  switch (entry.decimals) {
    case DecimalState::WholeDollars:
      entry.units = dollars / 10 * kCentsPerDollar;
      break;
    case DecimalState::PointTyped:
      // Only the point goes; the amount has no cents at this stage.
      entry.decimals = DecimalState::WholeDollars;
      break;
    case DecimalState::OneDecimal:
      entry.decimals = DecimalState::PointTyped;
      entry.units = dollars * kCentsPerDollar;
      break;
    case DecimalState::TwoDecimals:
      entry.decimals = DecimalState::OneDecimal;
      // Drops the last cent digit: 1234 becomes 1230.
      entry.units = entry.units / 10 * 10;
      break;
  }
}

void TypeDel(NumericEntry& entry) {
  entry.units = 0;
  entry.digitCount = 0;
  // Marks the entry as begun, so that a point typed next counts as the decimal point and does not
  // merely clear the field.
  entry.awaitingFirstKey = false;
  entry.decimals = DecimalState::WholeDollars;
}

void ResetToZero(NumericEntry& entry) {
  entry.units = 0;
  entry.decimals = DecimalState::WholeDollars;
}

}  // namespace amortix::options
