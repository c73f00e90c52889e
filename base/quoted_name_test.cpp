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

}  // namespace
}  // namespace amortix
