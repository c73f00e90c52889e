#include "base/quoted_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace amortix {
namespace {

// Expected forms written by hand from the rule: printable names as they
// are, others quoted with C escapes and octal bytes.
TEST(QuotedName, QuotesOnlyWhatCouldBreakTheLineOrSteerTheTerminal) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"HOUSE.LPF", "HOUSE.LPF"},
      {"my loans/Car loan.LPF", "my loans/Car loan.LPF"},
      {"Caf\xc3\xa9.LPF", "Caf\xc3\xa9.LPF"},  // UTF-8 stays readable
      {"two\nlines.LPF", "\"two\\nlines.LPF\""},
      {"\x1b]0;owned\x07.LPF", "\"\\033]0;owned\\007.LPF\""},
      {"tab\tand\rcr", "\"tab\\tand\\rcr\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"latin1 \xe9", "\"latin1 \\351\""},  // no UTF-8 character
      {"c1 \xc2\x9b"
       "31m",
       "\"c1 \\302\\23331m\""},  // CSI as a UTF-8 C1 control
      {"overlong \xc0\xaf", "\"overlong \\300\\257\""},
      {"del\x7f", "\"del\\177\""},
      {"", ""},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(QuotedName(name), shown) << shown;
}

// A message with the user's words in it: one line, nothing that steers the
// terminal, readable text left alone.
TEST(OneLine, EscapesWhatCouldSteerTheTerminal) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"no such option --caf\xc3\xa9", "no such option --caf\xc3\xa9"},
      {"two\nlines\r\n", "two lines"},
      {"\x1b[2J clear", "\\033[2J clear"},
      {"latin1 \xe9", "latin1 \\351"},
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\302\\23331m"},
      {"sos \x98 and \xff", "sos \\230 and \\377"},
      {"quote \" and back\\slash", "quote \" and back\\slash"},  // printable: as they are
  };
  for (const auto& [message, line] : cases) {
    EXPECT_EQ(OneLine(message), line) << line;
    EXPECT_TRUE(AllPrintable(OneLine(message))) << line;
  }
  EXPECT_FALSE(AllPrintable("a\x98"));
  EXPECT_FALSE(AllPrintable("a\n"));
  EXPECT_TRUE(AllPrintable("H\xc3\xb4me"));
}

}  // namespace
}  // namespace amortix
