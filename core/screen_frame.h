#pragma once
// Pieces of screen frame that several screens share.

#include <string>
#include <string_view>

#include "core/app.h"

namespace amortix {
// A panel of blanks in the menu colours with the screens' shadow: a black
// column at its right (from its second row), a "▄" beside its top row and a
// row of "▀" under it, shifted one column right.
void DrawShadowedBox(App& app, int top, int left, int bottom, int right);

// Row 25 from column 3: the screen's own key, padded to 57 characters, then
// "↑ ↓ Enter ═ Proceed".
void DrawProceedKeyBar(App& app, std::string_view firstKey);
}  // namespace amortix
