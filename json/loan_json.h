#pragma once
// A loan as JSON: its terms and the figures the engine derives from them
// (the object `show` gives for each loan, and the "loan" of each loan of a
// report), and the figures of one run for `compare`. A figure joins the
// object as a key of its own; a key is never renamed, removed or given
// another kind of value (the shape is documented in amortix(1)).

#include <string>

#include "core/loan_record.h"
#include "engine/loan_figures.h"
#include "json/json_values.h"

namespace amortix::json {

// name, interest, amount, years, rate, payments_per_year, payment,
// balance, next_payment, final_payment, payments_left, balloon (null for
// none), total_interest, principal_reduction, annual_reduction,
// annual_month, payment_increase. `figures` is the run without extras.
Json LoanObject(const LoanRecord& loan, const LoanFigures& figures);

// payment, payments_left, final_payment, total_interest, total_paid, balloon.
Json FiguresObject(const LoanFigures& figures);

// The second run less the first, for the figures that are amounts and
// counts (no final_payment).
Json DifferenceObject(const LoanFigures& first, const LoanFigures& second);

// A JSON document as text: one line, any byte of a text that is not UTF-8
// (a file name, say) as U+FFFD.
std::string Text(const Json& document);

}  // namespace amortix::json
