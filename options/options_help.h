#pragma once
// F1 on the options screen: a short paragraph about the current field in
// the message area. The caller waits for a key and restores the field.

#include "core/app.h"

namespace amortix::options {

void ShowOptionsHelp(App& app, int field);

}  // namespace amortix::options
