/*
 * Checks the one-line, 32-value loan file in both directions: a record formatted to text, and text
 * parsed and then applied to a record. Two hand-written lines anchor the tests, one with a value
 * of every form and one typical loan, and most cases are the typical line with one or a few values
 * swapped. Accepted text goes through parse and apply and is usually formatted again, so a value
 * lost at any stage shows up as a text difference. Refused text is compared with the exact reason
 * given. A last test covers the file name extension on its own, without any parsing.
 */
#include "formats/loan_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/testkit/loan_builder.h"

namespace amortix {
namespace {

// A loan with every kind of value the file holds: a name with a comma, a
// single with a fraction, rates and money with decimals, three dates, the
// options, and reserved values of each file form.
LoanRecord FullLoan() {
  // These values and kFullLine describe the same loan and must be changed together: one test
  // formats this record and expects that line byte for byte.
  LoanRecord loan;
  loan.LoanName = "Smith, House";
  loan.InterestType = "S";
  loan.LoanAmount = 150000;
  // The term is a single; 15.5 has an exact binary form, so it can be compared with EXPECT_EQ
  // after the round trip.
  loan.TermYears = 15.5f;
  loan.InterestRate = 8.875;
  loan.CurrentBalance = 123456.78;
  loan.PaymentsPerYear = 12;
  loan.PaymentAmount = 1510.5;
  loan.LastPaidMonth = 12, loan.LastPaidDay = 1, loan.LastPaidYear = 2026;
  loan.NextPaymentMonth = 1, loan.NextPaymentDay = 1, loan.NextPaymentYear = 2027;
  loan.FinalPaymentMonth = 6, loan.FinalPaymentDay = 1, loan.FinalPaymentYear = 2042;
  loan.SubTotalsMonth = 6;
  loan.NextPaymentNumber = 13;
  loan.PrincipalReduction = 1000.25;
  loan.PaymentIncrease = 50;
  loan.AnnualReduction = 2500;
  loan.AnnualReductionMonth = 3;
  // These become values 25 to 32 of the line. They cover a fraction written without its leading
  // zero (.25), a negative, an exponent written with D (1.5D+20), plain zeros and a number using
  // all 15 significant digits.
  loan.ReservedFileValues = {0.25, -7, 1.5e20, 0, 0, 0, 0, 123456789.012345};
  return loan;
}

// Written out by hand from the table of values and the file number form.
const std::string kFullLine =
    "\"Smith, House\",\"S\",150000,15.5,8.875,123456.78,12,1510.5,12,1,2026,1,1,2027,6,1,2042,"
    "6,13,1000.25,50,2500,3,0,.25,-7,1.5D+20,0,0,0,0,123456789.012345\r\n";

// The typical loan's file, as a user might have saved it.
const std::string kTypicalLine =
    "\"Home Loan\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,12,1,2056,12,1,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";

// A line with value `number` (from 1) replaced.
std::string With(const std::string& original, int number, const std::string& value) {
  std::vector<std::string> values;
  // Drops the closing CR LF, so `original` must end with both; the same two bytes go back on at
  // the end, which lets calls be nested to replace several values.
  std::string line = original.substr(0, original.size() - 2);
  for (std::size_t start = 0;;) {
    // Cuts at every comma, even one inside quotes. That suits the typical line, but in kFullLine
    // the name "Smith, House" would count as two values and shift every later position by one.
    const std::size_t comma = line.find(',', start);
    // After the last comma `comma` is npos and the count is huge; substr stops at the end of the
    // text, so the last value is stored before the loop breaks.
    values.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // `number` is not checked, so it must lie between 1 and the number of values in the line, 32 for
  // the typical one.
  values[number - 1] = value;
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + values[i];
  return out + "\r\n";
}

// Positions the cases below rely on: 1 the name, 2 the interest type, 3 to 8 the amounts, term,
// rate and payments, 9 to 11 the last payment's month, day and year, 12 to 14 the next payment's,
// 15 to 17 the final payment's, 25 to 32 the reserved values.
std::string TypicalWith(int number, const std::string& value) { return With(kTypicalLine, number, value); }

// Comparing with text written by hand catches a mistake that the writer and the reader share,
// which a round trip alone would let through.
TEST(LoanFile, IsWrittenAsOneExactLine) { EXPECT_EQ(FormatLoanFile(FullLoan()), kFullLine); }

TEST(LoanFile, ReadsBackTheRecordItWrote) {
  const LoanRecord saved = FullLoan();
  const Result<LoanFileContents> parsed = ParseLoanFile(FormatLoanFile(saved));
  // Must stop the test on failure, because the parsed contents are dereferenced further down.
  ASSERT_TRUE(parsed.ok()) << parsed.message();
  LoanRecord opened = testkit::MakeLoan({});
  // These three choices are not in the file. They are set to something other than what is expected
  // after opening, so the checks below prove that applying the file resets them.
  opened.ChartType = "P";
  opened.OutputDevice = "P";
  opened.CompactPrintout = "Y";
  ApplyLoanFile(*parsed, opened);

  EXPECT_EQ(opened.LoanName, "Smith, House");
  EXPECT_EQ(opened.InterestType, "S");
  EXPECT_EQ(opened.TermYears, 15.5f);
  EXPECT_EQ(opened.InterestRate, 8.875);
  EXPECT_EQ(opened.CurrentBalance, 123456.78);
  EXPECT_EQ(opened.PaymentAmount, 1510.5);
  EXPECT_EQ(opened.LastPaidYear, 2026);
  EXPECT_EQ(opened.FinalPaymentMonth, 6);
  EXPECT_EQ(opened.FinalPaymentYear, 2042);
  EXPECT_EQ(opened.PrincipalReduction, 1000.25);
  EXPECT_EQ(opened.AnnualReductionMonth, 3);
  EXPECT_EQ(opened.ReservedFileValues, saved.ReservedFileValues);
  // Opening a file starts the analysis choices afresh.
  EXPECT_EQ(opened.ChartType, "");
  EXPECT_EQ(opened.OutputDevice, "S");
  EXPECT_EQ(opened.CompactPrintout, "N");
  // Nothing of the file is lost on the way.
  EXPECT_EQ(FormatLoanFile(opened), kFullLine);
}

// Runs the other way from the round trip above: it starts from text, so the reserved values must
// survive both as numbers and in their written form, such as .001 and 1D+30.
TEST(LoanFile, KeepsTheReservedValuesOfAHandWrittenFile) {
  const std::string line =
      "\"Car\",\"M\",20000,5,6.5,18000,12,391.3,0,0,0,3,15,2027,2,15,2032,12,1,0,0,0,0,"
      "0,1,2.5,-3,.001,1D+30,42,7,99999.99\r\n";
  const Result<LoanFileContents> parsed = ParseLoanFile(line);
  ASSERT_TRUE(parsed.ok()) << parsed.message();
  LoanRecord loan;
  ApplyLoanFile(*parsed, loan);
  EXPECT_EQ(loan.ReservedFileValues, (std::array<double, 8>{1, 2.5, -3, 0.001, 1e30, 42, 7, 99999.99}));
  EXPECT_EQ(FormatLoanFile(loan), line);
}

// The largest doubles the reader takes are written so that it takes them
// again: 15 digits rounded up would give 1.79769313486232D+308, beyond the
// largest double (1.7976931348623157e308); rounded toward zero they stay
// within it.
TEST(LoanFile, TheLargestReservedValuesAreWrittenSoTheyOpenAgain) {
  // Each pair is the text read and the text saved. The third has 16 digits and loses its final 5
  // instead of rounding up; the fourth already has 15 and must come back unchanged, so saving
  // again does not shrink it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1.7976931348623157e308", "1.79769313486231D+308"},
      {"-1.7976931348623157e308", "-1.79769313486231D+308"},
      {"1.797693134862315D+308", "1.79769313486231D+308"},
      {"1.79769313486231D+308", "1.79769313486231D+308"},
  };
  for (const auto& [read, written] : cases) {
    // Value 25 is the first reserved value, which has to accept the full range of a double.
    const Result<LoanFileContents> parsed = ParseLoanFile(TypicalWith(25, read));
    ASSERT_TRUE(parsed.ok()) << read << ": " << parsed.message();
    LoanRecord loan;
    ApplyLoanFile(*parsed, loan);
    const std::string saved = FormatLoanFile(loan);
    EXPECT_EQ(saved, TypicalWith(25, written)) << read;
    const Result<LoanFileContents> reopened = ParseLoanFile(saved);
    EXPECT_TRUE(reopened.ok()) << read << ": " << reopened.message();
  }
}

// Each variant must be saved as the plain typical line: 1E5 comes out as 100000, the unquoted name
// gains its quotes, and a 17 in value 24 is written as 0.
TEST(LoanFile, TakesOtherWaysOfWritingTheSameValues) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"blanks around values", TypicalWith(3, " 100000 ")},
      {"unix line end", kTypicalLine.substr(0, kTypicalLine.size() - 2) + "\n"},
      {"no line end", kTypicalLine.substr(0, kTypicalLine.size() - 2)},
      {"end-of-file mark", kTypicalLine + "\x1a"},
      {"unquoted name", TypicalWith(1, "Home Loan")},
      {"exponent", TypicalWith(3, "1E5")},
      {"value 24 ignored", TypicalWith(24, "17")},
  };
  for (const auto& [what, text] : cases) {
    const Result<LoanFileContents> parsed = ParseLoanFile(text);
    ASSERT_TRUE(parsed.ok()) << what << ": " << parsed.message();
    LoanRecord loan;
    ApplyLoanFile(*parsed, loan);
    EXPECT_EQ(FormatLoanFile(loan), kTypicalLine) << what;
  }
}

