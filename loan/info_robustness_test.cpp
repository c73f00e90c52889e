// Whatever the user types, the screen keeps its values within their limits
// and never shows a number it cannot format.

#include <gtest/gtest.h>

#include <random>

#include "loan/info_test_fixture.h"

namespace amortix {
namespace {

using testkit::InfoProgram;

std::vector<std::string> RandomKeys(unsigned seed, int count) {
  static const std::vector<std::string> vocabulary = {
      "0",     "1",  "2",    "3",   "4",         "5",     "6", "7",     "8",     "9",     "0",
      "1",     "2",  "5",    "9",   ".",         "-",     "/", "Enter", "Enter", "Enter", "Down",
      "Right", "Up", "Left", "Del", "Backspace", "Space", "I", "F1",    "Y",     "a",     "#"};
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back(vocabulary[pick(random)]);
  return keys;
}

// The code a module would hand back after each exit of the screen, so that
// the typing goes on through more visits.
std::string ReentryCode(const std::string& exitCode) {
  if (exitCode == "INFO-CBC") return "CBC-INFO";
  if (exitCode == "INFO-DONE-OPT-START") return "OPT-INFO-END";
  return "MENU-INFO-MOD";
}

// Every value within its limit and nothing on the panel that the formatter
// could not fit or that is not a number.
void ExpectSound(const InfoProgram& p, unsigned seed) {
  const LoanRecord& loan = p.loan;
  EXPECT_LE(loan.LoanAmount, 90000000) << seed;
  EXPECT_LE(loan.TermYears, 105) << seed;
  EXPECT_LE(loan.InterestRate, 90) << seed;
  EXPECT_LE(loan.PaymentAmount, 9900000) << seed;
  EXPECT_LE(loan.ComputedPayment, 9900000) << seed;
  EXPECT_LE(loan.CurrentBalance, 90000000) << seed;
  EXPECT_LE(loan.LoanName.size(), 23u) << seed;
  EXPECT_LE(loan.ReportDate.size(), 21u) << seed;
  for (int row = 1; row <= 20; ++row) {
    const std::string text = p.Row(row);
    for (const char* bad : {"%", "nan", "inf"}) {
      EXPECT_EQ(text.find(bad), std::string::npos) << seed << "\n" << p.Dump();
    }
  }
}

TEST(InfoRobustnessTest, RandomTypingKeepsEveryValueWithinItsLimit) {
  int finished = 0;  // visits answered at the final prompt
  for (unsigned seed = 1; seed <= 60; ++seed) {
    InfoProgram p(seed % 2 ? "MENU-INFO-CLR" : "MENU-INFO-START", RandomKeys(seed, 600));
    if (seed % 2 == 0) {
      p.loan.LoanAmount = 100000, p.loan.TermYears = 30, p.loan.InterestRate = 10, p.loan.PaymentsPerYear = 12;
      p.loan.PaymentAmount = 877.57, p.loan.CurrentBalance = 95000;
    }
    for (;;) {
      const bool returned = p.Run();
      ExpectSound(p, seed);
      if (!returned) break;
      if (p.loan.StateCode == "INFO-DONE-OPT-START") ++finished;
      p.loan.StateCode = ReentryCode(p.loan.StateCode);
    }
  }
  // The typing must get through the whole screen now and then to mean anything.
  EXPECT_GT(finished, 0);
}

}  // namespace
}  // namespace amortix
