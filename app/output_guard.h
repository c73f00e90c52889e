#pragma once
// What an output of `report` or `render` must never replace: a loan file,
// known by its name (the .LPF extension, in any case) or by its content
// (a file the loan file reader takes, whatever its name), and the settings
// file, by its name (COVER5.DAT, in any directory) or as the
// same file as the one the run reads. A typo in -o then costs nothing.

#include <string>

#include "base/result.h"

namespace amortix {

// Refused with the reason ("the output HOME.LPF would replace a loan
// file"); "" and "-" (standard output) are always fine.
Result<void> CheckOutputSparesUserFiles(const std::string& output);

}  // namespace amortix
