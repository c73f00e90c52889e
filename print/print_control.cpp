/*
 * Runs a printed report and handles the keyboard and the message rows while it prints.
 * RunPrintedReport opens the print job and calls the report body, which calls CheckPrintKeys and
 * EjectPage as it goes. Esc reaches StopPrinting, whose PrintStopped exception unwinds the body
 * back to RunPrintedReport, so these functions belong inside such a body. The printer's width and
 * column are reset before and after the job, also when a RuntimeError passes through.
 */
#include "print/print_control.h"

#include <cmath>

#include "base/cp437.h"
#include "console/keys.h"
#include "console/runtime_error.h"
#include "core/screen_frame.h"
#include "core/state_codes.h"

namespace amortix {
namespace {

constexpr const char* kFormFeed = "\f";
constexpr int kSpaceBarRow = 24;
constexpr int kSpaceBarColumn = 35;
constexpr int kSheetRow = 23;
constexpr int kSheetColumn = 10;
// This text and the next share one row and start column, and their blanks wipe what the other left
// there.
constexpr const char* kInsertSheet = "                 Insert next sheet in printer.              ";
constexpr const char* kProgramRunning = "            Program is Running.  Press [Esc] to Quit.       ";

void UseHighlighted(App& app) { SetColor(app.con, app.loan.ColorHighlightedText, app.loan.ColorMainBackground); }
void UseMainText(App& app) { SetColor(app.con, app.loan.ColorMainText, app.loan.ColorMainBackground); }

void ShowPrintingLine(App& app) {
  UseHighlighted(app);
  PrintAt(app.con, kSheetRow, kSheetColumn, kProgramRunning);
  UseMainText(app);
}

void ShowSpaceBar(App& app) { PrintAt(app.con, kSpaceBarRow, kSpaceBarColumn, "Space Bar"); }

void ResetPrinterLine(Console& con) {
  SetPrinterWidth(con, 80);
  con.printer.column = 1;
}

// How long the message naming the destination stays.
constexpr int kOutcomeSeconds = 2;

// The widest text the message rows hold (columns 4 to 77).
constexpr std::size_t kMessageWidth = 74;

void ShowOutcome(App& app) {
  const std::string message = ShownCp437(app.con.platform.Printer().Outcome(), kMessageWidth);
  if (message.empty()) return;
  ClearMessageArea(app);
  UseHighlighted(app);
  // Centres the text: 74 characters start at column 41 - 37 = 4 and end at 77, the full width of
  // the rows.
  PrintAt(app.con, kSheetRow, 41 - static_cast<int>(message.size()) / 2, message);
  UseMainText(app);
  PauseSeconds(app.con, kOutcomeSeconds);
  ClearMessageArea(app);
}

}  // namespace

void RunPrintedReport(App& app, const std::function<void(App&)>& body) {
  RunPrintedReport(app, PrintJob{app.loan.LoanName, "report", "Report"}, body);
}

void RunPrintedReport(App& app, const PrintJob& job, const std::function<void(App&)>& body) {
  ResetPrinterLine(app.con);
  // The line a sheet request leaves is shown from the start, so Esc is named
  // while the report prints (the proceed prompt would otherwise stay).
  ClearMessageArea(app);
  ShowPrintingLine(app);
  app.con.platform.Printer().Begin(job);
  bool stopped = false;
  try {
    body(app);
  } catch (const PrintStopped&) {
    // StopPrinting has set the state code and ejected the page.
    stopped = true;
  } catch (const RuntimeError&) {
    ResetPrinterLine(app.con);
    throw;
  }
  // Finishing the job can fail too, so it has its own handler that resets the printer line before
  // passing the error on.
  try {
    if (stopped) {
      app.con.platform.Printer().Stopped();
    } else {
      PrinterFinish(app.con);
    }
  } catch (const RuntimeError&) {
    ResetPrinterLine(app.con);
    throw;
  }
  ResetPrinterLine(app.con);
  ShowOutcome(app);
}

// Esc does not come back from StopPrinting, so the pause test runs only for other keys. Keys other
// than Esc, Space and Enter have no effect.
void CheckPrintKeys(App& app) {
  const std::string key = PollKey(app.con);
  if (keys::IsEsc(key)) StopPrinting(app);
  if (keys::IsSpace(key) || keys::IsEnter(key)) PausePrinting(app);
}

// Highlights the Space Bar label and waits until Space or Enter resumes printing, then redraws it
// in the main colour. Esc leaves by exception, and StopPrinting restores the label itself.
void PausePrinting(App& app) {
  UseHighlighted(app);
  ShowSpaceBar(app);
  Locate(app.con, 22, 1, false);
  for (;;) {
    const std::string key = PromptKey(app.con);
    if (keys::IsEsc(key)) StopPrinting(app);
    if (keys::IsSpace(key) || keys::IsEnter(key)) break;
  }
  UseMainText(app);
  ShowSpaceBar(app);
}

void EjectPage(App& app) {
  PrinterWrite(app.con, kFormFeed, Ending::Stay);
  CheckPrintKeys(app);
  RequestNextSheet(app);
}

void RequestNextSheet(App& app) {
  // Both must hold for a pause: the loan is set to manual feed and the print destination takes
  // sheets.
  if (!IsManualFeed(app.loan) || !app.con.platform.Printer().TakesSheets()) return;
  UseHighlighted(app);
  Locate(app.con, kSheetRow, kSheetColumn, false);
  PrintText(app.con, kInsertSheet, Ending::Stay);
  PausePrinting(app);
  ShowPrintingLine(app);
}

void StopPrinting(App& app) {
  // Set before the form feed is written, so the state code is in place even if that write throws.
  app.loan.StateCode = state::kMainOptEnd;
  PrinterWrite(app.con, kFormFeed, Ending::Stay);
  UseMainText(app);
  ShowSpaceBar(app);
  throw PrintStopped{};
}

void PrintTopMargin(App& app) {
  if (PrinterKindOf(app.loan) == PrinterKind::GraphicsII && !IsCompact(app.loan)) {
    PrintEmptyLine(app.con);
    PrintEmptyLine(app.con);
  }
}

void PrintEmptyLine(Console& con) { PrinterWrite(con, ""); }

void PrintAtColumn(Console& con, int column, std::string_view text, Ending ending) {
  PrinterTab(con, column);
  PrinterWrite(con, text, ending);
}

std::string Hyphens(int count) { return RepeatChar(count, '-'); }

int ReportDateColumn(const LoanRecord& loan, int columnBase) {
  // The width is a float and is rounded to the nearest whole column: base 80 and width 10 give
  // column 70.
  return columnBase - static_cast<int>(std::lround(loan.ReportDateWidth));
}

std::string PrintedNextPaymentText(const LoanRecord& loan) {
  std::string text = NextPaymentDateText(loan);
  // Pads dates of 8 or 9 characters with blanks to 10; other lengths, empty included, pass
  // unchanged.
  if (text.size() == 8 || text.size() == 9) text.resize(10, ' ');
  return text;
}

}  // namespace amortix
