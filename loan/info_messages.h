#pragma once
// The error and warning messages of the loan information screen and the
// column each one is written at on row 23. The loan mathematics and the
// calendar hand back their own message texts; the columns of all of them
// are tabled here.

#include <string_view>

#include "core/app.h"

namespace amortix {

inline constexpr std::string_view kMsgLoanAmountTooLarge = "Loan Amount too large. Please redo.";
inline constexpr std::string_view kMsgOneUnknown = "One unknown already entered. Please redo.";
inline constexpr std::string_view kMsgRateTooLarge = "Interest Rate too large. Please redo.";
inline constexpr std::string_view kMsgBalanceTooLarge = "Current Balance too large. Please redo.";
inline constexpr std::string_view kMsgListedOptions = "Listed options only (1,2,4,6,12,26,52). Please redo.";
inline constexpr std::string_view kMsgTooManyYears = "Too many years. Please redo.";
inline constexpr std::string_view kMsgInterestOnlyMortgage =
    "Interest Only payments are for Mortgage Interest loans. Please Redo.";
inline constexpr std::string_view kMsgInterestOnlyDelete =
    "For Interest Only payments, [Del] the Payment Amount and press [I].";
inline constexpr std::string_view kMsgBalloon = "Loan ends with an oversize or balloon payment.";
inline constexpr std::string_view kFinalPrompt = "Any changes to this section [Y/N] ";

// The column of a message on row 23; a text not in the table is centred.
int MessageColumn(std::string_view message);

// Writes the message in highlighted text on the main background, holds it
// three seconds, clears the message area and sets title text on the menu
// background again.
void ShowMessage(App& app, std::string_view message);

}  // namespace amortix
