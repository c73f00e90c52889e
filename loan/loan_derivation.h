#pragma once
// A loan that did not come through the keyboard (read from a loan file, say)
// taken through the loan information screen's field rules (loan/info_rules.h)
// in the screen's own order, as if the user pressed Enter through every field
// and answered "N" at "Any changes to this section [Y/N] ": the one unknown
// of amount, term and rate solved, the payment computed, the balance and the
// dates checked, the final date computed when it is empty, and the schedule
// values and balloon flag derived.
//
// Where the screen would stop the user with a message, the derivation stops
// with that message. Where the screen would only wait (a value left at 0
// that the user must type), it stops with one of the messages below.

#include <string_view>

#include "core/loan_record.h"
#include "loan/loan_math.h"

namespace amortix {

inline constexpr std::string_view kMsgPaymentMissing = "Payment Amount is missing. Please redo.";
inline constexpr std::string_view kMsgBalanceMissing = "Current Balance is missing. Please redo.";
inline constexpr std::string_view kMsgDateMissing = "A payment date is incomplete. Please redo.";
inline constexpr std::string_view kMsgFinalDateNeeded =
    "Final Payment Due must be entered for this loan (likely a balloon payment).";

// Takes the loan through the screen with `reportDate` as its report date.
// Ok: the derived values are current. Otherwise the status and the message
// the screen (or the list above) gives; the record is then partly derived and
// must not be analysed.
LoanResult DeriveLoan(LoanRecord& loan, std::string_view reportDate);

}  // namespace amortix
