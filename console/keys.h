/*
 * Builds and tests key strings, so that a screen can ask which key came in without handling the
 * bytes itself. The length tells the two forms apart, and the named tests at the end go through
 * IsExtended or Is with one constant each.
 */
#pragma once
// Key codes: one byte for a character key, two bytes (0, scan code) for an
// extended key. Screens recognise an extended key by its second byte.

#include <string>

namespace amortix::keys {

inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kSpace = 32;
inline constexpr char kBackspace = 8;

// Scan codes share their range with characters: 72 is Up here but 'H' as a character key, so the
// byte means nothing until the key's length is known.
inline constexpr unsigned char kScanF1 = 59;
inline constexpr unsigned char kScanF3 = 61;
inline constexpr unsigned char kScanF10 = 68;
inline constexpr unsigned char kScanHome = 71;
inline constexpr unsigned char kScanUp = 72;
inline constexpr unsigned char kScanLeft = 75;
inline constexpr unsigned char kScanRight = 77;
inline constexpr unsigned char kScanEnd = 79;
inline constexpr unsigned char kScanDown = 80;
inline constexpr unsigned char kScanDel = 83;
inline constexpr unsigned char kScanPgUp = 73;
inline constexpr unsigned char kScanPgDn = 81;

// The braces build the string from two characters, so the zero byte counts; taken from a C string
// it would end the text at length 0.
inline std::string Extended(unsigned char scan) { return std::string{'\0', static_cast<char>(scan)}; }

inline bool IsExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }
inline bool IsExtended(const std::string& key, unsigned char scan) {
  // char may be signed, so the byte is made unsigned before the comparison; a scan code above 127
  // would otherwise never match.
  return IsExtended(key) && static_cast<unsigned char>(key[1]) == scan;
}
// The size test comes first, so an empty key gives false before key[0] is looked at.
inline bool Is(const std::string& key, char code) { return key.size() == 1 && key[0] == code; }

inline bool IsF1(const std::string& k) { return IsExtended(k, kScanF1); }
inline bool IsF3(const std::string& k) { return IsExtended(k, kScanF3); }
inline bool IsF10(const std::string& k) { return IsExtended(k, kScanF10); }
inline bool IsHome(const std::string& k) { return IsExtended(k, kScanHome); }
inline bool IsEnd(const std::string& k) { return IsExtended(k, kScanEnd); }
inline bool IsUp(const std::string& k) { return IsExtended(k, kScanUp); }
inline bool IsDown(const std::string& k) { return IsExtended(k, kScanDown); }
inline bool IsLeft(const std::string& k) { return IsExtended(k, kScanLeft); }
inline bool IsRight(const std::string& k) { return IsExtended(k, kScanRight); }
inline bool IsDel(const std::string& k) { return IsExtended(k, kScanDel); }
inline bool IsPgUp(const std::string& k) { return IsExtended(k, kScanPgUp); }
inline bool IsPgDn(const std::string& k) { return IsExtended(k, kScanPgDn); }
inline bool IsEnter(const std::string& k) { return Is(k, kEnter); }
inline bool IsEsc(const std::string& k) { return Is(k, kEsc); }
inline bool IsSpace(const std::string& k) { return Is(k, kSpace); }
inline bool IsBackspace(const std::string& k) { return Is(k, kBackspace); }

}  // namespace amortix::keys
