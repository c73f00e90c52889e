#pragma once
// The output of a command that makes a table (`show`, `compare`,
// `refinance`): text, CSV or JSON to standard output or a file, or the text
// as printed pages of a PDF (80 columns, as the printed reports are). The
// format comes from --format or the output's extension (app/output_format.h).

#include <iosfwd>
#include <string>
#include <vector>

#include "base/result.h"

namespace amortix {

struct TextOutput {
  std::string format;                     // text, csv, json or pdf; empty: from the output's name, else text
  std::string output;                     // empty or "-": standard output
  std::string paper;                      // letter, a4 for pdf; empty: the system's
  bool standardOutputIsTerminal = false;  // as the command line finds it
};

// The format to make; refused (a usage line, less the program's name) for a
// format the output's name contradicts, pdf for standard output that is a
// terminal, or an output that is one of the `inputs` the command reads.
Result<std::string> ResolveTextFormat(const TextOutput& target, const std::vector<std::string>& inputs);

// Writes `text` (made in `format`) to the target; `title` is the PDF's.
// Refused with the failure's line, less the program's name.
Result<void> WriteTextOutput(const std::string& text, const std::string& format, const TextOutput& target,
                             const std::string& title, std::ostream& out);

// Rows of cells as aligned text (the first column to the left, the others
// to the right, two blanks between; a row of one cell is a title) or as CSV
// records.
std::string TableText(const std::vector<std::vector<std::string>>& rows, bool asCsv);

}  // namespace amortix
