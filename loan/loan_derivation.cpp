#include "loan/loan_derivation.h"

#include "loan/calendar.h"
#include "loan/info_messages.h"
#include "loan/info_rules.h"

namespace amortix {
namespace {

constexpr LoanResult Refuse(std::string_view message) { return {LoanStatus::Refused, message}; }

LoanResult DateAsTyped(const LoanRecord& loan, LoanDate which) {
  for (DatePart part : {DatePart::Month, DatePart::Day, DatePart::Year}) {
    const DatePartCheck check = ValidateDatePart(loan, which, part);
    if (check.verdict == DatePartVerdict::Refused) return Refuse(check.message);
    if (check.verdict == DatePartVerdict::Stay) return Refuse(kMsgDateMissing);
  }
  return {};
}

// What the field's editor holds a typed value to before the field can be
// left: the limits of the numbers, the parts of a date.
LoanResult AsTyped(InfoField field, const LoanRecord& loan) {
  if (const std::optional<NumberLimit> limit = LimitOf(field); limit && limit->exceeded(loan))
    return Refuse(limit->message);
  switch (field) {
    case InfoField::LastPaid:
      return DateAsTyped(loan, LoanDate::LastPaid);
    case InfoField::NextPayment:
      return DateAsTyped(loan, LoanDate::NextPayment);
    case InfoField::FinalPayment:
      // Left empty by the next payment date: the user must give it.
      if (IsEmptyDate(GetDate(loan, LoanDate::FinalPayment))) return Refuse(kMsgFinalDateNeeded);
      return DateAsTyped(loan, LoanDate::FinalPayment);
    default:
      break;
  }
  return {};
}

// Where the screen would wait for the user to type a value.
std::string_view MissingValue(InfoField field) {
  return field == InfoField::PaymentAmount ? kMsgPaymentMissing : kMsgBalanceMissing;
}

}  // namespace

LoanResult DeriveLoan(LoanRecord& loan, std::string_view reportDate) {
  // Entered as the main menu's Edit enters the screen.
  loan.ComputedPayment = 0;
  loan.ReportDate = std::string(reportDate);
  FillInfoDefaults(loan);  // a loan that gives no payments per year pays monthly

  // Enter in every field from the interest type on. The one unknown is
  // solved at most once: the walk then goes back over the term fields.
  bool solved = false;
  InfoField field = InfoField::InterestType;
  while (field != InfoField::FinalPrompt) {
    if (const LoanResult typed = AsTyped(field, loan); !typed.ok()) return typed;
    const LeaveOutcome outcome = LeaveField(field, loan);
    if (outcome.next <= field) {
      if (!outcome.message.empty()) return Refuse(outcome.message);
      if (outcome.next == field) return Refuse(MissingValue(field));
      if (solved) return Refuse(kMsgOneUnknown);
      solved = true;
    }
    field = outcome.next;
  }
  ReachFinalPrompt(loan);
  return {};
}

}  // namespace amortix
