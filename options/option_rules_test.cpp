// The options screen's rules without the screen: Enter through every field
// of the real screen against ConfirmOptions on the same loan.

#include "options/option_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/options_test_fixture.h"

namespace amortix {
namespace {

using testkit::OptionsProgram;

struct Case {
  const char* name;
  void (*change)(LoanRecord&);
  std::string refusal;  // "" when the loan is ready; else what stops it
  int column;           // where the screen shows it; 0 for a field that only waits
};

TEST(OptionRules, ConfirmOptionsStopsWhereEnterThroughTheScreenStops) {
  const std::vector<Case> cases = {
      {"typical", [](LoanRecord&) {}, "", 0},
      {"extras and sub-totals in June",
       [](LoanRecord& l) {
         l.SubTotalsMonth = 6;
         l.PrincipalReduction = 1000, l.AnnualReduction = 500, l.AnnualReductionMonth = 7, l.PaymentIncrease = 25;
       },
       "", 0},
      {"principal reduction above the balance", [](LoanRecord& l) { l.PrincipalReduction = 100000; },
       "Principal Reduction too large. Please redo.", 20},
      {"annual reduction below 10", [](LoanRecord& l) { l.AnnualReduction = 5; },
       "Annual Reduction too small. Please redo.", 21},
      {"accelerated chart without an extra payment", [](LoanRecord& l) { l.ChartType = "P"; },
       "the accelerated chart needs a Principal Reduction, an Annual Reduction or a Payment Increase", 0},
      {"compact printout of a 40-year loan",
       [](LoanRecord& l) {
         l.TermYears = 40;
         l.OutputDevice = "P", l.CompactPrintout = "Y";
       },
       "Loan is too long for Compact Printout.", 22},
  };
  for (const Case& c : cases) {
    OptionsProgram p(std::vector<std::string>(12, "Enter"));
    c.change(p.loan);
    LoanRecord walked = p.loan;
    const Result<void> confirmed = options::ConfirmOptions(walked);
    EXPECT_EQ(confirmed ? std::string() : confirmed.message(), c.refusal) << c.name;

    const bool left = p.Run();
    if (c.column == 0) {
      // Ready: the screen proceeds to the analysis. Not ready: it waits.
      EXPECT_EQ(left, c.refusal.empty()) << c.name << "\n" << p.Dump();
    } else {
      EXPECT_TRUE(p.platform.Showed(c.refusal, c.column)) << c.name << "\n" << p.Dump();
    }
    if (c.refusal.empty()) {
      EXPECT_EQ(walked.PaymentsFirstYear, p.loan.PaymentsFirstYear) << c.name;
      EXPECT_EQ(walked.SubTotalsMonth, p.loan.SubTotalsMonth) << c.name;
      EXPECT_EQ(walked.NextPaymentNumber, p.loan.NextPaymentNumber) << c.name;
    }
  }
}

TEST(OptionRules, AStartingMonthWithoutAPaymentNamesTheValidMonths) {
  // Quarterly payments from March: March, June, September and December.
  OptionsProgram p(std::vector<std::string>(12, "Enter"));
  testkit::SetLoan(p.loan, {.paymentsPerYear = 4, .nextMonth = 3, .nextYear = 2027});
  p.loan.AnnualReduction = 1000;
  p.loan.AnnualReductionMonth = 5;
  LoanRecord walked = p.loan;
  const Result<void> confirmed = options::ConfirmOptions(walked);
  ASSERT_FALSE(confirmed);
  EXPECT_EQ(confirmed.message(), "Starting Month 5 has no payment. Valid Months are 3  6  9  12");
  p.Run();
  EXPECT_TRUE(p.platform.Showed("Valid Months are 3  6  9  12", 25)) << p.Dump();
}

// A value given outside the screen is taken only where Enter would take it
// and move on; where the screen resets, clears or waits, CheckOption says
// why, and the record is left as it was.
TEST(OptionRules, CheckOptionRefusesWhatEnterWouldNotTakeOn) {
  struct Check {
    int field;
    float paymentsPerYear;
    void (*set)(LoanRecord&);
    std::string refusal;  // "" when taken
  };
  const std::vector<Check> cases = {
      {options::kSubTotalsField, 12, [](LoanRecord& l) { l.SubTotalsMonth = 6; }, ""},
      {options::kSubTotalsField, 12, [](LoanRecord& l) { l.SubTotalsMonth = 13; },
       "Sub-Totals Month 13 is out of range. Enter 1 to 12."},
      {options::kSubTotalsField, 12, [](LoanRecord& l) { l.SubTotalsMonth = 0; },
       "Sub-Totals Month 0 is out of range. Enter 1 to 12."},
      {options::kNextNumberField, 12, [](LoanRecord& l) { l.NextPaymentNumber = 2601; },
       "Next Payment Number 2601 is out of range. Enter 1 to 2600."},
      {options::kStartMonthField, 12, [](LoanRecord& l) { l.AnnualReductionMonth = 13; },
       "Starting Month 13 is out of range. Enter 1 to 12."},
      {options::kStartMonthField, 12, [](LoanRecord& l) { l.AnnualReductionMonth = 0; },
       "Starting Month 0 is out of range. Enter 1 to 12."},
      {options::kStartMonthField, 12, [](LoanRecord& l) { l.AnnualReductionMonth = 5; }, ""},
      // Quarterly from March: the payment months are listed.
      {options::kStartMonthField, 4, [](LoanRecord& l) { l.AnnualReductionMonth = 13; },
       "Starting Month 13 is out of range. Valid Months are 3  6  9  12"},
      {options::kStartMonthField, 4, [](LoanRecord& l) { l.AnnualReductionMonth = 5; },
       "Starting Month 5 has no payment. Valid Months are 3  6  9  12"},
      {options::kStartMonthField, 4, [](LoanRecord& l) { l.AnnualReductionMonth = 6; }, ""},
      {options::kPrincipalField, 12, [](LoanRecord& l) { l.PrincipalReduction = 5; },
       "Principal Reduction too small. Please redo."},
      {options::kPrincipalField, 12, [](LoanRecord& l) { l.PrincipalReduction = 0; }, ""},
      {options::kIncreaseField, 12, [](LoanRecord& l) { l.PaymentIncrease = 0.5; },
       "Payment Increase too small. Please redo."},
  };
  for (const Check& c : cases) {
    LoanRecord loan;
    testkit::SetLoan(loan, {.paymentsPerYear = c.paymentsPerYear, .nextMonth = 3, .nextYear = 2027});
    loan.AnnualReduction = 1000;
    c.set(loan);
    const LoanRecord before = loan;
    const Result<void> checked = options::CheckOption(loan, c.field);
    EXPECT_EQ(checked.ok() ? std::string() : checked.message(), c.refusal) << c.field;
    EXPECT_EQ(loan.SubTotalsMonth, before.SubTotalsMonth);
    EXPECT_EQ(loan.AnnualReductionMonth, before.AnnualReductionMonth);
    EXPECT_EQ(loan.NextPaymentNumber, before.NextPaymentNumber);
    EXPECT_EQ(loan.PrincipalReduction, before.PrincipalReduction);
  }
}

}  // namespace
}  // namespace amortix
