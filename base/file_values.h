#pragma once
// The values of a one-line data file (the settings file, loan files): texts
// in double quotes, numbers in their file form, separated by commas.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace amortix {

// The longest data file a reader takes. Both files are one short line, so
// anything longer is damaged; the disk returns at most one byte more.
inline constexpr std::size_t kMaxDataFileBytes = 4096;

struct FileValue {
  std::string text;              // without its quotes
  bool quoted = false;           // written in double quotes
  bool damaged = false;          // holds a double quote, or its quotes are not closed
  bool textAfterQuotes = false;  // something other than blanks follows the closing quote
};

// Splits a file into values the way a sequential-file read takes them:
// blanks and line ends before a value are skipped; a value in quotes runs to
// the closing quote (whatever follows it up to the comma or line end is
// dropped, and noted);
// any other value runs to the next comma or line end, trailing blanks cut.
// A Ctrl-Z ends the file. Stops after `count` values.
std::vector<FileValue> SplitFileValues(std::string_view text, std::size_t count);

// A plain decimal number: optional sign, digits with an optional point, an
// optional exponent with E or D; blanks around it are allowed. False for
// anything else and for values out of the range of a double.
bool ParseFileNumber(std::string_view text, double& out);

// A text in the quotes of the file form.
std::string QuotedFileText(std::string_view text);

}  // namespace amortix
