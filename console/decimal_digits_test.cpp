#include "console/decimal_digits.h"

#include <gtest/gtest.h>

#include <limits>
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

}  // namespace
}  // namespace amortix
