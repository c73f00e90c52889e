/*
 * Compares the text that PictureFormat and NumberText produce with tables of expected lines,
 * character by character. Most tables run through ExpectFormats, which turns the visible blanks of
 * the expected text into real ones first. The long table of program pictures checks only the width
 * of the result, and the error cases check the number carried by the RuntimeError. The type of a
 * literal matters throughout: 360, 360.0f and 360.0 become an Integer, a Single and a Double,
 * which differ in their digits and exponent letter.
 */
#include "console/picture_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/runtime_error.h"

namespace amortix {
namespace {

// Expected texts are written with '·' for a blank, so leading and trailing
// blanks are visible.
std::string Blanks(std::string_view shown) {
  std::string text;
  // The index runs over bytes, not characters. In UTF-8 the '·' takes two bytes, so two are
  // compared at a time; at the last byte substr returns just the one that is left and the
  // comparison fails harmlessly.
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown.substr(i, 2) == "·") {
      text += ' ';
      // Steps over the second byte of '·'; the loop's own ++i takes the first. Without it the
      // stray byte would be copied behind the blank.
      ++i;
    } else {
      text += shown[i];
    }
  }
  return text;
}

// Picture, text values and expected text are views, not copies. The tables fill them from string
// literals, which live as long as the program; a temporary std::string in a row would leave its
// view dangling by the time the row is formatted.
struct PictureCase {
  std::string_view picture;
  std::vector<FormatValue> values;
  std::string_view expected;
};

void ExpectFormats(const std::vector<PictureCase>& cases) {
  // A wrong text is recorded and the loop goes on, so one run shows each mismatch. An exception
  // from PictureFormat leaves the loop instead, and the rows behind it are not tried.
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(std::string(c.picture));
    EXPECT_EQ(PictureFormat(c.picture, c.values), Blanks(c.expected));
  }
}

TEST(PictureFormatTest, ReferenceTable) {
  // The padding follows from the field's positions, where "$$" counts as two and a ',' as one.
  // "$$####,#######.##" has 2 + 4 + 1 + 7 = 14; "1,234,567" and the '$' take 9 + 1 = 10, so 4
  // blanks come first. In "$$####,####.##" there are 11, and "$123,456,789" needs 12: one too
  // many, hence the '%'. For -0.00001 the four decimals round to nothing, but the sign is kept and
  // uses one of the two positions; the other takes the '0'.
  ExpectFormats({
      {"##.####", {8.25}, "·8.2500"},
      {"###.###", {8.25}, "··8.250"},
      {"##.####", {0.5}, "·0.5000"},
      {"$$####,####.##", {0.0}, "·········$0.00"},
      {"$$####,#######.##", {1234567.891}, "····$1,234,567.89"},
      {"$$####,####.##", {999.995}, "·····$1,000.00"},
      {"$$####,####.##", {-1234.5}, "····-$1,234.50"},
      {"$$####,####.##", {123456789.0}, "%$123,456,789.00"},
      {"####", {12345.0f}, "%12345"},
      {"####", {-5.0f}, "··-5"},
      {"##.####", {-0.001}, "-0.0010"},
      {"##.####", {-0.00001}, "-0.0000"},
      {"##/##/####", {1.0f, 15.0f, 1996.0f}, "·1/15/1996"},
      {" ###yr ##mo ", {3.0f, 7.0f}, "···3yr··7mo·"},
      {"####  \\ \\ ##\\\\####", {12, "Jan", 15, ", ", 1996}, "··12··Jan·15,·1996"},
      {"\\ \\", {"AB"}, "AB·"},
      {"\\ \\", {"ABCDEFG"}, "ABC"},
      // The single nearest 0.005 lies below the half and is not first
      // rounded to 7 digits.
      {"#.##", {0.005f}, "0.00"},
  });
}

