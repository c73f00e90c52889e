#pragma once
// What every printed report shares: the printer kind, the keyboard check
// between lines, the pause, the page eject with the manual-feed sheet
// request, the stop on Esc, the PCL top margin, and small line helpers.
//
// A report is a plain function that writes through the console's printer
// operations (PrinterWrite, PrinterTab, ...). Run it through RunPrintedReport:
//
//   void PrintMyReport(App& app) {
//     RunPrintedReport(app, [](App& a) {
//       PrintTopMargin(a);
//       PrintAtColumn(a.con, 21, "TITLE");      // text at column 21, line ended
//       CheckPrintKeys(a);                      // service A after a block
//       EjectPage(a);                           // form feed, check, sheet request
//       ...
//       a.loan.StateCode = "MAIN-OPT-START";    // the report's own end
//     });
//   }
//
// Esc (from CheckPrintKeys, a pause or a sheet request) calls StopPrinting:
// it sets "MAIN-OPT-END", sends a form feed and throws PrintStopped, which
// RunPrintedReport catches, so whatever the report was doing is abandoned.
// A printer failure is a RuntimeError (24, 25, 27, 57) from the device; it
// passes through RunPrintedReport to the dispatcher, whose general handler
// reports it and goes to the options screen; the report is not resumed.
// In both cases the caller enters OPTIONS next.
//
// Screen messages (pause, sheet request) go to rows 22-24 in the loan's
// Highlighted Text / Main Text colours on Main Background.

#include <functional>
#include <string>
#include <string_view>

#include "core/app.h"
#include "core/printer_kind.h"
#include "core/report_labels.h"

namespace amortix {

inline bool IsGraphicsPrinter(const LoanRecord& loan) { return PrinterKindOf(loan) != PrinterKind::LetterQuality; }

// Thrown by StopPrinting; caught by RunPrintedReport.
struct PrintStopped {};

// Runs one printed report: clears the message rows, shows "Program is
// Running.  Press [Esc] to Quit." at row 23, column 10 (the line a sheet
// request leaves), then `body` writes the report and sets its own StateCode
// at the end. A stop by Esc is caught here (StateCode "MAIN-OPT-END"); a printer
// RuntimeError propagates to the caller (the dispatcher's general handler).
// Either way the printer device is told the report has ended, so what was
// written so far is handed on complete; the printer line is reset to width
// 80, column 1 for the next report.
// When the report went to a file, a PDF or a command, the message rows say
// for a moment what became of it (the device's Outcome); the user presses
// no key.
void RunPrintedReport(App& app, const PrintJob& job, const std::function<void(App&)>& body);
// A report that names itself "report".
void RunPrintedReport(App& app, const std::function<void(App&)>& body);

// A. Keyboard check, after each block of lines, each chart line and each
// savings row: no key continues; Esc stops (D); Space or Enter pauses (B);
// other keys are ignored.
void CheckPrintKeys(App& app);

// B. Pause: "Space Bar" at row 24, column 35 highlighted, cursor hidden at
// row 22, column 1, then wait. Esc stops (D); Space or Enter shows "Space Bar"
// in the Main Text colour again and returns; other keys wait again.
void PausePrinting(App& app);

// C. Page eject: a form feed without ending the line, a keyboard check, and
// for manual feed the sheet request.
void EjectPage(App& app);

// The sheet request of C alone (the chart page breaks use it after their own
// form feed): for manual feed at a printer that takes sheets only, "Insert next sheet in printer." at row
// 23, column 10, a pause as in B, then "Program is Running.  Press [Esc] to
// Quit." in its place. Does nothing for continuous paper.
void RequestNextSheet(App& app);

// D. Stop: StateCode "MAIN-OPT-END", a form feed without ending the line,
// "Space Bar" back in the Main Text colour, then throws PrintStopped.
[[noreturn]] void StopPrinting(App& app);

// Top margin for PCL printers: two empty lines when PrinterType is "II" and
// CompactPrintout is "N" (not "Y").
void PrintTopMargin(App& app);

// Printed-line helpers (Ending as in PrinterWrite).
// An empty line (a line end).
void PrintEmptyLine(Console& con);
// Tab to `column` (a new line first when already past it), then the text.
void PrintAtColumn(Console& con, int column, std::string_view text, Ending ending = Ending::NewLine);
// `count` hyphens from the current column.
std::string Hyphens(int count);
// The last line of a page that a chart or the schedule continues on the next.
inline constexpr const char* kContinuedLine =
    "---------------------------------- Continued ----------------------------------";
// `columnBase` - ReportDateWidth (rounded): where ReportDate is printed. The
// information page uses 75 (the date ends in column 74), the charts 79 and
// the heading block of the accelerated chart and schedule 80.
int ReportDateColumn(const LoanRecord& loan, int columnBase);

// The next payment date as the printed blocks show it: NextPaymentDateText
// padded with blanks on the right to 10 characters when it is 8 or 9 long
// ("3/5/2027  ", "10/5/2027 ", "12/15/2027").
std::string PrintedNextPaymentText(const LoanRecord& loan);

}  // namespace amortix
