#pragma once
// Shell completion for bash, zsh and fish, made from the command line's own
// definitions (CLI11's): the commands, their options, and what each value
// takes, so a new command or option completes without a list of its own.
// `amortix completion bash|zsh|fish` prints a script; the build writes the
// three into the build directory and `cmake --install` puts each where its
// shell looks.
//
// A value completes by its type name (for an operand, its name too): the
// choices of OneOf or a CLI::IsMember check, loan files (*.LPF in any case,
// and directories) for a name holding ".LPF", any file for FILE, LIST or
// ".PRN", the commands for COMMAND, and nothing for the rest. A command's
// words that are no options complete as its first operand that completes
// anything (`event FILE.LPF EVENT...`: loan files).

#include <string>
#include <vector>

namespace amortix {

class CommandLine;

enum class ValueKind { None, Choices, LoanFiles, Files, Commands };

struct CompletedOption {
  std::vector<std::string> names;  // "-f", "--format"
  std::string description;
  bool takesValue = false;
  ValueKind value = ValueKind::None;
  std::vector<std::string> choices;
};

struct CompletedCommand {
  std::string name;  // "" for amortix itself
  std::string description;
  std::vector<CompletedOption> options;
  ValueKind operands = ValueKind::None;  // what its words that are no options take
  std::vector<std::string> operandChoices;
};

struct CompletionModel {
  CompletedCommand root;
  std::vector<CompletedCommand> commands;
};

CompletionModel CompletionModelOf(const CommandLine& commandLine);

std::string BashCompletion(const CompletionModel& model);
std::string ZshCompletion(const CompletionModel& model);
std::string FishCompletion(const CompletionModel& model);

// Registers `completion SHELL`.
void AddCompletionCommand(CommandLine& commandLine);

}  // namespace amortix
