#include "platform/key_decoder.h"

#include <cstdint>

#include "base/cp437.h"
#include "console/keys.h"

namespace amortix {
namespace {

constexpr char kEscByte = 0x1b;

// PC scan codes of the keys a terminal can send beyond those the screens use.
constexpr unsigned char kScanF2 = 60, kScanF4 = 62, kScanF5 = 63, kScanF6 = 64, kScanF7 = 65, kScanF8 = 66,
                        kScanF9 = 67, kScanF11 = 133, kScanF12 = 134, kScanPageUp = 73, kScanPageDown = 81,
                        kScanInsert = 82;

DecodedKey Key(std::size_t length, std::string key) { return {length, std::move(key)}; }
DecodedKey Extended(std::size_t length, unsigned char scan) { return {length, keys::Extended(scan)}; }
DecodedKey Ignored(std::size_t length) { return {length, ""}; }
DecodedKey NeedMore() { return {0, ""}; }
DecodedKey LoneEsc() { return {1, std::string(1, keys::kEsc)}; }

// Keys whose sequence ends in a letter: arrows, Home, End and F1-F4, both
// after CSI ("\x1b[A") and after SS3 ("\x1bOA").
int ScanOfFinalLetter(char final) {
  switch (final) {
    case 'A':
      return keys::kScanUp;
    case 'B':
      return keys::kScanDown;
    case 'C':
      return keys::kScanRight;
    case 'D':
      return keys::kScanLeft;
    case 'H':
      return keys::kScanHome;
    case 'F':
      return keys::kScanEnd;
    case 'P':
      return keys::kScanF1;
    case 'Q':
      return kScanF2;
    case 'R':
      return keys::kScanF3;
    case 'S':
      return kScanF4;
    default:
      return -1;
  }
}

// "\x1b[<n>~" keys of the vt220 / xterm / rxvt families.
int ScanOfTildeNumber(int number) {
  switch (number) {
    case 1:
    case 7:
      return keys::kScanHome;
    case 2:
      return kScanInsert;
    case 3:
      return keys::kScanDel;
    case 4:
    case 8:
      return keys::kScanEnd;
    case 5:
      return kScanPageUp;
    case 6:
      return kScanPageDown;
    case 11:
      return keys::kScanF1;
    case 12:
      return kScanF2;
    case 13:
      return keys::kScanF3;
    case 14:
      return kScanF4;
    case 15:
      return kScanF5;
    case 17:
      return kScanF6;
    case 18:
      return kScanF7;
    case 19:
      return kScanF8;
    case 20:
      return kScanF9;
    case 21:
      return keys::kScanF10;
    case 23:
      return kScanF11;
    case 24:
      return kScanF12;
    default:
      return -1;
  }
}

// The application keypad ("\x1bOp" .. "\x1bOy" and friends) sends the
// characters a PC keypad gives with Num Lock on.
int KeypadCharacter(char final) {
  if (final >= 'p' && final <= 'y') return '0' + (final - 'p');
  switch (final) {
    case 'n':
      return '.';
    case 'M':
      return keys::kEnter;
    case 'k':
      return '+';
    case 'm':
      return '-';
    case 'j':
      return '*';
    case 'o':
      return '/';
    case 'X':
      return '=';
    default:
      return -1;
  }
}

// Parses the decimal parameters of a CSI sequence ("11", "1;2").
struct CsiParameters {
  int first = -1;    // -1 when absent
  int modifier = 1;  // xterm modifier: 1 none, 2 Shift, 3 Alt, 5 Ctrl, ...
};

CsiParameters ParseParameters(std::string_view text) {
  CsiParameters result;
  int index = 0;
  int value = -1;
  auto store = [&] {
    if (index == 0) result.first = value;
    if (index == 1 && value >= 0) result.modifier = value;
  };
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 9999) value = 9999;
    } else if (c == ';') {
      store();
      ++index;
      value = -1;
    }
  }
  store();
  return result;
}

// A key with a modifier other than Shift is a different key on the PC; the
// program has no use for those, so they are dropped.
DecodedKey ExtendedUnlessModified(std::size_t length, int scan, int modifier) {
  if (scan < 0 || (modifier != 1 && modifier != 2)) return Ignored(length);
  return Extended(length, static_cast<unsigned char>(scan));
}

