#include "print/ratio_bar_print.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/testkit/repeat.h"

namespace amortix {
namespace {

using testkit::Repeat;
constexpr std::string_view kNul("\0", 1);

// One year's principal and interest, and the bar each printer kind shows.
struct BarCase {
  const char* what;
  double principal, interest;
  int letterP;   // "P" after the first "P" (-1: the all-dark bar)
  int outlined;  // outlined image columns after the two edge columns
  std::string rasterRow;
};

const std::string kSixtyPercentRow = "\x01" + Repeat(kNul, 9) + Repeat("\xff", 6);

class RatioBarCases : public ::testing::TestWithParam<BarCase> {};

TEST_P(RatioBarCases, LetterQuality) {
  const BarCase& c = GetParam();
  const std::string expected =
      c.letterP < 0 ? Repeat("-", 16) : "P" + Repeat("P", c.letterP) + Repeat("-", 15 - c.letterP);
  EXPECT_EQ(LetterQualityBar(c.principal, c.interest), expected);
}

TEST_P(RatioBarCases, BitImage) {
  const BarCase& c = GetParam();
  const std::string expected =
      std::string("\x1bL\xbe\x00", 4) + "\xff\x81" + Repeat("\x81", c.outlined) + Repeat("\xff", 188 - c.outlined);
  EXPECT_EQ(BitImageBar(c.principal, c.interest), expected);
}

TEST_P(RatioBarCases, RasterRow) {
  const BarCase& c = GetParam();
  const RasterRow row = RasterDataRow(RasterPrincipalPixels(c.principal, c.interest));
  EXPECT_EQ(std::string(row.begin(), row.end()), c.rasterRow);
}

INSTANTIATE_TEST_SUITE_P(
    Years, RatioBarCases,
    ::testing::Values(
        // 60 %: 9 of 15 cells, 112.8 -> 112 columns, 72 pixels = 9 white bytes.
        BarCase{"sixty percent", 6000, 4000, 9, 112, kSixtyPercentRow},
        // Payments below the interest, and no principal at all: all dark.
        BarCase{"negative principal", -250, 10000, -1, 0, "\x01" + Repeat("\xff", 15)},
        BarCase{"no principal", 0, 10530.84, -1, 0, "\x01" + Repeat("\xff", 15)},
        // A payment of a cent a period on 90 million at 90 %: the year's
        // principal is about -81 million against 12 cents paid, a share of
        // about -6.8e8 that no int holds once scaled to the bar.
        BarCase{"principal far below zero", -81000000, 81000000.12, -1, 0, "\x01" + Repeat("\xff", 15)},
        // 99.9 %: 119.88 + 0.5 -> 120 pixels: all white but both edges.
        BarCase{"almost all principal", 9990, 10, 14, 187, "\x01" + Repeat(kNul, 14) + "\x01"},
        // 62.5 %: 75 pixels = 9 white bytes and 3 white bits of byte 11.
        BarCase{"partial byte", 6250, 3750, 9, 117, "\x01" + Repeat(kNul, 9) + "\x1f" + Repeat("\xff", 5)},
        // Year 1 of the typical loan: 5.28 % principal, 0.79 cells, 9.92
        // columns, 6.33 + 0.5 -> 6 pixels (byte 2 keeps its 2 right bits).
        BarCase{"first year of the typical loan", 555.86, 9974.98, 0, 9, "\x01\x03" + Repeat("\xff", 14)},
        // No interest (rate 0): everything principal.
        BarCase{"no interest", 10000, 0, 15, 188, "\x01" + Repeat(kNul, 14) + "\x01"}),
    [](const ::testing::TestParamInfo<BarCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST(RasterBar, TenRowsBetweenTheStartAndEndCommands) {
  const std::string border = "\x1b*b16W\x01" + Repeat("\xff", 15);
  const std::string data = "\x1b*b16W" + kSixtyPercentRow;
  std::string expected = "\x1b*t75R\r\n\x1b&a+4480H\x1b&a-320V\x1b*r1A\r\n" + border;
  for (int i = 0; i < 8; ++i) expected += data;
  expected += border + "\x1b&a-17V\x1b*rB\r\n";
  EXPECT_EQ(RasterBar(6000, 4000), expected);
}

}  // namespace
}  // namespace amortix
