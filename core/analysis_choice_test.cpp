/*
 * Checks that a code names its kind only on an exact match, and that the record readers fall back
 * to a default for other text. Both tests run a table of codes through parsing and reading, and
 * through setting where the code names a kind.
 */
#include "core/analysis_choice.h"

#include <gtest/gtest.h>

namespace amortix {
namespace {

TEST(AnalysisChoice, ChartCodesNameTheirKindExactly) {
  struct Case {
    const char* code;
    std::optional<ChartKind> named;
  };
  // "S" belongs to the output setting and "PA" begins with a valid letter; neither a foreign code
  // nor a matching start may pass.
  const Case cases[] = {
      {"F", ChartKind::LoanSavings}, {"P", ChartKind::Accelerated}, {"A", ChartKind::Schedule}, {"", std::nullopt},
      {"f", std::nullopt},           {"S", std::nullopt},           {"PA", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChartKindNamed(c.code), c.named) << "'" << c.code << "'";
    LoanRecord loan;
    loan.ChartType = c.code;
    // Empty or any other text is shown and taken as the loan/savings chart.
    EXPECT_EQ(ChartKindOf(loan), c.named.value_or(ChartKind::LoanSavings)) << "'" << c.code << "'";
    if (c.named) {
      SetChart(loan, *c.named);
      EXPECT_EQ(loan.ChartType, c.code);
    }
  }
}

TEST(AnalysisChoice, OutputCodesNameTheirKindExactly) {
  struct Case {
    const char* code;
    std::optional<OutputKind> named;
  };
  const Case cases[] = {
      {"S", OutputKind::Screen}, {"P", OutputKind::Printer}, {"", std::nullopt},
      {"p", std::nullopt},       {"F", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutputKindNamed(c.code), c.named) << "'" << c.code << "'";
    LoanRecord loan;
    loan.OutputDevice = c.code;
    // The comparison is false for an empty optional too, so "", "p" and "F" must read as not the
    // printer, just like "S".
    EXPECT_EQ(IsPrinterOutput(loan), c.named == OutputKind::Printer) << "'" << c.code << "'";
    if (c.named) {
      SetOutput(loan, *c.named);
      EXPECT_EQ(loan.OutputDevice, c.code);
    }
  }
}

}  // namespace
}  // namespace amortix
