// The terminal key decoder on arbitrary bytes: every key it yields is a PC
// key code (one byte other than 0, or 0 and a scan code the PC keyboard
// has), it never uses more bytes than it was given, and it always moves on
// once no more bytes are coming. Read as the text of a paste, the same
// bytes give no extended key at all (every escape sequence is dropped) and
// the reading moves on too.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/key_decoder.h"

namespace {

using amortix::fuzz::CheckOn;
using amortix::fuzz::Escaped;

// Scan codes of the PC keyboard's extended keys: Alt with a letter (Q-P,
// A-L, Z-M), F1-F10, the cursor block and F11, F12.
const std::set<int>& PcScanCodes() {
  static const std::set<int> codes = [] {
    std::set<int> c;
    for (int s = 16; s <= 25; ++s) c.insert(s);
    for (int s = 30; s <= 38; ++s) c.insert(s);
    for (int s = 44; s <= 50; ++s) c.insert(s);
    for (int s = 59; s <= 68; ++s) c.insert(s);
    for (int s : {71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 133, 134}) c.insert(s);
    return c;
  }();
  return codes;
}

void CheckPcKey(const std::string& key, std::string_view input) {
  if (key.empty()) return;  // a sequence without a key: nothing reaches the program
  if (key.size() == 1) {
    CheckOn(key[0] != '\0', "a lone 0 byte is no key", input);
    return;
  }
  CheckOn(key.size() == 2 && key[0] == '\0', "key of more than one byte that is not 0 + scan code", input);
  if (PcScanCodes().count(static_cast<unsigned char>(key[1])) == 0) {
    amortix::fuzz::Fail("scan code outside the PC set",
                        std::to_string(static_cast<unsigned char>(key[1])) + " from " + Escaped(input));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);

  // As the terminal backend reads: a sequence that waits for more bytes is
  // decoded again as complete when none arrive.
  for (std::string_view bytes = all; !bytes.empty();) {
    amortix::DecodedKey key = amortix::DecodeKey(bytes, utf8, false);
    CheckOn(key.length <= bytes.size(), "used more bytes than given", bytes);
    if (key.length == 0) {
      CheckOn(key.key.empty(), "a key from an unfinished sequence", bytes);
      key = amortix::DecodeKey(bytes, utf8, true);
      CheckOn(key.length > 0 && key.length <= bytes.size(), "no progress on complete input", bytes);
    }
    CheckPcKey(key.key, bytes);
    bytes.remove_prefix(key.length);
  }
  for (const std::string& key : amortix::DecodeKeys(all, utf8)) {
    CheckOn(!key.empty(), "an empty key in the decoded list", all);
    CheckPcKey(key, all);
  }

  bool insideString = false;
  for (std::string_view bytes = all; !bytes.empty();) {
    amortix::DecodedKey key = amortix::DecodePastedKey(bytes, utf8, false, insideString);
    CheckOn(key.length <= bytes.size(), "a paste used more bytes than given", bytes);
    if (key.length == 0) key = amortix::DecodePastedKey(bytes, utf8, true, insideString);
    CheckOn(key.length > 0 && key.length <= bytes.size(), "no progress in a paste", bytes);
    CheckOn(key.key.size() <= 1, "an extended key from a paste", bytes);
    CheckPcKey(key.key, bytes);
    bytes.remove_prefix(key.length);
  }
  return 0;
}
