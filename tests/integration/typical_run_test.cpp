// The whole program driven as a user drives it: main menu, loan
// information, options, the screen reports and back to the main menu.

#include <gtest/gtest.h>

#include "app/dispatcher.h"
#include "tests/testkit/program_fixture.h"

namespace amortix {
namespace {

using testkit::TestProgram;

std::vector<std::string> Then(std::vector<std::string> keys, std::initializer_list<std::string> more) {
  keys.insert(keys.end(), more);
  return keys;
}

const std::vector<std::string> kTypicalLoan = {
    "n",                                                                  // New Loan
    "Enter",  "Enter",                                                    // name, interest type
    "100000", "Enter", "30",    "Enter", "10",   "Enter", "12", "Enter",  // amount, term, rate, per year
    "Space",  "Enter",                                                    // copy the computed payment
    "Space",  "Enter",                                                    // the loan amount as the balance
    "Enter",                                                              // no calculator
    "3",      "Enter", "1",     "Enter", "1996", "Enter",                 // first payment due
    "Enter",  "Enter", "Enter",                                           // the computed final date
    "n",                                                                  // no changes: on to the options
};

const std::vector<std::string> kToTheLoanChart =
    Then(kTypicalLoan, {"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter",  // options fields
                        "Enter", "Enter",                                               // proceed
                        "Enter"});  // text screen 1: straight to the loan chart

bool Shows(const TestProgram& p, const std::string& text) { return p.Dump().find(text) != std::string::npos; }

TEST(TypicalRun, LoanEntryReachesTheOptionsWithEveryDerivedValue) {
  TestProgram p(kTypicalLoan);
  EXPECT_FALSE(p.Run(RunProgram));
  EXPECT_TRUE(Shows(p, "OPTIONS MENU")) << p.Dump();
  EXPECT_DOUBLE_EQ(p.loan.ComputedPayment, 877.57);
  EXPECT_DOUBLE_EQ(p.loan.PaymentAmount, 877.57);
  EXPECT_DOUBLE_EQ(p.loan.CurrentBalance, 100000);
  EXPECT_EQ(p.loan.FinalPaymentMonth, 2);
  EXPECT_EQ(p.loan.FinalPaymentDay, 1);
  EXPECT_EQ(p.loan.FinalPaymentYear, 2026);
  EXPECT_EQ(p.loan.PaymentsBeforeFinal, 359);
  EXPECT_EQ(p.loan.PaymentsFirstYear, 10);
  EXPECT_EQ(p.loan.NextPaymentMonthIndex, 36 * 12 + 3);
  EXPECT_EQ(p.loan.LoanChanged, 1);
  EXPECT_EQ(p.loan.ReportDate, "December 22, 2026");
}

TEST(TypicalRun, LoanChartThenSavingsChartThenTheOptionsAgain) {
  TestProgram chart(Then(kToTheLoanChart, {"Enter"}));  // past the pause of the full window
  EXPECT_FALSE(chart.Run(RunProgram));
  EXPECT_NE(chart.Row(3).find("L O A N   C H A R T"), std::string::npos) << chart.Dump();
  // The first fiscal year has ten payments, so 30 years make 31 lines.
  EXPECT_NE(chart.Row(20).find("31        1,737.34       1,737.34            21.77"), std::string::npos)
      << chart.Dump();
  EXPECT_NE(chart.Row(22).find("360  PAYMENTS           $100,000.00      $215,929.17"), std::string::npos)
      << chart.Dump();

  TestProgram savings(Then(kToTheLoanChart, {"Enter", "Enter"}));
  EXPECT_FALSE(savings.Run(RunProgram));
  EXPECT_NE(savings.Row(3).find("S A V I N G S    C H A R T"), std::string::npos) << savings.Dump();
  EXPECT_NE(savings.Row(6).find("100.00          1,856.23      214,072.94      358 29yr 10mo"), std::string::npos)
      << savings.Dump();

  TestProgram back(Then(kToTheLoanChart, {"Enter", "Enter", "Enter"}));
  EXPECT_FALSE(back.Run(RunProgram));
  EXPECT_TRUE(Shows(back, "OPTIONS MENU")) << back.Dump();
  EXPECT_NE(back.Row(23).find("Select Loan/Savings Chart first"), std::string::npos) << back.Dump();
}

TEST(TypicalRun, CustomizeF10GoesToTheOptionsWhileTheLoanIsAsItWasHandedOn) {
  const struct {
    const char* what;
    std::vector<std::string> keys;  // from the options screen to the main menu
    const char* reached;
  } cases[] = {
      {"back to the main menu unchanged", {"Esc", "Up"}, "OPTIONS MENU"},
      // The fiscal year's first payments are worked out again for June: an option, not a term.
      {"sub-totals in June", {"Enter", "Enter", "Enter", "Del", "6", "Enter", "Esc", "Up"}, "OPTIONS MENU"},
      {"the amount cleared on the way", {"Esc", "Enter", "Enter", "Del", "Up", "Up", "Up"}, "LOAN INFORMATION"},
      {"a new loan", {"Esc", "Up", "n", "Left", "Enter", "Esc"}, "LOAN INFORMATION"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys = kTypicalLoan;
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    keys.insert(keys.end(), {"c", "F10"});
    TestProgram run(keys);
    EXPECT_FALSE(run.Run(RunProgram)) << c.what;
    EXPECT_TRUE(Shows(run, c.reached)) << c.what << "\n" << run.Dump();
    if (std::string(c.what) == "sub-totals in June") {
      EXPECT_EQ(run.loan.SubTotalsMonth, 6);
      EXPECT_EQ(run.loan.PaymentsFirstYear, 4);  // March to June 1996
    }
  }
}

TEST(TypicalRun, BackThroughTheLoanToTheMainMenuAndExit) {
  TestProgram p(Then(kTypicalLoan, {"Esc",            // options: back to the loan, at Loan Name
                                    "Up",             // loan: back to the main menu
                                    "x",              // exit: the loan has unsaved changes
                                    "Left", "Enter",  // proceed without saving
                                    "z"}));
  EXPECT_TRUE(p.Run(RunProgram)) << p.Dump();
  EXPECT_TRUE(p.app.exitRequested);
  EXPECT_EQ(p.Text(24, 7, 19), "Press any key . . .");
  EXPECT_EQ(p.loan.LoanChanged, 0);
  EXPECT_EQ(p.disk.files.count("COVER5.DAT"), 1u);
}

}  // namespace
}  // namespace amortix