// Covers how the scanner splits a picture into literals and fields, then how a number behaves when
// its field is tight, slightly too narrow or far too narrow.
TEST(PictureFormatTest, FieldsAndLiterals) {
  // With "A## B## C" and one value, the scan after the 1 copies " B" and stops at the second
  // field, so " C" is never reached. Far too narrow means more than 4 characters over, or more
  // than 64 integer digits. "$$##" has 4 positions and -$12345 needs 7: 3 over, written whole.
  // "#,###" has 5 and -1,234,567 needs 10: 5 over, so one position goes to the sign, 4 digits
  // remain, 1234567 rounds to 1235 and the exponent is 7 - 4 = 3.
  ExpectFormats({
      // More values than fields: the picture starts again, literals included.
      {"<##>", {1, 2, 3}, "<·1><·2><·3>"},
      // Fewer: the literals behind the last filled field, up to the next one.
      {"A## B## C", {1.0f}, "A·1·B"},
      {"## tail", {1.0f}, "·1·tail"},
      {"####  PAYMENTS       $$#######,#####.##  $$#######,#####.##    INTEREST EXPENSE",
       {360.0f, 100000.0, 215925.77},
       "·360··PAYMENTS··············$100,000.00·········$215,925.77····INTEREST·EXPENSE"},
      // A single '$' and an unclosed backslash are literals.
      {"$###", {5}, "$··5"},
      {"\\x##", {5}, "\\x·5"},
      // "$$" right behind a field starts the next field.
      {"##$$##", {1, 2}, "·1··$2"},
      // A point without decimal places still belongs to the field.
      {"##.", {3.5}, "·4."},
      // One ',' anywhere before the point groups every three digits.
      {"#,#######", {1234567.0}, "1,234,567"},
      {"#######,#", {1234567.0}, "1,234,567"},
      // A ',' after the point ends the field.
      {"##.#,#", {1.25, 7}, "·1.3,7"},
      // String fields: "\\" is two wide, short texts are padded on the right.
      {"[\\\\]", {"A"}, "[A·]"},
      {"[\\\\]", {""}, "[··]"},
      {"[\\  \\]", {"ABCDEF"}, "[ABCD]"},
      // Integers give exact digits; a negative integer keeps its '-'.
      {"######", {-32768}, "-32768"},
      {"####", {-5}, "··-5"},
      // The '0' before the point needs a spare position.
      {"####", {0.0}, "···0"},
      {"#", {0.4}, "0"},
      {"#", {-0.4}, "-"},
      {"##", {-0.4f}, "-0"},
      {"$$.##", {0.25}, "$0.25"},
      {"$$#.##", {0.25}, "·$0.25"},
      {"$$.##", {-0.25}, "-$.25"},
      {"#.##", {-0.25}, "-.25"},
      // Small overflows: '%', then the whole value, no padding.
      {"##.##", {-123.456}, "%-123.46"},
      {"$$##", {-12345.0}, "%-$12345"},
      {"#,###", {-123456.0}, "%-123,456"},
      // Far too large: '%' and scientific form with the width's letter.
      {"##.##", {1e30}, "%·1.00D+30"},
      {"##.##", {1e30f}, "%·1.00E+30"},
      {"####", {-1e30}, "%-100D+28"},
      {"#,###", {-1234567.0}, "%-1235D+03"},
      {"#", {-12345678.0f}, "%-1E+07"},
      {"###", {1e-5 + 1e70}, "%·10D+69"},
  });
}

