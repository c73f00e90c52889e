/*
 * Checks the code lookup in both directions, the fallback for unknown codes and one full round of
 * the menu order.
 */
#include "core/printer_kind.h"

#include <gtest/gtest.h>

namespace amortix {
namespace {

TEST(PrinterKind, CodesNameTheirKindExactly) {
  struct Case {
    const char* code;
    std::optional<PrinterKind> named;
  };
  // The last four are near misses: empty, wrong case, one letter too many and a trailing blank,
  // since nothing is folded or trimmed.
  const Case cases[] = {
      {"I", PrinterKind::GraphicsI},
      {"II", PrinterKind::GraphicsII},
      {"L", PrinterKind::LetterQuality},
      {"", std::nullopt},
      {"i", std::nullopt},
      {"III", std::nullopt},
      {"L ", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrinterKindNamed(c.code), c.named) << "'" << c.code << "'";
    LoanRecord loan;
    loan.PrinterType = c.code;
    EXPECT_EQ(PrinterKindOf(loan), c.named.value_or(PrinterKind::LetterQuality)) << "'" << c.code << "'";
    // Only a code that names a kind can be turned back into text; an empty optional has no value
    // to read.
    if (c.named) {
      EXPECT_EQ(PrinterCode(*c.named), c.code);
    }
  }
}

TEST(PrinterKind, NextGoesRoundTheCustomizeMenusOrder) {
  EXPECT_EQ(NextPrinterKind(PrinterKind::GraphicsI), PrinterKind::GraphicsII);
  EXPECT_EQ(NextPrinterKind(PrinterKind::GraphicsII), PrinterKind::LetterQuality);
  EXPECT_EQ(NextPrinterKind(PrinterKind::LetterQuality), PrinterKind::GraphicsI);
}

}  // namespace
}  // namespace amortix
