#pragma once
// The analysis options a loan has before the options screen shows them.

#include "core/loan_record.h"

namespace amortix::options {

// Empty or zero options take their defaults: the loan/savings chart on the
// screen, no compact printout, sub-totals in December, payment numbers from
// 1, an annual reduction in January.
void ApplyOptionDefaults(LoanRecord& loan);

}  // namespace amortix::options