DecodedKey DecodeCsi(std::string_view bytes, bool complete) {
  // Linux console F1-F5: "\x1b[[A" .. "\x1b[[E".
  if (bytes.size() >= 3 && bytes[2] == '[') {
    if (bytes.size() < 4) return complete ? LoneEsc() : NeedMore();
    const char letter = bytes[3];
    static constexpr unsigned char kScans[] = {keys::kScanF1, kScanF2, keys::kScanF3, kScanF4, kScanF5};
    if (letter >= 'A' && letter <= 'E') return Extended(4, kScans[letter - 'A']);
    return Ignored(4);
  }
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3f) ++i;
  const std::size_t parametersEnd = i;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2f && bytes[i] != '$') ++i;
  if (i == bytes.size()) return complete ? LoneEsc() : NeedMore();
  const char final = bytes[i];
  // rxvt ends Shift and Ctrl function keys with '$', '^' or '@'.
  if (final != '$' && (final < 0x40 || final > 0x7e)) return LoneEsc();
  const std::size_t length = i + 1;
  const CsiParameters parameters = ParseParameters(bytes.substr(2, parametersEnd - 2));
  if (parametersEnd != i) return Ignored(length);  // intermediate bytes: not a key
  if (final == '~' && (parameters.first == 200 || parameters.first == 201))
    return {length, "", parameters.first == 200 ? PasteMark::Start : PasteMark::End};
  if (final == '~') return ExtendedUnlessModified(length, ScanOfTildeNumber(parameters.first), parameters.modifier);
  if (final == 'E') return Ignored(length);  // keypad 5 with Num Lock off
  return ExtendedUnlessModified(length, ScanOfFinalLetter(final), parameters.modifier);
}

DecodedKey DecodeSs3(std::string_view bytes, bool complete) {
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') ++i;  // old xterm modifiers ("\x1bO5P")
  if (i == bytes.size()) return complete ? LoneEsc() : NeedMore();
  const char final = bytes[i];
  const std::size_t length = i + 1;
  if (final < 0x40 || final > 0x7e) return LoneEsc();
  const int modifier = i > 2 ? ParseParameters(bytes.substr(2, i - 2)).first : 1;
  const int character = KeypadCharacter(final);
  if (character >= 0) return Key(length, std::string(1, static_cast<char>(character)));
  if (final == 'E') return Ignored(length);
  return ExtendedUnlessModified(length, ScanOfFinalLetter(final), modifier);
}

// The PC scan code of Alt with a letter, or 0.
int AltLetterScan(char letter) {
  // The letter keys by scan code from 16 (Q); the gaps are other keys.
  static constexpr char kRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return 0;
  for (int i = 0; i < static_cast<int>(sizeof kRows) - 1; ++i) {
    if (kRows[i] == letter) return 16 + i;
  }
  return 0;
}

// A character of 128 and up becomes its CP437 code; characters CP437 lacks
// and those that would read as control codes (its glyphs for 1-31) are dropped.
DecodedKey CharacterKey(std::size_t length, char32_t ch) {
  const int code = UnicodeToCp437(ch);
  if (code < 128) return Ignored(length);
  return Key(length, std::string(1, static_cast<char>(code)));
}

DecodedKey DecodeUtf8(std::string_view bytes, bool complete) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  std::size_t extra;
  char32_t ch;
  if ((lead & 0xe0) == 0xc0) {
    extra = 1;
    ch = lead & 0x1f;
  } else if ((lead & 0xf0) == 0xe0) {
    extra = 2;
    ch = lead & 0x0f;
  } else if ((lead & 0xf8) == 0xf0) {
    extra = 3;
    ch = lead & 0x07;
  } else {
    return Ignored(1);
  }
  for (std::size_t i = 1; i <= extra; ++i) {
    if (i >= bytes.size()) return complete ? Ignored(bytes.size()) : NeedMore();
    if ((byte(i) & 0xc0) != 0x80) return Ignored(i);
    ch = (ch << 6) | (byte(i) & 0x3f);
  }
  return CharacterKey(extra + 1, ch);
}

}  // namespace

