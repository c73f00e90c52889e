/*
 * Drives the real options screen with scripted keys and checks the drawn cells, the cursor and the
 * loan record left behind. Run returns true when the keys lead out of the screen and false when
 * they run out while it still waits for one, so a test that wants to look at a waiting screen ends
 * its script early. Most tests are tables of key sequences with the expected outcome. DownTo(n)
 * brings the cursor to the nth stop from the chart field, and setting StateCode to MON-OPT-END is
 * the short way in, starting at the payment increase.
 */
#include "options/options_screen.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "options/options_test_fixture.h"

namespace amortix {
namespace {

using testkit::DownTo;
using testkit::Join;
using testkit::OptionsProgram;

// Colour numbers as the cells report them. kTitle is also the colour of the current field's label
// and value, while kHighlight belongs to hints, prompts and words picked out in the help.
constexpr int kTitle = 15, kMenuText = 0, kMenuBackground = 7, kMainText = 3, kMainBackground = 1, kHighlight = 14;

using testkit::Repeat;

// Covers both halves of a first visit: the defaults written into an empty record, and the whole
// panel drawn from them. The script has no keys, so the screen is seen exactly as it waits for the
// first one.
TEST(OptionsScreen, DrawsThePanelWithDefaultsForEmptyOptions) {
  OptionsProgram p;
  // A loan that has never been through the options screen: no options yet.
  p.loan.ChartType = p.loan.OutputDevice = p.loan.CompactPrintout = "";
  p.loan.SubTotalsMonth = p.loan.NextPaymentNumber = p.loan.AnnualReductionMonth = 0;
  p.loan.StateCode = "INFO-DONE-OPT-START";
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.loan.StateCode, "");
  EXPECT_EQ(p.loan.ChartType, "F");
  EXPECT_EQ(p.loan.OutputDevice, "S");
  EXPECT_EQ(p.loan.CompactPrintout, "N");
  EXPECT_EQ(p.loan.SubTotalsMonth, 12);
  EXPECT_EQ(p.loan.NextPaymentNumber, 1);
  EXPECT_EQ(p.loan.AnnualReductionMonth, 1);

  // The panel rows as they should read, built column by column.
  std::vector<std::string> expected(26, std::string(80, ' '));
  // Rows and columns count from 1, which is why there are 26 rows with row 0 unused and why the
  // column is reduced by one. In code page 437 each character is one byte, so byte offsets equal
  // columns; the conversion to UTF-8 waits until the comparison.
  const auto place = [&](int row, int column, const std::string& cp437) {
    expected[row].replace(column - 1, cp437.size(), cp437);
  };
  place(2, 70, "\xdc");
  place(3, 34, "OPTIONS MENU");
  place(4, 11, std::string(59, '\xc4'));
  place(6, 14, "Loan/Savings Chart  (\xec)");
  place(7, 14, "Accelerated Chart   ( )");
  place(8, 14, "Amortize Schedule   ( )");
  place(6, 45, "(\xec)   Screen Output");
  place(7, 45, "( )   Printer Output");
  place(9, 45, "( )   Compact Printout");
  place(11, 14, "Sub-Totals Month");
  place(11, 45, "12");
  place(12, 14, "Next Payment Number");
  place(12, 43, "   1");
  place(14, 14, "Principal Reduction                        (Optional)");
  place(15, 14, "Annual Reduction                           (Optional)");
  place(16, 14, "Starting Month");
  place(16, 45, " 1");
  place(17, 14, "Payment Increase                           (Optional)");
  // Amounts are 16 wide and right-aligned from column 34, so their last digit stands in column 49.
  for (int row : {14, 15, 17}) place(row, 34, "           $0.00");
  // The lower shadow is 59 wide like the panel but starts one column further right: the panel
  // spans columns 11 to 69, the shadow 12 to 70.
  place(19, 12, std::string(59, '\xdf'));
  for (int row = 1; row <= 20; ++row) EXPECT_EQ(p.Row(row), Cp437ToUtf8(expected[row])) << row << "\n" << p.Dump();
  EXPECT_EQ(p.Row(21), Repeat("─", 80));
  EXPECT_EQ(p.Row(25), "  F1 ═ Assistance                                          ↑ ↓ Enter ═ Proceed  ");

