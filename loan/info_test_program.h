#pragma once
// A program for the loan information screen tests: like the testkit's
// TestProgram, with a platform that also records every message that
// appears on row 23, since messages are cleared again before the next key.

#include <string>
#include <vector>

#include "console/console.h"
#include "core/app.h"
#include "core/settings.h"
#include "loan/info_screen.h"
#include "tests/testkit/memory_disk.h"
#include "tests/testkit/scripted_platform.h"

namespace amortix::testkit {

struct ShownLine {
  int column;        // first non-blank column
  std::string text;  // Unicode, trailing blanks cut
  int fg, bg;
};

class RecordingPlatform : public ScriptedPlatform {
 public:
  void Present(const ScreenModel& screen) override {
    ScriptedPlatform::Present(screen);
    const std::string row = RowText(screen, 23);
    const std::size_t first = row.find_first_not_of(' ');
    if (first == std::string::npos) return;
    const std::string text = row.substr(first, row.find_last_not_of(' ') - first + 1);
    if (!shown.empty() && shown.back().text == text) return;
    // Row 23 holds ASCII only, so the byte offset is the column.
    const Cell& cell = screen.At(23, static_cast<int>(first) + 1);
    shown.push_back({static_cast<int>(first) + 1, text, cell.fg, cell.bg});
  }
  bool Showed(const std::string& text, int column) const {
    for (const ShownLine& line : shown) {
      if (line.text == text && line.column == column) return true;
    }
    return false;
  }
  std::vector<ShownLine> shown;
};

struct InfoProgram {
  explicit InfoProgram(const std::string& entryCode, const std::vector<std::string>& keys = {}) {
    ApplyDefaultSettings(loan);
    loan.CursorStartLine = 6;
    loan.CursorStopLine = 7;
    loan.StateCode = entryCode;
    platform.Type(keys);
  }
  // Runs the screen; false when the keys ran out while it waited.
  bool Run() {
    try {
      RunInfo(app);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
  std::string Row(int row) const { return RowText(con.screen, row); }
  std::string Text(int row, int column, int length) const { return RowText(con.screen, row, column, length); }
  const Cell& CellAt(int row, int column) const { return con.screen.At(row, column); }
  std::pair<int, int> Cursor() const { return {con.screen.cursorRow, con.screen.cursorColumn}; }
  std::string Dump() const {
    std::string out;
    for (int row = 1; row <= kScreenRows; ++row) out += Row(row) + "\n";
    return out;
  }

  RecordingPlatform platform;
  Console con{platform};
  LoanRecord loan;
  MemoryDisk disk;
  App app{loan, con, disk};
};

}  // namespace amortix::testkit
