#pragma once
// Shared set-up for the options screen tests: the keys that reach a field,
// and a program whose console remembers every frame it showed (messages
// vanish after their pause, before the next key is read).

#include <string>
#include <vector>

#include "console/console.h"
#include "core/app.h"
#include "core/settings.h"
#include "loan/calendar.h"
#include "options/options_screen.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/program_fixture.h"

namespace amortix::testkit {

// Down from field 1 to `field` (1 to 7) over acceptable values.
inline std::vector<std::string> DownTo(int field) { return std::vector<std::string>(field - 1, "Down"); }

inline std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The options screen over the loan above, with the default colours except a
// highlighted colour (14) that differs from the title colour (15).
struct OptionsProgram : testkit::TestProgram {
  explicit OptionsProgram(const std::vector<std::string>& keys = {}) : TestProgram(keys) {
    loan.ColorHighlightedText = 14;
    // The typical loan, paid from 3/1/1996 (final payment 2/1/2026): ten
    // payments in its first fiscal year.
    testkit::SetLoan(loan, {.nextMonth = 3, .nextYear = 1996});
  }

  // Runs the options screen; false when the keys ran out before it returned.
  bool Run() { return TestProgram::Run(RunOptions); }

  // Whether one of rows 22 to 24 ever began with `text` (leading blanks
  // give the column).
  bool Showed(const std::string& text) const {
    const std::size_t blanks = text.find_first_not_of(' ');
    if (blanks == std::string::npos) return false;
    return platform.Showed(std::string_view(text).substr(blanks), static_cast<int>(blanks) + 1);
  }
  int CursorRow() const { return con.screen.cursorRow; }
  int CursorColumn() const { return con.screen.cursorColumn; }
};

}  // namespace amortix::testkit
