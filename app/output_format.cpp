/*
 * Maps a file name's extension to a format word and weighs it against the word given, as plain
 * strings; whether the given word is a known format is not checked here.
 */
#include "app/output_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/quoted_name.h"

namespace amortix {

std::string FormatOfExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".pdf") return "pdf";
  if (extension == ".csv") return "csv";
  if (extension == ".json") return "json";
  if (extension == ".prn") return "prn";
  if (extension == ".txt") return "text";
  return "";
}

Result<std::string> ChooseFormat(const std::string& given, const std::string& output, const std::string& fallback) {
  const std::string named = output == "-" ? "" : FormatOfExtension(output);
  if (given.empty()) return named.empty() ? fallback : named;
  // A name without a known extension contradicts nothing: csv with home.dat stays csv, while pdf
  // with home.txt is refused, since .txt names text.
  if (!named.empty() && named != given)
    return Refusal{"--format " + given + " contradicts the output " + QuotedName(output) + ", which names " + named};
  return given;
}

}  // namespace amortix
