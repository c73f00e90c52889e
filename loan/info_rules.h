#pragma once
// What leaving each field of the loan information screen does to the loan,
// without the screen: the values it changes, the message it gives and the
// field it goes to. The screen calls these and draws what they changed;
// DeriveLoan calls them in the screen's order for a loan that was never
// typed. Each rule works on the record it is given (the loan mathematics
// works in place) and touches nothing else.

#include <optional>
#include <string_view>

#include "core/loan_record.h"

namespace amortix {

// The fields in the order the user walks through them.
enum class InfoField {
  LoanName,
  InterestType,
  LoanAmount,
  TermYears,
  InterestRate,
  PaymentsPerYear,
  PaymentAmount,
  ReportDate,
  CurrentBalance,
  Calculator,
  LastPaid,
  NextPayment,
  FinalPayment,
  FinalPrompt,
  Done,  // the screen is left (StateCode is set)
};

// What a rule changed that the screen shows elsewhere than in the field left.
enum Redraw : unsigned {
  kRedrawNothing = 0,
  kRedrawPaymentsPerYear = 1u << 0,
  kRedrawInterestType = 1u << 1,  // and the date rows, which follow it
  kRedrawInterestRate = 1u << 2,
  kRedrawComputedPayment = 1u << 3,
  kRedrawInterestOnlyNote = 1u << 4,  // shown or hidden as the loan now is
  kRedrawCurrentBalance = 1u << 5,
  kRedrawDateRows = 1u << 6,
  kRedrawFinalDate = 1u << 7,
};

struct LeaveOutcome {
  InfoField next;
  // Shown before the cursor moves; "" for none. When `next` is the field
  // left, the value is refused and the user stays (a message) or must still
  // type one (none).
  std::string_view message = {};
  unsigned redraw = kRedrawNothing;
};

// The interest type a loan has before the user chooses one.
void DefaultInterestType(LoanRecord& loan);
// What the screen shows for values not set as it is entered: mortgage
// interest and 12 payments a year.
void FillInfoDefaults(LoanRecord& loan);
// Amount, term and rate all given: none of them is left to be solved.
bool TermsKnown(const LoanRecord& loan);
// The interest-only note belongs to mortgage loans paying only interest.
bool ShowsInterestOnly(const LoanRecord& loan);

// Each rule: the field left forward (Down, Enter or Right), with the value
// the user typed in place.
LeaveOutcome LeaveInterestType(LoanRecord& loan);
LeaveOutcome LeaveLoanAmount(LoanRecord& loan);
LeaveOutcome LeaveTermYears(LoanRecord& loan);
LeaveOutcome LeaveInterestRate(LoanRecord& loan);
LeaveOutcome LeavePaymentsPerYear(LoanRecord& loan);
LeaveOutcome LeavePaymentAmount(LoanRecord& loan);
LeaveOutcome LeaveCurrentBalance(LoanRecord& loan);
// The calculator selector left without choosing the calculator.
LeaveOutcome LeaveCalculator(LoanRecord& loan);
LeaveOutcome LeaveNextPayment(LoanRecord& loan);
LeaveOutcome LeaveFinalPayment(LoanRecord& loan);
// Payment Amount left backwards: the computed payment is worked out again.
LeaveOutcome BackFromPaymentAmount(LoanRecord& loan);
// Reaching "Any changes to this section [Y/N] ": the balloon flag.
void ReachFinalPrompt(LoanRecord& loan);

// The field rule for `field` (a field without one goes straight on).
LeaveOutcome LeaveField(InfoField field, LoanRecord& loan);
// The field left backwards (Up or Left): the field before it in the walk
// (the Loan Name's is the main menu: Done); only the Payment Amount's has a
// rule of its own.
LeaveOutcome LeaveBackward(InfoField field, LoanRecord& loan);

// The limit a number field holds a typed value to, none for a field
// without one: a value above it is refused with the message.
struct NumberLimit {
  bool (*exceeded)(const LoanRecord& loan);
  std::string_view message;
};
std::optional<NumberLimit> LimitOf(InfoField field);

// What a key a field takes for itself did to the loan: whether the field is
// entered again (a value changed or a message shows), the message, and what
// else to redraw.
struct KeyOutcome {
  bool reenter = false;
  std::string_view message = {};
  unsigned redraw = kRedrawNothing;
};
// Space at the Payment Amount: the computed payment is copied.
KeyOutcome CopyComputedPayment(LoanRecord& loan);
// "I" at the Payment Amount: the interest-only payment, for a mortgage loan
// with a computed payment and no payment typed yet (the balance becomes the
// whole amount); a payment typed must be deleted first.
KeyOutcome ChooseInterestOnly(LoanRecord& loan);
// Space at the Current Balance: the loan amount is copied.
KeyOutcome CopyLoanAmount(LoanRecord& loan);

}  // namespace amortix
