// Payment dates on the screen: each part's checks, the keys that move
// between parts and fields, the order tests and the computed final date.

#include <gtest/gtest.h>

#include <functional>

#include "loan/calendar.h"
#include "loan/info_test_fixture.h"
#include "loan/loan_math.h"

namespace amortix {
namespace {

using testkit::InfoProgram;

// A running loan back from the calculator, its dates empty; Enter on the
// selector goes on to the first date.
void FillLoan(LoanRecord& loan, const std::string& type, float perYear = 12) {
  loan.LoanName = "Dates";
  loan.InterestType = type;
  loan.LoanAmount = 100000, loan.TermYears = 30, loan.InterestRate = 10, loan.PaymentsPerYear = perYear;
  // Must run after the terms are set and before the copy below. 100,000 at 10% over 30 years with
  // 12 payments a year gives 877.57, the level payment that the final date tests rely on.
  ComputePayment(loan);
  loan.PaymentAmount = loan.ComputedPayment;
  loan.CurrentBalance = 95000;
  loan.ReportDate = "July 4, 1994";
}

struct DateCase {
  const char* name;
  std::string type;
  std::vector<std::string> keys;  // after Enter on the calculator selector
  std::string message;            // "" when none is expected
  int column;
  // Row and column where the script leaves the cursor, which shows the part being edited. Row 12
  // is the last payment, 14 the next and 16 the final one; columns 67, 70 and 75 are the last
  // digits of month, day and year. Row 8, column 74 is the selector.
  std::pair<int, int> cursor;
  std::function<void(const LoanRecord&)> check;
};

// Runs each case in a program of its own, so no date or cursor carries over. The Enter put in
// front leaves the selector, and a case's own keys start at the first date field.
void RunCases(const std::vector<DateCase>& cases) {
  for (const DateCase& c : cases) {
    std::vector<std::string> keys = {"Enter"};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    InfoProgram p("CBC-INFO", keys);
    FillLoan(p.loan, c.type);
    // Run gives false here because the keys run out while the screen still wants input. An ASSERT
    // in this helper returns from it, so a failure also skips the cases that follow in the table.
    ASSERT_FALSE(p.Run()) << c.name;
    // An empty message skips the lookup; it does not check that the screen stayed free of
    // messages.
    if (!c.message.empty()) {
      EXPECT_TRUE(p.platform.Showed(c.message, c.column)) << c.name << "\n" << p.Dump();
    }
    EXPECT_EQ(p.Cursor(), c.cursor) << c.name << "\n" << p.Dump();
    if (c.check) c.check(p.loan);
  }
}

// Every case ends on the part that has to be typed again. Some limits depend on more than the
// month: January has 31 days, yet 29 is refused for the next payment at 12 a year. February 29
// passes when the day is left and is refused only once the year 2025 is known.
TEST(InfoDatesTest, EachPartIsCheckedAsItIsLeft) {
  RunCases({
      {"month 13",
       "M",
       {"13", "Enter"},
       "Too many months. Please redo.",
       27,
       {14, 67},
       [](const LoanRecord& l) { EXPECT_EQ(l.NextPaymentMonth, 0); }},
      {"an empty month cannot be left", "M", {"Enter"}, "", 0, {14, 67}, {}},
      {"an empty day cannot be left", "M", {"3", "Enter", "0", "Enter"}, "", 0, {14, 70}, {}},
      {"day 31 in April",
       "M",
       {"4", "Enter", "31", "Enter"},
       "Too many days. Please redo.",
       28,
       {14, 70},
       [](const LoanRecord& l) { EXPECT_EQ(l.NextPaymentDay, 0); }},
      {"next payment after the 28th at 12 a year",
       "M",
       {"1", "Enter", "29", "Enter"},
       "Too many days. Please redo.",
       28,
       {14, 70},
       {}},
      {"a two-digit year",
       "M",
       {"3", "Enter", "1", "Enter", "94", "Enter"},
       "Please use the full year. (eg. 1994)",
       24,
       {14, 75},
       [](const LoanRecord& l) { EXPECT_EQ(l.NextPaymentYear, 0); }},
      {"before 1960",
       "M",
       {"3", "Enter", "1", "Enter", "1959", "Enter"},
       "Year must be 1960 or later. Please redo.",
       22,
       {14, 75},
       {}},
      {"February 29 in a common year goes back to the day",
       "M",
       {"3/1/1995/", "Del", "2", "Enter", "29", "Enter", "2025", "Enter"},
       "Too many days. Please redo.",
       28,
       {16, 70},
       [](const LoanRecord& l) {
         // The refusal comes on leaving the year but clears the day alone, so the year just typed
         // must still be there.
         EXPECT_EQ(l.FinalPaymentDay, 0);
         EXPECT_EQ(l.FinalPaymentYear, 2025);
       }},
  });
}

// A slash or minus inside a token leaves a part just as Enter does, so "3/1-1995/" fills a whole
// date and moves on to the next field. Where Up or Left leads depends on the loan type: from the
// next payment, a mortgage returns to the selector, while simple interest has the last payment
// date in between.
TEST(InfoDatesTest, KeysMoveBetweenPartsAndFields) {
  RunCases({
      {"slash and minus go forward, the final date is computed",
       "M",
       {"3/1-1995/"},
       "",
       0,
       {16, 67},
       [](const LoanRecord& l) {
         EXPECT_EQ(l.NextPaymentMonth, 3);
         EXPECT_EQ(l.NextPaymentYear, 1995);
         // 95,000 at 877.57 a month is paid off by the 281st payment.
         EXPECT_EQ(l.FinalPaymentMonth, 7);
         EXPECT_EQ(l.FinalPaymentDay, 1);
         // The next payment is number one, so number 281 falls 280 months after 3/1995. That is 23
         // years and 4 months, which gives 7/2018.
         EXPECT_EQ(l.FinalPaymentYear, 2018);
       }},
      {"Left goes back a part", "M", {"3", "Enter", "1", "Enter", "Left"}, "", 0, {14, 70}, {}},
      {"Left from the month goes to the selector", "M", {"Left"}, "", 0, {8, 74}, {}},
      {"Up from the day goes to the selector", "M", {"3", "Enter", "Up"}, "", 0, {8, 74}, {}},
      {"simple interest asks for the last payment first", "S", {}, "", 0, {12, 67}, {}},
      {"Up from the next payment goes to the last payment", "S", {"12/15/1994/", "Up"}, "", 0, {12, 67}, {}},
      {"Del on the final date empties all its parts",
       "M",
       {"3/1/1995/", "Del"},
       "",
       0,
       {16, 67},
       [](const LoanRecord& l) {
         // One Del pressed in the month has to empty the day and year too. EditDate handles the
         // key itself for this date, as the numeric editor would clear just the part it was given.
         EXPECT_EQ(l.FinalPaymentMonth, 0);
         EXPECT_EQ(l.FinalPaymentDay, 0);
         EXPECT_EQ(l.FinalPaymentYear, 0);
       }},
  });
}

// These tests need whole dates, so a refusal sends the cursor back to the month. From 11/1/1994 to
// 1/15/1995 is 75 days, longer than two monthly periods. With a 30-year term from 3/1995, ten
// extra years reach 2035, so 2/1/2036 is too late.
TEST(InfoDatesTest, DatesMustBeInOrder) {
  RunCases({
      {"next payment before the last one",
       "S",
       {"2/1/1995/", "1/15/1995/"},
       "Dates must proceed forward in time. Please redo.",
       17,
       {14, 67},
       {}},
      {"first period longer than two periods",
       "S",
       {"11/1/1994/", "1/15/1995/"},
       "Too many days in the first period. Please redo.",
       18,
       {14, 67},
       {}},
      {"final date before the next payment",
       "M",
       {"3/1/1995/", "Del", "1/1/1995/"},
       "Dates must proceed forward in time. Please redo.",
       17,
       {16, 67},
       {}},
      {"final date more than ten years past the term",
       "M",
       {"3/1/1995/", "Del", "2/1/2036/"},
       "Too many payments remaining. Please redo.",
       21,
       {16, 67},
       {}},
  });
}

TEST(InfoDatesTest, FinalDateBeyondYear9999IsLeftForTheUser) {
  // Thirty years from 9999 do not fit the four-digit year: the final date
  // stays empty for the user instead of showing an overflowed year.
  InfoProgram p("CBC-INFO", {"Enter", "3/1/9999/"});
  FillLoan(p.loan, "M");
  ASSERT_FALSE(p.Run());
  EXPECT_TRUE(IsEmptyDate(GetDate(p.loan, LoanDate::FinalPayment))) << p.loan.FinalPaymentYear;
  // An empty date is drawn with zeros, not blanks. The text starts at column 66, which puts the
  // last digit of the month at column 67, where the cursor is expected.
  EXPECT_EQ(p.Text(16, 66, 12), " 0/ 0/   0  ") << p.Dump();
  EXPECT_EQ(p.Cursor(), std::make_pair(16, 67));
}

TEST(InfoDatesTest, ScheduleWithTooFewPaymentsReturnsToTheFinalDate) {
  InfoProgram p("CBC-INFO", {"Enter", "3/1/1995/", "Del", "4/1/1995/"});
  // With one payment a year, a final date of 4/1/1995 comes only a month after the next payment,
  // so there is no full period between them. The message appears after the date itself was
  // entered, and editing returns to the final date's month.
  FillLoan(p.loan, "M", 1);
  ASSERT_FALSE(p.Run());
  EXPECT_TRUE(p.platform.Showed("Payment Amount too large or Current Balance too small. Please redo.", 8)) << p.Dump();
  EXPECT_EQ(p.Cursor(), std::make_pair(16, 67));
}

TEST(InfoDatesTest, DateBeingEditedShowsItsPartInTheTitleColour) {
  InfoProgram p("CBC-INFO", {"Enter", "3", "Enter", "1"});
  FillLoan(p.loan, "M");
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.Text(14, 44, 32), "Next Payment Due       3/ 1/   0");
  // The script stops with the day still open. Both that day and the row's label are in colour 15,
  // while the label of the final date, which is not being edited, has colour 0.
  EXPECT_EQ(p.CellAt(14, 70).fg, 15);
  EXPECT_EQ(p.CellAt(14, 44).fg, 15);
  EXPECT_EQ(p.CellAt(16, 44).fg, 0);
  EXPECT_EQ(p.Text(23, 8, 71), "     Enter month, day and the full year. For example, 2/12/1992.       ");
}

TEST(InfoDatesTest, SimpleInterestLoanEndToEnd) {
  const std::vector<std::string> keys = {"Car",   "Enter", "Space",       "Enter",      "20000", "Enter", "5",
                                         "Enter", "9",     "Enter",       "Enter",      "Space", "Enter", "Space",
                                         "Enter", "Enter", "12/15/1994/", "1/15/1995/", "Enter", "Enter", "Enter"};
  InfoProgram p("MENU-INFO-CLR", keys);
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.Text(10, 44, 13), "Payment Dates");
  EXPECT_EQ(p.Text(12, 44, 32), "Date of Loan          12/15/1994");
  EXPECT_EQ(p.Text(14, 44, 32), "First Payment Due      1/15/1995");
  EXPECT_EQ(p.Text(16, 44, 32), "Final Payment Due     12/15/1999");
  // December 15 to January 15 is 31 days. Five years of 12 payments make 60, and the 60th falls 59
  // months after 1/15/1995, on 12/15/1999.
  EXPECT_EQ(p.Text(18, 44, 30), "Days in 1st Period          31");
  EXPECT_EQ(p.Text(19, 44, 30), "Payments 1st Year           12");
  EXPECT_EQ(p.Text(20, 44, 30), "Total Payments              60");
  EXPECT_EQ(p.Text(23, 23, 34), "Any changes to this section [Y/N] ");

