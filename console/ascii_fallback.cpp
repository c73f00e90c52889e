/*
 * Maps one code page 437 byte to one ASCII character, so that a screen keeps its column layout
 * without Unicode. The byte is turned into its Unicode character, which is then tried against box
 * lines, a switch of symbols and a table of letters, in that order. The first match wins, and
 * whatever is left becomes '?'.
 */
#include "console/ascii_fallback.h"

#include <string>
#include <utility>

#include "base/cp437.h"

namespace amortix {

char AsciiFallback(unsigned char code) {
  // Printable ASCII returns before any lookup; 127 and the codes below 32 go on, because they
  // stand for glyphs here.
  if (code >= 32 && code < 127) return static_cast<char>(code);
  const char32_t ch = Cp437ToUnicode(code);
  // Box drawing: horizontal lines, vertical lines, corners and joints.
  if (ch == 0x2500 || ch == 0x2550) return ch == 0x2550 ? '=' : '-';
  if (ch == 0x2502 || ch == 0x2551) return '|';
  // Must follow the line tests: 0x2500, 0x2502, 0x2550 and 0x2551 lie in this range too and would
  // otherwise turn into '+'.
  if (ch >= 0x2500 && ch <= 0x256c) return '+';
  switch (ch) {
    case 0x2588:
    case 0x2584:
    case 0x2580:
    case 0x25a0:
      return '#';
    case 0x258c:  // half cells: the half bar of the ratio graph stays visible
    case 0x2590:
      return '|';
    case 0x221e:  // the mark inside a chosen "( )"
      return '*';
    case 0x2591:
    case 0x2592:
    case 0x2593:
      return ':';
    case 0x25ba:
    case 0x00bb:
    case 0x2192:
      return '>';
    case 0x25c4:
    case 0x00ab:
    case 0x2190:
      return '<';
    case 0x2191:
    case 0x25b2:
      return '^';
    case 0x2193:
    case 0x25bc:
      return 'v';
    case 0x2022:
    case 0x2219:
    case 0x00b7:
    case 0x25cb:
    case 0x25d8:
    case 0x25d9:
      return 'o';
    case 0x00b0:
      return 'o';
    case 0x00b1:
      return '+';
    case 0x00f7:
      return '/';
    case 0x2248:
      return '~';
    case 0x2264:
      return '<';
    case 0x2265:
      return '>';
    case 0x00a0:
      return ' ';
    default:
      break;
  }
  // Accented letters as their base letter.
  static const std::pair<const char*, char> kLetters[] = {
      {"\xc3\x87", 'C'}, {"\xc3\xbc", 'u'}, {"\xc3\xa9", 'e'}, {"\xc3\xa2", 'a'}, {"\xc3\xa4", 'a'}, {"\xc3\xa0", 'a'},
      {"\xc3\xa5", 'a'}, {"\xc3\xa7", 'c'}, {"\xc3\xaa", 'e'}, {"\xc3\xab", 'e'}, {"\xc3\xa8", 'e'}, {"\xc3\xaf", 'i'},
      {"\xc3\xae", 'i'}, {"\xc3\xac", 'i'}, {"\xc3\x84", 'A'}, {"\xc3\x85", 'A'}, {"\xc3\x89", 'E'}, {"\xc3\xb4", 'o'},
      {"\xc3\xb6", 'o'}, {"\xc3\xb2", 'o'}, {"\xc3\xbb", 'u'}, {"\xc3\xb9", 'u'}, {"\xc3\xbf", 'y'}, {"\xc3\x96", 'O'},
      {"\xc3\x9c", 'U'}, {"\xc3\xa1", 'a'}, {"\xc3\xad", 'i'}, {"\xc3\xb3", 'o'}, {"\xc3\xba", 'u'}, {"\xc3\xb1", 'n'},
      {"\xc3\x91", 'N'}, {"\xc2\xa2", 'c'}, {"\xc2\xa3", 'L'}, {"\xc2\xa5", 'Y'}, {"\xc3\x9f", 's'},
  };
  // The table holds UTF-8 text, so the character is encoded the same way to be compared: code 130
  // is é, bytes c3 a9, and gives 'e'.
  std::string utf8;
  AppendUtf8(utf8, ch);
  for (const auto& [text, letter] : kLetters) {
    if (utf8 == text) return letter;
  }
  // An unmatched code 0 shows as a blank cell, not as '?'.
  if (code == 0) return ' ';
  return '?';
}

}  // namespace amortix
