#pragma once
// A loan that did not come through the screens (read from a loan file, or
// given on the command line) made ready for an analysis: derived as the loan
// information screen derives it, then given the options screen's defaults,
// first fiscal year and checks of the extra payments. `report`, `new`,
// `show` and `compare` all call this one function, so none of them can
// drift from the screens.

#include <string>
#include <string_view>

#include "core/loan_record.h"

namespace amortix {

// Returns "" when the loan is ready, else the message the screen that would
// stop the user gives (the loan is then partly derived and must not be used).
std::string PrepareLoan(LoanRecord& loan, std::string_view reportDate);

}  // namespace amortix
