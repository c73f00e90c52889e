/*
 * Derives the loan, then sets the option defaults and the payment count of the first fiscal year,
 * and checks the extra payments last, all on the same record. The first failure ends the work and
 * its message is returned, so later steps never run on a loan that could not be derived.
 */
#include "app/loan_preparation.h"

#include "csv/csv_format.h"
#include "loan/loan_derivation.h"
#include "options/extra_payments.h"
#include "options/fiscal_year.h"
#include "options/option_defaults.h"
#include "options/options_view.h"

namespace amortix {

std::string PrepareLoan(LoanRecord& loan, std::string_view reportDate) {
  if (const LoanResult derived = DeriveLoan(loan, reportDate); !derived.ok()) return std::string(derived.message);

  options::ApplyOptionDefaults(loan);
  loan.PaymentsFirstYear = options::PaymentsInFirstFiscalYear(loan, static_cast<int>(loan.SubTotalsMonth));
  // The extra payments as the options screen confirms them.
  using options::ExtraPayment;
  for (ExtraPayment extra :
       {ExtraPayment::PrincipalReduction, ExtraPayment::AnnualReduction, ExtraPayment::PaymentIncrease}) {
    const std::string name(options::ExtraPaymentName(extra));
    if (options::ExtraPaymentTooLarge(loan, extra)) return name + " too large. Please redo.";
    if (options::ExtraPaymentTooSmall(loan, extra)) return name + " too small. Please redo.";
  }
  // Without an annual reduction the month does not matter. Paid quarterly from March, a starting
  // month of 2 is refused.
  if (loan.AnnualReduction != 0 && !options::IsPaymentMonth(loan, loan.AnnualReductionMonth)) {
    std::string message = "Starting Month " + csv::Count(loan.AnnualReductionMonth) + " has no payment." +
                          options::ValidMonthsText(options::PaymentMonths(loan));
    message.erase(message.find_last_not_of(' ') + 1);
    return message;
  }
  return "";
}

}  // namespace amortix
