#pragma once
// One loan of a report as JSON: its terms and figures (json/loan_json.h)
// and the rows of the analysis, the same rows the CSV table has:
//   loan, accelerated   "chart": [{year, begin_balance, principal, interest}]
//   savings, screen     "reductions" and "increases": [{amount,
//   savings               interest_saved, interest_expense, balloon_payment,
//                         payments, years, months, payments_saved}], null
//                         where the chart shows no figure
//   schedule            "schedule": [{number, date, payment, principal,
//                         interest, balance, fiscal_year}]

#include <string>

#include "core/loan_record.h"
#include "engine/analysis_kind.h"
#include "json/json_values.h"

namespace amortix::json {

// {"file", "loan", then the analysis' rows}; the loan must be prepared
// for the analysis.
Json ReportLoan(const std::string& file, const LoanRecord& loan, Analysis analysis);

// The name of the analysis in a report's document ("loan", "savings",
// "screen-savings", "accelerated", "schedule").
const char* AnalysisName(Analysis analysis);

}  // namespace amortix::json
