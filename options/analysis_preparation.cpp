/*
 * Confirms the options only after the loan has been derived; a failed derivation is returned as a
 * Refusal with its message.
 */
#include "options/analysis_preparation.h"

#include <string>

#include "loan/loan_derivation.h"
#include "options/option_rules.h"

namespace amortix {

Result<void> PrepareForAnalysis(LoanRecord& loan, std::string_view reportDate) {
  if (const LoanResult derived = DeriveLoan(loan, reportDate); !derived.ok())
    return Refusal{std::string(derived.message)};
  return options::ConfirmOptions(loan);
}

}  // namespace amortix
