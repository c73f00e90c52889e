/*
 * Drives the main menu's Open and Save lists with scripted keys against an in-memory program, then
 * checks the screen cells, the files on its disk and the loan record. A test sets up disk and loan
 * first, runs RunMenu, and looks at the state left when the keys run out, so a script that stops
 * early shows a prompt or question still waiting for an answer. RunKeys wraps that sequence for a
 * single check point; tests that need two runs or a state taken beforehand build a TestProgram
 * themselves. Screen positions are given as row, then column, both from 1.
 */
#include "menu/file_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "menu/main_menu.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/program_fixture.h"

namespace amortix {
namespace {

using testkit::TestProgram;

// The typical loan's file, written out by hand from the file's table.
const std::string kTypicalFile =
    "\"Home Loan\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,12,1,2056,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n";

// Zero padding makes byte order equal number order up to 999, so in a sorted list of these files
// name i stands at position i: F009 comes before F010, where F9 would come after F10. Tests rely
// on this to compare a screen cell with a list position.
std::string NumberedName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "F%03d.LPF", i);
  return name;
}

// Fills list positions 0 to count - 1. The contents are valid loan files, although the scrolling
// test looks at the names alone.
void PutFiles(TestProgram& p, int count) {
  for (int i = 0; i < count; ++i) p.disk.files[NumberedName(i)] = kTypicalFile;
}

// A fresh program with the disk and loan set up by `setup`, run through
// the main menu with `keys`; each check point of a test is one such run.
std::unique_ptr<TestProgram> RunKeys(const std::vector<std::string>& keys,
                                     const std::function<void(TestProgram&)>& setup = {}) {
  // The setup has to come before Run, because the menu reads disk and loan while it handles the
  // keys. An empty std::function converts to false, so leaving the argument out gives an empty
  // disk and the default loan. The program is returned whole, so the caller can inspect its final
  // screen.
  auto p = std::make_unique<TestProgram>(keys);
  if (setup) setup(*p);
  p->Run(RunMenu);
  return p;
}

// The loan fields a file holds, as one comparable text.
std::string FileFieldsOf(const LoanRecord& loan) {
  // Covers only part of the record: the payment amount and the last paid date, for example, are
  // left out, so tests that care about those compare them separately. std::to_string writes six
  // decimals, which is finer than the values used here.
  return loan.LoanName + "|" + loan.InterestType + "|" + std::to_string(loan.LoanAmount) + "|" +
         std::to_string(loan.TermYears) + "|" + std::to_string(loan.InterestRate) + "|" +
         std::to_string(loan.CurrentBalance) + "|" + std::to_string(loan.PaymentsPerYear) + "|" +
         std::to_string(loan.NextPaymentYear) + "|" + std::to_string(loan.FinalPaymentYear) + "|" +
         std::to_string(loan.PrincipalReduction);
}

// A loan with every kind of value: a single with a fraction, a rate with
// three decimals, cents, three dates, extra payments.
void SetRichLoan(LoanRecord& loan) {
  // The next payment date and the payments per year are not set here, yet the saved text expects
  // them as 1,1,2027 and 12; a change to those defaults in the builder breaks the expected line.
  testkit::SetLoan(loan, {.name = "Lake House",
                          .interestType = "S",
                          .amount = 150000,
                          .balance = 123456.78,
                          .ratePercent = 8.875,
                          .termYears = 15.5f,
                          .payment = 1510.5,
                          .payments = 186});
  loan.LastPaidMonth = 12, loan.LastPaidDay = 1, loan.LastPaidYear = 2026;
  // Agrees with the term: 15.5 years of 12 payments are 186, and the 186th falls 185 months after
  // 1/1/2027, which is 6/1/2042.
  loan.FinalPaymentMonth = 6, loan.FinalPaymentDay = 1, loan.FinalPaymentYear = 2042;
  loan.PrincipalReduction = 1000.25;
  loan.AnnualReduction = 2500;
  loan.AnnualReductionMonth = 3;
  loan.PaymentIncrease = 50;
  loan.SubTotalsMonth = 6;
  loan.NextPaymentNumber = 13;
  // Starts at 1 so that the 0 seen after saving proves the save itself cleared it.
  loan.LoanChanged = 1;
}

