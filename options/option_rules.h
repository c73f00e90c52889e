#pragma once
// What confirming each field of the options screen does to the loan, without
// the screen. The screen's Confirm applies these and draws their outcome;
// ConfirmOptions walks them in the screen's order for a loan that never
// passed the screen (the command line's analyses).

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "core/loan_record.h"

namespace amortix::options {

// Shown at row 22, column 20, when compact printout is refused.
inline constexpr std::string_view kMsgTooLongForCompact = "  Loan is too long for Compact Printout.";

// The fields in the screen's order.
enum OptionsField {
  kChartField = 1,
  kOutputField,
  kCompactField,
  kSubTotalsField,
  kNextNumberField,
  kPrincipalField,
  kAnnualField,
  kStartMonthField,
  kIncreaseField,
  kProceedField,
};

// The field after `field` (the starting month only with an annual reduction)
// and before it (the starting month only with a positive one).
int NextField(const LoanRecord& loan, int field);
int PreviousField(const LoanRecord& loan, int field);

enum class Verdict {
  Accepted,            // kept; on to the next field
  Stay,                // kept; the field waits for another value
  Reset,               // out of range: the field's first value is set and the field entered again
  TooLarge,            // an extra payment refused: set to 0
  TooSmall,            // an extra payment refused: set to 0
  TooLongForCompact,   // compact printout refused: set to "N"
  NoPaymentThatMonth,  // a starting month without a payment: set to 0
};

// Confirming `field` (Down, Enter or Right) with the value it holds; a
// refused value is changed in the record as the verdict says. Confirming the
// sub-totals month works out the payments in the first fiscal year.
Verdict ConfirmOption(LoanRecord& loan, int field);

// Would confirming keep the value as it stands? (Leaving a number field any
// other way keeps only such a value.)
bool Acceptable(const LoanRecord& loan, int field);

// The accelerated chart needs an extra payment; without a reduction the
// increase field asks for one.
bool IncreaseRequired(const LoanRecord& loan);

// Confirming `field` with the value it holds, as Enter would, without
// changing the record: refused, with the screen's message, whenever the
// screen would not take the value and move on (a value it resets, clears or
// waits on). For a value given outside the screen (the command line).
Result<void> CheckOption(const LoanRecord& loan, int field);

// " Valid Months are 1 4 7 10 " for the payment months given.
std::string ValidMonthsText(const std::vector<int>& months);

// The loan's options taken through the screen as if the user pressed Enter
// in every field up to "Proceed" (with the defaults the screen starts from):
// done when the loan is ready for its analysis, otherwise refused with the
// message of the field that stops it.
Result<void> ConfirmOptions(LoanRecord& loan);

}  // namespace amortix::options
