/*
 * Runs the two sets of rules in order and stops at the first refusal, so options are not judged on
 * a loan whose derivation failed.
 */
#include "options/analysis_preparation.h"

#include "loan/loan_derivation.h"
#include "options/option_rules.h"

namespace amortix {

std::string PrepareForAnalysis(LoanRecord& loan, std::string_view reportDate) {
  if (const LoanResult derived = DeriveLoan(loan, reportDate); !derived.ok()) return std::string(derived.message);
  return options::ConfirmOptions(loan);
}

}  // namespace amortix
