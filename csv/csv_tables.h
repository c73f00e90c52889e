#pragma once
// The four analyses as CSV tables, with the figures of the engine's runs and
// the savings table, exactly as the screen reports show them:
//   loan, accelerated  year, begin_balance, principal, interest
//                      (one record per chart line, the final line included)
//   savings            section, amount, interest_saved, interest_expense,
//                      balloon_payment, payments, years, months, payments_saved
//                      (the printed savings chart's rows, as the text and PDF
//                      reports print them; a field is empty where the chart
//                      shows no figure)
//   screen savings     the same columns, the screen savings chart's rows
//   schedule           number, date, payment, principal, interest, balance,
//                      fiscal_year (every payment of the amortize schedule),
//                      and with `notes` a last column, note: what the loan's
//                      events did to the payment ("extra 5,000.00 recast",
//                      "rate 8%; payment 2,201.29"), empty where nothing
// The loan must be derived (as the loan information screen leaves it) and
// its options set.

#include <optional>
#include <string>
#include <vector>

#include "core/loan_record.h"
#include "engine/analysis_kind.h"

namespace amortix::csv {

using amortix::Analysis;

// The header record's field names; `leading` names a first column ("file").
std::vector<std::string> Header(Analysis analysis, const std::optional<std::string>& leading = std::nullopt,
                                bool notes = false);

// Appends the records of the loan's analysis; `leading` is the first
// field of every record when given.
void AppendRecords(std::string& out, const LoanRecord& loan, Analysis analysis,
                   const std::optional<std::string>& leading = std::nullopt, bool notes = false);

// Header and records of one loan.
std::string Table(const LoanRecord& loan, Analysis analysis);

}  // namespace amortix::csv
