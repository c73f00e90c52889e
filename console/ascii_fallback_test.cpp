/*
 * Checks chosen codes against their expected marks, then runs all 256 codes to prove that each
 * result is printable ASCII.
 */
#include "console/ascii_fallback.h"

#include <gtest/gtest.h>

namespace amortix {
namespace {

TEST(TerminalGlyphsTest, AsciiFallbackKeepsTheDrawingReadable) {
  struct Case {
    unsigned char code;
    char shown;
  };
  const Case cases[] = {{'A', 'A'}, {'~', '~'}, {196, '-'}, {205, '='}, {186, '|'}, {179, '|'}, {201, '+'}, {188, '+'},
                        {197, '+'}, {219, '#'}, {220, '#'}, {223, '#'}, {222, '|'}, {176, ':'}, {16, '>'},  {175, '>'},
                        {24, '^'},  {25, 'v'},  {130, 'e'}, {154, 'U'}, {0, ' '},   {255, ' '}, {236, '*'}, {227, '?'}};
  for (const Case& c : cases) EXPECT_EQ(AsciiFallback(c.code), c.shown) << int(c.code);
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int code = 0; code < 256; ++code) {
    const char shown = AsciiFallback(static_cast<unsigned char>(code));
    EXPECT_TRUE(shown >= 32 && shown < 127) << code;
  }
}

}  // namespace
}  // namespace amortix
