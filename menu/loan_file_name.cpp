/*
 * Handles file names purely as strings, from the typed key to the comparison, without touching the
 * disk.
 */
#include "menu/loan_file_name.h"

#include <cctype>

#include "base/cp437.h"

namespace amortix {

char FileNameCharacter(unsigned char key) {
  const unsigned char upper = static_cast<unsigned char>(std::toupper(key));
  if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) return static_cast<char>(upper);
  constexpr std::string_view kMarks = "@!#$%&'()-^_`{}~";
  // The key is looked up as typed; 0 means refused.
  return kMarks.find(static_cast<char>(key)) != std::string_view::npos ? static_cast<char>(key) : 0;
}

std::string WithoutExtension(std::string_view fileName) {
  // Cuts four bytes whatever they hold; a shorter name gives an empty string, as the subtraction
  // would otherwise wrap around.
  return std::string(fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0));
}

std::string ShownFileName(std::string_view fileName) { return ShownCp437(fileName); }

bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace amortix
