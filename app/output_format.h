#pragma once
// The format of a command's output: given with --format, or else named by the
// output file's extension (.pdf, .csv, .json, .prn, .txt, in any case), or else the
// command's default. A --format that contradicts the extension is refused, so
// that a file called home.pdf never holds text.

#include <string>

namespace amortix {

struct FormatChoice {
  std::string format;  // "text", "csv", "json", "prn" or "pdf"; empty when refused
  std::string error;   // the usage error, without the program's name
};

// The format an extension names, or "" for a name without a known one.
std::string FormatOfExtension(const std::string& path);

// `given` is --format ("" when absent), `output` the -o name ("" or "-" for
// standard output).
FormatChoice ChooseFormat(const std::string& given, const std::string& output, const std::string& fallback);

}  // namespace amortix
