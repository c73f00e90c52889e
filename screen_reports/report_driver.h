#pragma once
// The frame around the screen reports: their working state, the report
// screen with its key bar, the page waits, the pause and stop keys while a
// report draws, and the "Loan too large" stop.
//
// Esc and the choices after "Loan too large" leave a report from wherever
// it is drawing: they throw ReportJump, which RunMonitor catches.

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/report_labels.h"
#include "engine/amortization_engine.h"
#include "engine/savings_table.h"

namespace amortix {

// Where MONITOR goes next.
enum class ReportStep {
  Restart,  // entry: ladders, labels, report screen, then the chart type
  TextScreen1,
  TextScreen2,
  TextScreen3,
  LoanChart,
  SavingsChart,
  AcceleratedIntro,
  AcceleratedChart,
  ScheduleIntro,
  Schedule,
  Leave,  // StateCode is set
};

struct ReportJump {
  ReportStep next;
};

enum class KeyClass { Proceed, Back, Escape, Other };

// What a year line of the loan and accelerated charts shows, kept per year so
// a scrolled window is redrawn without running the loan again. The tables
// grow with the loan, so no accepted term can outrun them.
struct YearTables {
  std::vector<double> beginBalance, principal, interest;
  std::vector<float> fullCells, halfCell, interestCells;

  void Clear();
  void Store(int year, double begin, double yearPrincipal, double yearInterest);
};

// MONITOR's working state: created on entry, gone when it returns.
struct MonitorState {
  explicit MonitorState(App& a) : app(a), loan(a.loan), con(a.con) {}
  App& app;
  LoanRecord& loan;
  Console& con;

  float keyCode = 0;     // first byte of the last key
  std::string scanChar;  // its second byte for an extended key, else ""
  std::string lastKey;   // the whole of it

  // Where the key bar in use has "Space Bar", highlighted at the page waits.
  int spaceBarColumn = 27;

  std::string interestTypeText;  // "Mortgage" or "  Simple"
  std::string dateText;          // next payment date as m/d/yyyy

  YearTables years;

  // Baseline of the savings chart: the loan chart just drawn.
  SavingsBase base;

  // Base summary shown by the introductions, kept for the accelerated totals.
  BaseSummaryResult summary;
  double summaryBalloonShown = 0;  // the base final payment for a balloon loan, else 0
};

// Entry and restart: ladders' slot 0, the label texts, the report screen.
void EnterReports(MonitorState& s);

// Sets StateCode and returns ReportStep::Leave.
ReportStep LeaveReports(MonitorState& s, std::string_view code);

// Colours of the report body and of the frame.
void UseBodyColors(MonitorState& s);
void UseTitleColors(MonitorState& s);
void UseFrameColors(MonitorState& s);

void ClearReportScreen(MonitorState& s);
void DrawKeyBar(MonitorState& s);

// The class of one key, judged from that key alone.
KeyClass ClassOfKey(const std::string& key);

// End of a page: highlights "Space Bar", discards type-ahead, waits for one
// key. Esc leaves MONITOR; any other key is returned by class.
KeyClass WaitPageKey(MonitorState& s);
// Between report lines: a proceed key pauses, Esc leaves, others are ignored.
void PollReportKey(MonitorState& s);
// Holds the drawing until a proceed key (or Esc, which leaves).
void PauseReport(MonitorState& s);
// A line that does not fit the screen pictures: tone, message, and a wait
// whose proceed leaves and whose back key restarts (both by ReportJump).
[[noreturn]] void ShowLoanTooLarge(MonitorState& s);

// A text that ends in `lastColumn`, as the report dates are placed.
void PrintEndingAt(Console& con, int row, int lastColumn, const std::string& text);

}  // namespace amortix
