#include "platform/headless_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace amortix {
namespace {

// With line feeds, every CR LF of the stream becomes a line feed, however
// the writes cut it; a carriage return alone stays, at the end too.
TEST(CollectingPrinter, LineFeedsReplaceEachCarriageReturnLineFeedPair) {
  struct Case {
    std::vector<std::string> writes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{"one\r\ntwo\r\n"}, "one\ntwo\n"},
      {{"one", "\r\n", "two", "\r\n"}, "one\ntwo\n"},
      {{"one\r", "\ntwo\r", "\n"}, "one\ntwo\n"},
      {{"over\rstrike\r\n"}, "over\rstrike\n"},
      {{"a\r", "b"}, "a\rb"},
      {{"a\r", "", "\n"}, "a\n"},
      {{"\r\r\n\n"}, "\r\n\n"},
      {{"\f", "end\r"}, "\fend\r"},
  };
  for (const Case& c : cases) {
    std::string out = "kept ";
    CollectingPrinter printer(out, true);
    for (const std::string& w : c.writes) printer.Write(w);
    EXPECT_EQ(printer.Bytes(), "kept " + c.expected) << testing::PrintToString(c.writes);
    EXPECT_EQ(out, "kept " + c.expected);
  }
}

TEST(CollectingPrinter, WithoutLineFeedsKeepsTheBytesAsWritten) {
  std::string out;
  CollectingPrinter printer(out, false);
  printer.Write("a\r");
  printer.Write("\nb\r");
  EXPECT_EQ(printer.Bytes(), "a\r\nb\r");
  CollectingPrinter own;
  own.Write("x\r\n");
  EXPECT_EQ(own.Bytes(), "x\r\n");
}

}  // namespace
}  // namespace amortix
