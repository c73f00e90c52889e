#pragma once
// A font file as a cairo font face, opened with FreeType alone (no
// fontconfig): the pages and the charts draw the same embedded font. cairo
// may keep a font face past the document that used it (its cache of recent
// fonts), so the FreeType face and its library are handed to it and freed
// when it lets the font face go.

#include <cairo-ft.h>
#include <cairo.h>

#include <memory>
#include <string>

namespace amortix::render {

struct FontFaceRelease {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
using FontFace = std::unique_ptr<cairo_font_face_t, FontFaceRelease>;

struct OpenedFont {
  FontFace face;             // null when the font cannot be used
  FT_Face glyphs = nullptr;  // its FreeType face, to look glyphs up in; owned by `face`
};

// `outOfMemory` tells when a failure was for want of memory rather than a
// fault of the font file.
OpenedFont OpenFontFace(const std::string& path, bool& outOfMemory);

}  // namespace amortix::render
