/*
 * Checks the routing of state codes and then single passes and a whole run of the program. The
 * routing tests need only a bare record or the table itself. The others drive a test program with
 * named keys and read its screen and record afterwards. They set the state code by hand before a
 * pass, because the module that runs may leave a different one.
 */
#include "app/dispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/state_codes.h"
#include "loan/info_screen.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/program_fixture.h"

namespace amortix {
namespace {

using testkit::TestProgram;

// The three fields RouteFor reads, and the route they must give.
struct RouteCase {
  std::string code, chart, device;
  Route route;
};

// The first case has chart "F" and device "P", which alone would mean a printed savings report, so
// it shows that the table is asked before the report rules. "MON-OPT-START" has no row in the
// table and is therefore routed by its chart and device.
TEST(Dispatcher, TableIsComparedWholeAndInOrder) {
  const RouteCase cases[] = {
      {"OPT-INFO-START", "F", "P", Route::Info},
      {"OPT-INFO-END", "", "", Route::Info},
      {"INFO-CBC", "", "", Route::Calculator},
      {"CBC-INFO", "", "", Route::Info},
      {"INFO-DONE-OPT-START", "", "", Route::Options},
      {"MENU-OPT", "", "", Route::Options},
      {"MENU-MAIN-SAVE", "", "", Route::SaveSettingsThenMenu},
      {"MENU-INFO-CLR", "", "", Route::Info},
      {"MENU-INFO-MOD", "", "", Route::Info},
      {"MENU-INFO-START", "", "", Route::Info},
      {"INFO-MENU", "", "", Route::Menu},
      // report requests
      {"", "F", "P", Route::PrintLoanSavings},
      {"", "P", "P", Route::PrintAccelerated},
      {"", "A", "P", Route::PrintSchedule},
      {"", "A", "S", Route::Monitor},
      {"", "F", "S", Route::Monitor},
      {"", "Q", "P", Route::PrintLoanSavings},
      {"", "F", "", Route::PrintLoanSavings},
      {"info-menu", "F", "S", Route::Monitor},   // compared character for character
      {"INFO-MENU ", "F", "S", Route::Monitor},  // and whole
      {"MON-OPT-START", "P", "P", Route::PrintAccelerated},
  };
  for (const RouteCase& c : cases) {
    LoanRecord loan;
    loan.StateCode = c.code;
    loan.ChartType = c.chart;
    loan.OutputDevice = c.device;
    EXPECT_EQ(RouteFor(loan), c.route) << "'" << c.code << "' " << c.chart << c.device;
  }
}

// RouteFor returns at the first match, so a second row with the same code could never be reached.
// A failed insert into the set reveals such a row.
TEST(Dispatcher, EveryRoutedCodeIsANamedStateCode) {
  const auto named = [](std::string_view code) {
    return std::find(state::kAll.begin(), state::kAll.end(), code) != state::kAll.end();
  };
  std::set<std::string_view> routed;
  for (const DispatchRow& row : DispatchTable()) {
    EXPECT_TRUE(named(row.code)) << "'" << row.code << "' is routed but not named";
    EXPECT_TRUE(routed.insert(row.code).second) << "'" << row.code << "' is routed twice";
  }
  std::set<std::string_view> distinct;
  // A named code need not be routed, so this loop checks only that names are distinct and well
  // spelled. The test for an empty name comes first, because front and back need at least one
  // character.
  for (std::string_view code : state::kAll) {
    EXPECT_TRUE(distinct.insert(code).second) << "'" << code << "' is named twice";
    // upper-case words joined by hyphens
    EXPECT_TRUE(!code.empty() && code.front() != '-' && code.back() != '-' &&
                code.find("--") == std::string_view::npos &&
                std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '-'; }))
        << code;
  }
}

TEST(Dispatcher, EquipmentByteGivesTheCursorLines) {
  // 0xFF shows that other bits don't matter. 0x20 and 0x10 each set half of the mask: 0x20 & 0x30
  // is 0x20, not 0x30, so the start line is 6.
  const std::pair<std::uint8_t, double> cases[] = {{0x30, 12}, {0xFF, 12}, {0x20, 6}, {0x10, 6}, {0x00, 6}};
  for (const auto& [equipment, start] : cases) {
    TestProgram p;
    p.platform.SetEquipmentByte(equipment);
    StartUp(p.app);
    EXPECT_EQ(p.loan.CursorStartLine, start) << int(equipment);
    EXPECT_EQ(p.loan.CursorStopLine, start + 1) << int(equipment);
  }
}

