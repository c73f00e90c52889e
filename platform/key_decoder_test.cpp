#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"

namespace amortix {
namespace {

using keys::Extended;

std::string Byte(int code) { return std::string(1, static_cast<char>(code)); }

struct SequenceCase {
  std::string bytes;
  std::string key;
};

class TerminalSequenceTest : public testing::TestWithParam<SequenceCase> {};

// Each sequence is one whole key press; it must decode to exactly one key and
// use every byte.
TEST_P(TerminalSequenceTest, DecodesToPcKey) {
  const SequenceCase& c = GetParam();
  const DecodedKey decoded = DecodeKey(c.bytes, true, true);
  EXPECT_EQ(decoded.key, c.key);
  EXPECT_EQ(decoded.length, c.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(KeysOfTheScreens, TerminalSequenceTest,
                         testing::Values(
                             // Single bytes
                             SequenceCase{"\r", Byte(13)}, SequenceCase{"\n", Byte(13)}, SequenceCase{"\x1b", Byte(27)},
                             SequenceCase{"\x08", Byte(8)}, SequenceCase{"\x7f", Byte(8)}, SequenceCase{" ", Byte(32)},
                             SequenceCase{"\t", Byte(9)}, SequenceCase{"x", "x"}, SequenceCase{"X", "X"},
                             SequenceCase{".", "."}, SequenceCase{"7", "7"},
                             // Function keys: xterm SS3, vt220 / rxvt CSI n ~, Linux console
                             SequenceCase{"\x1bOP", Extended(59)}, SequenceCase{"\x1bOR", Extended(61)},
                             SequenceCase{"\x1b[11~", Extended(59)}, SequenceCase{"\x1b[13~", Extended(61)},
                             SequenceCase{"\x1b[21~", Extended(68)}, SequenceCase{"\x1b[[A", Extended(59)},
                             SequenceCase{"\x1b[[C", Extended(61)}, SequenceCase{"\x1b[P", Extended(59)},
                             SequenceCase{"\x1b[1;2P", Extended(59)},
                             // Cursor keys in normal and application mode
                             SequenceCase{"\x1b[A", Extended(72)}, SequenceCase{"\x1bOA", Extended(72)},
                             SequenceCase{"\x1b[B", Extended(80)}, SequenceCase{"\x1bOB", Extended(80)},
                             SequenceCase{"\x1b[C", Extended(77)}, SequenceCase{"\x1bOC", Extended(77)},
                             SequenceCase{"\x1b[D", Extended(75)}, SequenceCase{"\x1bOD", Extended(75)},
                             SequenceCase{"\x1b[1;2A", Extended(72)},
                             // Home, End, Del in their several forms
                             SequenceCase{"\x1b[H", Extended(71)}, SequenceCase{"\x1bOH", Extended(71)},
                             SequenceCase{"\x1b[1~", Extended(71)}, SequenceCase{"\x1b[7~", Extended(71)},
                             SequenceCase{"\x1b[F", Extended(79)}, SequenceCase{"\x1bOF", Extended(79)},
                             SequenceCase{"\x1b[4~", Extended(79)}, SequenceCase{"\x1b[8~", Extended(79)},
                             SequenceCase{"\x1b[3~", Extended(83)},
                             // Application keypad gives the digits a PC keypad gives with Num Lock
                             SequenceCase{"\x1bOp", "0"}, SequenceCase{"\x1bOr", "2"}, SequenceCase{"\x1bOt", "4"},
                             SequenceCase{"\x1bOv", "6"}, SequenceCase{"\x1bOx", "8"}, SequenceCase{"\x1bOy", "9"},
                             SequenceCase{"\x1bOn", "."}, SequenceCase{"\x1bOM", Byte(13)},
                             // UTF-8 input becomes CP437
                             SequenceCase{"\xc3\xa9", Byte(130)}, SequenceCase{"\xc3\xbc", Byte(129)},
                             SequenceCase{"\xe2\x95\x90", Byte(205)}, SequenceCase{"\xc2\xa3", Byte(156)},
                             // Alt with a letter: the PC's Alt key codes
                             SequenceCase{"\x1bx", Extended(45)}, SequenceCase{"\x1bQ", Extended(16)},
                             SequenceCase{"\x1bm", Extended(50)}, SequenceCase{"\x1bl", Extended(38)}));

// Bytes that are consumed whole without giving the program a key.
TEST(KeyDecoderTest, DropsSequencesWithoutAPcKey) {
  const std::vector<std::string> cases = {
      "\x1b[1;5A",   // Ctrl+Up
      "\x1b[3;3~",   // Alt+Del
      "\x1b[E",      // keypad 5 without Num Lock
      "\x1b[99~",    // unknown number
      "\x1b[?1;2c",  // a terminal report
      "\x1bO5P",     // old xterm Ctrl+F1
      std::string(1, '\0'),
      "\xe4\xb8\xad",  // a character CP437 lacks
      "\xe2\x98\xba",  // CP437 glyph of code 1: would read as a control key
      "\xff",          // not UTF-8
  };
  for (const std::string& bytes : cases) {
    const DecodedKey decoded = DecodeKey(bytes, true, true);
    EXPECT_EQ(decoded.key, "") << testing::PrintToString(bytes);
    EXPECT_EQ(decoded.length, bytes.size()) << testing::PrintToString(bytes);
  }
}

// While more bytes may follow, the start of a sequence waits for them; once
// none come, it is a lone Esc and the rest are ordinary keys.
TEST(KeyDecoderTest, UnfinishedSequenceWaitsThenReadsAsEsc) {
  for (const std::string bytes : {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;", "\x1bO", "\x1b[[", "\xe2\x95"}) {
    EXPECT_EQ(DecodeKey(bytes, true, false).length, 0u) << testing::PrintToString(bytes);
  }
  EXPECT_EQ(DecodeKeys("\x1b[1", true), (std::vector<std::string>{Byte(27), "[", "1"}));
  EXPECT_EQ(DecodeKeys("\x1bO", true), (std::vector<std::string>{Byte(27), "O"}));
  EXPECT_EQ(DecodeKeys("\xe2\x95", true), std::vector<std::string>{});
}

// Keys typed ahead arrive together in one read and must come out one by one,
// Esc included.
TEST(KeyDecoderTest, SplitsTypeAheadIntoKeys) {
  EXPECT_EQ(DecodeKeys("\x1b\x1b[Bx\x7f\r", true),
            (std::vector<std::string>{Byte(27), Extended(80), "x", Byte(8), Byte(13)}));
  EXPECT_EQ(DecodeKeys("\x1b"
                       "1",
                       true),
            (std::vector<std::string>{Byte(27), "1"}));
  EXPECT_EQ(DecodeKeys("\x1b[A\x1bOB\x1b[3~9", true),
            (std::vector<std::string>{Extended(72), Extended(80), Extended(83), "9"}));
  EXPECT_EQ(DecodeKeys("a\xc3\xa9"
                       "b",
                       true),
            (std::vector<std::string>{"a", Byte(130), "b"}));
}

TEST(KeyDecoderTest, WithoutUtf8HighBytesAreLatin1) {
  EXPECT_EQ(DecodeKeys("\xe9\xfc", false), (std::vector<std::string>{Byte(130), Byte(129)}));
}

}  // namespace
}  // namespace amortix

namespace amortix {
namespace {

// The marks round a bracketed paste are no keys; what lies between them
// decodes as ever.
TEST(PasteMarksTest, StartAndEndOfAPasteAreMarksWithoutAKey) {
  const std::string bytes = "\x1b[200~Ab\x1b[201~";
  DecodedKey start = DecodeKey(bytes, true, true);
  EXPECT_EQ(start.paste, PasteMark::Start);
  EXPECT_EQ(start.key, "");
  EXPECT_EQ(start.length, 6u);
  EXPECT_EQ(DecodeKey(bytes.substr(6), true, true).key, "A");
  DecodedKey end = DecodeKey(bytes.substr(8), true, true);
  EXPECT_EQ(end.paste, PasteMark::End);
  EXPECT_EQ(end.length, 6u);
  EXPECT_EQ(DecodeKey("\x1b[200", true, false).length, 0u);            // a mark cut short waits for its end
  EXPECT_EQ(DecodeKey("\x1b[2~", true, true).paste, PasteMark::None);  // Ins
}

// The text of a paste as the terminal reads it, in pieces of `piece`
// bytes: the keys in order, up to the mark that ends it (then "|end").
std::string PastedText(const std::string& bytes, std::size_t piece) {
  std::string text, waiting;
  bool insideString = false;
  for (std::size_t from = 0; from < bytes.size() || !waiting.empty();) {
    if (from < bytes.size()) {
      waiting += bytes.substr(from, piece);
      from += piece;
    }
    const bool complete = from >= bytes.size();
    while (!waiting.empty()) {
      const DecodedKey decoded = DecodePastedKey(waiting, true, complete, insideString);
      if (decoded.length == 0) break;
      waiting.erase(0, decoded.length);
      if (decoded.paste == PasteMark::End) return text + "|end";
      if (decoded.key.size() == 1 && static_cast<unsigned char>(decoded.key[0]) >= 32) text += decoded.key;
    }
    if (complete) break;
  }
  return text;
}

// Inside a paste, escape sequences are dropped whole, whatever they are,
// in whatever pieces they come; only the end mark acts.
TEST(PasteMarksTest, EscapeSequencesInsideAPasteAreDroppedWhole) {
  const std::string end = "\x1b[201~";
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"plain text", "Home loan" + end, "Home loan|end"},
      {"a window title (OSC) ended by BEL",
       "ab\x1b]0;x\x07"
       "cd" +
           end,
       "abcd|end"},
      {"an OSC ended by ST", "ab\x1b]2;title\x1b\\cd" + end, "abcd|end"},
      {"a DCS string", "a\x1bP1$r0m\x1b\\b" + end, "ab|end"},
      {"an APC string ended by CAN",
       "a\x1b_junk\x18"
       "b" +
           end,
       "ab|end"},
      {"an OSC cut off by the end mark", "ab\x1b]0;never ended" + end, "ab|end"},
      {"cursor keys and a function key", "a\x1b[A\x1b[1;5C\x1bOPb" + end, "ab|end"},
      {"a character set choice", "a\x1b(Bb" + end, "ab|end"},
      {"ESC and a letter", "a\x1bxb" + end, "ab|end"},
      {"a long OSC, dropped as it comes",
       "a\x1b]0;" + std::string(5000, 'z') +
           "\x07"
           "b" +
           end,
       "ab|end"},
      {"a long OSC cut off by the end mark", "a\x1b]0;" + std::string(5000, 'z') + end + "after", "a|end"},
  };
  for (const Case& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{512}, c.bytes.size()}) {
      EXPECT_EQ(PastedText(c.bytes, piece), c.text) << c.what << ", pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace amortix