// A number that is neither whole nor whole cents is rounded twice, first to 16 significant digits
// and then to the field's decimals. These rows pin both steps and their order; rounding once from
// the exact value would change some of them.
TEST(PictureFormatTest, RoundingBoundaries) {
  // The double 2.675 is really 2.67499999999999982..., which becomes 2.675 at 16 digits and then
  // 2.68 at two decimals; rounded in one step it would give 2.67. The single 1.005f is
  // 1.00499999523..., far enough below the half that 16 digits leave it there, so it shows 1.00
  // while the double 1.005 shows 1.01. The hexadecimal literals name a double bit for bit, so that
  // neighbouring values can be told apart in the source.
  ExpectFormats({
      // 16th significant digit, exact expansion just below and just above a
      // half: 1234.567890177042|4999995... and 1234.567890187792|5000008...
      {"####.############", {0x1.34a458500a878p+10}, "1234.567890177042"},
      {"####.############", {0x1.34a4585016127p+10}, "1234.567890187793"},
      // Neighbouring doubles on either side of 1234.5678901234565.
      {"####.############", {0x1.34a4584fd0fdep+10}, "1234.567890123456"},
      {"####.############", {0x1.34a4584fd0fdfp+10}, "1234.567890123457"},
      // A single widened exactly: 0.100000001490116119... to 16 digits.
      {"#.################", {0.1f}, "0.1000000014901161"},
      // The field's last decimal. 0.01499999999999999077 stays below the half
      // at 16 digits; 0.01499999999999999771 becomes 0.01500000000000000.
      {"#.##", {0.01499999999999999}, "0.01"},
      {"#.##", {0.014999999999999998}, "0.02"},
      {"#.##", {0.015}, "0.02"},
      {"#.##", {2.675}, "2.68"},
      {"#.##", {1.005}, "1.01"},
      {"#.##", {1.005f}, "1.00"},
      {"#.##", {0.015f}, "0.01"},
      {"#.##", {std::nextafter(0.005f, 1.0f)}, "0.01"},
      {"#.##", {0.005}, "0.01"},
      {"##.####", {99.99994}, "99.9999"},
      {"##.####", {99.99995}, "%100.0000"},
      // Exactly on a half after widening: half-up, away from zero.
      {"#.##", {0.125f}, "0.13"},
      {"#.##", {-0.125f}, "-.13"},
      {"##.##", {-0.125f}, "-0.13"},
      {"#", {2.5f}, "3"},
      {"##", {-2.5f}, "-3"},
      {"#", {0.5}, "1"},
      {"#", {0.49999999999999994}, "0"},
      {"#.##", {0.006}, "0.01"},
      {"#.##", {0.004}, "0.00"},
      // All nines carry into a new digit and a new thousands group.
      {"#######,###.##", {999999.996}, "··1,000,000.00"},
      {"####", {9999.5f}, "%10000"},
      {"###.###", {99.9995}, "100.000"},
      {"$$####,####.##", {99999999.995}, "%$100,000,000.00"},
  });
}

// Pairs a value that just fills its field with one that just overflows it. The test is made on the
// rounded text, so 999.9995 overflows "###.###" although the value itself is below 1000.
TEST(PictureFormatTest, LargestValuesBeforeOverflow) {
  // A sign costs a position, so the negative limit lies lower. "$$####,####.##" has 11 positions:
  // "$99,999,999" takes 10 + 1 and fits, "-$9,999,999" takes 9 + 2 and fits, but "-$10,000,000"
  // takes 10 + 2 = 12 and gets the '%'. Commas count too: the 14 positions of "##########,###.##"
  // hold 11 digits and 3 commas.
  ExpectFormats({
      {"#", {9.0f}, "9"},
      {"#", {9.5f}, "%10"},
      {"##", {99.0f}, "99"},
      {"##", {-9.0f}, "-9"},
      {"##", {-10.0f}, "%-10"},
      {"####", {9999.0f}, "9999"},
      {"####", {-999.0f}, "-999"},
      {"#######", {9999999.0f}, "9999999"},
      {"##.####", {99.9999}, "99.9999"},
      {"###.###", {999.999}, "999.999"},
      {"###.###", {999.9995}, "%1000.000"},
      {"####.##", {9999.99}, "9999.99"},
      {"####.##", {9999.995}, "%10000.00"},
      {"####,###.##", {999999.99}, "·999,999.99"},
      {"####,###.##", {999999.995}, "%1,000,000.00"},
      {"$$####,####.##", {99999999.99}, "$99,999,999.99"},
      {"$$####,####.##", {-9999999.99}, "-$9,999,999.99"},
      {"$$####,####.##", {-10000000.0}, "%-$10,000,000.00"},
      {"$$####,#######.##", {9999999999.99}, "$9,999,999,999.99"},
      {"$$####,#######.##", {10000000000.0}, "%$10,000,000,000.00"},
      {"$$##,#########.##", {9999999999.99}, "$9,999,999,999.99"},
      {"##########,###.##", {99999999999.99}, "99,999,999,999.99"},
      {"##########,###.##", {-9999999999.99}, "-9,999,999,999.99"},
      {"##########,###.##", {-99999999999.99}, "%-99,999,999,999.99"},
  });
}

