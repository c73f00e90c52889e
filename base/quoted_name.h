#pragma once
// A file name as an error message shows it. A name of printable characters
// (UTF-8 included) stands as it is; any other is put in double quotes with
// C escapes, as git shows such names: "\n", "\t", "\033", a byte that is no
// UTF-8 character or a control character in octal, '"' and '\' escaped.
// So one error stays one line, and no byte of a name can steer the
// terminal.
//
// Plain C++ and nothing of the program, so that every command and the PDF
// renderer can use it.

#include <string>
#include <string_view>

namespace amortix {

std::string QuotedName(std::string_view name);

// A message as one line that cannot steer the terminal: a line break as a
// blank, every byte that is no printable UTF-8 character (a C0 or C1
// control, DEL, a byte of no UTF-8 character) as its octal escape, the rest
// as it is; trailing blanks dropped.
std::string OneLine(std::string_view message);

// Whether `text` holds only printable UTF-8 characters (what OneLine and
// QuotedName give, less the line end).
bool AllPrintable(std::string_view text);

}  // namespace amortix
