#pragma once
#include "core/app.h"
namespace amortix {
// A panel of blanks in the menu colours with the screens' shadow: a black
// column at its right (from its second row), a "▄" beside its top row and a
// row of "▀" under it, shifted one column right.
void DrawShadowedBox(App& app, int top, int left, int bottom, int right);
}  // namespace amortix
