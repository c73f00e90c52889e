/*
 * Takes extra payments from the command line and puts them over a loan's own. AddWhatIfOptions
 * ties the options to a WhatIf, which CLI11 fills while parsing, so it must outlive the parse;
 * ApplyWhatIf then checks the numbers and changes the record. The lump sums in `extras` are only
 * collected here.
 */
#include "app/what_if.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <string>

#include "app/screen_number.h"
#include "options/option_rules.h"

namespace amortix {

void AddWhatIfOptions(CLI::App& command, WhatIf& whatIf) {
  // The transform runs on the typed text before CLI11 turns it into a number; an option not given
  // leaves its optional empty.
  command
      .add_option("--principal-reduction", whatIf.principalReduction,
                  "What if: one extra payment with the next payment (over the file's)")
      ->transform(ScreenNumberCheck(ScreenField::Money))
      ->type_name("AMOUNT");
  command
      .add_option("--annual-reduction", whatIf.annualReduction,
                  "What if: an extra payment once a year (over the file's)")
      ->transform(ScreenNumberCheck(ScreenField::Money))
      ->type_name("AMOUNT");
  command.add_option("--annual-month", whatIf.annualMonth, "What if: the month of the annual reduction")
      ->transform(ScreenNumberCheck(ScreenField::Month))
      ->type_name("MONTH");
  command
      .add_option("--payment-increase", whatIf.paymentIncrease,
                  "What if: an extra amount with every payment (over the file's)")
      ->transform(ScreenNumberCheck(ScreenField::Money))
      ->type_name("AMOUNT");
  // Kept as typed, one string for each use of the option.
  command.add_option("--extra", whatIf.extras, "What if: a lump sum to principal (repeatable)")
      ->take_all()
      ->type_name("DATE:AMOUNT");
}

Result<void> ApplyWhatIf(const WhatIf& whatIf, LoanRecord& loan) {
  const std::pair<const char*, std::optional<double>> numbers[] = {
      {"--principal-reduction", whatIf.principalReduction},
      {"--annual-reduction", whatIf.annualReduction},
      {"--annual-month", whatIf.annualMonth ? std::optional<double>(*whatIf.annualMonth) : std::nullopt},
      {"--payment-increase", whatIf.paymentIncrease},
  };
  for (const auto& [option, value] : numbers) {
    // Written as !(x >= 0) so that NaN, which fails every comparison, is refused along with
    // negative numbers.
    if (value && (!(*value >= 0) || !std::isfinite(*value)))
      return Refusal{std::string(option) + ": a number of 0 or more"};
  }
  // A given 0 is stored as well: it takes the file's own extra payment away.
  if (whatIf.principalReduction) loan.PrincipalReduction = *whatIf.principalReduction;
  if (whatIf.annualReduction) loan.AnnualReduction = *whatIf.annualReduction;
  if (whatIf.paymentIncrease) loan.PaymentIncrease = *whatIf.paymentIncrease;
  if (whatIf.annualMonth) {
    // Looked at after the reduction is stored, so --annual-reduction 0 with a month is refused
    // even where the file has a reduction.
    if (loan.AnnualReduction == 0) return Refusal{"--annual-month needs an annual reduction (--annual-reduction)"};
    loan.AnnualReductionMonth = *whatIf.annualMonth;
    // As the options screen takes a typed month: 0 or 13 is no month to take as 1.
    if (Result<void> month = options::CheckOption(loan, options::kStartMonthField); !month)
      return Refusal{"--annual-month " + std::to_string(static_cast<int>(*whatIf.annualMonth)) + ": " +
                     month.message()};
  }
  return {};
}

}  // namespace amortix
