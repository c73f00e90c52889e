// Amounts typed on the command line, into whole cents.

#include "app/money_argument.h"

#include <gtest/gtest.h>

namespace amortix {
namespace {

TEST(MoneyArgument, ReadsWhatPeopleTypeAndRefusesTheRest) {
  const struct {
    const char* text;
    std::int64_t cents;  // -1: refused
  } cases[] = {
      {"4200", 420000},
      {"4,200", 420000},
      {"4,200.50", 420050},
      {"17.6", 1760},
      {".5", 50},
      {"0", 0},
      {"1,234,567.89", 123456789},
      {"90,000,000,000", 9'000'000'000'000},
      {"", -1},
      {".", -1},
      {"5.", -1},
      {"1.234", -1},
      {"-5", -1},
      {"+5", -1},
      {"4,20", -1},
      {",420", -1},
      {"42,00,000", -1},
      {"1e3", -1},
      {"$5", -1},
      {" 5", -1},
      {"90,000,000,001", -1},
  };
  // The text is streamed into each failure, since all rows share the same lines.
  for (const auto& c : cases) {
    const Result<std::int64_t> cents = ParseMoneyCents(c.text);
    // Zero is a valid amount ("0"), so only a negative number can mark a refusal.
    if (c.cents < 0) {
      EXPECT_FALSE(cents.ok()) << c.text;
    } else {
      // ASSERT ends the test at a refused row, because the next line reads the value; the EXPECT
      // checks let the remaining rows run.
      ASSERT_TRUE(cents.ok()) << c.text << ": " << cents.message();
      EXPECT_EQ(*cents, c.cents) << c.text;
    }
  }
}

}  // namespace
}  // namespace amortix