// Two programs share nothing but the copied disk, so whatever the second one shows about the loan
// must have come through the file. The typed "lake" becomes LAKE.LPF.
TEST(SaveAndOpen, GiveBackTheSameLoan) {
  TestProgram save({"s", "lake", "Enter"});
  SetRichLoan(save.loan);
  const long long started = save.platform.ElapsedMillis();
  save.Run(RunMenu);
  EXPECT_GE(save.platform.ElapsedMillis() - started, 2000);  // the SAVING pause
  EXPECT_EQ(save.disk.files["LAKE.LPF"],
            "\"Lake House\",\"S\",150000,15.5,8.875,123456.78,12,1510.5,12,1,2026,1,1,2027,6,1,2042,"
            "6,13,1000.25,50,2500,3,0,0,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(save.loan.LoanChanged, 0);
  EXPECT_EQ(save.loan.CurrentFileName, "LAKE.LPF");
  EXPECT_EQ(save.Text(5, 36, 7), "AMORTIX");  // back on the main menu after the pause

  TestProgram open({"o", "Enter"});
  open.disk.files = save.disk.files;
  // These three settings are not stored in the file. They get values other than the defaults here
  // so that the checks at the end can tell a reset from fields that were never touched.
  open.loan.ChartType = "P";
  open.loan.OutputDevice = "P";
  open.loan.CompactPrintout = "Y";
  EXPECT_TRUE(open.Run(RunMenu));
  EXPECT_EQ(open.loan.StateCode, "MENU-INFO-MOD");
  EXPECT_EQ(FileFieldsOf(open.loan), FileFieldsOf(save.loan));
  // Exact comparison is intended: 15.5 and 8.875 have exact binary forms, and 123456.78 must parse
  // back to the same double that was written.
  EXPECT_EQ(open.loan.TermYears, 15.5f);
  EXPECT_EQ(open.loan.InterestRate, 8.875);
  EXPECT_EQ(open.loan.CurrentBalance, 123456.78);
  EXPECT_EQ(open.loan.LastPaidDay, 1);
  EXPECT_EQ(open.loan.AnnualReductionMonth, 3);
  EXPECT_EQ(open.loan.CurrentFileName, "LAKE.LPF");
  EXPECT_EQ(open.loan.ChartType, "");
  EXPECT_EQ(open.loan.OutputDevice, "S");
  EXPECT_EQ(open.loan.CompactPrintout, "N");
}

// The last nine of the 32 values are the reserved ones. Spellings such as .001 and 1D+30 have to
// come back byte for byte, so a save that merely kept their numeric value and reformatted it would
// fail.
TEST(SaveAndOpen, KeepTheReservedValuesOfAHandWrittenFile) {
  const std::string handWritten =
      "\"Car\",\"M\",20000,5,6.5,18000,12,391.3,0,0,0,3,15,2027,2,15,2032,12,1,0,0,0,0,"
      "0,1,2.5,-3,.001,1D+30,42,7,99999.99\r\n";
  TestProgram p({"o", "Enter"});
  p.disk.files["CAR.LPF"] = handWritten;
  p.Run(RunMenu);
  // ASSERT rather than EXPECT: if the file was not opened, the second half would save some other
  // loan and its failures would mislead.
  ASSERT_EQ(p.loan.StateCode, "MENU-INFO-MOD");
  p.loan.StateCode.clear();
  // Saved again under its own name: the Save list offers it, [YES] replaces.
  p.platform.Type({"s", "Enter", "Enter"});
  // Runs the same program a second time, so the loan read by the first run, with its reserved
  // values and file name, is what gets saved.
  p.Run(RunMenu);
  EXPECT_EQ(p.disk.files["CAR.LPF"], handWritten);
  EXPECT_EQ(p.disk.files.size(), 1u);
}

// Each case damages one thing in an otherwise typical line: the head is rewritten up to the bad
// value, and the rest is taken from the first match of the text that follows it. In the second
// case the amount is a 1 followed by letters O, not zeros.
TEST(OpenList, RefusesADamagedFileAndKeepsTheLoan) {
  const std::string typical = kTypicalFile.substr(0, kTypicalFile.size() - 2);
  const struct {
    std::string what, content, reason;
  } cases[] = {
      {"too few values", "\"Home Loan\",\"M\",100000,30\r\n", "it holds 4 values instead of 32."},
      {"a letter for a number", "\"Home Loan\",\"M\",1OOOOO" + typical.substr(typical.find(",30,")),
       "the Loan Amount is not a number."},
      {"a term of 500", "\"Home Loan\",\"M\",100000,500" + typical.substr(typical.find(",10,")),
       "the Term in Years is out of range."},
      {"100 payments a year", "\"Home Loan\",\"M\",100000,30,10,100000,100" + typical.substr(typical.find(",877.57")),
       "the Payments per Year is out of range."},
  };
  for (const auto& c : cases) {
    TestProgram p({"o", "Enter"});
    testkit::SetLoan(p.loan, {.name = "Kept", .amount = 50000});
    // With the flag at 0, Enter goes straight to reading the file; at 1 the changed-file question
    // would come first and use up the key.
    p.loan.LoanChanged = 0;
    p.loan.CurrentFileName = "KEPT.LPF";
    const LoanRecord before = p.loan;
    p.disk.files["BAD.LPF"] = c.content;
    p.Run(RunMenu);
    // Asks whether the text was shown at some time during the run, since the hint has replaced it
    // by the end. The column centres the text in 75 cells from column 5: 25 characters give 5 + 50
    // / 2 = 30, and a reason of 32 gives 5 + 43 / 2 = 26, rounded down.
    EXPECT_TRUE(p.platform.Showed("BAD.LPF cannot be opened:", 5 + (75 - 25) / 2)) << c.what;
    EXPECT_TRUE(p.platform.Showed(c.reason, 5 + (75 - static_cast<int>(c.reason.size())) / 2)) << c.what;
    EXPECT_EQ(FileFieldsOf(p.loan), FileFieldsOf(before)) << c.what;
    // Compared on its own because FileFieldsOf does not include it.
    EXPECT_EQ(p.loan.PaymentAmount, before.PaymentAmount) << c.what;
    EXPECT_EQ(p.loan.CurrentFileName, "KEPT.LPF") << c.what;
    EXPECT_EQ(p.loan.StateCode, "") << c.what;
    // Still in the list, its hint back.
    EXPECT_EQ(p.Text(19, 30, 4), "OPEN") << c.what;
    EXPECT_EQ(p.Text(23, 11, 20), "Use the arrow keys t") << c.what;
  }
}

TEST(OpenList, ShowsTheFilesOverTheMainMenu) {
  const auto files = [](TestProgram& p) {
    p.disk.files = {
        {"HOUSE.LPF", kTypicalFile}, {"CAR.LPF", kTypicalFile}, {"boat.lpf", kTypicalFile}, {"NOTES.TXT", "x"}};
    // Row 20 shows this current file name, while row 19 follows the highlight; using a file that
    // is not first in the list keeps the two distinguishable.
    p.loan.CurrentFileName = "HOUSE.LPF";
  };
  auto p = RunKeys({"o"}, files);
  // Byte order: upper case before lower case; only loan files.
  EXPECT_EQ(p->Text(3, 3, 13), "CAR.LPF      ");
  EXPECT_EQ(p->Text(4, 3, 13), "HOUSE.LPF    ");
  EXPECT_EQ(p->Text(5, 3, 13), "boat.lpf     ");
  EXPECT_EQ(p->Text(6, 3, 13), "             ");
  EXPECT_EQ(p->Text(5, 36, 7), "       ");  // the main menu's box is gone
  // The bar: 13 cells in the menu colours on the first name.
  EXPECT_EQ(p->CellAt(3, 15).bg, 7);
  EXPECT_EQ(p->CellAt(3, 15).fg, 0);
  EXPECT_EQ(p->CellAt(3, 16).bg, 1);
  EXPECT_EQ(p->CellAt(4, 3).fg, 3);
  EXPECT_EQ(p->Text(19, 30, 15), "OPEN  CAR.LPF  ");
  EXPECT_EQ(p->CellAt(19, 30).fg, 15);
  EXPECT_EQ(p->Text(20, 36, 9), "HOUSE.LPF");
  EXPECT_EQ(p->Text(23, 5, 66), "      Use the arrow keys to highlight a file. Press Enter to open.");
  EXPECT_EQ(p->Row(25), "  Esc ═ Done                      F3 ═ Delete              ↑ ↓ Enter ═ Proceed  ");

  // The OPEN line follows the highlight; the old name loses its bar.
  for (const std::string down : {"Down", "2"}) {
    // In the Open list the digit 2 works as the down arrow. The Save list takes the same key as a
    // character of the name.
    p = RunKeys({"o", down}, files);
    EXPECT_EQ(p->Text(19, 36, 9), "HOUSE.LPF") << down;
    EXPECT_EQ(p->CellAt(3, 3).bg, 1) << down;
    EXPECT_EQ(p->CellAt(4, 3).bg, 7) << down;
  }
  p = RunKeys({"o", "Esc"}, files);
  EXPECT_EQ(p->Text(5, 36, 7), "AMORTIX");
}

// The last position is 99, so End picks window INT((99 - 75) / 15) + 2 = 3, which starts at 15 × 2
// = 30. Its columns stand 16 cells apart from column 3, so column 67 begins with position 30 + 60
// = 90, and position 99 is 9 rows further down, on row 12. Rows 13 to 17 of that column stay
// blank.
TEST(OpenList, EndWithAHundredFilesShowsPositions30To104) {
  const auto files = [](TestProgram& p) { PutFiles(p, 100); };
  auto p = RunKeys({"o", "End"}, files);
  EXPECT_EQ(p->Text(3, 3, 8), NumberedName(30));
  EXPECT_EQ(p->Text(17, 51, 8), NumberedName(89));
  EXPECT_EQ(p->Text(3, 67, 8), NumberedName(90));
  EXPECT_EQ(p->Text(12, 67, 8), NumberedName(99));
  EXPECT_EQ(p->CellAt(12, 67).bg, 7);
  EXPECT_EQ(p->Text(13, 67, 8), "        ");
  // Home goes back to the first window.
  p = RunKeys({"o", "End", "Home"}, files);
  EXPECT_EQ(p->Text(3, 3, 8), NumberedName(0));
  EXPECT_EQ(p->CellAt(3, 3).bg, 7);
}

TEST(OpenList, AnEmptyDirectoryLeavesNothingToOpenOrDelete) {
  auto p = RunKeys({"o", "Enter", "F3", "Down", "Space"});
  EXPECT_EQ(p->loan.StateCode, "");
  // The delete question would start at column 22, inside the stretch compared here, so the blanks
  // before OPEN show that F3 asked nothing.
  EXPECT_EQ(p->Text(19, 21, 20), "         OPEN       ");  // no question
  EXPECT_EQ(p->Text(3, 3, 13), "             ");
  // Esc still leads back to the main menu, which shows that the earlier keys neither left the list
  // nor got it stuck.
  p = RunKeys({"o", "Enter", "F3", "Esc"});
  EXPECT_EQ(p->Text(5, 36, 7), "AMORTIX");
}

// Deleting position 2 of three leaves positions 0 and 1, so the highlight has to drop to 1, on row
// 4; left at 2 it would point past the end.
TEST(OpenList, DeletingTheLastNameHighlightsTheNewLast) {
  const auto files = [](TestProgram& p) { p.disk.files = {{"A.LPF", "a"}, {"B.LPF", "b"}, {"C.LPF", "c"}}; };
  auto p = RunKeys({"o", "End", "F3"}, files);
  EXPECT_EQ(p->Text(19, 20, 40), "  DELETE C.LPF ?           [YES]   [NO] ");
  // Column 48 is the Y of [YES]; the blinking letter marks the selected answer, so a plain Enter
  // deletes.
  EXPECT_TRUE(p->CellAt(19, 48).blink);
  EXPECT_FALSE(p->con.screen.cursorVisible);
  EXPECT_EQ(p->Text(23, 5, 66), "         Use arrow keys or space bar to select and Enter proceed. ");
  p = RunKeys({"o", "End", "F3", "Enter"}, files);
  EXPECT_EQ(p->disk.files.count("C.LPF"), 0u);
  EXPECT_EQ(p->Text(5, 3, 13), "             ");
  EXPECT_EQ(p->CellAt(4, 3).bg, 7);
  EXPECT_EQ(p->Text(19, 30, 15), "OPEN  B.LPF    ");
  // [NO] keeps the file.
  p = RunKeys({"o", "End", "F3", "Right", "Enter"}, files);
  EXPECT_EQ(p->disk.files.size(), 3u);
  EXPECT_EQ(p->Text(19, 30, 15), "OPEN  C.LPF    ");
}

TEST(OpenList, AFileThatMayNotBeReadIsReportedAsSuch) {
  auto p = RunKeys({"o", "Enter"}, [](TestProgram& q) {
    q.disk.files = {{"A.LPF", kTypicalFile}};
    // Only reading this one file fails, so the list still appears. The FailReads call further down
    // makes the listing itself fail, and the report then comes without a key being pressed in the
    // list.
    q.disk.readErrors["A.LPF"] = 70;
  });
  EXPECT_NE(p->Text(22, 5, 75).find("Could not open A.LPF."), std::string::npos) << p->Dump();
  EXPECT_EQ(p->Text(23, 5, 65), std::string(18, ' ') + "Permission denied, Press [Enter] to proceed. ? ");
  EXPECT_EQ(p->Text(24, 5, 53), "              Error # 70  in MENU at line number  2 .");

  p = RunKeys({"o"}, [](TestProgram& q) { q.disk.FailReads(70); });
  EXPECT_NE(p->Text(22, 5, 75).find("Could not read the list of loan files."), std::string::npos);
  EXPECT_EQ(p->Text(23, 5, 65), std::string(18, ' ') + "Permission denied, Press [Enter] to proceed. ? ");
}

TEST(OpenList, AFileThatCannotBeDeletedIsReported) {
  auto p = RunKeys({"o", "F3", "Enter"}, [](TestProgram& q) {
    q.disk.files = {{"A.LPF", "a"}};
    q.disk.FailWrites(70);
  });
  EXPECT_EQ(p->disk.files.count("A.LPF"), 1u);
  EXPECT_NE(p->Text(22, 5, 75).find("Could not delete A.LPF."), std::string::npos);
  // The same error 70 reads "Permission denied" when a read fails and "Disk Write Protected" here,
  // so the wording depends on the operation as well as the number.
  EXPECT_EQ(p->Text(23, 5, 65), std::string(15, ' ') + "Disk Write Protected, Press [Enter] to proceed. ? ");
  EXPECT_EQ(p->Text(24, 5, 53), "              Error # 70  in MENU at line number  4 .");
}

// Shared starting point for the tests about unsaved work. The flag is set after SetLoan, so it is
// 1 whatever SetLoan does with it.
const auto kChangedLoan = [](TestProgram& p) {
  testkit::SetLoan(p.loan, {.name = "Unsaved", .amount = 50000});
  p.loan.LoanChanged = 1;
  p.disk.files["HOUSE.LPF"] = kTypicalFile;
};

TEST(OpenList, AChangedLoanIsAskedAboutAndNoKeepsIt) {
  auto p = RunKeys({"o", "Enter"}, kChangedLoan);
  EXPECT_EQ(p->Text(18, 24, 32), "   CURRENT FILE HAS CHANGED!!   ");
  p = RunKeys({"o", "Enter", "Enter"}, kChangedLoan);  // [NO] is preselected
  EXPECT_EQ(p->loan.LoanName, "Unsaved");
  EXPECT_EQ(p->loan.LoanChanged, 1);
  EXPECT_EQ(p->Text(19, 30, 4), "OPEN");
}

// [YES] opens nothing by itself: it returns to the list, and the following Enter opens without
// asking again. LoanChanged is still 1 in between, so the answer has to be remembered apart from
// that flag; clearing the flag early would lose the warning if the file then failed to open.
TEST(OpenList, YesToTheQuestionLetsTheNextEnterOpen) {
  auto p = RunKeys({"o", "Enter", "Left", "Enter"}, kChangedLoan);
  EXPECT_EQ(p->loan.LoanChanged, 1);  // until a file has replaced the loan
  EXPECT_EQ(p->loan.LoanName, "Unsaved");
  EXPECT_EQ(p->Text(19, 30, 4), "OPEN");
  p = RunKeys({"o", "Enter", "Left", "Enter", "Enter"}, kChangedLoan);
  EXPECT_EQ(p->loan.LoanName, "Home Loan");
  EXPECT_EQ(p->loan.StateCode, "MENU-INFO-MOD");
  EXPECT_EQ(p->loan.LoanChanged, 0);
}

TEST(SaveList, AFailedSaveKeepsTheOldFileAndTheChangedFlag) {
  const auto failing = [](TestProgram& q) {
    kChangedLoan(q);
    q.loan.CurrentFileName = "HOUSE.LPF";
    q.disk.FailWrites(57);
  };
  auto p = RunKeys({"s", "Enter", "Enter"}, failing);  // the offered name, [YES] to replace
  EXPECT_EQ(p->disk.files["HOUSE.LPF"], kTypicalFile);
  EXPECT_EQ(p->loan.LoanChanged, 1);
  EXPECT_EQ(p->loan.CurrentFileName, "HOUSE.LPF");
  // The message has 25 characters, centred in 75 cells: (75 - 25) / 2 = 25 cells before it.
  EXPECT_EQ(p->Text(22, 5, 75).find("Could not save HOUSE.LPF."), 25u);
  EXPECT_EQ(p->Text(23, 5, 65), std::string(12, ' ') + "Disk Input/Output error, Press [Enter] to proceed. ? ");
  EXPECT_EQ(p->Text(24, 5, 53), "              Error # 57  in MENU at line number  3 .");
  // Any line, then the main menu again; the question still guards the loan.
  p = RunKeys({"s", "Enter", "Enter", "ok", "Enter", "n"}, failing);
  EXPECT_EQ(p->Text(18, 24, 32), "   CURRENT FILE HAS CHANGED!!   ");
}

TEST(SaveList, TypedNamesAreUpperCasedWithoutThePoint) {
  const auto loan = [](TestProgram& p) { testkit::SetLoan(p.loan, {}); };
  auto p = RunKeys({"s", "my.loan"}, loan);
  EXPECT_EQ(p->Text(19, 30, 16), "SAVE  MYLOAN.LPF");
  // The prompt's name starts at column 36, and the six letters of MYLOAN put the cursor at 36 + 6
  // = 42, before the fixed .LPF.
  EXPECT_EQ(p->Cursor(), std::make_pair(19, 42));
  EXPECT_TRUE(p->con.screen.cursorVisible);
  EXPECT_EQ(p->Text(23, 5, 73), "Type a new name or select a file with the space bar. Press Enter to save.");
  EXPECT_EQ(p->Row(25), "  Esc ═ Done      F3 ═ Delete     Space Bar ═ Select       ↑ ↓ Enter ═ Proceed  ");
  // Eight characters at most; Backspace and Del.
  p = RunKeys({"s", "my.loan", "ABCDEF", "Backspace"}, loan);
  EXPECT_EQ(p->Text(19, 36, 12), "MYLOANA.LPF ");
  // Del empties the whole name, not just one character, so the file becomes 2.LPF.
  p = RunKeys({"s", "my.loan", "Del", "2", "Enter"}, loan);
  EXPECT_EQ(p->disk.files.size(), 1u);
  EXPECT_EQ(p->disk.files["2.LPF"], kTypicalFile);
}

TEST(SaveList, SpaceTakesTheHighlightedName) {
  const auto setup = [](TestProgram& p) {
    testkit::SetLoan(p.loan, {});
    p.loan.CurrentFileName = "OLD.LPF";
    p.disk.files = {{"A.LPF", "a"}, {"car.lpf", "c"}};
  };
  auto p = RunKeys({"s"}, setup);
  EXPECT_EQ(p->Text(19, 36, 8), "OLD.LPF ");  // the current file offered again
  EXPECT_EQ(p->Cursor(), std::make_pair(19, 39));
  // Moving the highlight leaves the cursor after the typed name.
  p = RunKeys({"s", "Down"}, setup);
  EXPECT_EQ(p->Cursor(), std::make_pair(19, 39));
  EXPECT_EQ(p->CellAt(4, 3).bg, 7);
  p = RunKeys({"s", "Down", "Space"}, setup);
  // The taken name keeps the case it has on the disk, unlike typed letters, while the prompt adds
  // its own .LPF in capitals.
  EXPECT_EQ(p->Text(19, 36, 8), "car.LPF ");
  // Backspace does not edit a taken name; the next character replaces it.
  p = RunKeys({"s", "Down", "Space", "Backspace"}, setup);
  EXPECT_EQ(p->Text(19, 36, 8), "car.LPF ");
  p = RunKeys({"s", "Down", "Space", "x"}, setup);
  EXPECT_EQ(p->Text(19, 36, 6), "X.LPF ");
}

TEST(SaveList, ReplaceStartsOnYesAndNoEmptiesTheName) {
  const auto setup = [](TestProgram& p) {
    testkit::SetLoan(p.loan, {});
    p.disk.files = {{"A.LPF", "a"}, {"car.lpf", "old"}};
  };
  // The typed CAR.LPF matches car.lpf regardless of case, so the question appears and no second
  // file differing only in case is created.
  auto p = RunKeys({"s", "car", "Enter"}, setup);
  EXPECT_EQ(p->Text(18, 21, 23), "REPLACE EXISTING FILE ?");
  EXPECT_EQ(p->Text(18, 47, 12), "[YES]   [NO]");
  EXPECT_TRUE(p->CellAt(18, 48).blink);
  EXPECT_EQ(p->CellAt(18, 48).fg, 12);
  EXPECT_FALSE(p->CellAt(18, 47).blink);
  // Column 56 is the N of [NO]; only the selected answer blinks.
  EXPECT_FALSE(p->CellAt(18, 56).blink);
  EXPECT_EQ(p->CellAt(4, 3).bg, 7);  // the existing file is highlighted
  EXPECT_EQ(p->Text(23, 5, 68), " [YES] replaces the stored file, [NO] allows you to type a new name.");

  p = RunKeys({"s", "car", "Enter", "Right", "Enter"}, setup);
  EXPECT_EQ(p->disk.files["car.lpf"], "old");
  EXPECT_EQ(p->Text(19, 36, 5), ".LPF ");
  EXPECT_EQ(p->Cursor(), std::make_pair(19, 36));
  EXPECT_EQ(p->Text(18, 21, 23), "                       ");
  // [YES] writes the file under the name the disk has.
  p = RunKeys({"s", "car", "Enter", "Right", "Enter", "CAR", "Enter", "Enter"}, setup);
  EXPECT_EQ(p->disk.files["car.lpf"], kTypicalFile);
  EXPECT_EQ(p->disk.files.count("CAR.LPF"), 0u);
  EXPECT_EQ(p->loan.CurrentFileName, "car.lpf");
}

// A file that another program writes after the list was read is not in
// the list, but Save finds the name taken at that moment: it asks, and
// [NO] keeps the other file, [YES] replaces it.
TEST(SaveList, ANameTakenAfterTheListWasReadIsAskedAbout) {
  const auto setup = [](TestProgram& p) {
    testkit::SetLoan(p.loan, {});
    p.disk.files = {{"A.LPF", "a"}};
    p.loan.LoanChanged = 1;
    // The file joins the disk only after the names have been read, so a check against the list
    // alone would miss it and overwrite the other program's file.
    p.disk.appearAfterListing = {{"LATE.LPF", "theirs"}};
  };
  auto p = RunKeys({"s", "late", "Enter"}, setup);
  EXPECT_EQ(p->Text(18, 21, 23), "REPLACE EXISTING FILE ?");
  EXPECT_EQ(p->Text(23, 5, 68), " [YES] replaces the stored file, [NO] allows you to type a new name.");
  EXPECT_EQ(p->Text(4, 3, 8), "LATE.LPF");  // read again, the file is in the list now
  EXPECT_EQ(p->CellAt(4, 3).bg, 7);         // and highlighted
  EXPECT_EQ(p->disk.files["LATE.LPF"], "theirs");

  p = RunKeys({"s", "late", "Enter", "Right", "Enter"}, setup);
  EXPECT_EQ(p->disk.files["LATE.LPF"], "theirs");
  EXPECT_EQ(p->Text(19, 36, 5), ".LPF ");
  // Nothing was written, so the loan must still count as unsaved.
  EXPECT_EQ(p->loan.LoanChanged, 1);

  p = RunKeys({"s", "late", "Enter", "Enter"}, setup);
  EXPECT_EQ(p->disk.files["LATE.LPF"], kTypicalFile);
  EXPECT_EQ(p->loan.CurrentFileName, "LATE.LPF");
  EXPECT_EQ(p->loan.LoanChanged, 0);
}

// Names from the disk are shown through one function: a control byte as a
// visible '?' (never a bell, a line feed or a cleared screen), UTF-8 as code
// page 437 where it has the character; the file keeps its real name.
TEST(FileLists, NamesFromTheDiskAreShownSafelyAndUsedAsTheyAre) {
  // A hexadecimal escape runs on for as long as hex digits follow. These names work because a t or
  // a point ends the escape; a letter from a to f there would be swallowed into it.
  const struct {
    std::string name, shown;
  } cases[] = {
      {"FORM\fFEED.LPF", "FORM?FEED.LPF"}, {"V\vTAB.LPF", "V?TAB.LPF"},     {"LINE\nFEED.LPF", "LINE?FEED.LPF"},
      {"BELL\a.LPF", "BELL?.LPF"},         {"Pr\xc3\xaat.LPF", "Prêt.LPF"}, {"Caf\xe9.LPF", "Caf?.LPF"},  // not UTF-8
  };
  for (const auto& c : cases) {
    const auto oneFile = [&c](TestProgram& p) {
      p.disk.files[c.name] = kTypicalFile;
      p.loan.CurrentFileName = c.name;
    };
    // Counts screen cells, not bytes: the ê takes two bytes in UTF-8 but one in code page 437, so
    // Prêt.LPF is 8 cells and gets 5 blanks. The longest names here fill all 13, so the padding
    // length never goes below zero.
    const int cells = static_cast<int>(Utf8ToCp437(c.shown).size());
    const std::string padded = c.shown + std::string(static_cast<std::size_t>(13 - cells), ' ');
    auto list = RunKeys({"o"}, oneFile);
    EXPECT_EQ(list->Text(3, 3, 13), padded) << c.shown;
    EXPECT_EQ(list->Text(19, 36, cells), c.shown);
    EXPECT_TRUE(list->platform.sounds.empty()) << c.shown;
    EXPECT_EQ(list->Text(19, 30, 4), "OPEN") << c.shown << "\n" << list->Dump();  // nothing cleared or moved
    // A line feed let through to the screen would have put the rest of the name on this row.
    EXPECT_EQ(list->Text(4, 3, 13), std::string(13, ' ')) << c.shown;

    auto opened = RunKeys({"o", "Enter"}, oneFile);
    EXPECT_EQ(opened->loan.CurrentFileName, c.name) << c.shown;
    EXPECT_EQ(opened->loan.LoanName, "Home Loan") << c.shown;

    auto deleted = RunKeys({"o", "F3"}, oneFile);
    // The 9 extra cells are "DELETE " with 7 and " ?" with 2.
    EXPECT_EQ(deleted->Text(19, 22, cells + 9), "DELETE " + c.shown + " ?");
    deleted = RunKeys({"o", "F3", "Enter"}, oneFile);
    EXPECT_TRUE(deleted->disk.files.empty()) << c.shown;

    // Save: the prompt offers the current name; [YES] replaces the file.
    auto saved = RunKeys({"s", "Enter", "Enter"}, [&](TestProgram& p) {
      oneFile(p);
      // A loan name that differs from the one in the old file, so finding it afterwards proves the
      // file was rewritten under its real name.
      testkit::SetLoan(p.loan, {.name = "Replaced"});
    });
    EXPECT_EQ(saved->disk.files.size(), 1u) << c.shown;
    EXPECT_NE(saved->disk.files[c.name].find("Replaced"), std::string::npos) << c.shown;
  }
}

}  // namespace
}  // namespace amortix
