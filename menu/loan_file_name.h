#pragma once
// Names of loan files: 1 to 8 name characters and ".LPF". On disk a name
// ends in ".LPF" in any letter case and is used as the disk has it.

#include <string>
#include <string_view>

namespace amortix {

inline constexpr std::size_t kLongestFileName = 8;  // without the extension

// A typed key as a name character: letters upper-cased, digits and
// @ ! # $ % & ' ( ) - ^ _ ` { } ~; 0 for any other key.
char FileNameCharacter(unsigned char key);

// The name without its four-character extension.
std::string WithoutExtension(std::string_view fileName);

// A name read from the directory as the screen shows it: UTF-8 characters
// as their code page 437 codes where there is one, a control byte, a byte
// that is no UTF-8 and a character code page 437 lacks as '?'. The file is
// still opened, replaced and deleted by its real name.
std::string ShownFileName(std::string_view fileName);

// Names compared as a PC directory does: letters without regard to case.
bool SameFileName(std::string_view a, std::string_view b);

}  // namespace amortix
