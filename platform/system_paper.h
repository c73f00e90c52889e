#pragma once
// Where a machine keeps its paper size, for the PDFs that need a paper and
// were given none: the program's own AMORTIX_PAPER, else the system's as
// Debian's libpaper keeps it (what `paperconf` prints, else PAPERSIZE, else
// the paper size file PAPERCONF or /etc/papersize names), else Letter.
// Asked only when a PDF is made: nothing is spawned or read at start.

#include <string>

#include "render/paper.h"

namespace amortix {

// The paper the machine prefers (render::ChoosePaper on what it says).
render::Paper SystemPaper();

// The start of a paper size file, enough for its first setting: nothing
// unless it is a regular file (a FIFO would never answer, a device never
// end), and never more than kPaperFileLength bytes.
inline constexpr std::size_t kPaperFileLength = 4096;
std::string ReadPaperSizeFile(const std::string& path);

}  // namespace amortix
