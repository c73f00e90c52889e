/*
 * Looks for the file of the monospaced font, trying the fixed path before asking fontconfig. A
 * fontconfig lookup that fails gives an empty path, which the readability check turns down, so
 * both routes end in the same test and share one refusal.
 */
#include "render/cairo/monospace_font.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <memory>

namespace amortix::render {
namespace {

bool Readable(const std::string& path) { return !path.empty() && ::access(path.c_str(), R_OK) == 0; }

// The file fontconfig gives for the family, when it is that family and not a substitute.
std::string FontconfigFile() {
  if (!FcInit()) return "";
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
      FcNameParse(reinterpret_cast<const FcChar8*>(kMonospaceFamily)), FcPatternDestroy);
  if (!pattern) return "";
  FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*>("Book"));
  // FcFontMatch expects both substitutions to have been made on the pattern first.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(nullptr, pattern.get(), &result),
                                                                FcPatternDestroy);
  if (!match) return "";
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
    return "";
  // FcFontMatch answers with the nearest font it has, so another name here means the family is
  // absent.
  if (std::string(reinterpret_cast<const char*>(family)) != kMonospaceFamily) return "";
  // The string belongs to `match`; the returned std::string copies it before `match` is destroyed.
  return reinterpret_cast<const char*>(file);
}

}  // namespace

Result<std::string> FindMonospaceFont() {
  // The usual path first: fontconfig is asked only where the font lies elsewhere.
  if (Readable(kMonospaceFontPath)) return std::string(kMonospaceFontPath);
  std::string found = FontconfigFile();
  if (Readable(found)) return found;
  return Refusal{std::string("the font ") + kMonospaceFamily + " is not installed (Debian package fonts-dejavu-core)"};
}

}  // namespace amortix::render
