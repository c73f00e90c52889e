/*
 * Shows run-time errors to the user and waits for an answer, for printer failures, for loading the
 * settings and for saving them. The handlers draw either on the bottom rows of the current screen
 * or on a cleared one, and tidy up once a key or line has come in. None of them repeats the failed
 * operation: the printer handler leaves the resume point in the record's StateCode, the save
 * handler returns a yes or no, and the load handlers simply return.
 */
#include "core/error_trap.h"

#include <string>

#include "base/cp437.h"
#include "console/keys.h"
#include "console/picture_format.h"
#include "core/state_codes.h"

namespace amortix {
namespace {

// A handler that shows the cursor uses these scan lines on every adapter.
constexpr double kHandlerCursorFirst = 6;
constexpr double kHandlerCursorLast = 7;

// Printed from column 4, these 74 blanks end in column 77, so columns 1 to 3 and 78 to 80 keep
// what they show.
const std::string kRowBlanks(74, ' ');
constexpr const char* kEscLine = "                        Press [Esc] to End                      ";

std::string ErrorNumberText(int number) { return NumberText(number, NumberForm::Display); }

void ClearFromColumn4(Console& con, int row) { PrintAt(con, row, 4, kRowBlanks); }

// A screen of the settings-load handler: the message, an empty line, the
// prompt and a line input whose text is ignored.
void LoadErrorScreen(Console& con, const std::string& message, bool question) {
  ClearScreen(con);
  PrintText(con, message);
  PrintText(con, "");
  // The position is passed back unchanged; the call is there to show the cursor with the handlers'
  // scan lines.
  Locate(con, con.screen.cursorRow, con.screen.cursorColumn, true, kHandlerCursorFirst, kHandlerCursorLast);
  // Keys typed before the message appeared must not answer it.
  FlushKeys(con);
  ReadLine(con, "Correct and press any key.", question);
  ClearScreen(con);
  Locate(con, 1, 1, false);
}

void ShowSaveErrorMessage(App& app, int number) {
  Console& con = app.con;
  SetColor(con, app.loan.ColorHighlightedText, app.loan.ColorMainBackground);
  if (number == errors::kPermissionDenied) {
    PrintAt(con, 23, 18, "Disk Write Protected. Correct and press [Enter]    ");
    // The closing bracket stands in column 64 (18 + 47 - 1) and the cursor waits three columns
    // further on; the shorter message below ends in column 61 and has its cursor in 64.
    Locate(con, 23, 67, true, kHandlerCursorFirst, kHandlerCursorLast);
  } else {
    PrintAt(con, 23, 21, "Disk Not Ready. Correct and press [Enter]     ");
    Locate(con, 23, 64, true, kHandlerCursorFirst, kHandlerCursorLast);
  }
}

void ShowEscLine(App& app) {
  SetColor(app.con, app.loan.ColorMainText, app.loan.ColorMainBackground);
  PrintAt(app.con, 23, 8, kEscLine);
}

// Takes over rows 22 to 24 until a key comes, then blanks them and puts the Esc line back on row
// 23. The save prompt on that row is lost, so the caller has to draw it again.
void ShowSaveHint(App& app) {
  Console& con = app.con;
  const LoanRecord& loan = app.loan;
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground);
  for (int row = 22; row <= 24; ++row) ClearFromColumn4(con, row);
  PrintAt(con, 22, 9, "Is the Program disk in the correct drive with the door closed and");
  PrintAt(con, 23, 6, "the write protect tab removed? Correct and press [");
  SetColor(con, loan.ColorHighlightedText, loan.ColorMainBackground);
  PrintText(con, "Enter", Ending::Stay);
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground);
  PrintText(con, "] to proceed.", Ending::Stay);
  PromptKey(con);
  for (int row = 22; row <= 24; ++row) ClearFromColumn4(con, row);
  ShowEscLine(app);
}

}  // namespace