  // Colours: panel, shadow, title, main text.
  EXPECT_EQ(p.CellAt(2, 11).bg, kMenuBackground);
  EXPECT_EQ(p.CellAt(18, 69).bg, kMenuBackground);
  EXPECT_EQ(p.CellAt(3, 70).bg, 0);
  EXPECT_EQ(p.CellAt(18, 70).bg, 0);
  EXPECT_EQ(p.CellAt(2, 70).fg, 0);
  EXPECT_EQ(p.CellAt(2, 70).bg, kMainBackground);
  EXPECT_EQ(p.CellAt(19, 70).bg, kMainBackground);
  // Column 11 lies under the panel but left of the shifted shadow, so the main background shows
  // through.
  EXPECT_EQ(p.CellAt(19, 11).bg, kMainBackground);
  EXPECT_EQ(p.CellAt(3, 34).fg, kTitle);
  EXPECT_EQ(p.CellAt(4, 11).fg, kTitle);
  EXPECT_EQ(p.CellAt(6, 45).fg, kMenuText);
  EXPECT_EQ(p.CellAt(21, 1).fg, kMainText);
  EXPECT_EQ(p.con.screen.border, 1);
}

TEST(OptionsScreen, ShowsStoredChoicesAndAmountsWithTheirPictures) {
  OptionsProgram p;
  p.loan.ChartType = "A";
  p.loan.OutputDevice = "P";
  p.loan.CompactPrintout = "Y";
  p.loan.SubTotalsMonth = 6;
  p.loan.NextPaymentNumber = 2345;
  p.loan.PrincipalReduction = 1234.5;
  p.loan.AnnualReduction = 25000;
  p.loan.AnnualReductionMonth = 11;
  p.loan.PaymentIncrease = 0.75;
  p.Run();
  EXPECT_EQ(p.Text(6, 34, 3), "( )");
  EXPECT_EQ(p.Text(8, 34, 3), "(∞)");
  EXPECT_EQ(p.Text(6, 45, 3), "( )");
  EXPECT_EQ(p.Text(7, 45, 3), "(∞)");
  EXPECT_EQ(p.Text(9, 45, 3), "(∞)");
  EXPECT_EQ(p.Text(11, 45, 2), " 6");
  EXPECT_EQ(p.Text(12, 43, 4), "2345");
  EXPECT_EQ(p.Text(14, 34, 16), "       $1,234.50");
  EXPECT_EQ(p.Text(15, 34, 16), "      $25,000.00");
  EXPECT_EQ(p.Text(16, 45, 2), "11");
  EXPECT_EQ(p.Text(17, 34, 16), "           $0.75");
}

// Only the two codes ending in OPT-END start at the payment increase, in row 17; any other code,
// the empty one included, starts at the chart. The code is cleared on entry, so it is empty even
// though the screen has not been left.
TEST(OptionsScreen, EntryCodeChoosesTheFirstField) {
  const std::pair<std::string, bool> cases[] = {
      {"MAIN-OPT-END", true},
      {"MON-OPT-END", true},
      {"MAIN-OPT-START", false},
      {"MON-OPT-START", false},
      {"MENU-OPT", false},
      {"INFO-DONE-OPT-START", false},
      {"", false},
  };
  for (const auto& [code, atIncrease] : cases) {
    OptionsProgram p;
    p.loan.StateCode = code;
    EXPECT_FALSE(p.Run());
    EXPECT_EQ(p.loan.StateCode, "") << code;
    EXPECT_EQ(p.CursorRow(), atIncrease ? 17 : 6) << code;
    EXPECT_EQ(p.CursorColumn(), atIncrease ? 46 : 35) << code;
    EXPECT_NE(p.Row(23).find(atIncrease ? "Payment Increases are easy" : "Select Loan/Savings Chart first"),
              std::string::npos)
        << code;
  }
}

// Esc leaves from any kind of field with one code, Up leaves only from the first field with
// another, and confirming the proceed prompt leaves the code empty. From MON-OPT-END one
// confirming key reaches that prompt and a second accepts it, with Down, Enter and Right
// interchangeable for both.
TEST(OptionsScreen, LeavesWithTheCodeOfEachExit) {
  struct Case {
    std::string entryCode;
    std::vector<std::string> keys;
    std::string code;
  };
  const Case cases[] = {
      {"", {"Esc"}, "OPT-INFO-START"},
      {"", {"Down", "Down", "Down", "Down", "Esc"}, "OPT-INFO-START"},
      {"MON-OPT-END", {"Esc"}, "OPT-INFO-START"},
      {"MON-OPT-END", {"Down", "Esc"}, "OPT-INFO-START"},  // at the proceed prompt
      {"", {"Up"}, "OPT-INFO-END"},
      {"", {"Down", "Up", "Up"}, "OPT-INFO-END"},
      {"", {"Left", "Up"}, "OPT-INFO-END"},  // Left does nothing in the first field
      {"MON-OPT-END", {"Down", "Enter"}, ""},
      {"MON-OPT-END", {"Enter", "Right"}, ""},
      {"MAIN-OPT-END", {"Right", "Down"}, ""},
      {"", Join(DownTo(7), {"Down", "Down", "Enter"}), ""},
  };
  for (const Case& c : cases) {
    OptionsProgram p(c.keys);
    p.loan.StateCode = c.entryCode;
    ASSERT_TRUE(p.Run()) << c.keys.size() << "\n" << p.Dump();
    EXPECT_EQ(p.loan.StateCode, c.code) << c.keys.size();
  }
}

// The annual reduction decides whether the starting month is a stop. With 0, the eighth stop is
// the payment increase in row 17; with 1000, it is the starting month in row 16, and the increase
// moves to ninth. The same holds going back with Up or Left.
TEST(OptionsScreen, MovesBetweenFieldsWithHintsAndCursor) {
  struct Case {
    std::vector<std::string> keys;
    double annualReduction;
    int row, column;
    std::string hint;
  };
  const Case cases[] = {
      {{}, 0, 6, 35, "  Select Loan/Savings Chart first for a complete loan analysis.  "},
      {{"Down"}, 0, 6, 46, "          Choose your printer under Customize, Main Menu."},
      {{"Right", "Enter"}, 0, 9, 46, " Compact Printouts save paper by omitting the Custom Cover Page. "},
      {DownTo(4), 0, 11, 46, "         Fiscal year ends with this month. Enter 1 to 12.        "},
      {DownTo(5), 0, 12, 46, "      Amortize Schedule will begin with this payment number.     "},
      {DownTo(6), 0, 14, 46, "  A Principal Reduction is an amount added to the next payment.  "},
      {DownTo(7), 0, 15, 46, "      Annual Reductions are added once each year to the end.     "},
      {DownTo(8), 0, 17, 46, "            Payment Increases are easy on the budget.            "},
      {DownTo(8), 1000, 16, 46, "        Annual Reductions begin this month. Enter 1 to 12.       "},
      {DownTo(9), 0, 23, 55, "                     Press [Enter] to proceed"},
      {Join(DownTo(9), {"Up"}), 0, 17, 46, "            Payment Increases are easy on the budget."},
      {Join(DownTo(8), {"Up"}), 0, 15, 46, "      Annual Reductions are added once each year to the end."},
      {Join(DownTo(9), {"Left"}), 1000, 16, 46, "        Annual Reductions begin this month."},
      {Join(DownTo(4), {"Up", "Left"}), 0, 6, 46, "          Choose your printer under Customize, Main Menu."},
  };
  for (const Case& c : cases) {
    OptionsProgram p(c.keys);
    p.loan.AnnualReduction = c.annualReduction;
    EXPECT_FALSE(p.Run());
    EXPECT_EQ(p.CursorRow(), c.row) << c.hint;
    // Number fields share column 46 because their units digits line up there: a month begins at 45
    // with two places, a payment number at 43 with four, and the 0 of $0.00 is the thirteenth
    // character from column 34.
    EXPECT_EQ(p.CursorColumn(), c.column) << c.hint;
    EXPECT_TRUE(p.con.screen.cursorVisible);
    // A shortened hint in the table is compared only over its own length, so it serves as a
    // prefix.
    EXPECT_EQ(p.Text(23, 8, static_cast<int>(c.hint.size())), c.hint) << p.Dump();
    EXPECT_EQ(p.CellAt(23, 8 + static_cast<int>(c.hint.find_first_not_of(' '))).fg, kHighlight);
    // The choice fields lie in rows 6 to 9, and only they may show the space bar line in row 22.
    const bool choice = c.row < 10;
    EXPECT_EQ(p.Text(22, 8, 45) == "                      Select with [Space Bar]", choice) << c.hint;
  }
}

// A number field lights up both its label and its value. The chart is a single field with three
// rows, so all three labels light up together while the mark between the brackets keeps the menu
// colour.
TEST(OptionsScreen, HighlightsOnlyTheCurrentField) {
  OptionsProgram p(DownTo(6));
  p.Run();
  EXPECT_EQ(p.CellAt(14, 14).fg, kTitle);  // label
  EXPECT_EQ(p.CellAt(14, 49).fg, kTitle);  // value
  EXPECT_EQ(p.CellAt(14, 14).bg, kMenuBackground);
  for (int row : {6, 7, 8, 11, 12, 15, 16, 17}) EXPECT_EQ(p.CellAt(row, 14).fg, kMenuText) << row;
  EXPECT_EQ(p.CellAt(9, 47).fg, kMenuText);
  EXPECT_EQ(p.CellAt(12, 46).fg, kMenuText);

  OptionsProgram first;
  first.Run();
  for (int row : {6, 7, 8}) EXPECT_EQ(first.CellAt(row, 14).fg, kTitle) << row;
  EXPECT_EQ(first.CellAt(6, 35).fg, kMenuText);  // the mark
  EXPECT_EQ(first.CellAt(6, 34).fg, kTitle);
  EXPECT_EQ(first.CellAt(6, 45).fg, kMenuText);  // output is not current
}

// The chart goes round F, P, A and back to F, while output and compact printout switch between two
// values. In a number field the space bar must leave all three choices alone, which the last case
// checks.
TEST(OptionsScreen, SpaceCyclesTheChoices) {
  struct Case {
    std::vector<std::string> keys;
    std::string chart, output, compact;
    std::string hint;
  };
  const Case cases[] = {
      {{"Space"}, "P", "S", "N", "   Accelerated Chart will amortize and graph interest savings.   "},
      {{"Space", "Space"}, "A", "S", "N", "     Select Amortize Schedule for complete payment schedules.    "},
      {{"Space", "Space", "Space"}, "F", "S", "N", "  Select Loan/Savings Chart first"},
      {{"Down", "Space"}, "F", "P", "N", "          Choose your printer"},
      {{"Down", "Space", "Space"}, "F", "S", "N", "          Choose your printer"},
      {{"Down", "Down", "Space"}, "F", "S", "Y", " Compact Printouts save paper"},
      {{"Down", "Down", "Space", "Space"}, "F", "S", "N", " Compact Printouts save paper"},
      {{"Down", "Down", "Down", "Space", "7"}, "F", "S", "N", "         Fiscal year ends"},  // no Space in numbers
  };
  for (const Case& c : cases) {
    OptionsProgram p(c.keys);
    p.Run();
    EXPECT_EQ(p.loan.ChartType, c.chart);
    EXPECT_EQ(p.loan.OutputDevice, c.output);
    EXPECT_EQ(p.loan.CompactPrintout, c.compact);
    EXPECT_EQ(p.Text(23, 8, static_cast<int>(c.hint.size())), c.hint);
    // Exactly one chart row and one output row may carry the mark, so the rows without it are
    // checked to be blank as well.
    const int chartRow = c.chart == "F" ? 6 : c.chart == "P" ? 7 : 8;
    for (int row : {6, 7, 8}) EXPECT_EQ(p.Text(row, 35, 1), row == chartRow ? "∞" : " ") << row;
    const int outputRow = c.output == "S" ? 6 : 7;
    for (int row : {6, 7}) EXPECT_EQ(p.Text(row, 46, 1), row == outputRow ? "∞" : " ") << row;
    EXPECT_EQ(p.Text(9, 46, 1), c.compact == "Y" ? "∞" : " ");
  }
  // The cursor follows the mark.
  OptionsProgram p({"Space", "Space"});
  p.Run();
  EXPECT_EQ(p.CursorRow(), 8);
  EXPECT_EQ(p.CursorColumn(), 35);
}

// Screen output and printer output differ twice: in the wording of the prompt, which moves the
// cursor from column 55 to 68, and after Enter, when the notice about the running program appears
// for the screen only.
TEST(OptionsScreen, ProceedPromptFollowsTheOutput) {
  OptionsProgram screen({"Down"});
  screen.loan.StateCode = "MON-OPT-END";
  screen.Run();
  EXPECT_EQ(screen.Text(23, 8, 45), "                     Press [Enter] to proceed");
  EXPECT_EQ(screen.CursorColumn(), 55);
  EXPECT_EQ(screen.CellAt(23, 50).fg, kHighlight);

  OptionsProgram printer({"Down"});
  printer.loan.StateCode = "MON-OPT-END";
  printer.loan.OutputDevice = "P";
  printer.Run();
  EXPECT_EQ(printer.Text(23, 8, 59), "        Printer on and paper set? Press [Enter] to proceed.");
  EXPECT_EQ(printer.CursorRow(), 23);
  EXPECT_EQ(printer.CursorColumn(), 68);

  OptionsProgram running({"Down", "Enter"});
  running.loan.StateCode = "MON-OPT-END";
  ASSERT_TRUE(running.Run());
  EXPECT_EQ(running.Text(23, 8, 53), "             Program is Running.  Press [Esc] to Quit");
  EXPECT_EQ(running.CellAt(23, 30).fg, kHighlight);
  EXPECT_EQ(running.Text(24, 8, 46), "                    Press [Space Bar] to Pause");
  EXPECT_EQ(running.CellAt(24, 40).fg, kMainText);

  OptionsProgram printing({"Down", "Enter"});
  printing.loan.StateCode = "MON-OPT-END";
  printing.loan.OutputDevice = "P";
  ASSERT_TRUE(printing.Run());
  EXPECT_EQ(printing.Row(23).find("Program is Running"), std::string::npos);
}

// Each help text is checked for its first line, its left edges and its right limit, and then for
// leaving no trace once a key is pressed.
TEST(OptionsScreen, HelpForEveryFieldThenAnyKeyRestoresIt) {
  struct Case {
    std::vector<std::string> keys;
    int column;
    std::string firstLine;
  };
  // Typing 500 makes the annual reduction positive, so the Down after it stops at the starting
  // month, which shares the annual reduction's help.
  const Case cases[] = {
      {{}, 7, "Select Loan/Savings Chart first for a complete analysis. Accelerated"},
      {DownTo(2), 9, "Select Screen Output using the space bar for fast on-screen results."},
      {DownTo(3), 10, "Select Compact Printout using the Space Bar to eliminate the"},
      {DownTo(4), 10, "Amortix will summarize each year ending with"},
      {DownTo(5), 9, "Amortize Schedule will number each future payment beginning with"},
      {DownTo(6), 9, "Principal Reductions are computed as a single one-time amount added"},
      {DownTo(7), 9, "Annual Reductions are computed once each year to the end, starting"},
      {Join(DownTo(7), {"5", "0", "0", "Down"}), 9,
       "Annual Reductions are computed once each year to the end, starting"},
      {DownTo(8), 9, "Payment Increases are easier on the budget but do not generate"},
      {DownTo(9), 9, "Press [Enter] for a revealing look at the future of your loan and"},
  };
  for (const Case& c : cases) {
    OptionsProgram p(Join(c.keys, {"F1"}));
    p.Run();
    const std::string row22 = p.Row(22);
    EXPECT_EQ(row22.substr(0, c.column - 1), std::string(c.column - 1, ' ')) << c.firstLine;
    EXPECT_EQ(p.Text(22, c.column, static_cast<int>(c.firstLine.size())), c.firstLine);
    EXPECT_EQ(p.CellAt(22, c.column).fg, kMainText);
    // The lines after the first begin in column 6, except in the chart's help, where they begin in
    // column 5. The chart is the case without keys.
    const int restColumn = c.keys.empty() ? 5 : 6;
    EXPECT_NE(p.Text(23, restColumn, 1), " ") << c.firstLine << "\n" << p.Dump();
    EXPECT_EQ(p.Text(23, 1, restColumn - 1), std::string(restColumn - 1, ' '));
    EXPECT_NE(p.Text(24, restColumn, 1), " ") << c.firstLine;
    // The position found counts from 0, so 76 allows text up to column 77.
    for (int row = 22; row <= 24; ++row) EXPECT_LE(p.Row(row).find_last_not_of(' '), 76u) << row;

    // The x only closes the help. The message area and cursor must then match a run with the same
    // keys that never opened it.
    OptionsProgram back(Join(c.keys, {"F1", "x"}));
    OptionsProgram plain(c.keys);
    back.Run();
    plain.Run();
    for (int row = 22; row <= 24; ++row) EXPECT_EQ(back.Row(row), plain.Row(row)) << c.firstLine;
    EXPECT_EQ(back.CursorColumn(), plain.CursorColumn());
  }
}

// The help repeats the field's current value inside its sentence, so the cells on either side of
// it are checked to show where the highlight starts and stops. For 25 these are columns 13 and 14,
// with the full stop in 15 back in the main colour.
TEST(OptionsScreen, HelpHighlightsTheCurrentValueAndKey) {
  OptionsProgram month(Join(DownTo(4), {"F1"}));
  month.loan.SubTotalsMonth = 6;
  month.Run();
  EXPECT_EQ(month.Text(23, 6, 68), "December's payment. To summarize after June or any other month, just");
  EXPECT_EQ(month.Text(24, 6, 44), "change 6 to the correct month, from 1 to 12.");
  EXPECT_EQ(month.CellAt(24, 11).fg, kMainText);
  EXPECT_EQ(month.CellAt(24, 13).fg, kHighlight);
  EXPECT_EQ(month.CellAt(24, 15).fg, kMainText);

  OptionsProgram number(Join(DownTo(5), {"F1"}));
  number.loan.NextPaymentNumber = 25;
  number.Run();
  EXPECT_EQ(number.Text(23, 6, 62), "number 25. Press [Enter] to accept this value or change to the");
  EXPECT_EQ(number.CellAt(23, 13).fg, kHighlight);
  EXPECT_EQ(number.CellAt(23, 14).fg, kHighlight);
  EXPECT_EQ(number.CellAt(23, 15).fg, kMainText);
  EXPECT_EQ(number.CellAt(23, 25).fg, kHighlight);  // "Enter"
  EXPECT_EQ(number.CellAt(23, 30).fg, kMainText);
  EXPECT_EQ(number.Text(24, 6, 34), "actual number of the next payment.");

  OptionsProgram proceed(Join(DownTo(9), {"F1"}));
  proceed.Run();
  EXPECT_EQ(proceed.CellAt(22, 16).fg, kHighlight);
  // Column 21 is the closing bracket: the key's name is highlighted, its brackets are not.
  EXPECT_EQ(proceed.CellAt(22, 21).fg, kMainText);
  EXPECT_EQ(proceed.Text(23, 6, 65), "how it can be improved. When the program is done, control will be");
  EXPECT_EQ(proceed.Text(24, 6, 66), "returned to this screen, allowing more options with the same loan.");
}

// Both forms are compared over 18 characters, the singular padded with two blanks and the plural
// with one, so nothing after the label shifts.
TEST(OptionsScreen, AnnualReductionLabelOnceTheFieldIsVisited) {
  OptionsProgram before(DownTo(6));
  before.Run();
  EXPECT_EQ(before.Text(15, 14, 18), "Annual Reduction  ");

  OptionsProgram during(DownTo(7));
  during.Run();
  EXPECT_EQ(during.Text(15, 14, 18), "Annual Reductions ");
  EXPECT_EQ(during.Text(15, 57, 10), "(Optional)");
  // Column 30 is the added s, which has to take the field's colour like the rest of the label and
  // lose it once the field is left.
  EXPECT_EQ(during.CellAt(15, 30).fg, kTitle);

  OptionsProgram after(DownTo(8));
  after.Run();
  EXPECT_EQ(after.Text(15, 14, 18), "Annual Reductions ");
  EXPECT_EQ(after.CellAt(15, 30).fg, kMenuText);
  EXPECT_EQ(after.Text(15, 34, 16), "           $0.00");
}

// The list holds no digit, point or space, since those do have an effect somewhere. The byte 7f is
// in it because it must count neither as Backspace nor as Del. Each stop from the chart to the
// proceed prompt is compared with a run without the noise; this loan has no annual reduction, so
// the starting month is not among them.
TEST(OptionsScreen, StrayKeysLeaveTheScreenIntact) {
  const std::vector<std::string> noise = {"x", "Tab", "Home", "End", "F3", "F10", "-", "+", "Z", "\x7f", "/", "\xe9"};
  for (int downs = 0; downs <= 8; ++downs) {
    OptionsProgram p(Join(DownTo(downs + 1), noise));
    OptionsProgram q(DownTo(downs + 1));
    p.Run();
    q.Run();
    EXPECT_EQ(p.Dump(), q.Dump()) << downs;
    EXPECT_EQ(p.CursorColumn(), q.CursorColumn()) << downs;
    // Typing a digit is what sets this flag on the screen, so it must still be 0.
    EXPECT_EQ(p.loan.LoanChanged, 0) << downs;
  }
}

}  // namespace
}  // namespace amortix