// Error 5 stands for a picture that cannot be used, error 13 for a value of the wrong kind for its
// field.
TEST(PictureFormatTest, BadPicturesAndValues) {
  struct ErrorCase {
    std::string_view picture;
    std::vector<FormatValue> values;
    int number;
  };
  const std::vector<ErrorCase> cases = {
      {"no field here", {1}, 5},
      {"", {1.0}, 5},
      {"\\x\\ $ ,.", {"A"}, 5},
      {"", {}, 5},
      {"#########################", {1}, 5},
      {"####################.####", {1}, 5},
      {"$$###################,####", {1.0}, 5},
      {"###", {"text"}, 13},
      {"\\ \\", {5}, 13},
      {"## \\ \\", {1, 2}, 13},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(std::string(c.picture));
    try {
      PictureFormat(c.picture, c.values);
      // Reached only when nothing was thrown; without it a picture that is wrongly accepted would
      // pass unnoticed.
      ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
      // Only a RuntimeError is caught here. Any other exception leaves the loop and fails the test
      // as a whole.
      EXPECT_EQ(e.number, c.number);
    }
  }
  // Fields of exactly 24 characters are accepted.
  EXPECT_EQ(PictureFormat("$$######################", {1.0}), std::string(22, ' ') + "$1");
  // The point and the decimals count toward the 24: 19 positions, the point and 4 decimals. The 1
  // takes the last of the 19, so 18 blanks stand before it.
  EXPECT_EQ(PictureFormat("###################.####", {1.0}), Blanks("··················1.0000"));
  // With no values the picture is only checked for a field, and the result is empty: the literals
  // are not returned either.
  EXPECT_EQ(PictureFormat("## ##", {}), "");
}

