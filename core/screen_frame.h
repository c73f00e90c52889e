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

// Blanks the message area, rows 22 to 24 from column 4 to 77, in the main colours.
void ClearMessageArea(App& app);

// While a report runs: "Program is Running.  Press [Esc] to Quit" at row 23
// (highlighted) and "Press [Space Bar] to Pause" at row 24 (main colours),
// both from column 8; the pause highlights "Space Bar" in place (columns 35-43).
void ShowProgramRunning(App& app);
}  // namespace amortix
