#pragma once
// Turns the bytes a terminal sends for a key press into the PC key codes the
// program reads: one byte for a character key, or 0 followed by the scan code
// for an extended key (F1, the arrows, Home, Del, ...).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace amortix {

// The marks a terminal in bracketed-paste mode puts round pasted text
// ("\x1b[200~" ... "\x1b[201~").
enum class PasteMark { None, Start, End };

struct DecodedKey {
  // Bytes used from the front of the input; 0 means the input so far is the
  // start of a longer sequence and more bytes should be read first.
  std::size_t length = 0;
  // The key, or "" when the bytes are a sequence the program has no key for.
  std::string key;
  PasteMark paste = PasteMark::None;  // the bytes are a paste mark (and no key)
};

// Decodes the first key in `bytes` (which must not be empty). `utf8`: the
// terminal sends UTF-8 (otherwise bytes of 128 and up are Latin-1).
// `complete`: no further bytes are coming, so an unfinished sequence is read
// as a lone Esc followed by ordinary characters.
DecodedKey DecodeKey(std::string_view bytes, bool utf8, bool complete);

// Every key in a complete buffer, in order, skipping sequences without a key.
std::vector<std::string> DecodeKeys(std::string_view bytes, bool utf8);

// The first item of text inside a bracketed paste. A paste is text: every
// escape sequence in it is dropped whole, never acted on (a CSI or SS3
// "key", ESC and a character, and the strings of OSC, DCS, SOS, PM and APC
// up to their BEL, ST, CAN or SUB, or the ESC that starts the next
// sequence), except the mark that ends the paste. `insideString` carries a
// string too long to wait for (more than kLongestHeldString bytes) into
// the next call: its bytes are dropped as they come.
inline constexpr std::size_t kLongestHeldString = 256;
DecodedKey DecodePastedKey(std::string_view bytes, bool utf8, bool complete, bool& insideString);

}  // namespace amortix
