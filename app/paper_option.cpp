/*
 * Adds the paper option to a command and turns its text into a paper, asking the system only when
 * the text names none.
 */
#include "app/paper_option.h"

#include "platform/system_paper.h"

namespace amortix {

void AddPaperOption(CLI::App& command, std::string& paper) {
  // Case is ignored, so A4 passes like a4; any other word is refused while parsing.
  command.add_option("--paper", paper, "PDF paper: letter or a4 (default: AMORTIX_PAPER, else the system's)")
      ->check(CLI::IsMember({"letter", "a4"}, CLI::ignore_case).description(""))
      ->type_name("letter|a4");
}

render::Paper PaperOption(const std::string& paper) {
  if (const std::optional<render::Paper> named = render::PaperNamed(paper)) return *named;
  return SystemPaper();
}

render::PdfDocument PdfDocumentFor(const std::string& format, const std::string& paper, std::string title) {
  if (format != "pdf") return {};
  return {PaperOption(paper), std::move(title)};
}

}  // namespace amortix
