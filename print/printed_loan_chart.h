#pragma once
// The printed loan chart: one line per year with the principal-ratio bar,
// page breaks with a continuation heading, and the totals. The pieces take
// their figures as arguments so the accelerated chart prints its own run
// with the same layout; PrintLoanChart is the loan chart of the loan/savings
// report (the base run).
//
// Every piece writes whole printed lines through the console's printer
// operations and uses the chart pictures of ReportPictures (slots 1-7 and
// 20-22), which the dispatcher loads before any report.
//
// Printer width: PrintChartYearLine sets width 255 on the graphics printers
// before its bar and leaves it there; the report's own end sets 80 again
// (SetPrinterWidth(con, 80)). RunPrintedReport also resets it afterwards.
//
// Keyboard: PrintChartYearLine makes the keyboard check after its line, so
// Esc and Space work while a chart prints (CheckPrintKeys may throw
// PrintStopped, see print/print_control.h).

#include "core/app.h"
#include "engine/amortization_engine.h"

namespace amortix {

// Page heading: an empty line (four more for PCL unless compact),
// "L O A N    C H A R T" at column 31, an empty line, unless compact the
// loan name at column 2 with the report date at column 79 - its width, the
// rule of 79 hyphens and the column heading ("YEAR", " BEG BALANCE" ...).
void PrintLoanChartHeading(App& app);

// The column heading line of the first page: "YEAR", " BEG BALANCE" at 10,
// "PRINCIPAL" at 31, "INTEREST" at 52, "PRINCIPAL RATIO" at 65. (The
// accelerated chart prints its own title block and then this line.)
void PrintChartColumnHeading(App& app);

// Page break inside a chart, before the line of the given year: the
// "---- Continued ----" line, a form feed, the sheet request for manual feed
// (no keyboard check), and the continuation heading (name and date always,
// "BEG BALANCE" without its leading blank). The caller decides the years:
// the loan chart breaks before 51 and 101 (LoanChartBreaksBefore).
void PrintChartPageBreak(App& app);
bool LoanChartBreaksBefore(float yearNumber);

// One year line: year number (slot 1), begin balance (2), principal (3),
// interest (4), then the ratio bar of the printer kind and the line end, then
// the keyboard check. Reads year.yearNumber, beginBalance, principal, interest.
void PrintChartYearLine(App& app, const YearRecord& year);

// The rule under the last year line: 79 hyphens, or for the loan chart of a
// simple-interest loan a blank and 78 hyphens.
void PrintChartEndRule(App& app, bool simpleInterestRule);

// The totals under the rule: slot 5 with payment count, total principal and
// total interest; then for balloon loans (BalloonFlag "B") the balloon line
// (slot 22 above 12 payments a year, else slot 21 under 10 years or slot
// 20 with years, months and the final payment), for other loans with 12 or
// fewer payments a year the years and months (slot 7 under 10 years, else 6).
void PrintChartTotals(App& app, float paymentCount, double totalPrincipal, double totalInterest, double finalPayment);

// The loan chart of the loan/savings report: heading, the base run's year
// lines with the page breaks, the end rule and the totals. Returns the run's
// totals (their yearLines decide the savings chart's page).
RunTotals PrintLoanChart(App& app);

}  // namespace amortix
