#include "app/what_if.h"

#include <CLI/CLI.hpp>
#include <cmath>

namespace amortix {

void AddWhatIfOptions(CLI::App& command, WhatIf& whatIf) {
  command.add_option("--principal-reduction", whatIf.principalReduction,
                     "What if: one extra payment with the next payment (over the file's)");
  command.add_option("--annual-reduction", whatIf.annualReduction,
                     "What if: an extra payment once a year (over the file's)");
  command.add_option("--annual-month", whatIf.annualMonth, "What if: the month (1-12) of the annual reduction");
  command.add_option("--payment-increase", whatIf.paymentIncrease,
                     "What if: an extra amount with every payment (over the file's)");
  command.add_option("--extra", whatIf.extras, "What if: a lump sum to principal, DATE:AMOUNT (repeatable)")
      ->take_all();
}

Result<void> ApplyWhatIf(const WhatIf& whatIf, LoanRecord& loan) {
  const std::pair<const char*, std::optional<double>> numbers[] = {
      {"--principal-reduction", whatIf.principalReduction},
      {"--annual-reduction", whatIf.annualReduction},
      {"--annual-month", whatIf.annualMonth ? std::optional<double>(*whatIf.annualMonth) : std::nullopt},
      {"--payment-increase", whatIf.paymentIncrease},
  };
  for (const auto& [option, value] : numbers) {
    if (value && (!(*value >= 0) || !std::isfinite(*value)))
      return Refusal{std::string(option) + ": a number of 0 or more"};
  }
  if (whatIf.principalReduction) loan.PrincipalReduction = *whatIf.principalReduction;
  if (whatIf.annualReduction) loan.AnnualReduction = *whatIf.annualReduction;
  if (whatIf.paymentIncrease) loan.PaymentIncrease = *whatIf.paymentIncrease;
  if (whatIf.annualMonth) {
    if (loan.AnnualReduction == 0) return Refusal{"--annual-month needs an annual reduction (--annual-reduction)"};
    loan.AnnualReductionMonth = *whatIf.annualMonth;
  }
  return {};
}

}  // namespace amortix
