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

// A whole line written at once ends the same way, after any other write.
TEST(CollectingPrinter, WholeLinesEndInALineFeed) {
  struct Case {
    bool lineFeeds;
    std::vector<std::string> writes;  // the odd ones whole lines
    std::string expected;
  };
  const std::vector<Case> cases = {
      {true, {"", "one\r\n", "", "two\r\n"}, "one\ntwo\n"},
      {true, {"a\r", "b\r\n"}, "a\rb\n"},
      {true, {"x\r", "\r\n"}, "x\r\n"},
      {true, {"\f", "\r\n", "end", "\r\n"}, "\f\nend\n"},
      {false, {"a\r", "b\r\n"}, "a\rb\r\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    CollectingPrinter printer(out, c.lineFeeds);
    for (std::size_t i = 0; i < c.writes.size(); ++i) {
      if (i % 2 == 1) {
        printer.WriteLine(c.writes[i]);
      } else {
        printer.Write(c.writes[i]);
      }
    }
    EXPECT_EQ(printer.Bytes(), c.expected) << testing::PrintToString(c.writes);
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
