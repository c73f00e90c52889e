#pragma once
// The printed savings chart, the last part of the loan/savings report: on
// the loan chart's page when that chart has fewer than 8 lines, else on a
// page of its own with the loan name and date; the principal-reduction rows,
// the "PAYMENT INCREASE" sub-heading and the payment-increase rows, each row
// from the savings table and followed by the keyboard check.

#include "core/app.h"
#include "engine/savings_table.h"

namespace amortix {

// Loan charts of this many lines or more push the savings chart to a new page.
inline constexpr int kSavingsChartOwnPageLines = 8;

// One row: the amount, interest saved, (balloon payment,) interest expense
// and the payments remaining, with the pictures of ReportPictures.
void PrintSavingsRow(App& app, const SavingsRow& row);

// The page decision, heading and both sections. The ladders are filled and
// ordered here; `base` is the loan chart just printed.
void PrintSavingsChart(App& app, const SavingsBase& base);

}  // namespace amortix
