// Whatever the screens let a user type and save, Open takes back: a loan the
// loan information screen would not yet let through is opened into that
// screen, whose own checks stop the user there.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "formats/loan_file.h"
#include "loan/calendar.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/program_fixture.h"

namespace amortix {
namespace {

using testkit::TestProgram;

std::vector<std::string> Keys(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// New Loan up to the first payment date, the fields left as the typical run leaves them.
const std::vector<std::string> kToTheFirstPaymentDate = {"n",     "A",     "Enter", "Enter", "100000", "Enter",
                                                         "30",    "Enter", "10",    "Enter", "12",     "Enter",
                                                         "Space", "Enter", "Space", "Enter", "Enter"};

// Save under NAME from the main menu, then Open it (the only file).
std::vector<std::string> SaveThenOpen(const std::string& name) { return {"s", name, "Enter", "o", "Enter"}; }

TEST(SavedLoans, ValuesTheScreenWouldStillRefuseOpenIntoTheLoanScreen) {
  const struct {
    const char* what;
    std::vector<std::string> typed;  // from the main menu, ending in Esc back to it
    float LoanRecord::*field;
    float expected;
  } cases[] = {
      {"5 payments a year",
       {"n", "A", "Enter", "Enter", "100000", "Enter", "30", "Enter", "10", "Enter", "Del", "5", "Esc"},
       &LoanRecord::PaymentsPerYear,
       5},
      {"a month with no day or year", Keys(kToTheFirstPaymentDate, {"3", "Enter", "Esc"}), &LoanRecord::NextPaymentDay,
       0},
      {"day 31 with 12 payments a year", Keys(kToTheFirstPaymentDate, {"1", "Enter", "31", "Esc"}),
       &LoanRecord::NextPaymentDay, 31},
      {"month 13", Keys(kToTheFirstPaymentDate, {"13", "Esc"}), &LoanRecord::NextPaymentMonth, 13},
      {"year 19", Keys(kToTheFirstPaymentDate, {"3", "Enter", "1", "Enter", "19", "Esc"}), &LoanRecord::NextPaymentYear,
       19},
  };
  for (const auto& c : cases) {
    TestProgram p(Keys(c.typed, SaveThenOpen("KEPT")));
    EXPECT_FALSE(p.Run(RunProgram));
    ASSERT_EQ(p.disk.files.count("KEPT.LPF"), 1u) << c.what;
    const std::string saved = p.disk.files["KEPT.LPF"];
    EXPECT_NE(p.Dump().find("LOAN INFORMATION"), std::string::npos) << c.what << "\n" << p.Dump();
    EXPECT_EQ(p.loan.CurrentFileName, "KEPT.LPF") << c.what;
    EXPECT_EQ(p.loan.*c.field, c.expected) << c.what;
    EXPECT_EQ(FormatLoanFile(p.loan), saved) << c.what;
    EXPECT_FALSE(ReadyForOptions(p.loan)) << c.what;
  }
}

TEST(SavedLoans, TheLoanScreenStopsAnOpenedValueItWouldNotLetThrough) {
  // 5 payments a year, saved and opened, then Enter through the fields.
  TestProgram p(Keys({"n", "A", "Enter", "Enter", "100000", "Enter", "30", "Enter", "10", "Enter", "Del", "5", "Esc"},
                     Keys(SaveThenOpen("KEPT"), {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter"})));
  EXPECT_FALSE(p.Run(RunProgram));
  EXPECT_TRUE(p.platform.Showed("Listed options only (1,2,4,6,12,26,52). Please redo.", 16)) << p.Dump();
  EXPECT_EQ(p.loan.PaymentsPerYear, 0);
}

TEST(SavedLoans, ARefusedFileLeavesTheEditedLoanMarkedAsChanged) {
  // Open A, edit the name, Open, [YES] to the changed-file question on a
  // damaged file, which is refused; back at the main menu, Exit asks again.
  TestProgram p({"o", "Enter", "Z", "Esc", "o", "Down", "Enter", "Left", "Enter", "Enter", "Esc", "x"});
  p.disk.files["A.LPF"] =
      "\"Home Loan\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,12,1,2056,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n";
  p.disk.files["B.LPF"] = "\"Home Loan\",\"M\",100000,thirty\r\n";
  EXPECT_FALSE(p.Run(RunProgram));
  EXPECT_TRUE(p.platform.Showed("B.LPF cannot be opened:", 5 + (75 - 23) / 2)) << p.Dump();
  EXPECT_EQ(p.loan.LoanName, "Z");
  EXPECT_EQ(p.loan.LoanChanged, 1);
  EXPECT_FALSE(p.app.exitRequested);
  EXPECT_EQ(p.Text(18, 24, 32), "   CURRENT FILE HAS CHANGED!!   ") << p.Dump();
}

// Random keys on the loan information screen (and on the options screen when
// the loan gets there), from a new loan or from the typical one: whatever the
// keys leave in the record, the file written from it is taken by the reader
// and gives the same record back.
const std::vector<std::string>& KeyPool() {
  static const std::vector<std::string> pool = {"Enter",     "Enter", "Enter", "Enter", "Down", "Down", "Up", "Left",
                                                "Right",     "0",     "1",     "2",     "3",    "4",    "5",  "6",
                                                "7",         "8",     "9",     "9",     "1",    "3",    ".",  "Del",
                                                "Backspace", "Space", "I",     "Y",     "N",    "a",    "F1", "Esc"};
  return pool;
}

std::vector<std::string> RandomKeys(std::mt19937& random, int count) {
  std::uniform_int_distribution<std::size_t> pick(0, KeyPool().size() - 1);
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back(KeyPool()[pick(random)]);
  return keys;
}

// The file keeps 15 significant digits of a double and 7 of a single: a
// value typed digit by digit comes back to those digits.
void ExpectSameFileValues(const LoanRecord& opened, const LoanRecord& typed, const std::string& context) {
  EXPECT_EQ(opened.LoanName, typed.LoanName) << context;
  EXPECT_EQ(opened.InterestType, typed.InterestType) << context;
  const auto same = [&](const char* label, double a, double b, bool single) {
    EXPECT_LE(std::fabs(a - b), std::fabs(b) * (single ? 1e-6 : 1e-14)) << label << " " << context;
  };
  same("amount", opened.LoanAmount, typed.LoanAmount, false);
  same("term", opened.TermYears, typed.TermYears, true);
  same("rate", opened.InterestRate, typed.InterestRate, false);
  same("balance", opened.CurrentBalance, typed.CurrentBalance, false);
  same("payments per year", opened.PaymentsPerYear, typed.PaymentsPerYear, true);
  same("payment", opened.PaymentAmount, typed.PaymentAmount, false);
  for (LoanDate date : {LoanDate::LastPaid, LoanDate::NextPayment, LoanDate::FinalPayment}) {
    const CalendarDate a = GetDate(opened, date), b = GetDate(typed, date);
    EXPECT_TRUE(a.Month == b.Month && a.Day == b.Day && a.Year == b.Year) << "a date " << context;
  }
  same("sub-totals month", opened.SubTotalsMonth, typed.SubTotalsMonth, true);
  same("payment number", opened.NextPaymentNumber, typed.NextPaymentNumber, true);
  same("principal reduction", opened.PrincipalReduction, typed.PrincipalReduction, false);
  same("payment increase", opened.PaymentIncrease, typed.PaymentIncrease, false);
  same("annual reduction", opened.AnnualReduction, typed.AnnualReduction, false);
  same("starting month", opened.AnnualReductionMonth, typed.AnnualReductionMonth, true);
}

TEST(SavedLoans, RandomKeysThenSaveThenOpenGiveTheSameRecord) {
  std::mt19937 random(20261225);
  int reachedOptions = 0;
  for (int run = 0; run < 400; ++run) {
    std::vector<std::string> keys = RandomKeys(random, 20 + run % 80);
    // Every fourth run takes the typical loan straight to the options screen first.
    if (run % 4 == 3)
      keys.insert(keys.begin(), {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter",
                                 "Enter", "Enter", "Enter", "Enter", "Enter", "N"});
    // Then Esc until the main menu, where Save is.
    keys.insert(keys.end(), 8, "Esc");
    TestProgram p(keys);
    const bool fromTypical = run % 2 == 1;
    if (fromTypical) testkit::SetLoan(p.loan, {});
    p.loan.StateCode = fromTypical ? "MENU-INFO-MOD" : "MENU-INFO-CLR";
    // The loan screens, the calculator and any report they lead to, until
    // the loan goes back to the main menu.
    bool options = false;
    p.Run([&options](App& app) {
      for (Route route; (route = RouteFor(app.loan)) != Route::Menu;) {
        options = options || route == Route::Options;
        DispatchOnce(app);
      }
    });
    reachedOptions += options ? 1 : 0;

    const std::string written = FormatLoanFile(p.loan);
    const Result<LoanFileContents> parsed = ParseLoanFile(written);
    ASSERT_TRUE(parsed.ok()) << "run " << run << ": " << written << parsed.message() << "\n" << p.Dump();
    LoanRecord opened;
    ApplyLoanFile(*parsed, opened);
    EXPECT_EQ(FormatLoanFile(opened), written) << "run " << run;
    ExpectSameFileValues(opened, p.loan, "run " + std::to_string(run) + ": " + written);
  }
  // The keys must reach the options screen often enough to test it too.
  EXPECT_GT(reachedOptions, 20);
}

}  // namespace
}  // namespace amortix