TEST(LoanFile, TakesUnknownValuesAndTheEdgesOfTheRanges) {
  // A loan saved before its rate and its dates were typed.
  std::string unknown = TypicalWith(5, "0");
  // Clears the next and final payment dates, values 12 to 17; the last payment's date is already 0
  // in the typical line.
  for (int dateValue = 12; dateValue <= 17; ++dateValue) unknown = With(unknown, dateValue, "0");
  // Several of these sit just inside a limit whose other side is refused in the damaged file test:
  // 90000000 against 90000000.01, and a principal reduction of 10 against 5. The last is February
  // 29 of 2056, a leap year.
  for (const std::string& text :
       {unknown, TypicalWith(1, "\"\""), TypicalWith(2, "\"\""), TypicalWith(7, "0"), TypicalWith(18, "0"),
        TypicalWith(19, "0"), TypicalWith(23, "0"), TypicalWith(3, "90000000"), TypicalWith(4, "105"),
        TypicalWith(20, "10"), TypicalWith(21, "1"), With(With(TypicalWith(15, "2"), 16, "29"), 17, "2056")}) {
    const Result<LoanFileContents> parsed = ParseLoanFile(text);
    EXPECT_TRUE(parsed.ok()) << text << parsed.message();
  }
}

// Values the loan information screen can hold but would not let through:
// the file is taken, and the screen checks them as the user walks through it.
TEST(LoanFile, TakesWhatTheLoanScreenCanHoldButWouldStillRefuse) {
  // Dates here are impossible or incomplete but fit their digits: month 13 is taken, while month
  // 100 is refused in the next test. A stricter date check in the parser would break these cases.
  const struct {
    std::string what;
    std::string text;
  } cases[] = {
      {"5 payments a year", TypicalWith(7, "5")},
      {"99 payments a year", TypicalWith(7, "99")},
      {"a month alone", With(With(TypicalWith(12, "3"), 13, "0"), 14, "0")},
      {"a day alone", TypicalWith(10, "5")},
      {"monthly payment day 31", TypicalWith(13, "31")},
      {"month 13", TypicalWith(15, "13")},
      {"year 19", TypicalWith(14, "19")},
      {"2/30", With(With(TypicalWith(15, "2"), 16, "30"), 17, "2056")},
      {"2/29 of a common year", With(With(TypicalWith(15, "2"), 16, "29"), 17, "2057")},
      {"year before 1960", TypicalWith(17, "1959")},
  };
  for (const auto& c : cases) {
    const Result<LoanFileContents> parsed = ParseLoanFile(c.text);
    ASSERT_TRUE(parsed.ok()) << c.what << ": " << parsed.message();
    LoanRecord loan;
    ApplyLoanFile(*parsed, loan);
    // The odd value must come back exactly as it stood, neither corrected nor cleared.
    EXPECT_EQ(FormatLoanFile(loan), c.text) << c.what;
  }
}

