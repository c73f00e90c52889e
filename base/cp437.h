#pragma once
// Code page 437: the program's texts are CP437 byte strings. Source literals
// that contain box or block characters are written in UTF-8 with the _cp
// suffix ("X ═ Exit"_cp) and converted once; screens are read back (tests,
// the terminal) as Unicode.

#include <string>
#include <string_view>

namespace amortix {

// The Unicode character that shows CP437 code `code` (0..31 as the PC glyphs).
char32_t Cp437ToUnicode(unsigned char code);
// The CP437 code of a Unicode character, or -1 when CP437 has none.
int UnicodeToCp437(char32_t ch);

std::string Cp437ToUtf8(std::string_view bytes);
// Characters without a CP437 code become '?'.
std::string Utf8ToCp437(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t ch);
// A text from outside (a file name, a command's words, a system message) as
// a screen row can show it: UTF-8 as CP437 where it has the character, a
// control byte (the console would act on it: ring, move, clear), a byte that
// is no UTF-8 and a character CP437 lacks as '?'; at most `width` wide, its
// beginning cut to "..." when longer (the end of a path tells most).
std::string ShownCp437(std::string_view utf8, std::size_t width = std::string::npos);

inline std::string operator""_cp(const char* text, std::size_t size) { return Utf8ToCp437({text, size}); }

}  // namespace amortix
