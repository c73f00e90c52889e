#pragma once
// The format of a command's output: given with --format, or else named by the
// output file's extension (.pdf, .csv, .json, .prn, .txt, in any case), or else the
// command's default. A --format that contradicts the extension is refused, so
// that a file called home.pdf never holds text.

#include <string>

#include "base/result.h"

namespace amortix {

// The format an extension names, or "" for a name without a known one.
std::string FormatOfExtension(const std::string& path);

// The format, "text", "csv", "json", "prn" or "pdf", or the usage error without the
// program's name. `given` is --format ("" when absent), `output` the -o name
// ("" or "-" for standard output).
Result<std::string> ChooseFormat(const std::string& given, const std::string& output, const std::string& fallback);

}  // namespace amortix
