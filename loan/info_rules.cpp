/*
 * Decides, field by field, what leaving or keying a field does to a LoanRecord and which field
 * comes next. LeaveField picks the rule for a forward move and LeaveBackward the one for a
 * backward move; a rule changes the record in place and hands back a LeaveOutcome for the caller
 * to draw. Naming the field just left as next means the user stays there. Zero stands for a value
 * not yet known: the early rules let through at most one unknown among amount, term and rate, and
 * LeavePaymentAmount solves it from the payment and sends the user back to that field, from where
 * the walk runs forward again.
 */
#include "loan/info_rules.h"

#include "loan/calendar.h"
#include "loan/info_messages.h"
#include "loan/loan_math.h"
#include "loan/money_rounding.h"

namespace amortix {
namespace {

// Mortgage loans have no last-paid date.
void ApplyInterestTypeToDates(LoanRecord& loan) {
  // Runs on both ways to a mortgage loan: the interest type field left forward, and Payments per
  // Year forcing the type. A simple interest loan keeps its date.
  if (!IsSimpleInterest(loan)) SetDate(loan, LoanDate::LastPaid, {});
}

}  // namespace

void DefaultInterestType(LoanRecord& loan) {
  // Fills only an empty type, so a choice already made survives repeated calls.
  if (loan.InterestType.empty()) loan.InterestType.assign(1, 'M');  // not = "M": g++ 12 warns falsely (-Wrestrict)
}

void FillInfoDefaults(LoanRecord& loan) {
  DefaultInterestType(loan);
  // Zero is also what LeavePaymentsPerYear stores after refusing a number, so a screen left at
  // that point gets the default on its next entry.
  if (loan.PaymentsPerYear <= 0) loan.PaymentsPerYear = kDefaultPaymentsPerYear;
}

bool TermsKnown(const LoanRecord& loan) {
  // Also serves the screen as the test for whether Backspace is allowed in Payments per Year.
  return loan.LoanAmount != 0 && loan.TermYears != 0 && loan.InterestRate != 0;
}

bool ShowsInterestOnly(const LoanRecord& loan) { return !IsSimpleInterest(loan) && IsInterestOnlyLoan(loan); }

LeaveOutcome LeaveInterestType(LoanRecord& loan) {
  ApplyInterestTypeToDates(loan);
  return {InfoField::LoanAmount, {}, kRedrawDateRows};
}

LeaveOutcome LeaveLoanAmount(LoanRecord& loan) {
  // With an amount given, the old computed payment stands until Payments per Year is left and
  // works it out afresh. Without one it has no basis and goes to 0.
  if (loan.LoanAmount != 0) return {InfoField::TermYears};
  loan.ComputedPayment = 0;
  return {InfoField::TermYears, {}, kRedrawComputedPayment | kRedrawInterestOnlyNote};
}

LeaveOutcome LeaveTermYears(LoanRecord& loan) {
  // The second unknown is refused where it appears: amount 0 and term 0 keeps the user here, while
  // amount 0 and term 30 goes on.
  if (loan.LoanAmount == 0 && loan.TermYears == 0) return {InfoField::TermYears, kMsgOneUnknown};
  if (loan.TermYears != 0) return {InfoField::InterestRate};
  loan.ComputedPayment = 0;
  return {InfoField::InterestRate, {}, kRedrawComputedPayment};
}

LeaveOutcome LeaveInterestRate(LoanRecord& loan) {
  // A rate of 0 passes only when amount and term are both known: 100,000 over 30 years goes on
  // with the rate to be solved, but amount 0 over 30 years is refused here.
  if (loan.InterestRate == 0 && (loan.LoanAmount == 0 || loan.TermYears == 0)) {
    return {InfoField::InterestRate, kMsgOneUnknown};
  }
  if (!TermsKnown(loan)) {
    loan.ComputedPayment = 0;
    return {InfoField::PaymentsPerYear, {}, kRedrawComputedPayment};
  }
  // Rounding can change what was typed, so the rate is asked to be drawn again.
  loan.InterestRate = RoundRate5(loan.InterestRate);
  return {InfoField::PaymentsPerYear, {}, kRedrawInterestRate};
}

LeaveOutcome LeavePaymentsPerYear(LoanRecord& loan) {
  if (loan.PaymentsPerYear == 0) return {InfoField::PaymentsPerYear};
  // The digits the field accepts can still form an unlisted number such as 24. It is set to 0, and
  // the zero test above then holds the user here until something else is typed.
  if (!IsListedPaymentsPerYear(loan.PaymentsPerYear)) {
    loan.PaymentsPerYear = 0;
    return {InfoField::PaymentsPerYear, kMsgListedOptions, kRedrawPaymentsPerYear};
  }
  unsigned redraw = kRedrawNothing;
  // Simple interest is figured for up to 12 payments a year.
  if (loan.PaymentsPerYear >= 26 && IsSimpleInterest(loan)) {
    // Of the listed choices this concerns 26 and 52. The type changes without a message, so the
    // redraw bit is what shows it to the user.
    loan.InterestType = "M";
    ApplyInterestTypeToDates(loan);
    redraw |= kRedrawInterestType;
  }
  // With one value unknown there is nothing to compute yet; the payment typed next is what it will
  // be solved from.
  if (!TermsKnown(loan)) return {InfoField::PaymentAmount, {}, redraw};
  const LoanResult result = ComputePayment(loan);
  redraw |= kRedrawComputedPayment;
  // The bits gathered so far go along with the failure, so a forced change of type is still drawn.
  if (!result.ok()) return {InfoField::LoanAmount, result.message, redraw};
  return {InfoField::PaymentAmount, {}, redraw};
}

LeaveOutcome LeavePaymentAmount(LoanRecord& loan) {
  if (loan.PaymentAmount == 0) return {InfoField::PaymentAmount};
  // The one unknown is solved, and its field is entered to show it (or to
  // refuse it there).
  if (loan.LoanAmount == 0) {
    // Example: amount 0, term 30, rate 10, 12 payments and a payment of 877.57 give an amount of
    // about 100,000. Walking forward again, all terms are now known, so Payments per Year computes
    // the payment and this rule passes on to the checks below.
    SolveLoanAmount(loan);
    return {InfoField::LoanAmount, {}, kRedrawComputedPayment};
  }
  if (loan.TermYears == 0) {
    const LoanResult result = SolveTermYears(loan);
    // A failed solution names this same field as next, so the user stays and can change the
    // payment.
    if (!result.ok()) return {InfoField::PaymentAmount, result.message};
    return {InfoField::TermYears, {}, kRedrawComputedPayment};
  }
  if (loan.InterestRate == 0) {
    const LoanResult result = SolveInterestRate(loan);
    if (!result.ok()) return {InfoField::PaymentAmount, result.message, kRedrawInterestRate};
    return {InfoField::InterestRate, {}, kRedrawInterestRate | kRedrawComputedPayment};
  }
  unsigned redraw = kRedrawInterestOnlyNote;
  // An interest-only loan never pays down its balance.
  if (ShowsInterestOnly(loan)) {
    loan.CurrentBalance = loan.LoanAmount;
    redraw |= kRedrawCurrentBalance;
  }
  // A payment below the interest is accepted with a warning only.
  const LoanResult warning = NegativeAmortizationTest(loan);
  // An empty report date is asked for; one already filled in is skipped. Since next is never the
  // Payment Amount here, a warning is shown and the walk still goes on.
  const InfoField next = loan.ReportDate.empty() ? InfoField::ReportDate : InfoField::CurrentBalance;
  return {next, warning.ok() ? std::string_view() : warning.message, redraw};
}

LeaveOutcome BackFromPaymentAmount(LoanRecord& loan) {
  // Payments per Year comes next, and leaving it forward fills the computed payment again if the
  // terms are known.
  loan.ComputedPayment = 0;
  return {InfoField::PaymentsPerYear, {}, kRedrawComputedPayment | kRedrawInterestOnlyNote};
}

LeaveOutcome LeaveCurrentBalance(LoanRecord& loan) {
  if (loan.CurrentBalance == 0) return {InfoField::CurrentBalance};
  const LoanResult test = FirstPaymentTest(loan);
  if (!test.ok()) return {InfoField::CurrentBalance, test.message};
  return {InfoField::Calculator, {}, kRedrawDateRows};
}

LeaveOutcome LeaveCalculator(LoanRecord& loan) {
  // The calculator may have changed the balance since the test last ran.
  const LoanResult test = FirstPaymentTest(loan);
  if (!test.ok()) return {InfoField::CurrentBalance, test.message};
  // A mortgage loan skips the last-paid date, which was emptied when its type was applied.
  // LeaveBackward mirrors this choice from Next Payment.
  return {IsSimpleInterest(loan) ? InfoField::LastPaid : InfoField::NextPayment};
}

LeaveOutcome LeaveNextPayment(LoanRecord& loan) {
  // The date must pass its check before the final date is worked out from the loan. If none is
  // computed, the walk still goes on and nothing is redrawn.
  const LoanResult order = CheckNextPaymentDate(loan);
  if (!order.ok()) return {InfoField::NextPayment, order.message};
  const bool computed = ComputeFinalDate(loan) == FinalDateOutcome::Computed;
  return {InfoField::FinalPayment, {}, computed ? kRedrawFinalDate : kRedrawNothing};
}

LeaveOutcome LeaveFinalPayment(LoanRecord& loan) {
  LoanResult result = CheckFinalPaymentDate(loan);
  // The schedule is derived only from a final date that passed; a failure of either step keeps the
  // user at the date with its own message.
  if (result.ok()) result = DeriveSchedule(loan);
  if (!result.ok()) return {InfoField::FinalPayment, result.message};
  return {InfoField::FinalPrompt};
}

void ReachFinalPrompt(LoanRecord& loan) {
  // Cleared first so that a flag from an earlier pass cannot outlast a change to the loan.
  loan.BalloonFlag.clear();
  BalloonTest(loan);
}

// The switch has no default, so a compiler that warns about unhandled enumerators points out a new
// field here; left out, it would end the screen through Done.
LeaveOutcome LeaveField(InfoField field, LoanRecord& loan) {
  switch (field) {
    case InfoField::LoanName:
      return {InfoField::InterestType};
    case InfoField::InterestType:
      return LeaveInterestType(loan);
    case InfoField::LoanAmount:
      return LeaveLoanAmount(loan);
    case InfoField::TermYears:
      return LeaveTermYears(loan);
    case InfoField::InterestRate:
      return LeaveInterestRate(loan);
    case InfoField::PaymentsPerYear:
      return LeavePaymentsPerYear(loan);
    case InfoField::PaymentAmount:
      return LeavePaymentAmount(loan);
    case InfoField::ReportDate:
      return {InfoField::CurrentBalance};
    case InfoField::CurrentBalance:
      return LeaveCurrentBalance(loan);
    case InfoField::Calculator:
      return LeaveCalculator(loan);
    case InfoField::LastPaid:
      return {InfoField::NextPayment};
    case InfoField::NextPayment:
      return LeaveNextPayment(loan);
    case InfoField::FinalPayment:
      return LeaveFinalPayment(loan);
    case InfoField::FinalPrompt:
    case InfoField::Done:
      break;
  }
  return {InfoField::Done};
}

// Nothing is checked on the way back, since the forward rules run again when the user returns.
// Current Balance leads to Report Date even when that is filled in, which is how a date skipped on
// the way forward can be edited.
LeaveOutcome LeaveBackward(InfoField field, LoanRecord& loan) {
  switch (field) {
    case InfoField::InterestType:
      return {InfoField::LoanName};
    case InfoField::LoanAmount:
      return {InfoField::InterestType};
    case InfoField::TermYears:
      return {InfoField::LoanAmount};
    case InfoField::InterestRate:
      return {InfoField::TermYears};
    case InfoField::PaymentsPerYear:
      return {InfoField::InterestRate};
    case InfoField::PaymentAmount:
      return BackFromPaymentAmount(loan);
    case InfoField::ReportDate:
      return {InfoField::PaymentAmount};
    case InfoField::CurrentBalance:
      return {InfoField::ReportDate};
    case InfoField::Calculator:
      return {InfoField::CurrentBalance};
    case InfoField::LastPaid:
      return {InfoField::Calculator};
    case InfoField::NextPayment:
      return {IsSimpleInterest(loan) ? InfoField::LastPaid : InfoField::Calculator};
    case InfoField::FinalPayment:
      return {InfoField::NextPayment};
    case InfoField::FinalPrompt:
      return {InfoField::FinalPayment};
    case InfoField::LoanName:
    case InfoField::Done:
      break;
  }
  return {InfoField::Done};
}

// The comparisons written here are strict, so a value equal to its limit is accepted. Payments per
// Year has no entry because its rule tests against a list instead.
std::optional<NumberLimit> LimitOf(InfoField field) {
  switch (field) {
    case InfoField::LoanAmount:
      return NumberLimit{[](const LoanRecord& l) { return l.LoanAmount > kMaxLoanAmount; }, kMsgLoanAmountTooLarge};
    case InfoField::TermYears:
      return NumberLimit{[](const LoanRecord& l) { return l.TermYears > kMaxTermYears; }, kMsgTooManyYears};
    case InfoField::InterestRate:
      return NumberLimit{[](const LoanRecord& l) { return l.InterestRate > kMaxInterestRate; }, kMsgRateTooLarge};
    case InfoField::PaymentAmount:
      return NumberLimit{[](const LoanRecord& l) { return l.PaymentAmount > kMaxPayment; }, kMsgPaymentAmountTooLarge};
    case InfoField::CurrentBalance:
      return NumberLimit{CurrentBalanceTooLarge, kMsgBalanceTooLarge};
    default:
      return std::nullopt;
  }
}

// While a term is unknown the computed payment is 0; copying it leaves the payment at 0, and
// LeavePaymentAmount keeps waiting for one.
KeyOutcome CopyComputedPayment(LoanRecord& loan) {
  loan.PaymentAmount = loan.ComputedPayment;
  loan.LoanChanged = 1;
  return {true};
}

KeyOutcome ChooseInterestOnly(LoanRecord& loan) {
  // The type is tested first, so a simple interest loan gets its message even without a computed
  // payment.
  if (IsSimpleInterest(loan)) return {true, kMsgInterestOnlyMortgage};
  if (loan.ComputedPayment <= 0) return {};
  if (loan.PaymentAmount == 0) {
    ApplyInterestOnlyPayment(loan);
    loan.LoanChanged = 1;
    return {true, {}, kRedrawCurrentBalance};
  }
  // For 100,000 at 10 % with 12 payments a year, a payment of 833.33 is already the interest-only
  // one and the key does nothing; 877.57 must be deleted first.
  if (loan.PaymentAmount != InterestOnlyPayment(loan)) return {true, kMsgInterestOnlyDelete};
  return {};
}

KeyOutcome CopyLoanAmount(LoanRecord& loan) {
  // The copy is not tested here; FirstPaymentTest runs when the field is left forward.
  loan.CurrentBalance = loan.LoanAmount;
  loan.LoanChanged = 1;
  return {true};
}

}  // namespace amortix
