/*
 * Registers the render command and turns its outcome into an exit status. Parsing fills one shared
 * RenderOptions; the command's callback then checks that the output's name suits a PDF and that no
 * user file would be lost, and only after both checks does it start rendering.
 */
#include "app/render_subcommand.h"

#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/output_format.h"
#include "app/output_guard.h"
#include "app/paper_option.h"
#include "base/quoted_name.h"
#include "render/render_command.h"

namespace amortix {
namespace {

struct RenderOptions {
  std::string input;
  std::string output;
  std::string paper;  // letter, a4; empty: the system's
};

// BadInput breaks out instead of returning, so the last return also covers a value outside the
// enumeration: the function has a status for whatever it is given.
int ExitStatus(render::RenderStatus status) {
  switch (status) {
    case render::RenderStatus::Ok:
      return kExitOk;
    case render::RenderStatus::WriteFailed:
      return kExitWriteFailure;
    case render::RenderStatus::BadInput:
      break;
  }
  return kExitBadInput;
}

}  // namespace

void AddRenderCommand(CommandLine& commandLine, std::ostream& err) {
  auto options = std::make_shared<RenderOptions>();
  // The callback shares ownership of the options, so they outlive this function. It holds err only
  // by reference, so that stream must last until the command has run.
  CLI::App* command =
      commandLine.Add("render", "Renders a printer stream file (such as LPT1.PRN) as a PDF", [options, &err] {
        // A PDF under a name that says text, CSV or a printer stream is refused.
        if (!ChooseFormat("pdf", options->output, "pdf")) {
          err << "amortix: render writes a PDF, but " << QuotedName(options->output) << " names "
              << FormatOfExtension(options->output) << "\n";
          return kExitBadInput;
        }
        // Nor does a typo in -o cost a loan file or the settings.
        if (!render::RendersToStandardOutput(options->input, options->output)) {
          // The check gets the resolved path, not the raw -o: without -o, HOME.PRN is written to
          // HOME.pdf, and a loan stored under that name needs the same protection.
          const Result<void> spared =
              CheckOutputSparesUserFiles(render::RenderOutputPath(options->input, options->output));
          if (!spared) {
            err << "amortix: " << spared.message() << "\n";
            return kExitBadInput;
          }
        }
        return ExitStatus(render::RunRenderCommand(options->input, options->output, err, PaperOption(options->paper)));
      });
  command
      ->add_option("-o,--output", options->output,
                   "The PDF to write, - for standard output (default: IN.PRN with the extension .pdf)")
      ->type_name("FILE");
  AddPaperOption(*command, options->paper);
  command->add_option("IN.PRN", options->input, "The printer stream file; - or none: standard input")->type_name("");
}

}  // namespace amortix
