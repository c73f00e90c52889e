#pragma once
// Shared set-up for the options screen tests: the loan the loan information
// screen leaves behind, the keys that reach a field, and a program whose
// console remembers every frame it showed (messages vanish after their
// pause, before the next key is read).

#include <string>
#include <vector>

#include "console/console.h"
#include "core/app.h"
#include "core/settings.h"
#include "loan/calendar.h"
#include "options/options_screen.h"
#include "tests/testkit/memory_disk.h"
#include "tests/testkit/scripted_platform.h"

namespace amortix::options_test {

// 100,000 at 10 % over 30 years, 12 payments a year, payment 877.57, next
// payment 3/1/1996, final payment 2/1/2026.
inline void SetUpLoan(LoanRecord& loan) {
  loan.InterestType = "M";
  loan.LoanAmount = 100000;
  loan.TermYears = 30;
  loan.InterestRate = 10;
  loan.PaymentsPerYear = 12;
  loan.ComputedPayment = 877.57;
  loan.PaymentAmount = 877.57;
  loan.CurrentBalance = 100000;
  loan.NextPaymentMonth = 3;
  loan.NextPaymentDay = 1;
  loan.NextPaymentYear = 1996;
  loan.FinalPaymentMonth = 2;
  loan.FinalPaymentDay = 1;
  loan.FinalPaymentYear = 2026;
  loan.PaymentsBeforeFinal = 359;
  loan.PaymentsFirstYear = 10;
  loan.NextPaymentMonthIndex = 36 * 12 + 3;
  loan.PeriodicRate = 10.0 / 1200;
}

// Down from field 1 to `field` (1 to 7) over acceptable values.
inline std::vector<std::string> DownTo(int field) { return std::vector<std::string>(field - 1, "Down"); }

inline std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class RecordingPlatform : public testkit::ScriptedPlatform {
 public:
  void Present(const ScreenModel& screen) override {
    ScriptedPlatform::Present(screen);
    for (int row = 22; row <= 24; ++row) {
      std::string text = RowText(screen, row);
      if (frames.empty() || frames.back() != text) frames.push_back(std::move(text));
    }
  }
  std::vector<std::string> frames;  // rows 22 to 24 as shown, repeats dropped
};

// A program on the recording console, with the default colours except a
// highlighted colour (14) that differs from the title colour (15).
struct OptionsProgram {
  explicit OptionsProgram(const std::vector<std::string>& keys = {}) {
    ApplyDefaultSettings(loan);
    loan.ColorHighlightedText = 14;
    loan.CursorStartLine = 6;
    loan.CursorStopLine = 7;
    SetUpLoan(loan);
    platform.Type(keys);
  }

  // Runs the options screen; false when the keys ran out before it returned.
  bool Run() {
    try {
      RunOptions(app);
      return true;
    } catch (const testkit::ScriptExhausted&) {
      return false;
    }
  }

  std::string Row(int row) const { return RowText(con.screen, row); }
  std::string Text(int row, int column, int length) const { return RowText(con.screen, row, column, length); }
  const Cell& CellAt(int row, int column) const { return con.screen.At(row, column); }
  // Whether one of rows 22 to 24 ever began with `text` (leading blanks
  // give the column).
  bool Showed(const std::string& text) const {
    for (const std::string& frame : platform.frames) {
      if (frame.rfind(text, 0) == 0) return true;
    }
    return false;
  }
  std::string Dump() const {
    std::string out;
    for (int row = 1; row <= kScreenRows; ++row) out += Row(row) + "\n";
    return out;
  }
  int CursorRow() const { return con.screen.cursorRow; }
  int CursorColumn() const { return con.screen.cursorColumn; }

  RecordingPlatform platform;
  Console con{platform};
  LoanRecord loan;
  testkit::MemoryDisk disk;
  App app{loan, con, disk};
};

}  // namespace amortix::options_test
