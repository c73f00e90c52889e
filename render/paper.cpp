#include "render/paper.h"

#include <cctype>
#include <sstream>

#include "render/page_model.h"

namespace amortix::render {
namespace {

constexpr double kPointsPerInch = 72;
// The printer's page (8 x 11 inches) at 15/16 of its size: 7.5 x 10.3125
// inches, inside a border of at least a quarter inch on Letter and on A4
// alike, and a scale on which the laser printer's 300-dpi grid falls on
// whole pixels of a 320-dpi picture.
constexpr double kPageScale = 15.0 / 16.0;

std::string Lowered(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  std::string out(text.substr(first, last - first + 1));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The first line that is neither empty nor a comment.
std::string FirstSetting(std::string_view file) {
  std::istringstream lines{std::string(file)};
  for (std::string line; std::getline(lines, line);) {
    const std::string word = Lowered(line);
    if (!word.empty() && word[0] != '#') return word;
  }
  return {};
}

}  // namespace

std::optional<Paper> PaperNamed(std::string_view name) {
  const std::string word = Lowered(name);
  if (word == "letter") return Paper::Letter;
  if (word == "a4") return Paper::A4;
  return std::nullopt;
}

const char* PaperName(Paper paper) { return paper == Paper::A4 ? "a4" : "letter"; }

Paper ChoosePaper(std::string_view amortixPaper, std::string_view paperconfOutput, std::string_view papersizeFile) {
  if (const auto paper = PaperNamed(amortixPaper)) return *paper;
  if (!Lowered(paperconfOutput).empty()) return PaperNamed(paperconfOutput).value_or(Paper::Letter);
  return PaperNamed(FirstSetting(papersizeFile)).value_or(Paper::Letter);
}

SheetGeometry GeometryOf(Paper paper) {
  SheetGeometry sheet;
  if (paper == Paper::A4) {
    sheet.width = 210 / 25.4 * kPointsPerInch;
    sheet.height = 297 / 25.4 * kPointsPerInch;
  } else {
    sheet.width = 8.5 * kPointsPerInch;
    sheet.height = 11 * kPointsPerInch;
  }
  // The printer's page: 80 columns (from the left margin) by 66 lines.
  const double pageWidth = kRightMargin - kLeftMargin;
  const double pageHeight = kLinesPerPage * kLineHeight;
  sheet.scale = kPageScale * kPointsPerInch / kUnitsPerInch;
  sheet.left = (sheet.width - pageWidth * sheet.scale) / 2;
  sheet.top = (sheet.height - pageHeight * sheet.scale) / 2;
  return sheet;
}

}  // namespace amortix::render
