/*
 * Plays scripted keys into the options screen and checks the drawn text, the cursor and the loan
 * afterwards. A test builds a program from its key list, adjusts the program's loan and then calls
 * Run, so changes to the loan must come before Run. A false result means the screen was still
 * waiting when the keys ran out; true means it went on to the analysis. The helpers at the top
 * turn a field number into keys, a place on the screen and a value in the loan, which lets one
 * table cover several fields.
 */
#include <gtest/gtest.h>

#include "options/options_screen.h"
#include "options/options_test_fixture.h"

namespace amortix {
namespace {

using testkit::DownTo;
using testkit::Join;
using testkit::OptionsProgram;

// The numbers follow the screen's order and match those of OptionsField, since DownTo and the
// switches below depend on them.
constexpr int kSubTotals = 4, kNextNumber = 5, kPrincipal = 6, kAnnual = 7, kStartMonth = 8, kIncrease = 9;

// Where a field's text starts and how wide it is. The widths differ so that units line up: 45 + 2,
// 43 + 4 and the dollars of a 16-wide amount from column 34 all end at column 46.
struct FieldPlace {
  int row, column, width;
};

// Rows and columns repeat the screen's layout, so moving a field there means changing it here as
// well.
FieldPlace PlaceOf(int field) {
  switch (field) {
    case kSubTotals:
      return {11, 45, 2};
    case kNextNumber:
      return {12, 43, 4};
    case kPrincipal:
      return {14, 34, 16};
    case kAnnual:
      return {15, 34, 16};
    case kStartMonth:
      return {16, 45, 2};
    default:
      return {17, 34, 16};
  }
}

// Returns a double for months and amounts alike, so that one comparison serves every field in a
// table.
double ValueOf(const LoanRecord& loan, int field) {
  switch (field) {
    case kSubTotals:
      return loan.SubTotalsMonth;
    case kNextNumber:
      return loan.NextPaymentNumber;
    case kPrincipal:
      return loan.PrincipalReduction;
    case kAnnual:
      return loan.AnnualReduction;
    case kStartMonth:
      return loan.AnnualReductionMonth;
    default:
      return loan.PaymentIncrease;
  }
}

// Keys that reach a field; the Starting Month needs an annual reduction.
std::vector<std::string> KeysTo(int field) {
  // Without an annual reduction the screen skips the Starting Month, so the increase is the eighth
  // stop although its number is 9.
  if (field == kIncrease) return DownTo(8);
  return DownTo(field);
}

// The amount must survive the walk down to the field: going down confirms the annual reduction on
// the way, and one below 10 would be refused there.
void Prepare(OptionsProgram& p, int field) {
  if (field == kStartMonth) p.loan.AnnualReduction = 500;
}

// Checks the value while it is being typed, with no Enter at the end, so the loan has to follow
// each key.
TEST(OptionsEntry, WholeNumberFieldsTakeDigitsFromTheRight) {
  struct Case {
    int field;
    std::vector<std::string> keys;
    std::string shown;
    double value;
  };
  // The sub-totals month starts at 12, so a Backspace or a point as the first key must leave 12
  // standing. The third digit of 1, 2, 5 is one more than the field takes; it drops the whole
  // value and is itself lost, which is why a 7 after it gives 7 and not 57.
  const Case cases[] = {
      {kSubTotals, {"1"}, " 1", 1},
      {kSubTotals, {"1", "2"}, "12", 12},
      {kSubTotals, {"1", "2", "5"}, " 0", 0},  // one digit too many clears
      {kSubTotals, {"1", "2", "5", "7"}, " 7", 7},
      {kSubTotals, {"1", "2", "Backspace"}, " 1", 1},
      {kSubTotals, {"1", "Backspace", "Backspace", "4"}, " 4", 4},
      {kSubTotals, {"Backspace"}, "12", 12},  // nothing typed yet
      {kSubTotals, {"Del"}, " 0", 0},
      {kSubTotals, {"Del", "Backspace", "9"}, " 9", 9},
      {kSubTotals, {"."}, "12", 12},                  // no point in a month
      {kSubTotals, {"1", "F1", "x", "2"}, "12", 12},  // help keeps what was typed
      {kNextNumber, {"2", "6", "0", "0"}, "2600", 2600},
      {kNextNumber, {"1", "2", "3", "4", "5"}, "   0", 0},
      {kNextNumber, {"4", "5", "6", "Backspace"}, "  45", 45},
      {kStartMonth, {"1", "1"}, "11", 11},
      {kStartMonth, {"0", "3"}, " 3", 3},
  };
  for (const Case& c : cases) {
    OptionsProgram p(Join(KeysTo(c.field), c.keys));
    Prepare(p, c.field);
    EXPECT_FALSE(p.Run());
    const FieldPlace place = PlaceOf(c.field);
    EXPECT_EQ(p.Text(place.row, place.column, place.width), c.shown) << c.field << " " << c.keys.size();
    EXPECT_EQ(ValueOf(p.loan, c.field), c.value) << c.field << " " << c.keys.size();
    EXPECT_EQ(p.CursorRow(), place.row);
    // The cursor stays on the units digit however many digits have been typed.
    EXPECT_EQ(p.CursorColumn(), 46);
  }
}

// Covers the four decimal states going forward by typing and back by Backspace. The cursor column
// shows the state even where the text does not: $12.00 looks the same before and after the point.
TEST(OptionsEntry, DollarFieldsTakeWholeDollarsAPointAndTwoDecimals) {
  struct Case {
    std::vector<std::string> keys;
    std::string shown;
    double value;
    int cursorColumn;
  };
  // The cursor stands at 46 for whole dollars, 48 after the point, 49 after one decimal and 50
  // after two. In the case of 12.3, two Backspaces and 7, the first removes the 3 and the second
  // the point, so the 7 joins the dollars and makes 127.
  const Case cases[] = {
      {{"1", "2"}, "          $12.00", 12, 46},
      {{"1", "2", "."}, "          $12.00", 12, 48},
      {{"1", "2", ".", "3"}, "          $12.30", 12.3, 49},
      {{"1", "2", ".", "3", "4"}, "          $12.34", 12.34, 50},
      {{"1", "2", ".", "3", "4", "5"}, "          $12.34", 12.34, 50},  // no third decimal
      {{"12.345", "Backspace"}, "          $12.30", 12.3, 49},
      {{"12.345", "Backspace", "Backspace"}, "          $12.00", 12, 48},
      {{"12.345", "Backspace", "Backspace", "Backspace"}, "          $12.00", 12, 46},
      {{"12.345", "Backspace", "Backspace", "Backspace", "Backspace"}, "           $1.00", 1, 46},
      {{"12.3", "Backspace", "Backspace", "7"}, "         $127.00", 127, 46},
      {{".", "5"}, "           $5.00", 5, 46},  // a point typed first only clears
      {{".", ".", "5"}, "           $0.50", 0.5, 49},
      {{"1", ".", ".", "2"}, "           $1.20", 1.2, 49},
      {{"0", ".", "0", "5"}, "           $0.05", 0.05, 50},
      {{"1", "2", "3", "4", "5"}, "      $12,345.00", 12345, 46},
      {{"25.99", "Del"}, "           $0.00", 0, 46},
      {{"25.99", "Del", "7"}, "           $7.00", 7, 46},
      {{"Backspace"}, "         $250.00", 250, 46},  // nothing typed yet
      {{"Del", "Backspace", "."}, "           $0.00", 0, 48},
  };
  // The three amounts must behave alike, so the whole table is run on each.
  for (int field : {kPrincipal, kAnnual, kIncrease}) {
    for (const Case& c : cases) {
      OptionsProgram p(Join(KeysTo(field), c.keys));
      // A value other than 0 is needed to tell replacing from extending: the first digit must
      // clear the 250, and a Backspace before any digit must leave it.
      if (field == kPrincipal) p.loan.PrincipalReduction = 250;
      if (field == kAnnual) p.loan.AnnualReduction = 250;
      if (field == kIncrease) p.loan.PaymentIncrease = 250;
      EXPECT_FALSE(p.Run());
      const FieldPlace place = PlaceOf(field);
      EXPECT_EQ(p.Text(place.row, place.column, place.width), c.shown) << field << " " << c.shown;
      // Amounts with cents are fractions in binary, so a difference in the last places is allowed.
      EXPECT_DOUBLE_EQ(ValueOf(p.loan, field), c.value) << field << " " << c.shown;
      EXPECT_EQ(p.CursorRow(), place.row) << field;
      EXPECT_EQ(p.CursorColumn(), c.cursorColumn) << field << " " << c.shown;
    }
  }
}

// Separates edits that mark the loan from those that do not: Del, a point and Backspace leave the
// mark at 0, as does Space on the chart and output choices, while one digit sets it without any
// confirming.
TEST(OptionsEntry, OnlyDigitsMarkTheLoanChanged) {
  const std::pair<std::vector<std::string>, float> cases[] = {
      {Join(DownTo(6), {"Del", ".", "Backspace"}), 0},
      {Join(DownTo(6), {"5"}), 1},
      {Join(DownTo(4), {"9"}), 1},
      {{"Space", "Down", "Space"}, 0},
  };
  for (const auto& [keys, changed] : cases) {
    OptionsProgram p(keys);
    p.Run();
    // The number of keys is printed to tell the cases apart when one fails.
    EXPECT_EQ(p.loan.LoanChanged, changed) << keys.size();
  }
}

// The scripts end with the last digit and have no Enter, so the refusal must come from typing
// alone. In the first four cases the sum is one dollar over the balance, for example 47,001 +
// 1,000 + 2,000 = 50,001.
TEST(OptionsEntry, RefusesTooLargeAmountsAsSoonAsTyped) {
  struct Case {
    int field;
    double principal, annual;
    std::string typed;
    std::string message;
    int column;
  };
  // Payment 1,000 and balance 50,000 unless the amount passes 5,000,000.
  const Case cases[] = {
      {kPrincipal, 0, 0, "49001", "Principal Reduction too large. Please redo.", 20},
      {kPrincipal, 0, 2000, "47001", "Principal Reduction too large. Please redo.", 20},
      {kAnnual, 3000, 0, "46001", "Annual Reduction too large. Please redo.", 21},
      {kIncrease, 3000, 0, "46001", "Payment Increase too large. Please redo.", 21},
      {kIncrease, 0, 0, "5000001", "Payment Increase too large. Please redo.", 21},
  };
  for (const Case& c : cases) {
    OptionsProgram p(Join(KeysTo(c.field), {c.typed}));
    p.loan.PaymentAmount = 1000;
    // The seven-digit amount gets a balance of 90,000,000, so that only the limit of 5,000,000 can
    // refuse it. The shorter amounts are measured against 50,000.
    p.loan.CurrentBalance = c.typed.size() > 5 ? 90000000 : 50000;
    p.loan.PrincipalReduction = c.principal;
    p.loan.AnnualReduction = c.annual;
    const long long before = p.platform.ElapsedMillis();
    EXPECT_FALSE(p.Run());
    // The blanks in front fix the column: 19 of them put the message at column 20.
    EXPECT_TRUE(p.Showed(std::string(c.column - 1, ' ') + c.message)) << c.message;
    EXPECT_EQ(ValueOf(p.loan, c.field), 0) << c.message;
    const FieldPlace place = PlaceOf(c.field);
    // The field must be redrawn too, not just the loan set to 0.
    EXPECT_EQ(p.Text(place.row, place.column, place.width), "           $0.00");
    // The elapsed time includes the pause, so at least three seconds must have passed since before
    // the run.
    EXPECT_GE(p.platform.ElapsedMillis() - before, 3000) << "the message is held";
    // After the pause the message rows must be blank again across all 80 columns.
    for (int row = 22; row <= 24; ++row) EXPECT_EQ(p.Row(row), std::string(80, ' ')) << row;
  }
  // One cent less is accepted.
  OptionsProgram fits(Join(DownTo(6), {"49000"}));
  // 49,000 + 1,000 equals the balance exactly, and only a sum above it is refused.
  fits.loan.PaymentAmount = 1000;
  fits.loan.CurrentBalance = 50000;
  fits.Run();
  EXPECT_EQ(fits.loan.PrincipalReduction, 49000);
  EXPECT_FALSE(fits.Showed(std::string(19, ' ') + "Principal Reduction too large. Please redo."));
}

// The lower limit is tested on Enter and not while typing, because a first digit such as 5 may
// still become 50.
TEST(OptionsEntry, RefusesTooSmallAmountsOnConfirming) {
  struct Case {
    int field;
    std::string typed;
    bool refused;
  };
  // Each limit is tried just below and exactly on it. For the increase the first point only clears
  // the field and the second begins the decimals, so the keys give 0.99, which is below 1. Zero
  // means no extra payment and passes.
  const Case cases[] = {
      {kPrincipal, "5", true},   {kPrincipal, "9.99", true}, {kPrincipal, "10", false},
      {kPrincipal, "0", false},  {kAnnual, "5", true},       {kAnnual, "10", false},
      {kIncrease, "..99", true}, {kIncrease, "1", false},    {kIncrease, "0", false},
  };
  for (const Case& c : cases) {
    OptionsProgram p(Join(KeysTo(c.field), {c.typed, "Enter"}));
    EXPECT_FALSE(p.Run());
    const std::string name = c.field == kPrincipal ? "Principal Reduction"
                             : c.field == kAnnual  ? "Annual Reduction"
                                                   : "Payment Increase";
    // The principal reduction's message starts one column further left than the other two.
    const int column = c.field == kPrincipal ? 20 : 21;
    EXPECT_EQ(p.Showed(std::string(column - 1, ' ') + name + " too small. Please redo."), c.refused) << c.typed;
    const FieldPlace place = PlaceOf(c.field);
    const bool stays = c.refused;
    // A cursor still on the field's row means the amount was refused; an accepted one moves the
    // cursor on.
    EXPECT_EQ(p.CursorRow() == place.row, stays) << name << " " << c.typed;
    if (c.refused) {
      EXPECT_EQ(ValueOf(p.loan, c.field), 0);
    }
  }
}

// Two bad values end differently: 0 stays in the field as typed, while 13 or more is replaced by
// 1. In both cases the cursor remains, and Enter, Down and Right confirm alike.
TEST(OptionsEntry, SubTotalsMonthConfirming) {
  struct Case {
    std::vector<std::string> keys;
    bool stays;
    float month;
  };
  const Case cases[] = {
      {{"Enter"}, false, 12},         {{"0", "Enter"}, true, 0},  // ignored
      {{"1", "3", "Enter"}, true, 1},                             // back to 1, entered again
      {{"9", "9", "Down"}, true, 1},  {{"6", "Right"}, false, 6},
  };
  for (const Case& c : cases) {
    OptionsProgram p(Join(DownTo(4), c.keys));
    EXPECT_FALSE(p.Run());
    // Row 11 is the sub-totals row, so leaving it means the month was accepted.
    EXPECT_EQ(p.CursorRow() == 11, c.stays) << c.keys.size();
    EXPECT_EQ(p.loan.SubTotalsMonth, c.month);
    if (c.stays) {
      // The field's own instruction must be on row 23 while it waits for another month.
      EXPECT_EQ(p.Text(23, 8, 65), "         Fiscal year ends with this month. Enter 1 to 12.        ");
    }
  }
  // After 13 became 1 the next digit starts afresh.
  OptionsProgram again(Join(DownTo(4), {"1", "3", "Enter", "5"}));
  again.Run();
  // If the reset value counted as typed, the 5 would extend it to 15.
  EXPECT_EQ(again.loan.SubTotalsMonth, 5);
}

// 2600 is the last number accepted and 2601 the first refused; 9999 is the largest that four
// digits can hold.
TEST(OptionsEntry, NextPaymentNumberRange) {
  const std::pair<std::string, bool> cases[] = {
      {"1", true}, {"2600", true}, {"2601", false}, {"0", false}, {"9999", false}};
  for (const auto& [typed, accepted] : cases) {
    OptionsProgram p(Join(DownTo(5), {typed, "Enter"}));
    EXPECT_FALSE(p.Run());
    EXPECT_EQ(p.CursorRow() == 12, !accepted) << typed;
    // A refused number is replaced by 1, whichever side of the range it was on.
    EXPECT_EQ(p.loan.NextPaymentNumber, accepted ? std::stof(typed) : 1) << typed;
  }
}

// The valid months come from the next payment and the payments per year, listed from the earliest
// in the calendar year. Quarterly from May steps back to February and gives 2, 5, 8, 11.
TEST(OptionsEntry, StartingMonthMustBeAPaymentMonth) {
  struct Case {
    float perYear;
    float nextMonth;
    std::string typed;
    std::string validList;  // empty when accepted
  };
  // The pairs with six payments show that the starting point decides between odd and even months:
  // March gives 1, 3, 5 and so on, December gives 2, 4, 6. With 12 or 52 payments a year February
  // is accepted although the next payment is in March.
  const Case cases[] = {
      {4, 5, "3", " Valid Months are 2  5  8  11 "},
      {4, 5, "8", ""},
      {4, 5, "2", ""},
      {1, 7, "1", " Valid Months are 7 "},
      {1, 7, "7", ""},
      {2, 8, "12", " Valid Months are 2  8 "},
      {2, 8, "2", ""},
      {6, 3, "2", " Valid Months are 1  3  5  7  9  11 "},
      {6, 12, "11", " Valid Months are 2  4  6  8  10  12 "},
      {6, 12, "12", ""},
      {12, 3, "2", ""},
      {52, 3, "2", ""},
  };
  for (const Case& c : cases) {
    OptionsProgram p(Join(DownTo(8), {c.typed, "Enter"}));
    p.loan.PaymentsPerYear = c.perYear;
    p.loan.NextPaymentMonth = c.nextMonth;
    // Without this reduction the walk down would pass over the field under test.
    p.loan.AnnualReduction = 500;
    EXPECT_FALSE(p.Run());
    const bool refused = !c.validList.empty();
    if (refused) {
      // With 23 blanks and the list's own leading blank, the words begin at column 25.
      EXPECT_TRUE(p.Showed(std::string(23, ' ') + c.validList)) << c.validList << "\n" << p.Dump();
      EXPECT_EQ(p.loan.AnnualReductionMonth, 0);
      // Once the message is over, the field's instruction must be back on row 23.
      EXPECT_EQ(p.Text(23, 8, 65), "        Annual Reductions begin this month. Enter 1 to 12.       ");
    } else {
      EXPECT_EQ(p.loan.AnnualReductionMonth, std::stof(c.typed)) << c.perYear << " " << c.typed;
    }
    // Row 16 is the starting month's row: a refused month holds the cursor there.
    EXPECT_EQ(p.CursorRow() == 16, refused) << c.perYear << " " << c.typed;
  }
}

// Neither month is in range, but 0 waits without naming valid months and 14 is changed to 0. This
// differs from the sub-totals month, which goes back to 1.
TEST(OptionsEntry, StartingMonthOutOfRange) {
  OptionsProgram zero(Join(DownTo(8), {"0", "Enter"}));
  zero.loan.AnnualReduction = 500;
  zero.Run();
  EXPECT_EQ(zero.CursorRow(), 16);
  EXPECT_FALSE(zero.Showed(std::string(23, ' ') + " Valid Months are"));

  OptionsProgram big(Join(DownTo(8), {"1", "4", "Enter"}));
  big.loan.AnnualReduction = 500;
  big.Run();
  EXPECT_EQ(big.CursorRow(), 16);
  EXPECT_EQ(big.loan.AnnualReductionMonth, 0);
  // The screen must show the replaced value as well, right-aligned in its two columns.
  EXPECT_EQ(big.Text(16, 45, 2), " 0");
}

// Refusal needs both the printer and a term above 31 years. The cases sit on the edge, 31 and
// 31.5, and the last repeats the 40 years on the screen, where length does not matter.
TEST(OptionsEntry, CompactPrintoutRefusedForLongLoansOnThePrinter) {
  struct Case {
    std::string output;
    float term;
    bool refused;
  };
  const Case cases[] = {{"P", 40, true}, {"P", 31.5, true}, {"P", 31, false}, {"S", 40, false}};
  for (const Case& c : cases) {
    // Two steps down reach the compact field, Space switches it to Y and Enter confirms it.
    OptionsProgram p({"Down", "Down", "Space", "Enter"});
    p.loan.OutputDevice = c.output;
    p.loan.TermYears = c.term;
    EXPECT_FALSE(p.Run());
    EXPECT_EQ(p.loan.CompactPrintout, c.refused ? "N" : "Y") << c.term;
    EXPECT_EQ(p.Showed(std::string(19, ' ') + "  Loan is too long for Compact Printout."), c.refused) << c.term;
    // Row 9 is the compact field's row; a refusal keeps the cursor there and puts N back.
    EXPECT_EQ(p.CursorRow() == 9, c.refused) << c.term;
    // The mark stands in this column when Y is kept and must be gone after a refusal.
    EXPECT_EQ(p.Text(9, 46, 1), c.refused ? " " : "∞");
  }
}

// One extra payment of any kind is enough for the accelerated chart. With none, both Enters are
// spent on the increase field and the screen does not go on.
TEST(OptionsEntry, AcceleratedChartNeedsAnExtraPayment) {
  struct Case {
    double principal, annual, increase;
    bool proceeds;
  };
  const Case cases[] = {{0, 0, 0, false}, {0, 0, 25, true}, {100, 0, 0, true}, {0, 100, 0, true}};
  for (const Case& c : cases) {
    OptionsProgram p({"Enter", "Enter"});
    // With this code the screen opens on the increase field: further down, 50 is typed without any
    // movement keys and lands in the increase. The first Enter therefore confirms that field and
    // the second proceeds.
    p.loan.StateCode = "MON-OPT-END";
    p.loan.ChartType = "P";
    p.loan.PrincipalReduction = c.principal;
    p.loan.AnnualReduction = c.annual;
    p.loan.PaymentIncrease = c.increase;
    EXPECT_EQ(p.Run(), c.proceeds) << c.principal << c.annual << c.increase;
    // The label depends on the two reductions alone, so an increase of 25 still reads as required
    // although it lets the screen proceed.
    const bool required = c.principal == 0 && c.annual == 0;
    EXPECT_EQ(p.Text(17, 57, 10), required ? "(Required)" : "(Optional)");
    if (c.proceeds) {
      // Going on to the analysis must clear the code.
      EXPECT_EQ(p.loan.StateCode, "");
    }
  }
  // Other analyses need none.
  OptionsProgram loanChart({"Enter", "Enter"});
  loanChart.loan.StateCode = "MON-OPT-END";
  EXPECT_TRUE(loanChart.Run());
  EXPECT_EQ(loanChart.Text(17, 57, 10), "(Optional)");

  // Typing an increase and going on lifts the requirement.
  OptionsProgram typed({"50", "Enter"});
  typed.loan.StateCode = "MON-OPT-END";
  typed.loan.ChartType = "P";
  EXPECT_FALSE(typed.Run());
  // A single Enter only reaches the proceed prompt on row 23, which is why Run is false here
  // although the increase is accepted.
  EXPECT_EQ(typed.CursorRow(), 23);
  EXPECT_EQ(typed.loan.PaymentIncrease, 50);
}

// Up, Left and Esc leave a field without confirming it. An unacceptable value is then given up for
// the one held before the entry began, while an acceptable one is kept.
TEST(OptionsEntry, LeavingBackwardsKeepsOnlyAcceptableValues) {
  struct Case {
    int field;
    std::vector<std::string> keys;
    double kept;
  };
  // In the two cases of 13 followed by Enter the refusal decides what is left: the starting month
  // became 0, which is not acceptable, so the earlier 1 returns; the sub-totals month became 1,
  // which is acceptable, so the earlier 12 does not return.
  const Case cases[] = {
      {kSubTotals, {"0", "Up"}, 12},
      {kSubTotals, {"6", "Up"}, 6},
      {kSubTotals, {"9", "9", "Esc"}, 12},
      {kNextNumber, {"0", "Left"}, 1},
      {kNextNumber, {"7", "Up"}, 7},
      {kPrincipal, {"5", "Up"}, 0},
      {kPrincipal, {"15", "Esc"}, 15},
      {kIncrease, {".", ".5", "Up"}, 0},
      {kStartMonth, {"0", "Up"}, 1},
      {kStartMonth, {"1", "3", "Enter", "Up"}, 1},  // refused, entered again, then left
      {kSubTotals, {"1", "3", "Enter", "Up"}, 1},   // 13 became 1, which is kept
  };
  for (const Case& c : cases) {
    OptionsProgram p(Join(KeysTo(c.field), c.keys));
    Prepare(p, c.field);
    p.Run();
    EXPECT_EQ(ValueOf(p.loan, c.field), c.kept) << c.field << " " << c.keys.size();
    const FieldPlace place = PlaceOf(c.field);
    if (c.field == kSubTotals && c.kept == 12) {
      // The old month must be back on the screen too, not only in the loan.
      EXPECT_EQ(p.Text(place.row, place.column, 2), "12");
    }
  }
}

// The count includes the next payment itself and runs to the last day of the sub-totals month,
// crossing into the next calendar year where needed.
TEST(OptionsEntry, PaymentsInTheFirstFiscalYear) {
  struct Case {
    float perYear;
    float month, day, year;
    std::string subTotalsMonth;
    float expected;
  };
  // For 26 payments a year from 12/20/1996 to 1/31/1997 there are 42 days, so 42 / 14 + 1 = 4. A
  // sub-totals month equal to the next payment's month, as with March and 3, gives a first year of
  // one payment.
  const Case cases[] = {
      {12, 3, 1, 1996, "6", 4},                                                          // March to June
      {12, 3, 1, 1996, "2", 12},                                                         // March 1996 to February 1997
      {12, 3, 1, 1996, "12", 10},  {12, 3, 1, 1996, "3", 1},  {4, 5, 1, 1996, "12", 3},  // May, August, November
      {4, 5, 1, 1996, "3", 4},                                                           // and February
      {2, 7, 1, 1996, "6", 2},     {1, 12, 1, 1995, "11", 1}, {6, 2, 1, 1996, "12", 6},
      {52, 12, 20, 1996, "12", 2},  // 12/20 and 12/27
      {52, 12, 20, 1996, "1", 7},   // to 1/31/1997
      {26, 12, 20, 1996, "1", 4},   // 12/20, 1/3, 1/17, 1/31
      {26, 12, 20, 1996, "2", 6},   // to 2/28/1997
      {52, 12, 20, 1995, "2", 11},  // to 2/29/1996
      {26, 1, 5, 1996, "12", 26},
  };
  for (const Case& c : cases) {
    OptionsProgram p(Join(DownTo(4), {c.subTotalsMonth, "Enter"}));
    p.loan.PaymentsPerYear = c.perYear;
    p.loan.NextPaymentMonth = c.month;
    p.loan.NextPaymentDay = c.day;
    p.loan.NextPaymentYear = c.year;
    // Must be set along with the date, because weekly and two-weekly counts read the day number
    // and not the month, day and year.
    p.loan.NextPaymentDayNumber = DayNumber(c.month, c.day, c.year);
    // No case expects 99, so a count left untouched by confirming would be noticed.
    p.loan.PaymentsFirstYear = 99;
    EXPECT_FALSE(p.Run());
    EXPECT_EQ(p.CursorRow(), 12);
    EXPECT_EQ(p.loan.PaymentsFirstYear, c.expected)
        << c.perYear << " from " << c.month << "/" << c.day << "/" << c.year << " to " << c.subTotalsMonth;
  }
}

TEST(OptionsEntry, FirstFiscalYearNeverHoldsMoreThanThePaymentsLeft) {
  OptionsProgram p(Join(DownTo(4), {"2", "Enter"}));
  p.loan.PaymentsBeforeFinal = 4;  // five payments left
  p.Run();
  // The cap is the 4 payments before the final one plus the final one itself.
  EXPECT_EQ(p.loan.PaymentsFirstYear, 5);
}

}  // namespace
}  // namespace amortix
