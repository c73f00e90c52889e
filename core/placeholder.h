#pragma once
// A stand-in screen for a module that is not built yet: it says what it is,
// waits for a key and leaves with the given state code.

#include <string>
#include <string_view>

#include "core/app.h"

namespace amortix {

void ShowPlaceholder(App& app, std::string_view title, std::string_view what, const std::string& nextCode);

}  // namespace amortix