// Every picture the program's screens and reports use, filled with typical
// values: an overflow would widen its field, so every line must be exactly
// as wide as its picture.
TEST(PictureFormatTest, ProgramPicturesKeepTheirWidth) {
  // Amounts are doubles and counts are singles, so the rows reach the whole-cents way as well as
  // the whole-number way. With its commas 123456.78 needs 7 integer positions, or 8 with a '$'.
  const double money = 123456.78;
  const double small = 877.57;
  const float count = 360.0f;
  // Each row needs exactly one value for each field. With one too few the line ends before the
  // next field and comes out short; with one too many the picture starts again and the line grows.
  const std::vector<std::pair<std::string_view, std::vector<FormatValue>>> cases = {
      {"$$####,#######.##", {money}},
      {"$$####,####.##", {small}},
      {"$$####,######.##", {money}},
      {"$$#####,###.##", {small}},
      {"$$######,###.##", {money}},
      {"$$#######,###.##", {money}},
      {"$$####,#####.##", {money}},
      {"$$#####,######.##", {money}},
      {"$$#####,#######.##", {money}},
      {"$$######,#####.##", {money}},
      {"$$######,######.##", {money}},
      {"$$#######,#####.##", {money}},
      {"$$##,#########.##", {money}},
      {"##.####", {8.25}},
      {"###.###", {30.0f}},
      {"####.##", {30.0f}},
      {"#", {7.0f}},
      {"##", {12.0f}},
      {"###", {30.0f}},
      {"####", {count}},
      {"#####", {count}},
      {"######", {count}},
      {"#######", {count}},
      {"##mo", {7.0f}},
      {"##mo ", {7.0f}},
      {"###yr ", {30.0f}},
      {"  #yr ", {5.0f}},
      {"#### ", {count}},
      {"##/##/####", {12.0f, 31.0f, 2026.0f}},
      {"Days in 1st Period        ####", {31.0f}},
      {"Payments 1st Year           ##", {12.0f}},
      {"Total Payments            ####", {count}},
      {"####  Save ####", {300.0f, 60.0f}},
      {"  ####  Save####", {300.0f, 60.0f}},
      {" ###yr ##mo ", {29.0f, 11.0f}},
      {"   #yr ##mo ", {9.0f, 11.0f}},
      {"  ###yr ##mo ", {29.0f, 11.0f}},
      {"    #yr ##mo ", {9.0f, 11.0f}},
      {" ###yr ##mo   BLN PMT=$$######,#####.##", {29.0f, 11.0f, money}},
      {"   #yr ##mo   BLN PMT=$$######,#####.##", {9.0f, 11.0f, money}},
      {"              BLN PMT=$$######,#####.##", {money}},
      {"  ###yr ##mo  BLN PMT=$$####,#####.##", {29.0f, 11.0f, money}},
      {"    #yr ##mo  BLN PMT=$$####,#####.##", {9.0f, 11.0f, money}},
      {"              BLN PMT=$$####,#####.##", {money}},
      {"####  PAYMENTS       $$#######,#####.##  $$#######,#####.##    INTEREST EXPENSE", {count, money, money}},
      {" ####  PAYMENTS       $$####,#####.##$$######,#####.##  <-INTEREST EXPENSE", {count, money, money}},
      {"####,###.##", {small}},
      {"####,###.## ", {small}},
      {"######,###.##", {money}},
      {"######,###.## ", {money}},
      {"######,###.##   ", {money}},
      {"####,#####.##", {money}},
      {"###,######.##", {money}},
      {"#######,###.##", {money}},
      {"#######,###.## ", {money}},
      {"#######,###.##  ", {money}},
      {"######,####.##", {money}},
      {"######,####.## ", {money}},
      {"####,######.##", {money}},
      {"########,###.##", {money}},
      {"########,###.## ", {money}},
      {"########,###.##  ", {money}},
      {"#######,####.##", {money}},
      {"#######,####.##    ", {money}},
      {"#####,######.##", {money}},
      {"####,#######.##", {money}},
      {"#########,###.##", {money}},
      {"#########,###.## ", {money}},
      {"#########,###.##    ", {money}},
      {"##########,###.##", {money}},
      {"##########,###.## ", {money}},
      {"##########,###.##   ", {money}},
      {"##########,###.##    ", {money}},
      {"#########,####.##", {money}},
      {"#########,####.## ", {money}},
      {"##########,####.##", {money}},
      {"##########,####.## ", {money}},
      {"  ##########,####.## ", {money}},
      {"  #########,####.##    ", {money}},
      {"####  \\ \\ ##\\\\#### ####,######.## ###,######.## ####,######.## ###,######.##",
       {360, "Dec", 1, ", ", 2055, small, small, small, money}},
      {"####  \\ \\ ##\\\\#### #####,######.## ####,######.## ####,#######.## ####,#####.##",
       {360, "Dec", 1, ", ", 2055, small, small, small, money}},
      {"\\                 \\#####,######.## ####,######.## ####,#######.##", {"Subtotals 2055", money, money, money}},
      {"\\               \\ #####,######.## ###,######.## ####,######.##", {"Subtotals 2055", money, money, money}},
      {"\\            \\ ### #####,######.## ####,######.## ####,#######.## ####,#####.##",
       {"Totals", 30.0f, money, money, money, money}},
      {"\\           \\###  #####,######.## ###,######.## ####,######.## ###,######.##",
       {"Totals", 30.0f, money, money, money, money}},
      {"     \\         \\$$######,######.##     \\               \\$$#####,#######.##",
       {"Loan Amount    ", money, "Current Balance ", money}},
      {"     \\            \\        ####.##     \\                \\$$##,#########.##",
       {"Term in Years    ", 30.0f, "Computed Payment", small}},
      {"     \\            \\       \\      \\     \\                \\$$##,#########.##",
       {"Interest Type", "Mortgage", "Payment Amount", small}},
      {"     \\             \\       ##.####\\ \\  \\                \\       \\        \\",
       {"Interest Rate", 8.25, "%", "Next Payment Date", "01/15/1997"}},
      {"     \\                  \\  #######     \\                \\          #######",
       {"Payments Per Year", 12.0f, "Payments 1st Year", 12.0f}},
      {"\\              \\$$######,######.##        \\               \\  $$#####,#######.##",
       {"Loan Amount    ", money, "Current Balance ", money}},
      {"\\                 \\        ####.##        \\                \\  $$##,#########.##",
       {"Term in Years    ", 30.0f, "Computed Payment", small}},
      {"\\            \\            \\      \\        \\                \\  $$##,#########.##",
       {"Interest Type", "Mortgage", "Payment Amount", small}},
      {"\\                  \\       ##.####\\ \\     \\                 \\        \\        \\",
       {"Interest Rate", 8.25, "%", "Next Payment Date", "01/15/1997"}},
      {"\\                  \\       #######        \\                 \\           #######",
       {"Payments Per Year", 12.0f, "Payments 1st Year", 12.0f}},
      {"\\               \\$$######,#####.##        \\                   \\         #######",
       {"Principal Rd.", small, "Payments Remaining", count}},
      {"\\               \\$$######,#####.##        \\                 \\$$#######,#####.##",
       {"Annual Rd.", small, "Balloon Pmt.", money}},
      {"\\               \\$$######,#####.##        \\                 \\$$#####,#######.##",
       {"Payment Increase", small, "Interest Remaining", money}},
      {"    \\         \\$$######,######.##    \\               \\$$#####,#######.##",
       {"Loan Amount    ", money, "Current Balance ", money}},
      {"    \\            \\        ####.##    \\                \\$$##,#########.##",
       {"Term in Years    ", 30.0f, "Computed Payment", small}},
      {"    \\            \\       \\      \\    \\                \\$$##,#########.##",
       {"Interest Type", "Mortgage", "Payment Amount", small}},
      {"    \\            \\        ##.####\\ \\ \\                   \\    \\        \\",
       {"Interest Rate", 8.25, "%", "Next Payment Date", "01/15/1997"}},
      {"    \\                  \\  #######    \\                     \\      ######",
       {"Payments Per Year", 12.0f, "Payments 1st Year", 12.0f}},
      {"   \\           \\$$######,######.##    \\               \\$$#####,#######.##",
       {"Loan Amount    ", money, "Current Balance ", money}},
      {"   \\              \\        ####.##    \\                \\$$##,#########.##",
       {"Term in Years    ", 30.0f, "Computed Payment", small}},
      {"   \\              \\       \\      \\    \\                \\$$##,#########.##",
       {"Interest Type", "Mortgage", "Payment Amount", small}},
      {"   \\              \\        ##.####\\ \\ \\                   \\    \\        \\",
       {"Interest Rate", 8.25, "%", "Next Payment Date", "01/15/1997"}},
      {"   \\                    \\  #######    \\                     \\      ######",
       {"Payments Per Year", 12.0f, "Payments 1st Year", 12.0f}},
      {"   \\              \\$$####,#####.##    \\                   \\        ######",
       {"Principal Rd.", small, "Payments Remaining", count}},
      {"   \\              \\$$####,#####.##    \\                \\$$######,#####.##",
       {"Annual Rd.", small, "Balloon Pmt.", money}},
      {"   \\              \\$$####,#####.##    \\                \\$$#####,######.##",
       {"Payment Increase", small, "Interest Remaining", money}},
  };
  for (const auto& [picture, values] : cases) {
    SCOPED_TRACE(std::string(picture));
    std::string text;
    // An exception ends the test here, since there is no text to measure; a wrong width below is
    // only recorded and the loop goes on.
    ASSERT_NO_THROW(text = PictureFormat(picture, values));
    // Either overflow form is longer than its field: '%' with the whole value, or '%' with a full
    // field and an exponent. The comparison counts bytes, which are columns here because pictures
    // and values are plain ASCII. A text too long for its string field is cut to fit and keeps the
    // width, so this check does not show it.
    EXPECT_EQ(text.size(), picture.size()) << text;
  }
}

