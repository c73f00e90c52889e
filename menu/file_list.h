#pragma once
// The loan file list of the main menu, for Open and for Save: the loan
// files of the directory in 5 columns of 15 names over the main menu, a
// highlight bar, the prompt box with the OPEN or SAVE line, F3 to delete.

#include "core/app.h"

namespace amortix {

enum class FileListResult { Opened, BackToMenu };

// Open: Enter reads the highlighted file (after the changed-file question
// while the loan has unsaved changes). A file that passes every check
// replaces the loan and the list is left with "MENU-INFO-MOD" (Opened); a
// damaged one is named with the reason, the loan stays as it was, and the
// list goes on. Esc, and a disk failure once reported, give BackToMenu.
FileListResult RunOpenList(App& app);

// Save: Enter writes the loan under the typed name (after the replace
// question when the file exists), shows SAVING and returns. LoanChanged
// becomes 0 only once the file is written. Esc returns at once; a disk
// failure is reported and returns.
void RunSaveList(App& app);

}  // namespace amortix
