#include "loan/loan_derivation.h"

#include "loan/calendar.h"
#include "loan/info_messages.h"
#include "loan/money_rounding.h"

namespace amortix {
namespace {

constexpr LoanResult Refuse(std::string_view message) { return {LoanStatus::Refused, message}; }

bool TermsKnown(const LoanRecord& loan) {
  return loan.LoanAmount != 0 && loan.TermYears != 0 && loan.InterestRate != 0;
}

// Loan Amount, Term in Years, Interest Rate and Payments per Year, left forward.
LoanResult TermFields(LoanRecord& loan) {
  if (loan.LoanAmount > kMaxLoanAmount) return Refuse(kMsgLoanAmountTooLarge);
  if (loan.LoanAmount == 0) loan.ComputedPayment = 0;

  if (loan.TermYears > kMaxTermYears) return Refuse(kMsgTooManyYears);
  if (loan.LoanAmount == 0 && loan.TermYears == 0) return Refuse(kMsgOneUnknown);
  if (loan.TermYears == 0) loan.ComputedPayment = 0;

  if (loan.InterestRate > kMaxInterestRate) return Refuse(kMsgRateTooLarge);
  if (loan.InterestRate == 0 && (loan.LoanAmount == 0 || loan.TermYears == 0)) return Refuse(kMsgOneUnknown);
  if (TermsKnown(loan)) {
    loan.InterestRate = RoundRate5(loan.InterestRate);
  } else {
    loan.ComputedPayment = 0;
  }

  if (loan.PaymentsPerYear <= 0) loan.PaymentsPerYear = 12;
  if (!IsListedPaymentsPerYear(loan.PaymentsPerYear)) return Refuse(kMsgListedOptions);
  if (loan.PaymentsPerYear >= 26 && IsSimpleInterest(loan)) loan.InterestType = "M";
  if (!IsSimpleInterest(loan)) SetDate(loan, LoanDate::LastPaid, {});
  if (TermsKnown(loan)) return ComputePayment(loan);
  return {};
}

// Payment Amount left forward. `solved` is set when it solved the unknown
// term: the screen then walks the term fields again.
LoanResult PaymentField(LoanRecord& loan, bool& solved) {
  solved = false;
  if (loan.PaymentAmount > kMaxPayment) return Refuse(kMsgPaymentAmountTooLarge);
  if (loan.PaymentAmount == 0) return Refuse(kMsgPaymentMissing);
  if (loan.LoanAmount == 0) {
    SolveLoanAmount(loan);
    solved = true;
    return {};
  }
  if (loan.TermYears == 0) {
    solved = true;
    return SolveTermYears(loan);
  }
  if (loan.InterestRate == 0) {
    solved = true;
    return SolveInterestRate(loan);
  }
  if (!IsSimpleInterest(loan) && IsInterestOnlyLoan(loan)) loan.CurrentBalance = loan.LoanAmount;
  // A payment below the interest is accepted with a warning only.
  return {};
}

LoanResult BalanceField(const LoanRecord& loan) {
  if (CurrentBalanceTooLarge(loan)) return Refuse(kMsgBalanceTooLarge);
  if (loan.CurrentBalance == 0) return Refuse(kMsgBalanceMissing);
  return FirstPaymentTest(loan);
}

LoanResult DateField(const LoanRecord& loan, LoanDate which) {
  for (DatePart part : {DatePart::Month, DatePart::Day, DatePart::Year}) {
    const DatePartCheck check = ValidateDatePart(loan, which, part);
    if (check.verdict == DatePartVerdict::Refused) return Refuse(check.message);
    if (check.verdict == DatePartVerdict::Stay) return Refuse(kMsgDateMissing);
  }
  return {};
}

LoanResult DateFields(LoanRecord& loan) {
  if (IsSimpleInterest(loan)) {
    if (LoanResult r = DateField(loan, LoanDate::LastPaid); !r.ok()) return r;
  }
  if (LoanResult r = DateField(loan, LoanDate::NextPayment); !r.ok()) return r;
  if (LoanResult r = CheckNextPaymentDate(loan); !r.ok()) return r;
  if (ComputeFinalDate(loan) == FinalDateOutcome::LeftForUser) return Refuse(kMsgFinalDateNeeded);
  if (LoanResult r = DateField(loan, LoanDate::FinalPayment); !r.ok()) return r;
  if (LoanResult r = CheckFinalPaymentDate(loan); !r.ok()) return r;
  return DeriveSchedule(loan);
}

}  // namespace

LoanResult DeriveLoan(LoanRecord& loan, std::string_view reportDate) {
  // Entered as the main menu's Edit enters the screen.
  loan.ComputedPayment = 0;
  loan.ReportDate = std::string(reportDate);
  if (loan.InterestType.empty()) loan.InterestType = "M";

  // The unknown is solved at most once; the screen then walks the term
  // fields again with every term known.
  for (int pass = 0; pass < 2; ++pass) {
    if (LoanResult r = TermFields(loan); !r.ok()) return r;
    bool solved = false;
    if (LoanResult r = PaymentField(loan, solved); !r.ok()) return r;
    if (!solved) break;
  }
  if (!TermsKnown(loan)) return Refuse(kMsgOneUnknown);

  if (LoanResult r = BalanceField(loan); !r.ok()) return r;
  if (LoanResult r = DateFields(loan); !r.ok()) return r;

  // "Any changes to this section [Y/N] "
  loan.BalloonFlag.clear();
  BalloonTest(loan);
  return {};
}

}  // namespace amortix
