/*
 * Checks the CP437 conversions against the C library's table for the upper half, and against fixed
 * glyphs, round trips and literals for the rest.
 */
#include "base/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace amortix {
namespace {

// The C library's own IBM437 table is the reference for codes 128 to 255.
std::string ReferenceUtf8(unsigned char code) {
  iconv_t cd = iconv_open("UTF-8", "IBM437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "";
  char in[1] = {static_cast<char>(code)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  // iconv lowers outLeft by what it wrote: a three-byte character leaves 5 of 8, so 3 bytes are
  // returned.
  return std::string(out, sizeof out - outLeft);
}

TEST(Cp437, UpperHalfMatchesTheReferenceTable) {
  // An empty answer for the first code means there is no converter to compare with.
  if (ReferenceUtf8(0x80).empty()) GTEST_SKIP() << "no IBM437 converter";
  for (int code = 128; code < 256; ++code) {
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(code))), ReferenceUtf8(static_cast<unsigned char>(code)))
        << "code " << code;
  }
}

TEST(Cp437, ControlCodesShowThePcGlyphs) {
  const std::pair<int, const char*> glyphs[] = {{1, "☺"},  {3, "♥"},  {7, "•"},  {16, "►"}, {17, "◄"},
                                                {24, "↑"}, {25, "↓"}, {26, "→"}, {31, "▼"}, {127, "⌂"}};
  for (const auto& [code, glyph] : glyphs) {
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(code))), glyph) << code;
  }
}

TEST(Cp437, RoundTripsEveryCode) {
  // Holds only while no two of the codes 1 to 255 show as the same Unicode character.
  for (int code = 1; code < 256; ++code) {
    const std::string byte(1, static_cast<char>(code));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(byte)), byte) << code;
  }
}

TEST(Cp437, LiteralsConvert) {
  EXPECT_EQ("X ═ Exit"_cp, "X \xcd Exit");
  EXPECT_EQ("▐█▄▀"_cp, "\xde\xdb\xdc\xdf");
  EXPECT_EQ(Utf8ToCp437("€"), "?");
  // Two bytes of a three-byte character give one '?', not one for each byte.
  EXPECT_EQ(Utf8ToCp437("\xe2\x95"), "?");  // truncated sequence
}

}  // namespace
}  // namespace amortix
