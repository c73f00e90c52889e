#pragma once
// What-ifs: extra payments given on the command line, put over the loan
// file's own for one run (`report`, `show`, `compare`), then checked by the
// options screen's rules with its messages, as if typed into that screen.

#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "core/loan_record.h"

namespace CLI {
class App;
}

namespace amortix {

struct WhatIf {
  std::optional<double> principalReduction, annualReduction, paymentIncrease;
  std::optional<float> annualMonth;
  std::vector<std::string> extras;  // --extra DATE:AMOUNT: lump sums, as the events file's extra lines

  bool Any() const {
    return principalReduction || annualReduction || paymentIncrease || annualMonth || !extras.empty();
  }
};

// --principal-reduction, --annual-reduction, --annual-month, --payment-increase, --extra.
void AddWhatIfOptions(CLI::App& command, WhatIf& whatIf);

// Checks the values as numbers (0 or more, finite; a month needs an annual
// reduction, the file's or the command line's) and puts them into `loan`,
// a loan just read from its file.
Result<void> ApplyWhatIf(const WhatIf& whatIf, LoanRecord& loan);

}  // namespace amortix
