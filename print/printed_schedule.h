#pragma once
// The printed amortize schedule: the heading block, then every payment of
// the loan paid with the user's extra payments (number, date, payment,
// principal, interest, new balance), a subtotal block with running totals at
// every fiscal year end, and numbered pages.

#include "core/app.h"

namespace amortix {

// Where the schedule stands on its pages.
struct ScheduleCounters {
  int lineCounter = 16;  // lines on the current page; the heading block fills the first 16
  int pageNumber = 1;
  int yearsPrinted = 0;  // subtotal blocks printed so far
};

// Whether a year-end subtotal block ends the page; when it does, the line
// counter restarts with the next page's heading.
bool YearEndBreaks(float paymentsPerYear, ScheduleCounters& counters);

// The whole report (ChartType "A" on the printer); ends with StateCode
// "MAIN-OPT-START", or "MAIN-OPT-END" when stopped with Esc.
void PrintAmortizeScheduleReport(App& app);

}  // namespace amortix