DecodedKey DecodeKey(std::string_view bytes, bool utf8, bool complete) {
  const unsigned char first = static_cast<unsigned char>(bytes[0]);
  if (first == kEscByte) {
    if (bytes.size() == 1) return complete ? LoneEsc() : NeedMore();
    if (bytes[1] == '[') return DecodeCsi(bytes, complete);
    if (bytes[1] == 'O') return DecodeSs3(bytes, complete);
    // Esc and a letter in one read is Alt+letter (a PC key of its own).
    const int altScan = AltLetterScan(bytes[1]);
    if (altScan > 0) return Extended(2, static_cast<unsigned char>(altScan));
    // Esc followed by anything else (another Esc, a digit) is Esc first:
    // keys typed ahead arrive together in one read.
    return LoneEsc();
  }
  switch (first) {
    case 0:
      return Ignored(1);
    case '\r':
    case '\n':
      return Key(1, std::string(1, keys::kEnter));
    case 8:
    case 127:
      return Key(1, std::string(1, keys::kBackspace));
    default:
      break;
  }
  if (first < 0x80) return Key(1, std::string(1, static_cast<char>(first)));
  if (!utf8) return CharacterKey(1, first);
  return DecodeUtf8(bytes, complete);
}

namespace {

// How far the string of an OSC, DCS, SOS, PM or APC sequence runs in
// `bytes` from `from`: to its terminator (taken with it), or to an ESC that
// starts something else (left); npos when it has not ended in `bytes`.
std::size_t StringEnd(std::string_view bytes, std::size_t from) {
  for (std::size_t i = from; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\a' || c == 0x18 || c == 0x1a) return i + 1;
    if (c != kEscByte) continue;
    if (i + 1 == bytes.size()) return std::string_view::npos;
    return bytes[i + 1] == '\\' ? i + 2 : i;
  }
  return std::string_view::npos;
}

bool StartsAString(char c) { return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_'; }

}  // namespace

DecodedKey DecodePastedKey(std::string_view bytes, bool utf8, bool complete, bool& insideString) {
  // A string that goes on is dropped as it comes, all but an ESC at the
  // end, which may start the mark that ends the paste.
  const auto dropGoingOn = [&](std::size_t from) {
    const std::size_t kept = bytes.back() == kEscByte && !complete ? 1 : 0;
    return bytes.size() - kept > from ? Ignored(bytes.size() - kept) : NeedMore();
  };
  if (insideString) {
    const std::size_t end = StringEnd(bytes, 0);
    if (end == std::string_view::npos) return dropGoingOn(0);
    insideString = false;
    if (end > 0) return Ignored(end);
    // Ended by the ESC of the next sequence, read as such.
  }
  if (bytes[0] != kEscByte) return DecodeKey(bytes, utf8, complete);
  if (bytes.size() == 1) return complete ? Ignored(1) : NeedMore();
  const char second = bytes[1];
  if (second == '[') {
    const DecodedKey csi = DecodeCsi(bytes, complete);
    if (csi.length == 0 || csi.paste != PasteMark::None) return csi;
    return Ignored(csi.length);
  }
  if (StartsAString(second)) {
    const std::size_t end = StringEnd(bytes, 2);
    if (end != std::string_view::npos) return Ignored(end);
    if (complete) return Ignored(bytes.size());
    if (bytes.size() <= kLongestHeldString) return NeedMore();
    insideString = true;
    return dropGoingOn(2);
  }
  // ESC, intermediate bytes, a final byte (SS3 keys among them: ESC O x).
  std::size_t i = 1;
  if (second == 'O') ++i;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2f) ++i;
  if (i == bytes.size()) return complete ? Ignored(bytes.size()) : NeedMore();
  return Ignored(i + 1);
}

std::vector<std::string> DecodeKeys(std::string_view bytes, bool utf8) {
  std::vector<std::string> result;
  while (!bytes.empty()) {
    const DecodedKey decoded = DecodeKey(bytes, utf8, true);
    if (!decoded.key.empty()) result.push_back(decoded.key);
    bytes.remove_prefix(decoded.length);
  }
  return result;
}

}  // namespace amortix
