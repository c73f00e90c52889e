#pragma once
// A loan that did not come through the screens (read from a loan file, or
// built on the command line) made ready for an analysis exactly as the loan
// information and options screens would leave it.

#include <string_view>

#include "base/result.h"
#include "core/loan_record.h"

namespace amortix {

// The loan information screen's rules (DeriveLoan, with `reportDate`), then
// the options screen's (options::ConfirmOptions) for the ChartType the
// caller has chosen. Done when the loan is ready for its analysis;
// otherwise refused with the message of the first field that stops it, and
// the record must not be analysed.
Result<void> PrepareForAnalysis(LoanRecord& loan, std::string_view reportDate);

}  // namespace amortix
