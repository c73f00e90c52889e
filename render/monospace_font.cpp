#include "render/monospace_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <freetype/ftmodapi.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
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
  // FcFontMatch gives the nearest font it has, so a machine without this family can still get a
  // match, perhaps a proportional one. Only the exact name is taken.
  if (std::string(reinterpret_cast<const char*>(family)) != kMonospaceFamily) return "";
  // The string belongs to the pattern, so it is copied before match is destroyed.
  return reinterpret_cast<const char*>(file);
}

// The FreeType face under a cairo font face. cairo may keep the font face
// past the document (its cache of recent fonts), so the face and its library
// are handed to it and freed when it lets the font face go.
struct FreeTypeFont {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

void DestroyFreeTypeFont(void* data) {
  auto* font = static_cast<FreeTypeFont*>(data);
  if (font->face != nullptr) FT_Done_Face(font->face);
  if (font->library != nullptr) FT_Done_FreeType(font->library);
  delete font;
}

const cairo_user_data_key_t kFreeTypeFontKey{};

constexpr const char* kFontModules[] = {"sfnt", "truetype", "cff", "psaux", "psnames", "pshinter"};

// Whether FreeType went on without a module that opening a TrueType or an
// OpenType font takes.
bool MissesAModule(FT_Library library) {
  return std::any_of(std::begin(kFontModules), std::end(kFontModules),
                     [&](const char* name) { return FT_Get_Module(library, name) == nullptr; });
}

}  // namespace

Result<OpenedFont> OpenFontFace(const std::string& path) {
  const Refusal noMemory{"out of memory", ENOMEM};
  auto* freeType = new FreeTypeFont;
  // FreeType's start reads no file: its failure is one of memory, and so is
  // a module it could not add (it goes on without it, and the face is then
  // one it cannot open).
  if (FT_Init_FreeType(&freeType->library) != 0) {
    DestroyFreeTypeFont(freeType);
    return noMemory;
  }
  if (const FT_Error error = FT_New_Face(freeType->library, path.c_str(), 0, &freeType->face); error != 0) {
    const bool outOfMemory = error == FT_Err_Out_Of_Memory || MissesAModule(freeType->library);
    DestroyFreeTypeFont(freeType);
    if (outOfMemory) return noMemory;
    return Refusal{"the font " + path + " cannot be read"};
  }
  // cairo's font face fails only for want of memory.
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(freeType->face, 0);
  if (cairo_font_face_set_user_data(face, &kFreeTypeFontKey, freeType, DestroyFreeTypeFont) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    DestroyFreeTypeFont(freeType);
    return noMemory;
  }
  return OpenedFont{face, freeType->face};
}

Result<std::string> FindMonospaceFont() {
  // The usual path first: fontconfig is asked only where the font lies elsewhere.
  if (Readable(kMonospaceFontPath)) return std::string(kMonospaceFontPath);
  std::string found = FontconfigFile();
  if (Readable(found)) return found;
  return Refusal{std::string("the font ") + kMonospaceFamily + " is not installed (Debian package fonts-dejavu-core)"};
}

}  // namespace amortix::render
