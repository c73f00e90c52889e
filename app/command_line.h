#pragma once
// The command line: `amortix` alone runs the interactive program
// (`amortix FILE.LPF` with that loan opened); a subcommand (`amortix report ...`) runs without the screen and ends with
// an exit status. Parsing is CLI11's.
//
// Adding a subcommand: write a function that registers it,
//
//   void AddRenderCommand(CommandLine& commandLine) {
//     auto options = std::make_shared<RenderOptions>();   // outlives the parse
//     CLI::App* command = commandLine.Add("render", "Renders a printer stream as PDF",
//                                         [options] { return RunRenderCommand(*options); });
//     command->add_option("-o", options->output, "The PDF to write");
//   }
//
// and call it from RegisterSubcommands in app/command_line.cpp. The function
// given to Add runs only when its subcommand was chosen and parsed without
// error; what it returns is the program's exit status.

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace amortix {

// Exit statuses of the subcommands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWriteFailure = 1;  // the output could not be written
inline constexpr int kExitBadInput = 2;      // bad usage or an input that cannot be used

class CommandLine {
 public:
  CommandLine();

  // Declares a subcommand; returns it so the caller can add its options.
  CLI::App* Add(const std::string& name, const std::string& description, std::function<int()> run);

  // The interactive program, given the loan file to open ("" for none).
  using Interactive = std::function<int(const std::string& loanFile)>;

  // Parses `arguments` (without the program name). Runs the chosen
  // subcommand, or `interactive` when there is none. Help and version go to
  // `out` with status 0; a usage error is one line on `err`, kExitBadInput.
  int Run(const std::vector<std::string>& arguments, const Interactive& interactive, std::ostream& out,
          std::ostream& err);

  CLI::App& Root() { return root_; }

 private:
  struct Subcommand {
    CLI::App* command;
    std::function<int()> run;
  };
  CLI::App root_;
  std::vector<Subcommand> subcommands_;
  std::string loanFile_;  // `amortix FILE.LPF`
};

// Every subcommand the program has, registered on `commandLine`.
void RegisterSubcommands(CommandLine& commandLine);

// main's whole work: the program's command line over argv.
int RunMain(int argc, char** argv, const CommandLine::Interactive& interactive);

}  // namespace amortix
