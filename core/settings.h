#pragma once
// The settings file "COVER5.DAT": monitor, printer, paper feed, the screen
// colours and the cover-page codes, one line of 19 values.

#include <string>
#include <string_view>

#include "core/app.h"

namespace amortix {

inline constexpr const char* kSettingsFile = "COVER5.DAT";

void ApplyDefaultSettings(LoanRecord& loan);

// The 19 values as the file holds them: texts in quotes, numbers plainly,
// separated by commas and ended by CR LF.
std::string SettingsLine(const LoanRecord& loan);

// Reads the 19 values into the record. A value that cannot be what its
// field holds (not a number, a colour outside 0-31, a monitor, printer or
// paper-feed code that does not exist, a text holding a double quote) takes
// its default, and so does any colour drawn on a background (texts, title,
// the blinking answers, the graph bars) that would show the same colour as
// that background. Throws
// RuntimeError 62, leaving the record alone, when the text ends before the
// 19th value.
void ReadSettings(std::string_view text, LoanRecord& loan);

// Start-up: reads the settings file. The defaults are written only when no
// entry of that name exists at all (a link that leads nowhere is not
// written through). A file that is there but holds no settings line (too
// short, damaged, too long) is left exactly as it is: the program runs with
// the values of its first line when that line holds them all, else with the
// defaults, and says so once; so it does when the defaults cannot be
// written. Read failures go to the settings-load handler and the read is
// retried.
void LoadSettings(App& app);

// Writes the settings file. True when it is saved; false when the user gave
// up after a disk failure (StateCode is then "MAIN-MENU-CUST" and the file
// on the disk is the one there was before).
bool SaveSettings(App& app);

}  // namespace amortix
