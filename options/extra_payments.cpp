/*
 * Reads and writes the three extra payments through one selector and tests them against their
 * limits; the tests leave the loan alone, so setting a refused value to 0 is up to the caller.
 */
#include "options/extra_payments.h"

namespace amortix::options {

double ExtraPaymentValue(const LoanRecord& loan, ExtraPayment extra) {
  switch (extra) {
    case ExtraPayment::PrincipalReduction:
      return loan.PrincipalReduction;
    case ExtraPayment::AnnualReduction:
      return loan.AnnualReduction;
    default:
      return loan.PaymentIncrease;
  }
}

void SetExtraPayment(LoanRecord& loan, ExtraPayment extra, double value) {
  switch (extra) {
    case ExtraPayment::PrincipalReduction:
      loan.PrincipalReduction = value;
      break;
    case ExtraPayment::AnnualReduction:
      loan.AnnualReduction = value;
      break;
    default:
      loan.PaymentIncrease = value;
      break;
  }
}

std::string_view ExtraPaymentName(ExtraPayment extra) {
  switch (extra) {
    case ExtraPayment::PrincipalReduction:
      return "Principal Reduction";
    case ExtraPayment::AnnualReduction:
      return "Annual Reduction";
    default:
      return "Payment Increase";
  }
}

bool ExtraPaymentTooLarge(const LoanRecord& loan, ExtraPayment extra) {
  const double value = ExtraPaymentValue(loan, extra);
  if (value > kLargestExtraPayment) return true;
  const double other = extra == ExtraPayment::PrincipalReduction ? loan.AnnualReduction : loan.PrincipalReduction;
  // A sum equal to the balance passes: 49,000 with a payment of 1,000 fits a balance of 50,000,
  // and 49,001 does not. Zero is exempt, so a loan whose payment alone exceeds its balance is not
  // refused for an extra it does not have.
  return value > 0 && value + loan.PaymentAmount + other > loan.CurrentBalance;
}

bool ExtraPaymentTooSmall(const LoanRecord& loan, ExtraPayment extra) {
  const double value = ExtraPaymentValue(loan, extra);
  // The limit itself passes: 10 is a valid reduction, 9.99 is not.
  return value > 0 && value < (extra == ExtraPayment::PaymentIncrease ? kSmallestIncrease : kSmallestReduction);
}

}  // namespace amortix::options
