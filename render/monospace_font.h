#pragma once
// The font the pages are printed in and that every PDF embeds: DejaVu Sans
// Mono (Debian's fonts-dejavu-core), a monospaced face with every character
// of code page 437. Found at its usual path, else through fontconfig.

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "base/result.h"

namespace amortix::render {

inline constexpr const char* kMonospaceFamily = "DejaVu Sans Mono";
inline constexpr const char* kMonospaceFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The font file's path, or why there is none, for the user.
Result<std::string> FindMonospaceFont();

// A font file opened with FreeType (not through fontconfig, which keeps
// caches of its own for the life of the process) as a cairo font face. The
// face owns the FreeType face and its library: both go when cairo lets the
// face go (cairo_font_face_destroy, or its cache of recent fonts later).
struct OpenedFont {
  cairo_font_face_t* face = nullptr;
  FT_Face freeType = nullptr;
};
// Refused with the error ENOMEM when it was for want of memory rather than
// a fault of the file.
Result<OpenedFont> OpenFontFace(const std::string& path);

}  // namespace amortix::render
