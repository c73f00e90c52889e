/*
 * Drives the menu with scripted keys and checks the text, colours and cursor left on the screen as
 * well as the loan record. A TestProgram gets its keys up front; once they are used up, Run
 * returns false and the screen stays as it was while the program waited, which lets a test look at
 * a menu that has not been left. A true from Run means that the menu ended with a StateCode. The
 * later tests begin in the main menu, and two go on to DispatchOnce, so that the way in, the save
 * and the way back are checked together.
 */
#include "menu/customize_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "base/cp437.h"
#include "core/settings.h"
#include "loan/info_screen.h"
#include "menu/main_menu.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/program_fixture.h"

namespace amortix {
namespace {

using testkit::TestProgram;

const std::string kMark = "∞";  // character 236
// The leading blanks belong to the hints: they are printed from column 10, and the comparisons
// include them.
const std::string kColorHint = "                 Press Enter to change colors.";
const std::string kMonochromeHint = "          Choose Monochrome for single color monitors.";
const std::string kTractorHint = "          For tractor fed or continuous paper feeders.";
const std::string kSingleSheetHint = "                 For hand-fed single sheets.";
const std::string kSaveHint = "        Press [Enter] to save all Customize Menu settings.";

// Column 29 is the cell between the brackets, a blank when the row is not marked.
std::string MarkAt(const TestProgram& p, int row) { return p.Text(row, 29, 1); }

TEST(CustomizeMenu, DrawsBoxLabelsMarksAndKeyBar) {
  TestProgram p;
  EXPECT_FALSE(p.Run(RunCustomizeMenu));
  EXPECT_EQ(p.CellAt(1, 1).bg, 1);
  EXPECT_EQ(p.con.screen.border, 1);
  EXPECT_EQ(p.Text(6, 33, 14), "CUSTOMIZE MENU");
  EXPECT_EQ(p.CellAt(6, 33).fg, 15);
  EXPECT_EQ(p.CellAt(6, 33).bg, 7);
  EXPECT_EQ(p.Text(7, 22, 36), Cp437ToUtf8(std::string(36, '\xc4')));
  EXPECT_EQ(p.CellAt(5, 22).bg, 7);
  EXPECT_EQ(p.CellAt(20, 57).bg, 7);
  EXPECT_EQ(p.Text(5, 58, 1), "▄");
  EXPECT_EQ(p.CellAt(6, 58).bg, 0);  // shadow
  EXPECT_EQ(p.CellAt(20, 58).bg, 0);
  EXPECT_EQ(p.Text(21, 1, 22), Cp437ToUtf8(std::string(22, '\xc4')));
  // The shadow lies one column to the right of the box, so it covers columns 23 to 58 of the rule.
  // The three pieces, 22 + 36 + 22, make up the 80 columns of the row.
  EXPECT_EQ(p.Text(21, 23, 36), Cp437ToUtf8(std::string(36, '\xdf')));  // over the rule
  EXPECT_EQ(p.Text(21, 59, 22), Cp437ToUtf8(std::string(22, '\xc4')));
  EXPECT_EQ(p.Row(25), "  Esc ═ Done     Space Bar ═ Select   F10 ═ Options Menu   ↑ ↓ Enter ═ Proceed  ");

  const std::pair<int, std::string> labels[] = {{9, "( ) Color Monitor"},       {10, "( ) Monochrome Monitor"},
                                                {12, "( ) Graphics Printer I"}, {13, "( ) Graphics Printer II"},
                                                {14, "( ) Letter Quality"},     {16, "( ) Automatic Paper Feed"},
                                                {17, "( ) Manual Paper Feed"},  {19, "( ) Save Custom Settings"}};
  for (const auto& [row, label] : labels) {
    std::string shown = label;
    if (row == 9 || row == 12 || row == 16) shown.replace(1, 1, kMark);
    EXPECT_EQ(p.Text(row, 28, static_cast<int>(label.size())), shown) << row;
    // Column 32 holds the first letter after "( ) ", so this is the colour of the label and not of
    // the mark.
    EXPECT_EQ(p.CellAt(row, 32).fg, row <= 10 ? 15 : 0) << row;  // the monitor group is current
    EXPECT_EQ(p.CellAt(row, 32).bg, 7) << row;
  }
  EXPECT_EQ(p.CellAt(9, 29).fg, 0);  // the current group's mark stays in the menu text colour
  EXPECT_EQ(p.CellAt(9, 28).fg, 15);
  EXPECT_EQ(p.Text(23, 10, static_cast<int>(kColorHint.size())), kColorHint);
  EXPECT_EQ(p.CellAt(23, 30).fg, 15);
  EXPECT_EQ(p.CellAt(23, 30).bg, 1);
  EXPECT_EQ(p.Cursor(), std::make_pair(9, 29));
  EXPECT_TRUE(p.con.screen.cursorVisible);
}

TEST(CustomizeMenu, MarksFollowMonitorPrinterAndPaperFeed) {
  // Between them the cases use both monitors, the three printers and both paper feeds.
  const struct {
    std::string monitor, printer, paper;
    int monitorRow, printerRow, paperRow;
  } cases[] = {{"C", "I", "T", 9, 12, 16}, {"M", "II", "S", 10, 13, 17}, {"C", "L", "S", 9, 14, 17}};
  for (const auto& c : cases) {
    TestProgram p;
    p.loan.MonitorType = c.monitor;
    p.loan.PrinterType = c.printer;
    p.loan.PaperFeed = c.paper;
    p.Run(RunCustomizeMenu);
    // Row 19 is in the list to show that the save has no mark while the monitor group is current.
    for (int row : {9, 10, 12, 13, 14, 16, 17, 19}) {
      const bool marked = row == c.monitorRow || row == c.printerRow || row == c.paperRow;
      EXPECT_EQ(MarkAt(p, row), marked ? kMark : " ") << c.monitor << c.printer << c.paper << " row " << row;
    }
    EXPECT_EQ(p.Cursor(), std::make_pair(c.monitorRow, 29));
  }
}

// Moving between the groups, and Space in each.
TEST(CustomizeMenu, KeysMoveBetweenGroupsAndSpaceSteps) {
  // The digits 2 and 8 work as Down and Up. The groups wrap in both directions: one Up from the
  // monitor is the save in row 19, and four times 2 is back in row 9. The printer kinds wrap too,
  // so the third Space gives "I" again.
  const struct {
    std::vector<std::string> keys;
    int cursorRow;
    std::string printer, paper, hint;  // hint at row 23, column 10; "" for the printer's three rows
  } cases[] = {
      {{}, 9, "I", "T", kColorHint},
      {{"Down"}, 12, "I", "T", ""},
      {{"Down", "Down"}, 16, "I", "T", kTractorHint},
      {{"Up"}, 19, "I", "T", kSaveHint},
      {{"2", "2", "2", "2"}, 9, "I", "T", kColorHint},
      {{"8", "8"}, 16, "I", "T", kTractorHint},
      {{"Up", "Down"}, 9, "I", "T", kColorHint},
      {{"Down", "Space"}, 13, "II", "T", ""},
      {{"Down", "Space", "Space"}, 14, "L", "T", ""},
      {{"Down", "Space", "Space", "Space"}, 12, "I", "T", ""},
      {{"8", "8", "Space"}, 17, "I", "S", kSingleSheetHint},
      {{"8", "8", "Space", "Space"}, 16, "I", "T", kTractorHint},
      {{"Up", "Space"}, 19, "I", "T", kSaveHint},  // Space on the save does nothing
      {{"Down", "x", "F1", "Left"}, 12, "I", "T", ""},
  };
  for (const auto& c : cases) {
    TestProgram p(c.keys);
    EXPECT_FALSE(p.Run(RunCustomizeMenu));
    const std::string what = std::to_string(c.keys.size()) + " keys to row " + std::to_string(c.cursorRow);
    EXPECT_EQ(p.Cursor(), std::make_pair(c.cursorRow, 29)) << what << "\n" << p.Dump();
    EXPECT_EQ(p.loan.PrinterType, c.printer) << what;
    EXPECT_EQ(p.loan.PaperFeed, c.paper) << what;
    EXPECT_EQ(MarkAt(p, c.cursorRow), kMark) << what;
    EXPECT_EQ(p.CellAt(c.cursorRow, 32).fg, 15) << what;  // labels of the current group in the title colour
    // The save is marked just while it is current, unlike the other groups, whose marks show a
    // stored setting. The case Up, Down checks that the mark goes away again.
    EXPECT_EQ(MarkAt(p, 19), c.cursorRow == 19 ? kMark : " ") << what;
    if (c.hint.empty()) {
      EXPECT_EQ(p.Text(22, 6, 69), "Choose Graphics I for dot matrix and some laser printers. Graphics II") << what;
      EXPECT_EQ(p.Text(23, 6, 66), "is for laser and inkjet printers. Select Letter Quality for daisy-") << what;
      EXPECT_EQ(p.Text(24, 6, 70), "wheel printers or any other printer unable to handle Graphics I or II.") << what;
    } else {
      // The whole width from column 2 to 77: eight blanks up to column 10, the hint, then blanks
      // to make 76. Comparing full rows shows that nothing is left of an earlier hint, such as the
      // printer's three rows passed on the way to the paper feed.
      EXPECT_EQ(p.Text(23, 2, 76), std::string(8, ' ') + c.hint + std::string(68 - c.hint.size(), ' ')) << what;
      EXPECT_EQ(p.Text(22, 2, 76), std::string(76, ' ')) << what;
      EXPECT_EQ(p.Text(24, 2, 76), std::string(76, ' ')) << what;
    }
  }
}

TEST(CustomizeMenu, SpaceOnTheMonitorSwitchesThePaletteAndRedrawsEverything) {
  TestProgram p({"Space"});
  // A value the monochrome palette does not give this field, so that the 0 below proves the switch
  // writes it as well.
  p.loan.ColorSpare = 4;
  p.Run(RunCustomizeMenu);
  EXPECT_EQ(p.loan.MonitorType, "M");
  EXPECT_EQ(p.loan.ColorSpare, 0);
  // White on black, black titles on the grey box.
  EXPECT_EQ(p.CellAt(1, 1).bg, 0);
  EXPECT_EQ(p.CellAt(25, 3).fg, 7);
  EXPECT_EQ(p.con.screen.border, 0);
  EXPECT_EQ(p.CellAt(6, 33).fg, 0);
  EXPECT_EQ(p.CellAt(6, 33).bg, 7);
  EXPECT_EQ(p.CellAt(10, 32).fg, 0);
  EXPECT_EQ(p.Text(23, 10, static_cast<int>(kMonochromeHint.size())), kMonochromeHint);
  EXPECT_EQ(p.CellAt(23, 20).fg, 15);
  EXPECT_EQ(p.CellAt(23, 20).bg, 0);
  EXPECT_EQ(MarkAt(p, 10), kMark);
  EXPECT_EQ(MarkAt(p, 9), " ");
  EXPECT_EQ(p.Cursor(), std::make_pair(10, 29));
  const LoanRecord& l = p.loan;
  EXPECT_EQ(std::vector<double>({l.ColorMainText, l.ColorHighlightedText, l.ColorGraphPrincipal, l.ColorGraphInterest,
                                 l.ColorMainBackground, l.ColorBorder, l.ColorMenuBackground, l.ColorMenuText,
                                 l.ColorBlinkingYes, l.ColorBlinkingNo, l.ColorTitle}),
            std::vector<double>({7, 15, 0, 15, 0, 0, 7, 0, 16, 16, 0}));

  TestProgram back({"Space", "Space"});
  // Switching there and back does not restore a chosen colour: the 4 is replaced by the colour
  // palette's 1.
  back.loan.ColorMainBackground = 4;
  back.Run(RunCustomizeMenu);
  EXPECT_EQ(back.loan.MonitorType, "C");
  EXPECT_EQ(back.CellAt(1, 1).bg, 1);
  EXPECT_EQ(back.CellAt(6, 33).fg, 15);
  EXPECT_EQ(back.loan.ColorBlinkingYes, 28);
  EXPECT_EQ(back.loan.ColorGraphInterest, 11);
}

TEST(CustomizeMenu, EnterOpensTheCustomizerOnlyOnTheColourMonitor) {
  // Without a further key the customizer stays on the screen, where its title can be read.
  TestProgram p({"Enter"});
  p.Run(RunCustomizeMenu);
  EXPECT_EQ(p.Text(4, 34, 16), "COLOR CUSTOMIZER");
  for (const char* key : {"Esc", "F10"}) {
    // Down goes to the main background and Space steps it from 1 to 2, which is allowed because it
    // differs from the main text colour 3.
    TestProgram back({"Enter", "Down", "Space", key});
    EXPECT_FALSE(back.Run(RunCustomizeMenu)) << key;
    EXPECT_EQ(back.Text(6, 33, 14), "CUSTOMIZE MENU") << key;
    EXPECT_EQ(back.CellAt(1, 1).bg, 2) << key;  // drawn in the colour just chosen
    EXPECT_EQ(back.Cursor(), std::make_pair(9, 29)) << key;
    // F10 closes the customizer like Esc and does not carry on to the menu's own F10, which would
    // have set a code.
    EXPECT_TRUE(back.loan.StateCode.empty()) << key;
  }
}

// Enter on anything but the colour monitor and the save leaves everything
// as it was, also with HeadingMode "C".
TEST(CustomizeMenu, EnterElsewhereDoesNothing) {
  // Each script ends with Enter, and the row tells which choice was marked when it was pressed.
  // The first one switches to monochrome, where Enter must not open the customizer.
  const struct {
    std::vector<std::string> keys;
    int cursorRow;
  } cases[] = {
      {{"Space", "Enter"}, 10},
      {{"Down", "Enter"}, 12},
      {{"Down", "Space", "Enter"}, 13},
      {{"Down", "Down", "Enter"}, 16},
      {{"Down", "Down", "Space", "Enter"}, 17},
  };
  for (const std::string heading : {"D", "C"}) {
    for (const auto& c : cases) {
      TestProgram p(c.keys);
      p.loan.HeadingMode = heading;
      EXPECT_FALSE(p.Run(RunCustomizeMenu)) << heading << " row " << c.cursorRow;
      EXPECT_TRUE(p.loan.StateCode.empty()) << heading << " row " << c.cursorRow;
      EXPECT_EQ(p.loan.HeadingMode, heading);
      EXPECT_EQ(p.Text(6, 33, 14), "CUSTOMIZE MENU");
      EXPECT_EQ(p.Cursor(), std::make_pair(c.cursorRow, 29)) << heading << " row " << c.cursorRow;
      // Enter on a printer choice must not send anything to the printer either.
      EXPECT_TRUE(p.platform.printer.bytes.empty());
    }
  }
}

TEST(CustomizeMenu, F10GoesToTheOptionsOnlyWithALoanHandedOn) {
  TestProgram none({"F10"});
  ASSERT_TRUE(none.Run(RunCustomizeMenu));
  // With no loan entered, F10 goes to the loan information screen.
  EXPECT_EQ(none.loan.StateCode, "MENU-INFO-START");

  // The Down checks that F10 also works outside the first group.
  TestProgram complete({"Down", "F10"});
  testkit::SetLoan(complete.loan, {});
  ASSERT_TRUE(complete.Run(RunCustomizeMenu));
  EXPECT_EQ(complete.loan.StateCode, "MENU-OPT");

  // The amount changed on the loan information screen, then Esc: the
  // derived values are those of the old amount.
  TestProgram edited({"Enter", "Enter", "Backspace", "Esc", "F10"});
  // One script serves both runs: RunInfo uses the keys up to Esc, and F10 is left over for the
  // customize menu.
  testkit::SetLoan(edited.loan, {});
  edited.loan.StateCode = "MENU-INFO-MOD";
  ASSERT_TRUE(edited.Run(RunInfo));
  ASSERT_EQ(edited.loan.StateCode, "INFO-MENU");
  // The old derived value is still in the record, so a positive PaymentsBeforeFinal is not enough
  // to make the loan ready for the options.
  ASSERT_GT(edited.loan.PaymentsBeforeFinal, 0);
  ASSERT_TRUE(edited.Run(RunCustomizeMenu));
  EXPECT_EQ(edited.loan.StateCode, "MENU-INFO-START");
}

TEST(CustomizeMenu, EscReturnsToTheMainMenuInTheNewColours) {
  // The key c opens the customize menu. Of the two Esc at the end, the first leaves the customizer
  // and the second the customize menu.
  TestProgram p({"c", "Enter", "Down", "Space", "Esc", "Esc"});
  EXPECT_FALSE(p.Run(RunMenu));
  EXPECT_EQ(p.Text(5, 36, 7), "AMORTIX");
  EXPECT_EQ(p.CellAt(1, 1).bg, 2);
  EXPECT_EQ(p.Cursor(), std::make_pair(9, 34));  // Edit current
  EXPECT_TRUE(p.loan.StateCode.empty());
}

TEST(CustomizeMenu, MenuEntersItAfterTheSettingsSaveOrItsFailure) {
  // Both codes lead straight into the customize menu and are cleared on the way, so the user is
  // back where the save was started whether or not it worked.
  for (const char* code : {"MAIN-MENU-SAVE", "MAIN-MENU-CUST"}) {
    TestProgram p;
    p.loan.StateCode = code;
    EXPECT_FALSE(p.Run(RunMenu)) << code;
    EXPECT_EQ(p.Text(6, 33, 14), "CUSTOMIZE MENU") << code;
    EXPECT_EQ(p.Cursor(), std::make_pair(9, 29)) << code;
    EXPECT_TRUE(p.loan.StateCode.empty()) << code;

    // Leaving by Esc shows the main menu here too, although it was not on the screen before.
    TestProgram done({"Esc"});
    done.loan.StateCode = code;
    EXPECT_FALSE(done.Run(RunMenu)) << code;  // waits in the main menu
    EXPECT_EQ(done.Text(5, 36, 7), "AMORTIX") << code;
  }
}

// Border 1 → 2 and Main Text 3 → 4 in the customizer, printer II, single
// sheets, then the save.
const std::vector<std::string> kChangeAndSave = {"c",    "Enter", "Enter", "Down",  "Down", "Space", "Esc",
                                                 "Down", "Space", "Down",  "Space", "Down", "Enter"};

TEST(CustomizeMenu, SaveWritesTheSettingsAndComesBackHere) {
  TestProgram p(kChangeAndSave);
  // Not changed by this menu but saved along with its settings: it is the "C" after the numbers in
  // the file.
  p.loan.HeadingMode = "C";
  // The menu writes nothing itself. It ends with the code, and the dispatcher's step below does
  // the save.
  ASSERT_TRUE(p.Run(RunMenu));
  EXPECT_EQ(p.loan.StateCode, "MENU-MAIN-SAVE");
  EXPECT_FALSE(p.Run(DispatchOnce));  // saves, then waits in the customize menu
  // The script accounts for "II", "S", the main text 4 and the border 2; the other colours are
  // those of the palette.
  EXPECT_EQ(p.disk.files[kSettingsFile], "\"C\",\"II\",\"S\",4,15,0,11,1,2,7,0,28,26,0,15,0,\"C\",\"Y\",\"Y\"\r\n");
  EXPECT_EQ(p.Text(6, 33, 14), "CUSTOMIZE MENU") << p.Dump();
  EXPECT_EQ(p.Cursor(), std::make_pair(9, 29));
  EXPECT_TRUE(p.loan.StateCode.empty());
  // The key bar is drawn in the main text colour, so this shows the new 4 in use.
  EXPECT_EQ(p.CellAt(25, 3).fg, 4);
  EXPECT_EQ(MarkAt(p, 13), kMark);
  EXPECT_EQ(MarkAt(p, 17), kMark);
}

TEST(CustomizeMenu, FailedSaveGivenUpComesBackWithTheColoursKept) {
  TestProgram p(kChangeAndSave);
  // The settings from before the script, with main text 3 and border 1. They must survive the
  // failed save byte for byte.
  const std::string before = "\"C\",\"I\",\"T\",3,15,0,11,1,1,7,0,28,26,0,15,0,\"D\",\"Y\",\"Y\"\r\n";
  p.disk.files[kSettingsFile] = before;
  p.disk.FailWrites(70);
  ASSERT_TRUE(p.Run(RunMenu));
  // Typed after the menu has ended and the script is used up, so this key goes to the error
  // report.
  p.platform.Type({"Up"});
  EXPECT_FALSE(p.Run(DispatchOnce));
  EXPECT_TRUE(p.platform.Showed("Disk Write Protected. Correct and press [Enter]    ", 18)) << p.Dump();
  EXPECT_EQ(p.disk.files[kSettingsFile], before);
  EXPECT_EQ(p.Text(6, 33, 14), "CUSTOMIZE MENU") << p.Dump();
  EXPECT_TRUE(p.loan.StateCode.empty());
  // The failed save takes nothing back: the record keeps the new values, and the menu is drawn
  // with them.
  EXPECT_EQ(p.loan.ColorBorder, 2);
  EXPECT_EQ(p.loan.ColorMainText, 4);
  EXPECT_EQ(p.loan.PrinterType, "II");
  EXPECT_EQ(p.CellAt(25, 3).fg, 4);
  EXPECT_EQ(p.con.screen.border, 2);
}

}  // namespace
}  // namespace amortix
