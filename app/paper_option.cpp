#include "app/paper_option.h"

namespace amortix {

void AddPaperOption(CLI::App& command, std::string& paper) {
  command.add_option("--paper", paper, "PDF paper: letter or a4 (default: AMORTIX_PAPER, else the system's)")
      ->check(CLI::IsMember({"letter", "a4"}, CLI::ignore_case).description(""))
      ->type_name("letter|a4");
}

render::Paper PaperOption(const std::string& paper) {
  return render::PaperNamed(paper).value_or(render::SystemPaper());
}

}  // namespace amortix