void HandleGeneralError(App& app, const RuntimeError& error) {
  Console& con = app.con;
  LoanRecord& loan = app.loan;
  SetColor(con, loan.ColorHighlightedText, loan.ColorMainBackground);
  // What failed, in the device's words, on the row the prompt leaves free.
  const std::string cause = ShownCp437(error.what(), kRowBlanks.size());
  ClearFromColumn4(con, 22);
  // Centres the cause around column 41: 20 characters start in column 31, and the full 74 start in
  // column 4, exactly where the blanked stretch begins.
  PrintAt(con, 22, 41 - static_cast<int>(cause.size()) / 2, cause);
  Locate(con, 23, 4, false);
  PrintText(con, kRowBlanks, Ending::Stay);
  PrintAt(con, 23, 14, "Please check your printer. Press [ENTER] to proceed.   ");
  PrintAt(con, 24, 14,
          "       Error # " + ErrorNumberText(error.number) + " in MAIN line # " + ErrorNumberText(error.location));
  Locate(con, 23, 68, true, kHandlerCursorFirst, kHandlerCursorLast);
  // Every accepted key has the same effect; other keys are ignored so that a stray letter does not
  // dismiss the message.
  for (;;) {
    const std::string key = PromptKey(con);
    if (keys::IsUp(key) || keys::IsLeft(key) || keys::IsEsc(key) || keys::IsDown(key) || keys::IsEnter(key) ||
        keys::IsSpace(key) || keys::IsRight(key)) {
      break;
    }
  }
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground);
  ClearFromColumn4(con, 22);
  Locate(con, 23, 4, false);
  PrintText(con, kRowBlanks, Ending::Stay);
  loan.StateCode = state::kMainOptStart;
}

std::string SettingsLoadErrorText(const RuntimeError& error) {
  switch (error.number) {
    case errors::kPermissionDenied:
      return "Disk Write Protected.";
    case errors::kDiskNotReady:
      return "Disk Not Ready.";
    default:
      return "Disk Basic Input / Output error  #" + ErrorNumberText(error.number) + "in line number " +
             ErrorNumberText(error.location);
  }
}

void ReportSettingsLoadError(App& app, const RuntimeError& error) {
  // The two errors with their own wording ask without the question flag; any other number sets it
  // for the line input.
  const bool known = error.number == errors::kPermissionDenied || error.number == errors::kDiskNotReady;
  LoadErrorScreen(app.con, SettingsLoadErrorText(error), !known);
}

void ReportSettingsNotUsed(App& app, const std::string& problem, const std::string& used) {
  Console& con = app.con;
  ClearScreen(con);
  PrintText(con, problem);
  PrintText(con, used);
  PrintText(con, "");
  PrintText(con, "Press any key.", Ending::Stay);
  FlushKeys(con);
  PromptKey(con);
  ClearScreen(con);
  Locate(con, 1, 1, false);
}

// Returning without a screen lets the caller read again at once. Nothing here counts such returns,
// so the caller must limit its retries and switch to ReportSettingsLoadError when the error
// persists.
void HandleSettingsLoadError(App& app, const RuntimeError& error) {
  switch (error.number) {
    case errors::kFileNotFound:
    case errors::kPastEndOfFile:
    case errors::kFileAlreadyOpen:  // nothing stays open between reads: read again at once
      return;
    default:
      ReportSettingsLoadError(app, error);
  }
}

bool AskToRetrySettingsSave(App& app, const RuntimeError& error) {
  Console& con = app.con;
  // The outer loop redraws the prompt and the inner one waits for a key. F1 leaves only the inner
  // loop, because the hint has overwritten row 23; unlisted keys keep waiting without a redraw.
  for (;;) {
    ShowSaveErrorMessage(app, error.number);
    for (;;) {
      const std::string key = PromptKey(con);
      if (keys::IsF1(key)) {
        ShowSaveHint(app);
        break;  // the same message again
      }
      if (keys::IsUp(key) || keys::IsLeft(key)) {
        ClearFromColumn4(con, 23);
        ShowEscLine(app);
        return false;
      }
      if (keys::IsDown(key) || keys::IsRight(key) || keys::IsEnter(key)) {
        ClearFromColumn4(con, 23);
        ShowEscLine(app);
        Locate(con, 22, 1, false);
        return true;
      }
    }
  }
}

}  // namespace amortix
