#pragma once
// Calculator-style entry of a number field: digits arrive from the right.
// Whole fields (months, payment numbers) count their digits and drop the
// value when one too many is typed; dollar fields take whole dollars, a
// point and at most two decimals. Dollar amounts are kept in whole cents so
// that typing and removing decimals never drifts.

#include <cstdint>

namespace amortix::options {

enum class EntryKind { Whole, Dollars };

// Dollar fields: what has been typed of the amount.
enum class DecimalState { WholeDollars = 0, PointTyped = 1, OneDecimal = 2, TwoDecimals = 3 };

struct NumericEntry {
  EntryKind kind = EntryKind::Whole;
  int maxDigits = 2;       // whole fields only
  std::int64_t units = 0;  // the value: whole units, or cents for dollars
  int digitCount = 0;      // whole fields only
  bool awaitingFirstKey = true;
  DecimalState decimals = DecimalState::WholeDollars;
  bool operator==(const NumericEntry&) const = default;
};

// A fresh entry on a field that holds `value`.
NumericEntry StartWholeEntry(double value, int maxDigits);
NumericEntry StartDollarEntry(double value);

double EntryValue(const NumericEntry& entry);

void TypeDigit(NumericEntry& entry, int digit);
void TypePoint(NumericEntry& entry);
void TypeBackspace(NumericEntry& entry);
void TypeDel(NumericEntry& entry);
// The value becomes 0 after a refused amount; editing goes on.
void ResetToZero(NumericEntry& entry);

}  // namespace amortix::options