TEST(Dispatcher, ReportDateWidthFollowsTheDateOnEveryPass) {
  TestProgram p;
  p.loan.ReportDate = "July 4, 1994";
  // This code leads to the menu, so the pass runs no report; the width is set before the module is
  // entered.
  p.loan.StateCode = "INFO-MENU";
  p.Run(DispatchOnce);
  EXPECT_EQ(p.loan.ReportDateWidth, 12.0f);
  p.loan.ReportDate = "December 22, 2026";
  // Set again because the menu may have left another code. The longer date must raise the width
  // from 12 to 17, which a width taken only once would miss.
  p.loan.StateCode = "INFO-MENU";
  p.Run(DispatchOnce);
  EXPECT_EQ(p.loan.ReportDateWidth, 17.0f);
}

// An empty code matches no row, so device "S" sends chart "A" to the monitor. The options title at
// the end shows that the pass went on past the monitor.
TEST(Dispatcher, ScreenReportRequestFillsLaddersAndPicturesThenEntersOptions) {
  TestProgram p({"Esc"});
  p.loan.StateCode = "";
  p.loan.ChartType = "A";
  p.loan.OutputDevice = "S";
  p.loan.PrincipalReduction = 1000;
  p.loan.PaymentIncrease = 25;
  EXPECT_FALSE(p.Run(DispatchOnce));
  // PrepareReport copies the user's extras into the first slot of each ladder, so these values
  // prove that it ran.
  EXPECT_EQ(p.loan.ReductionLadder[0], 1000);
  EXPECT_EQ(p.loan.IncreaseLadder[0], 25);
  EXPECT_EQ(p.loan.ReportPictures[1], "####");
  EXPECT_EQ(p.loan.ReportPictures[22], "              BLN PMT=$$######,#####.##");
  EXPECT_NE(p.Dump().find("OPTIONS MENU"), std::string::npos) << p.Dump();
}

// After a successful save the code is changed before the menu is entered, and the menu then opens
// on the customize screen.
TEST(Dispatcher, SavingSettingsReturnsToTheCustomizeMenu) {
  TestProgram p;
  p.loan.StateCode = "MENU-MAIN-SAVE";
  p.Run(DispatchOnce);
  EXPECT_NE(p.Dump().find("CUSTOMIZE MENU"), std::string::npos) << p.Dump();
}

// Every code that names the options screen needs a loan the loan
// information screen has handed on; one edited there and left with Esc
// goes back there instead.
TEST(Dispatcher, OptionsAreEnteredOnlyWithALoanHandedOnByTheLoanInformation) {
  // The baseline: the same builder loan and the same code as below, but without the edit, so the
  // options screen opens.
  TestProgram complete;
  testkit::SetLoan(complete.loan, {});
  complete.loan.StateCode = "MENU-OPT";
  EXPECT_FALSE(complete.Run(DispatchOnce));
  EXPECT_EQ(complete.Text(3, 34, 12), "OPTIONS MENU") << complete.Dump();

  // Editing and leaving with Esc is the only difference from the loan above, and it is enough to
  // make ReadyForOptions refuse.
  TestProgram edited({"Esc"});
  testkit::SetLoan(edited.loan, {});
  edited.loan.StateCode = "MENU-INFO-MOD";
  ASSERT_TRUE(edited.Run(RunInfo));
  // These are the two codes the table sends to Route::Options. The same program serves both, since
  // being sent back does not make the loan ready.
  for (const char* code : {"MENU-OPT", "INFO-DONE-OPT-START"}) {
    edited.loan.StateCode = code;
    EXPECT_FALSE(edited.Run(DispatchOnce)) << code;
    EXPECT_EQ(edited.Dump().find("OPTIONS MENU"), std::string::npos) << code << "\n" << edited.Dump();
    // The label on row 3 and the cursor on the same row show that the information screen was
    // entered, not merely that the options were withheld.
    EXPECT_EQ(edited.Text(3, 5, 9), "Loan Name") << code << "\n" << edited.Dump();
    EXPECT_EQ(edited.Cursor().first, 3) << code;
  }
}

// The two keys must lead the menu to request the exit, because that flag alone ends the loop. The
// loan is cleared here since RunProgram's own steps clear only the state code.
TEST(Dispatcher, ProgramRunsFromStartToExit) {
  TestProgram p({"x", "Enter"});
  ClearLoan(p.loan);
  EXPECT_TRUE(p.Run(RunProgram));
  EXPECT_TRUE(p.app.exitRequested);
  EXPECT_EQ(p.Text(24, 7, 19), "Press any key . . .");
}

}  // namespace
}  // namespace amortix
