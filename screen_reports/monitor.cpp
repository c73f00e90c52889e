/*
 * Runs the screen reports as a loop of steps, where each screen draws itself and returns the step
 * that follows. The chart type picks the first screen on entry and again after a restart. One
 * working state is shared by all steps of a run, and a jump thrown in mid-drawing simply supplies
 * the next step.
 */
#include "screen_reports/monitor.h"

#include "core/analysis_choice.h"
#include "screen_reports/accelerated_chart.h"
#include "screen_reports/loan_chart.h"
#include "screen_reports/report_driver.h"
#include "screen_reports/report_intro.h"
#include "screen_reports/savings_chart.h"
#include "screen_reports/schedule.h"
#include "screen_reports/text_screens.h"

namespace amortix {
namespace {

// The entry work comes before the choice, so every first screen finds the labels and the cleared
// report screen ready.
ReportStep Restart(MonitorState& s) {
  EnterReports(s);
  switch (ChartKindOf(s.loan)) {
    case ChartKind::LoanSavings:
      break;
    case ChartKind::Accelerated:
      return ReportStep::AcceleratedIntro;
    case ChartKind::Schedule:
      return ReportStep::ScheduleIntro;
  }
  return ReportStep::TextScreen1;
}

ReportStep RunStep(MonitorState& s, ReportStep step) {
  switch (step) {
    case ReportStep::Restart:
      return Restart(s);
    case ReportStep::TextScreen1:
      return ShowLoanTermsScreen(s);
    case ReportStep::TextScreen2:
      return ShowChartGuideScreen(s);
    case ReportStep::TextScreen3:
      return ShowAdviceScreen(s);
    case ReportStep::LoanChart:
      return ShowLoanChart(s);
    case ReportStep::SavingsChart:
      return ShowSavingsChart(s);
    case ReportStep::AcceleratedIntro:
      return ShowReportIntroduction(s, ReportKind::Accelerated);
    case ReportStep::AcceleratedChart:
      return ShowAcceleratedChart(s);
    case ReportStep::ScheduleIntro:
      return ShowReportIntroduction(s, ReportKind::Schedule);
    case ReportStep::Schedule:
      return ShowAmortizeSchedule(s);
    case ReportStep::Leave:
      break;
  }
  return ReportStep::Leave;
}

}  // namespace

void RunMonitor(App& app) {
  MonitorState state(app);
  ReportStep step = ReportStep::Restart;
  while (step != ReportStep::Leave) {
    try {
      // The try block sits inside the loop so that a jump to Restart carries on with the same
      // state. Only ReportJump is caught; other exceptions pass to the caller.
      step = RunStep(state, step);
    } catch (const ReportJump& jump) {
      step = jump.next;
    }
  }
}

}  // namespace amortix
