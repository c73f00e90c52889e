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
//     command->add_option("-o,--output", options->output, "The PDF to write")->type_name("FILE");
//     OneOf(command->add_option("--paper", options->paper, "The sheet"), {"letter", "a4"});
//   }
//
// and call it from RegisterSubcommands in app/command_line.cpp. The function
// given to Add runs only when its subcommand was chosen and parsed without
// error; what it returns is the program's exit status.
//
// Everything else follows from CLI11's own definitions: `amortix help
// COMMAND`, "did you mean" for a mistyped command or option, and the shell
// completion scripts (app/shell_completion.h), which complete an option's
// value from its type name: one of its choices (OneOf, or a CLI::IsMember
// check), loan files for a type naming .LPF, any file for FILE, nothing for
// the rest (numbers, dates, texts).

#include <CLI/CLI.hpp>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace amortix {

// Exit statuses of the subcommands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWriteFailure = 1;  // the output could not be written (or exists, without --force)
inline constexpr int kExitBadInput = 2;      // bad usage or an input that cannot be used (a PDF for a terminal, too)

// What `amortix help` ends with: the environment and the exit statuses.
extern const char* const kHelpFooter;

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

  // The parse alone, as Run makes it: -1 when a subcommand or the
  // interactive program would run next, else the status of the help,
  // version or usage error already written.
  int Parse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

  CLI::App& Root() { return root_; }
  const CLI::App& Root() const { return root_; }

  // The subcommands, in the order they were added.
  std::vector<const CLI::App*> Commands() const;

 private:
  struct Subcommand {
    CLI::App* command;
    std::function<int()> run;
  };
  int ShowHelp(const std::string& command, std::ostream& out, std::ostream& err) const;

  CLI::App root_;
  std::vector<Subcommand> subcommands_;
  std::string loanFile_;     // `amortix FILE.LPF`
  std::string helpCommand_;  // `amortix help COMMAND`
};

// Makes `option` take one of `choices`: checked by CLI11, shown in the help
// as "text|csv", completed by the shells.
CLI::Option* OneOf(CLI::Option* option, std::initializer_list<std::string> choices);
CLI::Option* OneOf(CLI::Option* option, const std::vector<std::string>& choices);

// A check for a whole number from `least` to `most` ("abc is not a whole
// number from 1 to 1024").
CLI::Validator WholeNumber(int least, int most);

// Every subcommand the program has, registered on `commandLine`.
void RegisterSubcommands(CommandLine& commandLine);

// main's whole work: the program's command line over argv.
int RunMain(int argc, char** argv, const CommandLine::Interactive& interactive);

}  // namespace amortix
