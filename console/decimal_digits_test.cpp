#include "console/decimal_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace amortix {
namespace {

TEST(ExactDecimalTest, GivesEveryDigitOfTheBinaryValue) {
  DecimalDigits tenth = ExactDecimal(0.1);
  EXPECT_EQ(tenth.digits, "1000000000000000055511151231257827021181583404541015625");
  EXPECT_EQ(tenth.pointPos, 0);
  EXPECT_FALSE(tenth.negative);

  DecimalDigits power = ExactDecimal(-0x1p100);
  EXPECT_EQ(power.digits, "1267650600228229401496703205376");
  EXPECT_EQ(power.pointPos, 31);
  EXPECT_TRUE(power.negative);

  // The longest expansions: the smallest subnormal and the largest double.
  DecimalDigits tiny = ExactDecimal(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(tiny.digits.size(), 751u);
  EXPECT_EQ(tiny.digits.substr(0, 20), "49406564584124654417");
  EXPECT_EQ(tiny.digits.substr(731), "19718265533447265625");
  EXPECT_EQ(tiny.pointPos, -323);

  DecimalDigits huge = ExactDecimal(std::numeric_limits<double>::max());
  EXPECT_EQ(huge.digits.substr(0, 20), "17976931348623157081");
  EXPECT_EQ(huge.digits.substr(huge.digits.size() - 20), "50404026184124858368");
  EXPECT_EQ(huge.pointPos, 309);

  EXPECT_TRUE(ExactDecimal(0.0).IsZero());
  EXPECT_FALSE(ExactDecimal(-0.0).negative);
  EXPECT_EQ(ExactDecimal(1000.0).digits, "1");
  EXPECT_EQ(ExactDecimal(1000.0).pointPos, 4);
}

TEST(RoundHalfUpAtTest, RoundsTheDigitString) {
  struct Case {
    std::string digits;
    int pointPos;
    int keep;
    std::string expectedDigits;
    int expectedPointPos;
  };
  const Case cases[] = {
      {"12345", 1, 4, "1235", 1},                                                      // 1.2345 -> 1.235: a tie goes up
      {"12344", 1, 4, "1234", 1}, {"12349", 1, 4, "1235", 1}, {"9995", 3, 3, "1", 4},  // 999.5 -> 1000
      {"19995", 1, 4, "2", 1},                                                         // 1.9995 -> 2.000, zeros dropped
      {"5", 0, 0, "1", 1},                                                             // .5 -> 1
      {"4", 0, 0, "", 0},                                                              // .4 -> 0
      {"9", -2, -1, "", 0},     // .0009 kept to fewer places than its zeros
      {"123", 3, 5, "123", 3},  // nothing to drop
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits + " keep " + std::to_string(c.keep));
    DecimalDigits d{true, c.digits, c.pointPos};
    RoundHalfUpAt(d, c.keep);
    EXPECT_EQ(d.digits, c.expectedDigits);
    EXPECT_EQ(d.pointPos, c.expectedPointPos);
    EXPECT_TRUE(d.negative);  // the sign stays, even on zero
  }
}

// The digits the exact path gives: the whole expansion, 16 significant
// digits, then the field's decimals.
DecimalDigits ExactPath(double value, int decimals) {
  DecimalDigits d = ExactDecimal(value);
  RoundSignificant(d, 16);
  RoundDecimals(d, decimals);
  return d;
}

// Random whole cents of every size up to past the largest balance a run
// holds, negative and zero, cents on and beside the rounding boundaries and
// the powers of ten, for fields of 0 to 6 decimals: the short way agrees
// with the exact expansion every time it is taken, and it is taken for
// every money amount a report shows.
TEST(WholeCentsDigitsTest, AgreesWithTheExactExpansion) {
  std::mt19937_64 random(1225);
  std::uniform_int_distribution<int> digitCount(1, 17);
  std::vector<std::int64_t> cents = {
      0, 1, -1, 5, 15, 50, 150, -50, 99, 100, 995, 999999999999999LL, 1000000000000000LL};
  for (std::int64_t power = 1; power < 100000000000000000LL; power *= 10) {
    for (std::int64_t near : {power - 1, power, power + 1, power / 2, power * 5 - 50}) cents.push_back(near);
  }
  for (int i = 0; i < 300000; ++i) {
    std::int64_t limit = 1;
    for (int d = digitCount(random); d > 0; --d) limit *= 10;
    std::int64_t c = std::uniform_int_distribution<std::int64_t>(0, limit - 1)(random);
    if (i % 4 == 0) c = c / 100 * 100 + 50;  // on a boundary of a whole-dollar field
    if (i % 4 == 1) c = c / 10 * 10 + 5;     // on a boundary of a one-decimal field
    cents.push_back(i % 2 == 0 ? c : -c);
  }
  int taken = 0;
  for (std::int64_t c : cents) {
    const double value = static_cast<double>(c) / 100.0;
    for (int decimals = 0; decimals <= 6; ++decimals) {
      DecimalDigits fast;
      if (!WholeCentsDigits(value, decimals, fast)) continue;
      ++taken;
      RoundDecimals(fast, decimals);
      const DecimalDigits exact = ExactPath(value, decimals);
      ASSERT_EQ(fast.digits, exact.digits) << c << " cents, " << decimals << " decimals";
      ASSERT_EQ(fast.pointPos, exact.pointPos) << c << " cents, " << decimals << " decimals";
      ASSERT_EQ(fast.negative, exact.negative) << c << " cents, " << decimals << " decimals";
    }
    // Two decimals, as money is shown: always the short way below eight trillion.
    DecimalDigits money;
    if (c > -800000000000000LL && c < 800000000000000LL) {
      EXPECT_TRUE(WholeCentsDigits(value, 2, money)) << c;
    }
  }
  EXPECT_GT(taken, 1000000);
  // Whole numbers of every size, as any kind of value holds them.
  for (int i = 0; i < 100000; ++i) {
    std::int64_t limit = 1;
    for (int d = digitCount(random) % 16; d > 0; --d) limit *= 10;
    const std::int64_t whole = std::uniform_int_distribution<std::int64_t>(-limit, limit)(random);
    for (double value : {static_cast<double>(whole), static_cast<double>(static_cast<float>(whole))}) {
      DecimalDigits fast;
      ASSERT_TRUE(WholeNumberDigits(value, fast)) << value;
      const DecimalDigits exact = ExactPath(value, 0);
      ASSERT_EQ(fast.digits, exact.digits) << value;
      ASSERT_EQ(fast.pointPos, exact.pointPos) << value;
      ASSERT_EQ(fast.negative, exact.negative && !exact.IsZero()) << value;
    }
  }
  // Not whole cents: a half cent, a fraction, a single's widened value.
  DecimalDigits untouched;
  for (double value : {0.005, 1.125, 877.571, static_cast<double>(877.57f), 1e-9}) {
    EXPECT_FALSE(WholeCentsDigits(value, 2, untouched)) << value;
    EXPECT_FALSE(WholeNumberDigits(value, untouched)) << value;
  }
  EXPECT_FALSE(WholeNumberDigits(1e15, untouched));
}

}  // namespace
}  // namespace amortix
