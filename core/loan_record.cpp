/*
 * Empties the loan and decides whether its derived values still fit its terms. HandOnDerivedValues
 * keeps a snapshot of the inputs, and ReadyForOptions compares the present ones with it, so code
 * that edits a field need not clear any flag.
 */
#include "core/loan_record.h"

namespace amortix {

void ClearLoan(LoanRecord& loan) {
  loan.StateCode.clear();
  loan.LoanName.clear();
  loan.InterestType.clear();
  loan.ChartType.clear();
  loan.OutputDevice.clear();
  loan.LoanAmount = 0;
  loan.TermYears = 0;
  loan.InterestRate = 0;
  loan.PaymentsPerYear = 0;
  loan.ComputedPayment = 0;
  loan.PaymentAmount = 0;
  loan.CurrentBalance = 0;
  loan.PaymentsBeforeFinal = 0;
  // Enough to make ReadyForOptions refuse, although the old snapshot stays in HandedOn.
  loan.DerivedValuesCurrent = false;
  loan.PrincipalReduction = 0;
  loan.PaymentIncrease = 0;
  loan.LastPaidMonth = loan.LastPaidDay = loan.LastPaidYear = 0;
  loan.NextPaymentMonth = loan.NextPaymentDay = loan.NextPaymentYear = 0;
  loan.FinalPaymentMonth = loan.FinalPaymentDay = loan.FinalPaymentYear = 0;
}

DerivationValues DerivationValuesOf(const LoanRecord& loan) {
  // Positional: the order must match the members of DerivationValues.
  return {loan.InterestType,
          loan.LoanAmount,
          loan.TermYears,
          loan.InterestRate,
          loan.PaymentsPerYear,
          loan.PaymentAmount,
          loan.CurrentBalance,
          {loan.LastPaidMonth, loan.LastPaidDay, loan.LastPaidYear, loan.NextPaymentMonth, loan.NextPaymentDay,
           loan.NextPaymentYear, loan.FinalPaymentMonth, loan.FinalPaymentDay, loan.FinalPaymentYear},
          loan.ComputedPayment};
}

void HandOnDerivedValues(LoanRecord& loan) {
  loan.DerivedValuesCurrent = true;
  loan.HandedOn = DerivationValuesOf(loan);
}

bool ReadyForOptions(const LoanRecord& loan) {
  // The comparison is exact, so a changed term set back to its old value counts as current again.
  return loan.DerivedValuesCurrent && loan.PaymentsBeforeFinal > 0 && DerivationValuesOf(loan) == loan.HandedOn;
}

}  // namespace amortix