  // The first program has used up its keys at the question, so a second one replays them with "n"
  // added. That answer completes the screen, which is why Run now gives true.
  std::vector<std::string> done = keys;
  done.push_back("n");
  InfoProgram q("MENU-INFO-CLR", done);
  ASSERT_TRUE(q.Run());
  EXPECT_EQ(q.loan.StateCode, "INFO-DONE-OPT-START");
  EXPECT_EQ(q.loan.InterestType, "S");
  EXPECT_EQ(q.loan.DaysFirstPeriod, 31);
  // One less than the 60 payments on the screen, as the final payment is not counted.
  EXPECT_EQ(q.loan.PaymentsBeforeFinal, 59);
  // For this new loan the row is labelled "Date of Loan", but its value is kept in the last paid
  // fields.
  EXPECT_EQ(q.loan.LastPaidYear, 1994);
}

TEST(InfoDatesTest, MortgageDropsTheLastPaidDate) {
  // Switching a simple interest loan to mortgage interest empties the date
  // of the last payment and gives its row to the date header.
  InfoProgram p("MENU-INFO-START", {"Enter", "Space", "Enter"});
  FillLoan(p.loan, "S");
  // Filled in beforehand so that the zeros checked below prove the date was emptied and not merely
  // never set.
  p.loan.LastPaidMonth = 2, p.loan.LastPaidDay = 1, p.loan.LastPaidYear = 1995;
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.loan.InterestType, "M");
  EXPECT_EQ(p.loan.LastPaidMonth, 0);
  EXPECT_EQ(p.loan.LastPaidYear, 0);
  EXPECT_EQ(p.Text(12, 44, 32), "Payment Dates         Mo Da Year");
}

