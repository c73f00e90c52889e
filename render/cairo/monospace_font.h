#pragma once
// The font the pages are printed in and that every PDF embeds: DejaVu Sans
// Mono (Debian's fonts-dejavu-core), a monospaced face with every character
// of code page 437. Found at its usual path, else through fontconfig.

#include <string>

#include "base/result.h"

namespace amortix::render {

inline constexpr const char* kMonospaceFamily = "DejaVu Sans Mono";
inline constexpr const char* kMonospaceFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The font file's path, or why there is none, for the user.
Result<std::string> FindMonospaceFont();

}  // namespace amortix::render
