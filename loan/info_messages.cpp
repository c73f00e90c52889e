/*
 * Writes a message on row 23, holds it and clears it again, taking its column from a table keyed
 * by the full text. Callers pass only the text, so messages made by other modules find their
 * column in the same way as those of this screen.
 */
#include "loan/info_messages.h"

#include <array>
#include <utility>

#include "console/console.h"
#include "loan/info_help.h"

namespace amortix {
namespace {

// A lookup needs an exact match, so rewording a message without changing its entry here moves it
// to the centring rule. The array size must follow the number of entries.
constexpr std::array<std::pair<std::string_view, int>, 21> kColumns = {{
    {"Loan Amount too large. Please redo.", 24},
    {"One unknown already entered. Please redo.", 21},
    {"Interest Rate too large. Please redo.", 24},
    {"Current Balance too large. Please redo.", 23},
    {"Listed options only (1,2,4,6,12,26,52). Please redo.", 16},
    {"Too many years. Please redo.", 27},
    {"Interest Only payments are for Mortgage Interest loans. Please Redo.", 8},
    {"For Interest Only payments, [Del] the Payment Amount and press [I].", 8},
    {"Loan too short to accelerate. Please redo.", 21},
    {"Payment Amount too large. Please redo.", 23},
    {"Computed Payment too large. Please redo.", 22},
    {"Payment too small. Please redo.", 26},
    {"Negative Amortization - payment too small to cover interest charge.", 8},
    {"Too many months. Please redo.", 27},
    {"Too many days. Please redo.", 28},
    {"Please use the full year. (eg. 1994)", 24},
    {"Year must be 1960 or later. Please redo.", 22},
    {"Dates must proceed forward in time. Please redo.", 17},
    {"Payment Amount too large or Current Balance too small. Please redo.", 8},
    {"Too many days in the first period. Please redo.", 18},
    {"Too many payments remaining. Please redo.", 21},
}};

}  // namespace

int MessageColumn(std::string_view message) {
  for (const auto& [text, column] : kColumns) {
    if (text == message) return column;
  }
  // "Loan Amount too large. Please redo." has 35 characters and would be centred at (80 - 35) / 2
  // + 1 = 23, but the table puts it at 24. Texts of 80 or more start at column 1.
  const int length = static_cast<int>(message.size());
  return length >= 80 ? 1 : (80 - length) / 2 + 1;
}

void ShowMessage(App& app, std::string_view message) {
  ClearMessageArea(app);
  SetColor(app.con, app.loan.ColorHighlightedText, app.loan.ColorMainBackground);
  PrintAt(app.con, 23, MessageColumn(message), message);
  Locate(app.con, 23, 1, false);
  PauseSeconds(app.con, 3);
  ClearMessageArea(app);
  SetColor(app.con, app.loan.ColorTitle, app.loan.ColorMenuBackground);
}

}  // namespace amortix
