#include "platform/terminal_input.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

namespace amortix {
namespace {

const TypedSignals::Bytes kBytes = {{{0x03, SIGINT}, {0x1c, SIGQUIT}, {0x1a, SIGTSTP}}};

// What a stream keeps and which signals it sends, read in pieces of `piece`.
std::pair<std::string, std::vector<int>> Read(const std::string& stream, std::size_t piece) {
  TypedSignals typed(kBytes);
  std::string kept;
  std::vector<int> signals;
  for (std::size_t from = 0; from < stream.size(); from += piece)
    kept += typed.Filter(std::string_view(stream).substr(from, piece), signals);
  return {kept, signals};
}

// Outside a paste the signal bytes are taken out and sent as their
// signals; inside one they stay text (the key decoder drops them), however
// the marks are cut between reads.
TEST(TypedSignals, OnlyOutsideAPasteDoBytesStandForSignals) {
  struct Case {
    const char* what;
    std::string stream, kept;
    std::vector<int> signals;
  };
  const Case cases[] = {
      {"Ctrl+C typed",
       "ab\x03"
       "c",
       "abc",
       {SIGINT}},
      {"each of the three", "\x1c\x1a\x03", "", {SIGQUIT, SIGTSTP, SIGINT}},
      {"inside a paste",
       "\x1b[200~a\x03"
       "b\x1c\x1a\x1b[201~",
       "\x1b[200~a\x03"
       "b\x1c\x1a\x1b[201~",
       {}},
      {"after the paste again", "\x1b[200~\x03\x1b[201~\x03", "\x1b[200~\x03\x1b[201~", {SIGINT}},
      {"a mark that is no mark", "\x1b[20x\x03", "\x1b[20x", {SIGINT}},
  };
  for (const Case& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, c.stream.size()}) {
      const auto [kept, signals] = Read(c.stream, piece);
      EXPECT_EQ(kept, c.kept) << c.what << ", pieces of " << piece;
      EXPECT_EQ(signals, c.signals) << c.what << ", pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace amortix