TEST(InfoDatesTest, BalloonLoanBeepsAndSaysSo) {
  // A payment well below the level payment: the final date is the user's.
  InfoProgram p("CBC-INFO", {"Enter", "3/1/1995/", "2/1/2005/"});
  FillLoan(p.loan, "M");
  // Has to follow FillLoan, which sets the level payment of 877.57. Interest on 95,000 at 10% is
  // about 791.67 a month, so 850 pays off only some 58 at first. The 120 payments from 3/1995 to
  // 2/2005 leave a large balance for the last one.
  p.loan.PaymentAmount = 850;
  ASSERT_FALSE(p.Run());
  EXPECT_EQ(p.loan.BalloonFlag, "B");
  // An ASSERT, because the lines below index the first sound and must not run on an empty list.
  ASSERT_EQ(p.platform.sounds.size(), 1u);
  EXPECT_EQ(p.platform.sounds[0].hertz, 159);
  EXPECT_EQ(p.platform.sounds[0].ticks, 3);
  EXPECT_EQ(p.Text(22, 19, 46), "Loan ends with an oversize or balloon payment.");
  EXPECT_EQ(p.CellAt(22, 19).fg, 15);
  EXPECT_EQ(p.CellAt(22, 19).bg, 1);
  EXPECT_EQ(p.Text(23, 23, 37), "Any changes to this section [Y/N]   N");
}

}  // namespace
}  // namespace amortix
