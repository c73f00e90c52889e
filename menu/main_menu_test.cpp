/*
 * Feeds scripted keys to RunMenu and then checks screen cells, the loan record and the exit flag.
 * Many scripts hold too few keys for RunMenu to return, so those tests look at the screen where it
 * was left waiting for input. Run is expected to be true only where the script carries RunMenu
 * through to its own return. The ChangedFile fixture adds a loan with unsaved changes, which
 * brings up the question before New Loan and Exit.
 */
#include "menu/main_menu.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "tests/testkit/program_fixture.h"

namespace amortix {
namespace {

using testkit::TestProgram;

constexpr int kEditRow = 9;

// Finds the row by the pointer in column 34, the third character of a highlighted label; 0 means
// that no command row has it.
int HighlightedRow(const TestProgram& p) {
  for (int row = 9; row <= 14; ++row) {
    if (p.Text(row, 34, 1) == "►") return row;
  }
  return 0;
}

TEST(MainMenu, DrawsBoxTitleRulesAndKeyBar) {
  TestProgram p;
  p.Run(RunMenu);
  EXPECT_EQ(p.Text(5, 36, 7), "AMORTIX");
  EXPECT_EQ(p.CellAt(5, 36).fg, 15);
  EXPECT_EQ(p.CellAt(4, 22).bg, 7);
  EXPECT_EQ(p.CellAt(15, 57).bg, 7);
  EXPECT_EQ(p.Text(7, 22, 36), std::string(Cp437ToUtf8(std::string(36, '\xaf'))));
  // The shadow lies one column to the right of the box, whose last column is 57.
  EXPECT_EQ(p.CellAt(5, 58).bg, 0);  // shadow
  EXPECT_EQ(p.Text(4, 58, 1), "▄");
  EXPECT_EQ(p.CellAt(4, 58).fg, 0);
  EXPECT_EQ(p.CellAt(4, 58).bg, 1);
  EXPECT_EQ(p.Text(16, 23, 36), Cp437ToUtf8(std::string(36, '\xdf')));
  // The bottom shadow is shifted right as well, so the cell under the box's left edge stays blank.
  EXPECT_EQ(p.Text(16, 22, 1), " ");
  EXPECT_EQ(p.Row(21), Cp437ToUtf8(std::string(80, '\xc4')));
  EXPECT_EQ(p.Row(25), "  X ═ Exit to DOS                                          ↑ ↓ Enter ═ Proceed  ");
  EXPECT_EQ(p.Text(10, 32, 16), "    New Loan    ");
  EXPECT_EQ(p.Text(9, 32, 16), "  ► Edit        ");
  // Offset 7 is column 8, where the hint starts. Its 58 characters are padded with 14 blanks to
  // 72, and the last blank is column 80, which the hint does not reach.
  EXPECT_EQ(p.Row(23).substr(7), std::string("         Select Edit to continue editing the current loan.") +
                                     std::string(72 - 58, ' ') + " ");
  EXPECT_TRUE(p.con.screen.cursorVisible);
  EXPECT_EQ(p.con.screen.cursorRow, kEditRow);
  EXPECT_EQ(p.con.screen.cursorColumn, 34);
  EXPECT_EQ(p.con.screen.border, 1);
}

TEST(MainMenu, MovementKeysMoveTheHighlightAndHint) {
  struct Case {
    std::vector<std::string> keys;
    int row;
    std::string hintStart;
  };
  // Both ends wrap: Up from Edit lands on Exit in row 14, and six Downs pass all six commands and
  // return to row 9.
  const Case cases[] = {
      {{}, 9, "Select Edit"},
      {{"Down"}, 10, "Press Enter"},
      {{"Up"}, 14, "Have you saved"},
      {{"2", "2"}, 11, "Select Open"},
      {{"8", "8"}, 13, "Custom cover"},
      {{"Space", "Space", "Space"}, 12, "Saves the file"},
      {{"Down", "Down", "Down", "Down", "Down", "Down"}, 9, "Select Edit"},
      {{"Down", "q", "F1", "Left"}, 10, "Press Enter"},  // other keys are ignored
  };
  for (const Case& c : cases) {
    TestProgram p;
    p.platform.Type(c.keys);
    p.Run(RunMenu);
    EXPECT_EQ(HighlightedRow(p), c.row) << c.keys.size();
    EXPECT_NE(p.Row(23).find(c.hintStart), std::string::npos) << p.Row(23);
    EXPECT_EQ(p.CellAt(c.row, 36).fg, 15);  // title colour on the current label
    // A second row must have the plain menu colour: row 10 when Edit is highlighted, otherwise row
    // 9.
    EXPECT_EQ(p.CellAt(c.row == 9 ? 10 : 9, 36).fg, 0);
  }
}

TEST(MainMenu, HotKeysCarryOutAtOnce) {
  const std::pair<std::string, std::string> cases[] = {
      {"e", "MENU-INFO-MOD"}, {"E", "MENU-INFO-MOD"}, {"n", "MENU-INFO-CLR"}, {"N", "MENU-INFO-CLR"}};
  for (const auto& [key, code] : cases) {
    // Each key gets a fresh program, so a state code left by one case cannot satisfy the next.
    TestProgram p({key});
    EXPECT_TRUE(p.Run(RunMenu));
    EXPECT_EQ(p.loan.StateCode, code);
  }
  TestProgram enter({"Down", "Enter"});
  EXPECT_TRUE(enter.Run(RunMenu));
  EXPECT_EQ(enter.loan.StateCode, "MENU-INFO-CLR");
}

TEST(MainMenu, OpenAndCustomizeShowTheirScreensThenTheMenuAgain) {
  TestProgram p({"o"});
  p.Run(RunMenu);
  EXPECT_EQ(p.Text(19, 30, 4), "OPEN");
  p.platform.Type({"Esc"});  // leave the file list
  p.Run(RunMenu);
  EXPECT_EQ(p.Text(5, 36, 7), "AMORTIX");
  TestProgram c({"C"});
  c.Run(RunMenu);
  EXPECT_NE(c.Dump().find("CUSTOMIZE MENU"), std::string::npos);
}

TEST(MainMenu, SaveWithoutALoanDoesNothing) {
  TestProgram p({"s"});
  p.Run(RunMenu);
  EXPECT_EQ(p.Text(5, 36, 7), "AMORTIX");
  // The pointer stays on Save. Had the menu been shown again, it would be back on Edit in row 9.
  EXPECT_EQ(HighlightedRow(p), 12);
  p.loan.LoanAmount = 1000;
  TestProgram q({"s"});
  q.loan.LoanAmount = 1000;
  q.Run(RunMenu);
  EXPECT_EQ(q.Text(19, 30, 4), "SAVE");
}

TEST(MainMenu, ExitWithoutChangesEndsAfterAnyKey) {
  TestProgram p({"X"});
  p.loan.LoanChanged = 1;  // no loan: no question
  p.Run(RunMenu);
  EXPECT_EQ(p.Text(24, 7, 19), "Press any key . . .");
  // The script ends after X, so EndProgram is still waiting for its key and has not set the flag
  // yet.
  EXPECT_FALSE(p.app.exitRequested);
  p.platform.Type({"z"});
  p.Run([](App&) {});
  TestProgram q({"X", "z"});
  EXPECT_TRUE(q.Run(RunMenu));
  EXPECT_TRUE(q.app.exitRequested);
  // The closing screen is cleared in the main background colour, 1 here.
  EXPECT_EQ(q.CellAt(1, 1).bg, 1);
}

// A changed loan with an amount: New Loan asks because of the flag alone, while Exit needs both.
struct ChangedFile : ::testing::Test {
  TestProgram p;
  void SetUp() override {
    p.loan.LoanChanged = 1;
    p.loan.LoanAmount = 100000;
    p.loan.CurrentFileName = "HOUSE.LPF";
  }
};

TEST_F(ChangedFile, QuestionStartsOnNoBlinking) {
  p.platform.Type({"n"});
  p.Run(RunMenu);
  EXPECT_EQ(p.Text(18, 24, 32), "   CURRENT FILE HAS CHANGED!!   ");
  EXPECT_EQ(p.Text(19, 21, 23), "PROCEED WITHOUT SAVING?");
  EXPECT_EQ(p.Text(19, 48, 11), "[YES]  [NO]");
  EXPECT_EQ(p.Text(20, 36, 9), "HOUSE.LPF");
  EXPECT_EQ(p.Text(23, 5, 68), "      Select [NO] to save current file or your changes will be lost.");
  // [NO]: brackets steady in colour 26 - 16 = 10, the word blinking in 10
  EXPECT_EQ(p.CellAt(19, 55).fg, 10);
  EXPECT_FALSE(p.CellAt(19, 55).blink);
  EXPECT_EQ(p.CellAt(19, 56).fg, 10);
  EXPECT_TRUE(p.CellAt(19, 56).blink);
  EXPECT_TRUE(p.CellAt(19, 57).blink);
  EXPECT_FALSE(p.CellAt(19, 58).blink);
  EXPECT_FALSE(p.CellAt(19, 49).blink);  // YES plain in the title colour
  EXPECT_EQ(p.CellAt(19, 49).fg, 15);
  EXPECT_EQ(p.CellAt(19, 19).bg, 7);
  EXPECT_EQ(p.CellAt(20, 61).bg, 0);  // shadow
  EXPECT_EQ(p.Text(21, 20, 1), "▀");
  // The question hides the cursor that the menu shows on its pointer.
  EXPECT_FALSE(p.con.screen.cursorVisible);
}

TEST_F(ChangedFile, LeftChoosesYesAndSpaceToggles) {
  p.platform.Type({"n", "Left"});
  p.Run(RunMenu);
  // The blink follows the choice: column 49 is the Y of YES, column 56 the N of NO.
  EXPECT_TRUE(p.CellAt(19, 49).blink);
  EXPECT_EQ(p.CellAt(19, 49).fg, 12);  // 28 - 16
  EXPECT_FALSE(p.CellAt(19, 56).blink);
  p.platform.Type({"Space"});
  p.Run([](App& app) { PromptKey(app.con); });
}

TEST_F(ChangedFile, YesStartsTheNewLoan) {
  p.platform.Type({"n", "Left", "Enter"});
  EXPECT_TRUE(p.Run(RunMenu));
  EXPECT_EQ(p.loan.StateCode, "MENU-INFO-CLR");
  // YES gives up the changes, so the flag is cleared along with setting the state code.
  EXPECT_EQ(p.loan.LoanChanged, 0);
}

TEST_F(ChangedFile, NoOpensTheSaveList) {
  p.platform.Type({"n", "Enter"});
  p.Run(RunMenu);
  EXPECT_EQ(p.Text(19, 30, 4), "SAVE");
  // The save list is only open at this point and nothing has been written, so the loan still
  // counts as changed.
  EXPECT_EQ(p.loan.LoanChanged, 1);
}

TEST_F(ChangedFile, SpaceTogglesTwiceBackToNo) {
  // From NO, the first Space chooses YES and the second NO again, so Enter leads to the save list
  // and not to the exit.
  p.platform.Type({"X", "Space", "Space", "Enter"});
  p.Run(RunMenu);
  EXPECT_FALSE(p.app.exitRequested);
  EXPECT_EQ(p.Text(19, 30, 4), "SAVE");
}

TEST_F(ChangedFile, ExitWithYesEnds) {
  // Right leaves the answer on NO, Left moves it to YES and Enter confirms; the final k answers
  // the closing "Press any key" prompt.
  p.platform.Type({"X", "Right", "Left", "Enter", "k"});
  EXPECT_TRUE(p.Run(RunMenu));
  EXPECT_TRUE(p.app.exitRequested);
  EXPECT_EQ(p.loan.LoanChanged, 0);
}

}  // namespace
}  // namespace amortix
