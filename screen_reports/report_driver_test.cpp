// The frame of the screen reports: key classes, the report screen and key
// bar, page waits, pausing and stopping while a report draws, the exit codes.

#include "screen_reports/report_driver.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "screen_reports/report_test_fixture.h"

namespace amortix::testkit {
namespace {

// The bar fills all 80 columns of row 25. "Space Bar" begins at column 27, the default of
// spaceBarColumn, so moving the text means moving that field and the highlight test with it.
const std::string kKeyBar = "  Esc ═ Options Menu      Space Bar ═ pause/continue       ↑ ↓ Enter ═ Proceed  ";

TEST(ReportKeys, ClassIsDecidedFromTheKeyAlone) {
  struct Case {
    std::string key;
    KeyClass expected;
  };
  const Case cases[] = {
      {" ", KeyClass::Proceed},
      {"\r", KeyClass::Proceed},
      {keys::Extended(keys::kScanDown), KeyClass::Proceed},
      {keys::Extended(keys::kScanRight), KeyClass::Proceed},
      {keys::Extended(keys::kScanUp), KeyClass::Back},
      {keys::Extended(keys::kScanLeft), KeyClass::Back},
      {"\x1b", KeyClass::Escape},
      // Letters that share a byte with the arrows' scan codes are plain keys.
      {"P", KeyClass::Other},
      {"M", KeyClass::Other},
      {"H", KeyClass::Other},
      {"K", KeyClass::Other},
      {keys::Extended(keys::kScanF1), KeyClass::Other},
      {"y", KeyClass::Other},
  };
  // PrintToString keeps a failure readable, since several of these keys hold bytes that do not
  // print.
  for (const Case& c : cases) EXPECT_EQ(ClassOfKey(c.key), c.expected) << testing::PrintToString(c.key);
}

TEST(ReportFrame, BodyIs76ColumnsWideOr78ForTheSchedule) {
  for (const char* chart : {"F", "A"}) {
    ReportProgram p({});
    p.loan.ChartType = chart;
    p.RunReports();
    // Chart "F" draws a body from column 3 to 78 and chart "A" one from 2 to 79. Columns 2 and 79
    // are therefore the ones that change colour between the two runs, while 1 and 80 stay in the
    // main background.
    const bool wide = std::string(chart) == "A";
    const int menuBg = static_cast<int>(p.loan.ColorMenuBackground);
    const int mainBg = static_cast<int>(p.loan.ColorMainBackground);
    for (int row : {2, 24}) {
      EXPECT_EQ(p.CellAt(row, 1).bg, mainBg) << chart;
      EXPECT_EQ(p.CellAt(row, 2).bg, wide ? menuBg : mainBg) << chart;
      EXPECT_EQ(p.CellAt(row, 3).bg, menuBg) << chart;
      EXPECT_EQ(p.CellAt(row, 78).bg, menuBg) << chart;
      EXPECT_EQ(p.CellAt(row, 79).bg, wide ? menuBg : mainBg) << chart;
      EXPECT_EQ(p.CellAt(row, 80).bg, mainBg) << chart;
    }
    EXPECT_EQ(p.Row(25), kKeyBar) << chart;
    EXPECT_EQ(p.con.screen.border, static_cast<int>(p.loan.ColorBorder));
  }
}

TEST(ReportFrame, PageWaitHighlightsSpaceBar) {
  ReportProgram p({});
  p.RunReports();
  EXPECT_EQ(p.Text(25, 27, 9), "Space Bar");
  // Nine letters from column 27 end at column 35. Columns 26 and 36 are checked below so that a
  // highlight one cell too wide is noticed.
  for (int column = 27; column <= 35; ++column) {
    EXPECT_EQ(p.CellAt(25, column).fg, static_cast<int>(p.loan.ColorHighlightedText));
    EXPECT_EQ(p.CellAt(25, column).bg, static_cast<int>(p.loan.ColorMainBackground));
  }
  EXPECT_EQ(p.CellAt(25, 26).fg, static_cast<int>(p.loan.ColorMainText));
  EXPECT_EQ(p.CellAt(25, 36).fg, static_cast<int>(p.loan.ColorMainText));
  EXPECT_FALSE(p.con.screen.cursorVisible);
}

// Every way out of MONITOR and the code it leaves.
TEST(ReportFlow, ExitCodes) {
  struct Case {
    const char* chart;
    std::vector<std::string> keys;
    const char* code;
  };
  // In each row a final back key gives MON-OPT-END, and Esc or a proceed key past the last page
  // gives MON-OPT-START. The longest "F" walk uses three keys for the text screens, two for the
  // two windows of the 30-year loan chart and one for the savings chart. The "x" row shows that a
  // key of class Other leaves the page waiting.
  const Case cases[] = {
      {"F", {"Up"}, "MON-OPT-END"},
      {"F", {"Left"}, "MON-OPT-END"},
      {"F", {"Esc"}, "MON-OPT-START"},
      {"F", {"x", "Esc"}, "MON-OPT-START"},
      {"F", {"Space", "Esc"}, "MON-OPT-START"},
      {"F", {"Space", "Space", "Esc"}, "MON-OPT-START"},
      {"F", {"Space", "Up", "Up"}, "MON-OPT-END"},
      {"F", {"Space", "Space", "Up", "Up", "Up"}, "MON-OPT-END"},
      {"F", {"Enter", "Space", "Esc"}, "MON-OPT-START"},
      {"F", {"Enter", "Space", "Up", "Up"}, "MON-OPT-END"},
      {"F", {"Enter", "Space", "Enter", "Enter"}, "MON-OPT-START"},
      {"F", {"Enter", "Space", "Enter", "Esc"}, "MON-OPT-START"},
      {"F", {"Space", "Space", "Space", "Space", "Right", "Down"}, "MON-OPT-START"},
      {"P", {"Up"}, "MON-OPT-END"},
      {"P", {"Esc"}, "MON-OPT-START"},
      {"P", {"Enter", "Space", "Enter"}, "MON-OPT-START"},
      {"P", {"Enter", "Space", "Up", "Left"}, "MON-OPT-END"},
      {"A", {"Left"}, "MON-OPT-END"},
      {"A", {"Enter", "Esc"}, "MON-OPT-START"},
      {"A", {"Enter", "Up", "Up"}, "MON-OPT-END"},
  };
  for (const Case& c : cases) {
    ReportProgram p({});
    p.loan.ChartType = c.chart;
    // Cleared first, so the code compared below can only have been set by this run.
    p.loan.StateCode = "";
    // The keys are typed after construction because the constructor takes an initializer list,
    // which cannot be built from the vector in the table.
    p.platform.Type(c.keys);
    ASSERT_TRUE(p.RunReports()) << c.chart << " " << testing::PrintToString(c.keys) << "\n" << p.Dump();
    EXPECT_EQ(p.loan.StateCode, c.code) << c.chart << " " << testing::PrintToString(c.keys);
  }
}

TEST(ReportFlow, EnterOnTheTermsScreenSkipsTheTextScreens) {
  // Both keys are of class Proceed, yet the terms screen tells them apart: Enter goes straight to
  // the chart with its letter-spaced title on row 3, and Space goes to the next text screen, which
  // names the chart on row 4.
  ReportProgram p({"Enter"});
  p.RunReports();
  EXPECT_EQ(p.Text(3, 31, 19), "L O A N   C H A R T");
  EXPECT_EQ(p.Row(1), std::string(80, ' '));

  ReportProgram walk({"Space"});
  walk.RunReports();
  EXPECT_NE(walk.Row(4).find("LOAN CHART"), std::string::npos);
  EXPECT_EQ(walk.Row(1), std::string(80, ' '));
}

TEST(ReportFlow, BackKeysStepThroughTheTextScreens) {
  // Two Space keys reach the third text screen and Left returns to the second. The further Up in
  // the next run returns to the terms screen.
  ReportProgram p({"Space", "Space", "Left"});
  p.RunReports();
  EXPECT_NE(p.Row(4).find("LOAN CHART"), std::string::npos) << p.Dump();
  ReportProgram q({"Space", "Space", "Left", "Up"});
  q.RunReports();
  EXPECT_NE(q.Row(15).find("L O A N   I N F O R M A T I O N"), std::string::npos) << q.Dump();
}

TEST(ReportFlow, EscWhileDrawingLeavesAtOnce) {
  // The keyboard is polled before each year line: Esc at the second poll.
  ReportProgram p({"Enter", "~~Esc"});
  ASSERT_TRUE(p.RunReports());
  EXPECT_EQ(p.loan.StateCode, "MON-OPT-START");
  // Year n stands on row n + 5, with its number in columns 6 to 8. Row 6 filled and row 7 blank
  // therefore mean that exactly one year was drawn.
  EXPECT_EQ(p.Text(6, 6, 3), "  1");
  EXPECT_EQ(p.Text(7, 6, 3), "   ") << "the chart went on after Esc";
  EXPECT_EQ(p.con.screen.cursorRow, 1);
  EXPECT_EQ(p.con.screen.cursorColumn, 1);
  EXPECT_FALSE(p.con.screen.cursorVisible);
}

TEST(ReportFlow, ProceedKeyWhileDrawingPausesAndASecondResumes) {
  // One tilde more than in the Esc test lets one more year line through, so the pause comes after
  // year 2. The run returns false because it is still waiting when the keys run out.
  ReportProgram paused({"Enter", "~~~Space"});
  EXPECT_FALSE(paused.RunReports());
  EXPECT_EQ(paused.Text(7, 6, 3), "  2");
  EXPECT_EQ(paused.Text(8, 6, 3), "   ") << paused.Dump();
  EXPECT_EQ(paused.CellAt(25, 27).fg, static_cast<int>(paused.loan.ColorHighlightedText));

  // A back key or a letter does not resume; the next proceed key does, and
  // the chart runs on to its first full window.
  ReportProgram resumed({"Enter", "~~~Space", "Up", "P", "Enter"});
  EXPECT_FALSE(resumed.RunReports());
  // Row 20 is year 15, the last line of the first window. The highlight checked next shows that
  // the chart has moved on from the pause to its page wait.
  EXPECT_EQ(resumed.Text(20, 6, 3), " 15") << resumed.Dump();
  EXPECT_EQ(resumed.CellAt(25, 27).fg, static_cast<int>(resumed.loan.ColorHighlightedText));

  ReportProgram escaped({"Enter", "~~~Space", "Esc"});
  ASSERT_TRUE(escaped.RunReports());
  EXPECT_EQ(escaped.loan.StateCode, "MON-OPT-START");
}

TEST(ReportFlow, KeysTypedWhileDrawingDoNotAnswerThePageWait) {
  // A 10-year loan: ten year lines, one poll each; the Up typed after them
  // waits in the buffer when the chart ends and must be discarded.
  ReportProgram p({"Enter", std::string(11, '~') + "Up"});
  p.loan.TermYears = 10;
  p.loan.PaymentAmount = 1321.51;
  // Ten years of 12 payments make 120, so 119 come before the final one. The three fields have to
  // be changed together to describe one consistent loan.
  p.loan.PaymentsBeforeFinal = 119;
  // Had the Up survived, the run would have gone back from the chart. With it discarded, the
  // program is still at the page wait and the chart with its "PAYMENTS" line is still on the
  // screen.
  EXPECT_FALSE(p.RunReports());
  EXPECT_EQ(p.Text(3, 31, 19), "L O A N   C H A R T") << p.Dump();
  EXPECT_NE(p.Row(17).find("PAYMENTS"), std::string::npos) << p.Dump();
}

// 90,000,000 at 90 % with a payment far below the interest: the first year's
// principal does not fit the screen.
void SetLoanTooLargeForTheScreen(LoanRecord& loan) {
  loan.LoanAmount = 90000000;
  loan.CurrentBalance = 90000000;
  loan.InterestRate = 90;
  // A month's interest on these figures is 90,000,000 x 0.90 / 12 = 6,750,000. A payment of
  // 100,000 leaves most of it unpaid, so the year's principal comes out as a large negative
  // amount.
  loan.PaymentAmount = 100000;
}

TEST(LoanTooLarge, ToneMessageAndTheChoicesAfterIt) {
  ReportProgram p({"Enter"});
  SetLoanTooLargeForTheScreen(p.loan);
  EXPECT_FALSE(p.RunReports());
  EXPECT_EQ(p.Text(23, 8, 65), "Loan too large. Unable to proceed. Try switching to your printer.");
  EXPECT_EQ(p.CellAt(23, 8).fg, static_cast<int>(p.loan.ColorHighlightedText));
  EXPECT_EQ(p.CellAt(23, 8).bg, static_cast<int>(p.loan.ColorMainBackground));
  ASSERT_EQ(p.platform.sounds.size(), 1u);
  EXPECT_EQ(p.platform.sounds[0].hertz, 159);
  EXPECT_EQ(p.platform.sounds[0].ticks, 3);
  // The size test has to come before the year line is written, or half a line would stand above
  // the message.
  EXPECT_EQ(p.Text(6, 6, 3), "   ") << "the year that does not fit is not written";

  // The "x" is ignored at the wait after the message, and Enter then leaves. Row 23 is blank
  // afterwards because the message is wiped on the way out.
  ReportProgram proceed({"Enter", "x", "Enter"});
  SetLoanTooLargeForTheScreen(proceed.loan);
  ASSERT_TRUE(proceed.RunReports());
  EXPECT_EQ(proceed.loan.StateCode, "MON-OPT-START");
  EXPECT_EQ(proceed.Text(23, 8, 4), "    ");

  ReportProgram back({"Enter", "Up"});
  SetLoanTooLargeForTheScreen(back.loan);
  // False here means that MONITOR did not return: the back key restarted it and it waits on the
  // terms screen again.
  EXPECT_FALSE(back.RunReports());
  EXPECT_NE(back.Row(15).find("L O A N   I N F O R M A T I O N"), std::string::npos) << back.Dump();
}

}  // namespace
}  // namespace amortix::testkit
