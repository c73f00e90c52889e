#include "render/cairo/font_face.h"

#include <freetype/ftmodapi.h>

#include <algorithm>
#include <iterator>

namespace amortix::render {
namespace {

// The FreeType face under a cairo font face.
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

OpenedFont OpenFontFace(const std::string& path, bool& outOfMemory) {
  auto* freeType = new FreeTypeFont;
  // FreeType's start reads no file: its failure is one of memory, and so is
  // a module it could not add (it goes on without it, and the face is then
  // one it cannot open).
  if (FT_Init_FreeType(&freeType->library) != 0) {
    outOfMemory = true;
    DestroyFreeTypeFont(freeType);
    return {};
  }
  if (const FT_Error error = FT_New_Face(freeType->library, path.c_str(), 0, &freeType->face); error != 0) {
    outOfMemory = error == FT_Err_Out_Of_Memory || MissesAModule(freeType->library);
    DestroyFreeTypeFont(freeType);
    return {};
  }
  // cairo's font face fails only for want of memory.
  OpenedFont opened{FontFace(cairo_ft_font_face_create_for_ft_face(freeType->face, 0)), freeType->face};
  if (cairo_font_face_set_user_data(opened.face.get(), &kFreeTypeFontKey, freeType, DestroyFreeTypeFont) !=
      CAIRO_STATUS_SUCCESS) {
    outOfMemory = true;
    opened.face.reset();
    DestroyFreeTypeFont(freeType);
    return {};
  }
  return opened;
}

}  // namespace amortix::render
