#pragma once
// A whole program for a test in a few lines:
//   TestProgram p({"Down", "Enter"});
//   p.Run(RunMenu);            // runs until the keys run out or the module returns
//   EXPECT_EQ(p.Row(23), ...); // screen rows as Unicode
// The record starts with the default settings; the disk is in memory.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "core/app.h"
#include "core/disk.h"
#include "core/loan_record.h"
#include "tests/testkit/memory_disk.h"
#include "tests/testkit/repeat.h"
#include "tests/testkit/scripted_platform.h"

namespace amortix::testkit {

struct TestProgram {
  explicit TestProgram(std::initializer_list<std::string> keys = {});
  explicit TestProgram(const std::vector<std::string>& keys);

  // Runs a module; returns false when the script ran out before it returned.
  bool Run(const std::function<void(App&)>& module);

  std::string Row(int row) const { return RowText(con.screen, row); }
  std::string Text(int row, int column, int length) const { return RowText(con.screen, row, column, length); }
  const Cell& CellAt(int row, int column) const { return con.screen.At(row, column); }
  std::pair<int, int> Cursor() const { return {con.screen.cursorRow, con.screen.cursorColumn}; }
  // The screen as 25 lines of Unicode, for failure messages.
  std::string Dump() const;

  ScriptedPlatform platform;
  Console con{platform};
  LoanRecord loan;
  MemoryDisk disk;
  App app{loan, con, disk};
};

}  // namespace amortix::testkit
