#include "app/balance_chart.h"

#include <filesystem>

#include "app/paper_option.h"
#include "base/quoted_name.h"
#include "cost/loan_cost.h"

namespace amortix {

render::PlotSeries SeriesOf(const std::string& label, const cost::DatedAmount& start,
                            const std::vector<cost::DatedAmount>& amounts) {
  render::PlotSeries series{label, {}};
  series.points.reserve(amounts.size() + 1);
  const auto point = [](const cost::DatedAmount& a) {
    return render::PlotPoint{static_cast<int>(a.date.time_since_epoch().count()), a.cents};
  };
  series.points.push_back(point(start));
  for (const cost::DatedAmount& amount : amounts) series.points.push_back(point(amount));
  return series;
}

render::PlotSeries BalanceSeries(const LoanRecord& loan, RunKind kind, const std::string& label) {
  const std::optional<cost::Day> start = cost::AdvanceDate({}, loan);
  const std::vector<cost::DatedAmount> balances = cost::RunBalances(loan, kind);
  if (!start) return {label, {}};
  return SeriesOf(label, {*start, std::llround(loan.CurrentBalance * 100)}, balances);
}

render::Plot LoansPlot(const std::vector<PreparedLoan>& loans) {
  render::Plot plot;
  const bool several = loans.size() > 1;
  plot.title = several ? "Balance of " + std::to_string(loans.size()) + " loans"
                       : "Balance of " + std::filesystem::path(loans.front().path).filename().string();
  for (std::size_t i = 0; i < loans.size(); ++i) {
    const PreparedLoan& prepared = loans[i];
    std::string name = std::filesystem::path(prepared.path).filename().string();
    // The same file twice (a what-if against the file as it is): by its place too.
    for (std::size_t j = 0; j < loans.size(); ++j) {
      if (j != i && loans[j].path == prepared.path) {
        name += " (" + std::to_string(i + 1) + ")";
        break;
      }
    }
    const LoanRecord& loan = prepared.loan;
    plot.series.push_back(BalanceSeries(loan, RunKind::Base, several ? name + ": plan" : "plan"));
    if (loan.PrincipalReduction > 0 || loan.AnnualReduction > 0 || loan.PaymentIncrease > 0) {
      plot.series.push_back(
          BalanceSeries(loan, RunKind::Accelerated, several ? name + ": with extra payments" : "with extra payments"));
    }
  }
  return plot;
}

Result<render::PlotFormat> PlotFormatFor(const std::string& path, const std::string& given) {
  const std::optional<render::PlotFormat> format = render::PlotFormatOfName(path);
  if (path.empty() || path == "-" || !format)
    return Refusal{"a chart is written to a file named .pdf, .svg or .png" +
                   (path.empty() || path == "-" ? std::string() : ", not " + QuotedName(path))};
  static const char* const kNames[] = {"pdf", "svg", "png"};
  const std::string named = kNames[static_cast<int>(*format)];
  if (!given.empty() && given != named)
    return Refusal{"--format " + given + " contradicts the output " + QuotedName(path) + ", which names " + named};
  return *format;
}

Result<void> WriteChart(const render::Plot& plot, const std::string& path, render::PlotFormat format,
                        const std::string& paper) {
  return render::WritePlotFile(plot, path, format, PaperOption(paper));
}

}  // namespace amortix