// Compares whole lines, because the width alone does not show where the digits and blanks stand.
TEST(PictureFormatTest, ProgramLinesExactly) {
  // In the last row "$$######,#####.##" has 2 + 6 + 1 + 5 = 14 positions and "$2,502" takes 6, so
  // 8 blanks come first. The zero months have no integer digit; a spare position shows the '0',
  // giving "·0mo". In the row above, the three-wide string field pads "%" with two blanks, which
  // join the two literal ones behind it.
  ExpectFormats({
      {"####  \\ \\ ##\\\\#### ####,######.## ###,######.## ####,######.## ###,######.##",
       {1, "Jan", 15, ", ", 1997, 877.57, 44.24, 833.33, 99955.76},
       "···1··Jan·15,·1997·········877.57·········44.24·········833.33·····99,955.76"},
      {"     \\             \\       ##.####\\ \\  \\                \\       \\        \\",
       {"Interest Rate", 10.0, "%", "Next Payment Date", "01/15/1997"},
       "·····Interest·Rate·········10.0000%····Next·Payment·Date········01/15/1997"},
      {"   #yr ##mo   BLN PMT=$$######,#####.##", {4.0f, 0.0f, 2502.5}, "···4yr··0mo···BLN·PMT=········$2,502.50"},
  });
}

