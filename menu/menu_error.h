#pragma once
// The MENU module's own error handler. Row 22 says what failed ("Could not
// save HOUSE.LPF."), row 23 the fault and "Press [Enter] to proceed.", row
// 24 "Error #" with the error number and location "in MENU at line number";
// a line is read at row 23, column 68 and ignored. The caller then starts
// the module again from the main menu.

#include <string_view>

#include "console/runtime_error.h"
#include "core/app.h"

namespace amortix {

// Locations shown with a MENU error: the step that failed.
enum MenuLocation { kMenuListFiles = 1, kMenuOpenFile = 2, kMenuSaveFile = 3, kMenuDeleteFile = 4 };

void ReportMenuError(App& app, const RuntimeError& error, std::string_view whatFailed, int location);

// The fault in a few words, as row 23 shows it ("Disk Write Protected,"),
// for the step at `location`: a file or the list that may not be read is
// "Permission denied,".
std::string_view MenuErrorText(int number, int location);

}  // namespace amortix
