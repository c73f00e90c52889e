/*
 * Shows a failed file step on the bottom three screen rows and holds it there until a line has
 * been read. The fault number and the step together choose the words, which are laid out beside
 * the prompt. The line read is thrown away, so what the user types has no effect on what follows.
 */
#include "menu/menu_error.h"

#include <string>

#include "console/picture_format.h"

namespace amortix {
namespace {

// Row 23 is as wide as the handler's printer line was, so the answer is read
// at the same place.
constexpr std::size_t kFaultLineWidth = 65;
// The three trailing blanks matter: the text ends at column 69, so the cursor at column 68 stands
// in the middle of them.
constexpr std::string_view kProceed = " Press [Enter] to proceed.   ";

std::string Centred(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  // An odd blank goes to the right: 26 characters in a width of 75 get 24 before and 25 after.
  const std::size_t left = (width - text.size()) / 2;
  return std::string(left, ' ') + std::string(text) + std::string(width - left - text.size(), ' ');
}

}  // namespace

std::string_view MenuErrorText(int number, int location) {
  const bool reading = location == kMenuListFiles || location == kMenuOpenFile;
  switch (number) {
    case errors::kFileNotFound:
      return "File not found,";
    case errors::kPastEndOfFile:
      return "File is damaged,";
    case errors::kPermissionDenied:
      return reading ? "Permission denied," : "Disk Write Protected,";
    case errors::kDiskNotReady:
      return "Disk Not Ready,";
    case errors::kDeviceIoError:
      return "Disk Input/Output error,";
    default:
      return "Disk error,";
  }
}

void ReportMenuError(App& app, const RuntimeError& error, std::string_view whatFailed, int location) {
  Console& con = app.con;
  const LoanRecord& loan = app.loan;
  SetColor(con, loan.ColorHighlightedText, loan.ColorMainBackground);
  for (int row = 22; row <= 24; ++row) PrintAt(con, row, 2, RepeatChar(76, ' '));
  PrintAt(con, 22, 5, Centred(whatFailed, 75));
  const std::string fault = std::string(MenuErrorText(error.number, location)) + std::string(kProceed);
  // The blanks are an unsigned difference, so fault and prompt together must not pass 65. The
  // prompt takes 29, which leaves 36 for the fault; the longest one has 24.
  PrintAt(con, 23, 5, std::string(kFaultLineWidth - fault.size(), ' ') + fault);
  // A location carried by the error wins over the caller's step; 0 means it carries none.
  const int shownLocation = error.location != 0 ? error.location : location;
  PrintAt(con, 24, 5,
          "              Error #" + NumberText(error.number, NumberForm::Display) + " in MENU at line number " +
              NumberText(shownLocation, NumberForm::Display) + ".");
  FlushKeys(con);
  Locate(con, 23, 68, true, loan.CursorStartLine, loan.CursorStopLine);
  ReadLine(con, "", true);
  Locate(con, 23, 68, false);
}

}  // namespace amortix