// The reasons are compared word for word, so rewording a message in the parser means changing it
// here too. A bad part of a date is reported under the whole date's name, and a bad reserved value
// by its position, as in "value 30".
TEST(LoanFile, RefusesADamagedFileWithItsReason) {
  const struct {
    std::string what;
    std::string text;
    std::string reason;
  } cases[] = {
      {"empty file", "", "it holds 0 values instead of 32"},
      {"too few values", kTypicalLine.substr(0, kTypicalLine.rfind(",0,0\r\n")) + "\r\n",
       "it holds 30 values instead of 32"},
      {"a 33rd value", kTypicalLine.substr(0, kTypicalLine.size() - 2) + ",0\r\n", "it holds more than 32 values"},
      {"longer than any loan file", kTypicalLine + std::string(5000, ' '), "the file is too long for a loan file"},
      {"letter for a number", TypicalWith(3, "1OOOOO"), "the Loan Amount is not a number"},
      {"number in quotes", TypicalWith(3, "\"100000\""), "the Loan Amount is not a number"},
      {"empty number", TypicalWith(8, ""), "the Payment Amount is not a number"},
      {"letter in a reserved value", TypicalWith(30, "x"), "value 30 is not a number"},
      {"amount above 90,000,000", TypicalWith(3, "90000000.01"), "the Loan Amount is out of range"},
      {"negative amount", TypicalWith(3, "-1"), "the Loan Amount is out of range"},
      {"term of 500", TypicalWith(4, "500"), "the Term in Years is out of range"},
      {"term beyond a single", TypicalWith(4, "1E39"), "the Term in Years is out of range"},
      {"rate above 90", TypicalWith(5, "90.5"), "the Interest Rate is out of range"},
      {"balance above 90,000,000", TypicalWith(6, "1D+8"), "the Current Balance is out of range"},
      {"payment above 9,900,000", TypicalWith(8, "9900001"), "the Payment Amount is out of range"},
      {"100 payments a year: more than its two digits", TypicalWith(7, "100"), "the Payments per Year is out of range"},
      {"fraction of a payment a year", TypicalWith(7, "12.5"), "the Payments per Year is out of range"},
      {"name too long", TypicalWith(1, "\"" + std::string(24, 'A') + "\""), "the Loan Name is too long"},
      {"name with a control byte", TypicalWith(1, "\"Home\tLoan\""), "the Loan Name holds a character it cannot have"},
      {"quote inside a quoted name", TypicalWith(1, "\"Home \"Big\" Loan\""), "the Loan Name holds a double quote"},
      {"quote inside an unquoted name", TypicalWith(1, "Home\"Loan"), "the Loan Name holds a double quote"},
      {"unclosed quote", "\"Home Loan", "it holds 1 value instead of 32"},
      {"interest type X", TypicalWith(2, "\"X\""), "the Interest Type is neither M nor S"},
      {"month 100: more than its two digits", TypicalWith(15, "100"), "the Final Payment Due date is out of range"},
      {"day 100", TypicalWith(13, "100"), "the Next Payment Due date is out of range"},
      {"year 10000", TypicalWith(11, "10000"), "the Last Payment Paid date is out of range"},
      {"negative month", TypicalWith(9, "-1"), "the Last Payment Paid date is out of range"},
      {"fraction of a day", TypicalWith(16, "1.5"), "the Final Payment Due date is out of range"},
      {"sub-totals month 13", TypicalWith(18, "13"), "the Sub-Totals Month is out of range"},
      {"payment number 2601", TypicalWith(19, "2601"), "the Next Payment Number is out of range"},
      {"principal reduction of 5", TypicalWith(20, "5"), "the Principal Reduction is out of range"},
      {"payment increase above 5,000,000", TypicalWith(21, "5000000.5"), "the Payment Increase is out of range"},
      {"negative annual reduction", TypicalWith(22, "-100"), "the Annual Reduction is out of range"},
      {"starting month 2.5", TypicalWith(23, "2.5"), "the Starting Month is out of range"},
  };
  for (const auto& c : cases) {
    const Result<LoanFileContents> parsed = ParseLoanFile(c.text);
    // A file that is wrongly accepted shows up as "(taken)" in place of a reason, and the
    // remaining cases still run.
    EXPECT_EQ(parsed ? "(taken)" : parsed.message(), c.reason) << c.what;
  }
}

// What counts is the last part of the path: "dir/.LPF" has nothing before the extension,
// "HOME.LPF/" ends in a slash, and the trailing blank in "HOME.LPF " makes the extension a
// different one.
TEST(LoanFileName, TheExtensionIsDotLpfInAnyCaseAfterAName) {
  const struct {
    const char* path;
    bool loanFile;
  } cases[] = {
      {"HOME.LPF", true}, {"home.lpf", true},  {"dir/Home.Lpf", true}, {"a.b.LPF", true},       {"X.LPF", true},
      {".LPF", false},    {"dir/.LPF", false}, {"HOME.LPF/", false},   {"HOME.LPF.bak", false}, {"HOME.LP", false},
      {"LPF", false},     {"", false},         {"HOME.LPF ", false},
  };
  // The quotes around the path make an empty path or a trailing blank visible in a failure
  // message.
  for (const auto& c : cases) EXPECT_EQ(HasLoanFileExtension(c.path), c.loanFile) << "'" << c.path << "'";
}

}  // namespace
}  // namespace amortix