// Covers numbers written without a picture, where the value's own precision decides how many
// digits appear and when the exponent form takes over.
TEST(NumberTextTest, FreeFormats) {
  struct Case {
    // FormatValue has no default constructor, so a row must give a value, and the type of its
    // literal picks the precision and the exponent letter: 1e20 is a Double and expects 'D',
    // 10000000.0f a Single and expects 'E'.
    FormatValue value;
    NumberForm form;
    std::string_view expected;
  };
  // The switch to the exponent is expected after rounding: 999999999999999.5 rounds at 15 digits
  // to 10^15, which has 16 digits, and so becomes "1D+15". Small values switch by the decimal
  // places they would need: 1.5e-10 takes 11 and stays plain, 1.5e-15 takes 16 and does not. For a
  // single the limit is 7, so 0.0000001f stays plain and 0.00000001f does not. Negative zero is
  // expected without its sign, unlike a small negative value that a picture rounds to zero.
  const std::vector<Case> cases = {
      {8.25, NumberForm::File, "8.25"},
      {0.0825, NumberForm::File, ".0825"},
      {100000.0, NumberForm::File, "100000"},
      {30.0f, NumberForm::String, "·30"},
      {1996.0f, NumberForm::String, "·1996"},
      {12345678.0f, NumberForm::String, "·1.234568E+07"},
      {1e20, NumberForm::String, "·1D+20"},
      {-2.5, NumberForm::String, "-2.5"},
      {-2.5, NumberForm::File, "-2.5"},
      {-2.5, NumberForm::Display, "-2.5·"},
      {53, NumberForm::Display, "·53·"},
      {-32768, NumberForm::File, "-32768"},
      {0, NumberForm::Display, "·0·"},
      {0.0f, NumberForm::File, "0"},
      {-0.0, NumberForm::String, "·0"},
      // 7 digits for a single, 15 for a double, half-up, trailing zeros dropped.
      {0.1f, NumberForm::File, ".1"},
      {0.1 + 0.2, NumberForm::File, ".3"},
      {1.0f / 3.0f, NumberForm::File, ".3333333"},
      {1.0 / 3.0, NumberForm::File, ".333333333333333"},
      {2.0 / 3.0, NumberForm::File, ".666666666666667"},
      {1234566.5f, NumberForm::File, "1234567"},
      // Rounded once from the exact value 0.123456789012345|4553...: no 16-digit
      // intermediate that would turn the 4 into a 5.
      {0.12345678901234546, NumberForm::File, ".123456789012345"},
      {9999999.0f, NumberForm::File, "9999999"},
      {999999999999999.5, NumberForm::File, "1D+15"},
      {10000000.0f, NumberForm::File, "1E+07"},
      {999999999999999.0, NumberForm::File, "999999999999999"},
      {1e15, NumberForm::File, "1D+15"},
      {877.57, NumberForm::File, "877.57"},
      {877.57f, NumberForm::File, "877.57"},
      // Decimal places beyond the precision switch to the exponent form.
      {0.0000001f, NumberForm::File, ".0000001"},
      {0.00000001f, NumberForm::File, "1E-08"},
      {0.00000012345f, NumberForm::File, "1.2345E-07"},
      {1.5e-10, NumberForm::String, "·.00000000015"},
      {1.5e-15, NumberForm::String, "·1.5D-15"},
      {1e100, NumberForm::File, "1D+100"},
      {-1.25e-300, NumberForm::File, "-1.25D-300"},
      {12345678.5, NumberForm::File, "12345678.5"},
  };
  for (const Case& c : cases) {
    // The trace shows the expected text, since a row has no picture to identify it by.
    SCOPED_TRACE(std::string(c.expected));
    EXPECT_EQ(NumberText(c.value, c.form), Blanks(c.expected));
  }
  try {
    // The literal converts to a Text value, so the call compiles and the wrong kind can only show
    // at run time, as error 13.
    NumberText("abc", NumberForm::File);
    ADD_FAILURE() << "no error raised";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 13);
  }
}

}  // namespace
}  // namespace amortix
