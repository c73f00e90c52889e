#include "app/balance_chart.h"

#include <filesystem>
#include <memory>

#include "app/paper_option.h"
#include "base/quoted_name.h"
#include "cost/loan_cost.h"
#include "events/event_plan.h"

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

namespace {

// The lines of one loan: its plan; with its events (and history) where it
// has them, an adjustable rate's worst and best cases too; with its extra
// payments where it has them. A run in the worst or the best case has its
// events line in that case, named so, and the other case beside it.
void AddLoanLines(render::Plot& plot, const PreparedLoan& prepared, const std::string& prefix) {
  const LoanRecord& loan = prepared.loan;
  LoanRecord planned = loan;
  planned.Events = nullptr;
  plot.series.push_back(BalanceSeries(planned, RunKind::Base, prefix + "plan"));
  if (loan.Events != nullptr) {
    const bool history = loan.Events->HasHistory();
    const ArmScenario run = loan.Events->hasArm ? loan.Events->arm.scenario : ArmScenario::Index;
    const std::string inCase = run == ArmScenario::Worst  ? " (worst case)"
                               : run == ArmScenario::Best ? " (best case)"
                                                          : "";
    plot.series.push_back(BalanceSeries(
        loan, RunKind::Base, prefix + (history ? "with its events and history" : "with its events") + inCase));
    if (loan.Events->hasArm && prepared.events) {
      for (const auto& [scenario, label] :
           {std::pair{ArmScenario::Worst, "worst case"}, {ArmScenario::Best, "best case"}}) {
        if (scenario == run) continue;  // drawn above
        Result<EventPlan> plan = PlanEvents(*prepared.events, planned, scenario);
        if (!plan) continue;  // the same file planned for the index: it has been checked
        LoanRecord moved = planned;
        moved.Events = std::make_shared<const EventPlan>(std::move(*plan));
        plot.series.push_back(BalanceSeries(moved, RunKind::Base, prefix + label));
      }
    }
  }
  if (loan.PrincipalReduction > 0 || loan.AnnualReduction > 0 || loan.PaymentIncrease > 0)
    plot.series.push_back(BalanceSeries(loan, RunKind::Accelerated, prefix + "with extra payments"));
}

}  // namespace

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
    AddLoanLines(plot, prepared, several ? name + ": " : "");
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
  // Only a PDF is on a sheet: the system is not asked for the paper of the others.
  const render::Paper sheet = format == render::PlotFormat::Pdf ? PaperOption(paper) : render::Paper::Letter;
  return render::WritePlotFile(plot, path, format, sheet);
}

}  // namespace amortix
