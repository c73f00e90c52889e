/*
 * Runs the general handler against a test printer that fails after a set number of bytes, with the
 * user's keys given as a script. Run yields true when the function under test returns and false
 * when the script runs out while the handler still waits. A test with no accepted key can
 * therefore inspect the prompt as it stands, and one ending in an accepted key sees the cleaned-up
 * screen and the new state code.
 */
#include "core/error_trap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/testkit/program_fixture.h"

namespace amortix {
namespace {

using testkit::TestProgram;

// The three trailing blanks belong to the text and are compared too.
const std::string kPrinterPrompt = "Please check your printer. Press [ENTER] to proceed.   ";

// A printed report as the dispatcher runs it: the printer fails part way,
// the general handler takes over and the report is not resumed.
void PrintReportUnderGeneralHandler(App& app) {
  try {
    for (int line = 1; line <= 50; ++line) PrinterWrite(app.con, "Line of the report " + std::to_string(line));
    PrinterFinish(app.con);
    // Reached only when no write failed, so the state code tells a finished report from one the
    // handler took over.
    app.loan.StateCode = "REPORT-FINISHED";
  } catch (const RuntimeError& error) {
    HandleGeneralError(app, error);
  }
}

TEST(GeneralHandler, PrinterFailureMidReportShowsThePromptWithTheErrorNumber) {
  for (const int number : {24, 25, 27, 57}) {
    TestProgram p;
    // Each of the first lines takes 22 bytes with its line end, so 100 bytes end inside the fifth
    // line.
    p.platform.printer.FailAfter(100, number);
    p.loan.StateCode = "";
    // Without any scripted key the run stops in the handler's wait, leaving the prompt on the
    // screen for the checks below.
    EXPECT_FALSE(p.Run(PrintReportUnderGeneralHandler)) << number;
    // Columns 4 to 13, left of the prompt, must have been blanked.
    EXPECT_EQ(p.Text(23, 4, 10), std::string(10, ' ')) << number;
    EXPECT_EQ(p.Text(23, 14, static_cast<int>(kPrinterPrompt.size())), kPrinterPrompt) << number;
    const std::string numberText = " " + std::to_string(number) + " ";
    // The width is 15 + 4 + 16 + 3 = 38: two fixed texts, the padded error number and the padded
    // location 0.
    EXPECT_EQ(p.Text(24, 14, 38), "       Error # " + numberText + " in MAIN line #  0 ") << number;
    EXPECT_EQ(p.CellAt(23, 14).fg, p.loan.ColorHighlightedText) << number;
    EXPECT_EQ(p.CellAt(23, 14).bg, p.loan.ColorMainBackground) << number;
    const ScreenModel& s = p.con.screen;
    EXPECT_TRUE(s.cursorVisible) << number;
    EXPECT_EQ(s.cursorRow, 23) << number;
    EXPECT_EQ(s.cursorColumn, 68) << number;
    EXPECT_EQ(s.cursorStartLine, 6) << number;
    EXPECT_EQ(p.platform.printer.bytes.size(), 100u) << number;  // the report went no further
  }
}

TEST(GeneralHandler, ShowsTheLocationNumber) {
  TestProgram p;
  EXPECT_FALSE(p.Run([](App& app) { HandleGeneralError(app, RuntimeError(25, 310, "device fault")); }));
  EXPECT_EQ(p.Text(24, 14, 40), "       Error #  25  in MAIN line #  310 ");
}

// The free row above the prompt says what failed, in the device's words,
// made safe for the screen and cut to the row from the front.
TEST(GeneralHandler, TheFreeRowNamesTheDestinationAndTheCause) {
  struct Case {
    std::string what;
    std::string shown;
  };
  // 132 characters: the row's 74 show "..." and the last 71.
  const std::string tooLong = "Cannot write /home/ann/" + std::string(80, 'd') + "/report.pdf: the disk is full";
  // In the third case the escape byte becomes a single "?", so the length and thus the centred
  // column stay the same.
  const Case cases[] = {
      {"Cannot write /home/ann/out/report.pdf: no such directory",
       "Cannot write /home/ann/out/report.pdf: no such directory"},
      {"lp: exited with status 1", "lp: exited with status 1"},
      {"Cannot write a\x1b[2Jb.pdf: permission denied", "Cannot write a?[2Jb.pdf: permission denied"},
      {tooLong, "..." + tooLong.substr(132 - 71)},
  };
  for (const Case& c : cases) {
    TestProgram p({"Enter"});
    ASSERT_TRUE(p.Run([&](App& app) { HandleGeneralError(app, RuntimeError(25, 0, c.what)); }));
    // The handler's own centring formula, applied to the text as shown rather than to the raw
    // cause.
    const int column = 41 - static_cast<int>(c.shown.size()) / 2;
    // Enter has already cleared the row by now, so this asks what was shown during the run, not
    // what the screen holds.
    EXPECT_TRUE(p.platform.Showed(c.shown, column)) << c.what;
    EXPECT_EQ(p.Text(22, 4, 74), std::string(74, ' ')) << c.what;  // cleared with the prompt
  }
}

TEST(GeneralHandler, ContinuingKeysLeaveForTheOptionsScreen) {
  for (const std::string key : {"Up", "Left", "Esc", "Down", "Enter", "Space", "Right"}) {
    // Four keys that must be ignored come before the accepted one; a handler leaving too early
    // would fail the ScriptDone check.
    TestProgram p({"x", "F1", "Tab", "7", key});
    // With 0 the very first byte fails, so nothing of the report is printed.
    p.platform.printer.FailAfter(0, 27);
    ASSERT_TRUE(p.Run(PrintReportUnderGeneralHandler)) << key;
    EXPECT_TRUE(p.platform.ScriptDone()) << key;  // the other keys were waited past
    EXPECT_EQ(p.loan.StateCode, "MAIN-OPT-START") << key;
    EXPECT_EQ(p.Text(23, 4, 74), std::string(74, ' ')) << key;
    EXPECT_EQ(p.CellAt(23, 40).bg, p.loan.ColorMainBackground) << key;
    EXPECT_FALSE(p.con.screen.cursorVisible) << key;
  }
}

// No key here is accepted, so the wait outlasts the script and StateCode keeps its initial empty
// value.
TEST(GeneralHandler, OtherKeysWaitAgain) {
  TestProgram p({"x", "F1", "Tab", "Home", "Backspace"});
  p.platform.printer.FailAfter(0, 27);
  EXPECT_FALSE(p.Run(PrintReportUnderGeneralHandler));
  EXPECT_EQ(p.Text(23, 14, static_cast<int>(kPrinterPrompt.size())), kPrinterPrompt);
  EXPECT_EQ(p.loan.StateCode, "");
}

TEST(GeneralHandler, PrinterWorksAgainAfterThePrompt) {
  TestProgram p({"Enter"});
  p.platform.printer.FailAfter(50, 27);
  ASSERT_TRUE(p.Run(PrintReportUnderGeneralHandler));
  ASSERT_EQ(p.loan.StateCode, "MAIN-OPT-START");
  p.platform.printer.Heal();
  p.platform.printer.bytes.clear();
  // The first run stopped at byte 50, six bytes into its third line. Column and bytes are reset so
  // that the second report starts on a fresh line and is checked alone.
  p.con.printer.column = 1;
  ASSERT_TRUE(p.Run(PrintReportUnderGeneralHandler));
  EXPECT_EQ(p.loan.StateCode, "REPORT-FINISHED");
  // One, not two: the failed run never reached PrinterFinish.
  EXPECT_EQ(p.platform.printer.finishedReports, 1);
  // The last line with its line end shows that the whole loop ran.
  EXPECT_NE(p.platform.printer.bytes.find("Line of the report 50\r\n"), std::string::npos);
}

}  // namespace
}  // namespace amortix
