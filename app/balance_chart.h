#pragma once
// Charts of the balance over time (render/balance_plot.h) from the engine's
// runs: `report --report plot`, and the --plot of `show`, `compare` and
// `refinance`.

#include <string>
#include <vector>

#include "app/loan_list.h"
#include "base/result.h"
#include "cost/actuarial.h"
#include "engine/amortization_engine.h"
#include "render/balance_plot.h"

namespace amortix {

// A line of the chart: `start` on its day, then each dated amount.
render::PlotSeries SeriesOf(const std::string& label, const cost::DatedAmount& start,
                            const std::vector<cost::DatedAmount>& amounts);

// The balance of a run of `loan` from the advance date (the current balance
// one payment period before the next payment) to its end.
render::PlotSeries BalanceSeries(const LoanRecord& loan, RunKind kind, const std::string& label);

// Every loan on one chart: its plan, and the loan with its extra payments
// where it has them; named by the file when there are several.
render::Plot LoansPlot(const std::vector<PreparedLoan>& loans);

// The format of the chart at `path`: .pdf, .svg or .png, and --format
// (`given`, may be empty) that must agree with it. Refused as a usage line.
Result<render::PlotFormat> PlotFormatFor(const std::string& path, const std::string& given);

// Writes the chart; refused with the failure's line.
Result<void> WriteChart(const render::Plot& plot, const std::string& path, render::PlotFormat format,
                        const std::string& paper);

}  // namespace amortix
