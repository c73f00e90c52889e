#pragma once
// The sheet a PDF page is printed on: US Letter or A4, and where the printer's 80 x 66 page sits on it:
// centred, scaled evenly (text, bars and lines alike) to 15/16, so that it
// keeps clear of the quarter inch round the sheet that a printer cannot
// print on, on either paper.

#include <optional>
#include <string>
#include <string_view>

namespace amortix::render {

enum class Paper { Letter, A4 };

// "letter" or "a4", any case, blanks around ignored; nothing for any other name.
std::optional<Paper> PaperNamed(std::string_view name);
// "letter", "a4".
const char* PaperName(Paper paper);

// The paper the sources say (each empty when it says nothing): the
// program's own setting (AMORTIX_PAPER), then the system's paper size (what
// `paperconf` prints, or else the first line of the paper size file that
// is not a comment), else Letter. A name that is neither Letter nor A4
// passes to the next source. Where the sources are found on a machine is
// platform/system_paper.h.
Paper ChoosePaper(std::string_view amortixPaper, std::string_view paperconfOutput, std::string_view papersizeFile);

// In PDF points (1/72 inch).
struct SheetGeometry {
  double width = 0, height = 0;  // the sheet
  double scale = 1;              // page units to points
  double left = 0, top = 0;      // where the page's printable box begins
};
SheetGeometry GeometryOf(Paper paper);

}  // namespace amortix::render
