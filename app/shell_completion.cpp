/*
 * Turns the options and commands registered with CLI11 into a completion script for one of three
 * shells. CompletionModelOf reads the definitions into plain structs, with each value sorted into
 * a ValueKind by KindOf, and the three printers work from that model alone. Each printer maps the
 * kinds to its own shell's actions and puts descriptions and word lists through Quoted.
 * AddCompletionCommand registers the command that runs this path, and the model is built only when
 * that command runs.
 */
#include "app/shell_completion.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>

#include "app/command_line.h"

namespace amortix {
namespace {

// Empty parts are kept, so a text without the separator, even an empty one, gives exactly one
// part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// What a value takes, from the option's type name ("text|csv", "FILE",
// "TEXT:{loan,savings}") or an operand's name.
ValueKind KindOf(const std::string& typeName, const std::string& operandName, std::vector<std::string>& choices) {
  const std::size_t set = typeName.find(":{");
  if (set != std::string::npos && typeName.back() == '}') {
    // For "TEXT:{loan,savings}" the ":{" is found at 4 and the length is 19, so 12 characters are
    // taken from 6 on: the list without its braces.
    choices = Split(typeName.substr(set + 2, typeName.size() - set - 3), ',');
    return ValueKind::Choices;
  }
  // Drops what follows the first colon, so words in a check's description cannot be mistaken for a
  // kind below.
  const std::string base = typeName.substr(0, typeName.find(':'));
  if (base.find('|') != std::string::npos) {
    choices = Split(base, '|');
    return ValueKind::Choices;
  }
  // The keywords are sought in upper case, while the choices above keep their own case because the
  // shell inserts them as they stand.
  const std::string named = Upper(base + " " + operandName);
  // This test must come before the one for FILE: "FILE.LPF" holds both words and would otherwise
  // complete as any file.
  if (named.find(".LPF") != std::string::npos) return ValueKind::LoanFiles;
  if (named.find("COMMAND") != std::string::npos) return ValueKind::Commands;
  if (named.find("FILE") != std::string::npos || named.find("LIST") != std::string::npos ||
      named.find(".PRN") != std::string::npos)
    return ValueKind::Files;
  return ValueKind::None;
}

CompletedCommand CommandOf(const CLI::App& app, const std::string& name) {
  CompletedCommand command{name, app.get_description(), {}, ValueKind::None, {}};
  for (const CLI::Option* option : app.get_options()) {
    std::vector<std::string> choices;
    // Operands share one kind for the whole command, while options are listed one by one with
    // their own kinds.
    if (option->get_positional()) {
      // The first operand that completes anything decides ("event FILE.LPF
      // EVENT...": the loan file), so a later free word cannot undo it.
      if (command.operands == ValueKind::None) {
        command.operands = KindOf(option->get_type_name(), option->get_name(), choices);
        command.operandChoices = choices;
      }
      continue;
    }
    CompletedOption completed;
    // CLI11 hands out the names without dashes. Short names go in first, so names.back() is a long
    // name whenever the option has one; the zsh printer uses that last name.
    for (const std::string& s : option->get_snames()) completed.names.push_back("-" + s);
    for (const std::string& l : option->get_lnames()) completed.names.push_back("--" + l);
    completed.description = option->get_description();
    // A flag expects no value, so the word after it has to complete like any other word of the
    // command.
    completed.takesValue = option->get_expected_max() > 0 && option->get_type_size_max() > 0;
    if (completed.takesValue) completed.value = KindOf(option->get_type_name(), "", completed.choices);
    command.options.push_back(completed);
  }
  return command;
}

// `text` inside single quotes for any of the three shells.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
  // quote added and the string opened again: it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The result is split again at blanks by the shells, so a word that holds a blank would be offered
// as two.
std::string Words(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

std::vector<std::string> NamesOf(const std::vector<CompletedCommand>& commands) {
  std::vector<std::string> names;
  names.reserve(commands.size());
  for (const CompletedCommand& command : commands) names.push_back(command.name);
  return names;
}

std::vector<std::string> AllOptionNames(const CompletedCommand& command) {
  std::vector<std::string> names;
  for (const CompletedOption& option : command.options)
    names.insert(names.end(), option.names.begin(), option.names.end());
  return names;
}

// ---- bash

const char* BashKind(ValueKind kind) {
  // Choices and commands are both plain word lists to the script; BashCase writes the words
  // themselves next to the kind.
  switch (kind) {
    case ValueKind::Choices:
    case ValueKind::Commands:
      return "words";
    case ValueKind::LoanFiles:
      return "loans";
    case ValueKind::Files:
      return "files";
    case ValueKind::None:
      break;
  }
  return "none";
}

// Writes one arm of the script's case on $command. The arm first sets what the operands take, then
// an inner case on $prev overrides kind and words when the cursor stands right after an option
// that takes a value. The order matters, as the later assignment wins.
std::string BashCase(const CompletedCommand& command, const std::vector<std::string>& commandNames) {
  // The root has no name, and its '' pattern matches when no command word was found before the
  // cursor.
  std::string text = "    " + (command.name.empty() ? std::string("''") : command.name) + ")\n";
  text += "      options=" + Quoted(Words(AllOptionNames(command))) + "\n";
  std::vector<std::string> words = command.operands == ValueKind::Commands ? commandNames : command.operandChoices;
  // The words come on top of the loans kind set below, so both commands and loan files are
  // offered.
  if (command.name.empty()) words = commandNames;  // amortix COMMAND, or a loan file to open
  text += "      kind=" + std::string(command.name.empty() ? "loans" : BashKind(command.operands)) +
          " words=" + Quoted(Words(words)) + "\n";
  text += "      case $prev in\n";
  for (const CompletedOption& option : command.options) {
    // An option without a value gets no arm, which leaves the operand settings in force after it.
    if (!option.takesValue) continue;
    std::string names;
    for (const std::string& name : option.names) names += (names.empty() ? "" : "|") + name;
    const std::vector<std::string>& values = option.value == ValueKind::Commands ? commandNames : option.choices;
    // value=1 tells the script that a value is due, so a word starting with a dash is not
    // completed as an option name there. For a format option with two choices the arm reads:
    // -f|--format) kind=words words='text csv' value=1 ;;
    text +=
        "        " + names + ") kind=" + BashKind(option.value) + " words=" + Quoted(Words(values)) + " value=1 ;;\n";
  }
  text += "      esac\n      ;;\n";
  return text;
}

// ---- zsh

std::string ZshText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    // In an _arguments spec brackets enclose the description and colons separate the fields, so
    // these characters need a backslash to stand for themselves. Quoted is applied afterwards,
    // around the whole spec.
    if (c == '[' || c == ']' || c == '\\' || c == ':') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string ZshAction(ValueKind kind, const std::vector<std::string>& choices,
                      const std::vector<std::string>& commandNames) {
  switch (kind) {
    case ValueKind::Choices:
      return "(" + Words(choices) + ")";
    case ValueKind::Commands:
      return "(" + Words(commandNames) + ")";
    case ValueKind::LoanFiles:
      // (#i) makes the pattern ignore case, and (-.) keeps regular files, with symbolic links
      // followed.
      return "_files -g \"*.(#i)lpf(-.)\"";
    case ValueKind::Files:
      return "_files";
    case ValueKind::None:
      break;
  }
  // A single blank is the zsh action for a value that is required but has no matches to offer; the
  // message before it is still shown.
  return " ";
}

std::string ZshSpecs(const CompletedCommand& command, const std::vector<std::string>& commandNames,
                     const std::string& indent) {
  std::string text;
  for (const CompletedOption& option : command.options) {
    std::string flags;
    // Gives '(-f --format)'{-f,--format}'[...]'. The braces stay outside the quotes so that zsh
    // expands them into one spec per name, and the list in front stops the other name from being
    // offered once one is given.
    if (option.names.size() > 1) {
      flags = Quoted("(" + Words(option.names) + ")") + "{";
      for (std::size_t i = 0; i < option.names.size(); ++i) flags += (i == 0 ? "" : ",") + option.names[i];
      flags += "}";
    } else {
      flags = option.names.front();
    }
    std::string rest = "[" + ZshText(option.description) + "]";
    if (option.takesValue) {
      // The value's label is the last name without its dashes, in upper case: "--format" gives
      // FORMAT.
      rest += ":" + ZshText(Upper(option.names.back().substr(option.names.back().find_first_not_of('-')))) + ":" +
              ZshAction(option.value, option.choices, commandNames);
    }
    // Each spec ends in a line continuation, so the caller must follow the text with more of the
    // same command, as ZshCompletion does with "&& ret=0".
    text += indent + flags + Quoted(rest) + " \\\n";
  }
  if (command.operands != ValueKind::None) {
    text += indent +
            Quoted("*:" + std::string(command.operands == ValueKind::Commands ? "command" : "file") + ":" +
                   ZshAction(command.operands, command.operandChoices, commandNames)) +
            " \\\n";
  }
  return text;
}

// ---- fish

std::string FishLine(const std::string& condition, const CompletedOption& option,
                     const std::vector<std::string>& commandNames) {
  std::string line = "complete -c amortix -n " + Quoted(condition);
  // fish takes the names without dashes, long ones after -l and short ones after -s. The test for
  // two dashes has to decide, since a long name also starts with one.
  for (const std::string& name : option.names)
    line += (name.starts_with("--") ? " -l " + name.substr(2) : " -s " + name.substr(1));
  if (option.takesValue) {
    switch (option.value) {
      case ValueKind::Choices:
        line += " -x -a " + Quoted(Words(option.choices));
        break;
      case ValueKind::Commands:
        line += " -x -a " + Quoted(Words(commandNames));
        break;
      case ValueKind::LoanFiles:
        line += " -x -a '(__amortix_loan_files)'";
        break;
      case ValueKind::Files:
        // The script turns file completion off for the whole command with -f, so -F is needed to
        // bring it back here; -r says that a value must follow.
        line += " -r -F";
        break;
      case ValueKind::None:
        // -x means a value is required and no files are offered, so nothing is suggested for a
        // free value.
        line += " -x";
        break;
    }
  }
  return line + " -d " + Quoted(option.description) + "\n";
}

std::string FishOperands(const std::string& condition, ValueKind kind, const std::vector<std::string>& choices,
                         const std::vector<std::string>& commandNames) {
  const std::string head = "complete -c amortix -n " + Quoted(condition);
  switch (kind) {
    case ValueKind::Choices:
      return head + " -a " + Quoted(Words(choices)) + "\n";
    case ValueKind::Commands:
      return head + " -a " + Quoted(Words(commandNames)) + "\n";
    case ValueKind::LoanFiles:
      return head + " -a '(__amortix_loan_files)'\n";
    case ValueKind::Files:
      return head + " -F\n";
    case ValueKind::None:
      break;
  }
  // No line is needed for operands that complete nothing, because the script's general -f already
  // keeps files away.
  return "";
}

}  // namespace

CompletionModel CompletionModelOf(const CommandLine& commandLine) {
  CompletionModel model;
  // The empty name marks the root, and BashCase tests for it.
  model.root = CommandOf(commandLine.Root(), "");
  for (const CLI::App* command : commandLine.Commands())
    model.commands.push_back(CommandOf(*command, command->get_name()));
  return model;
}

std::string BashCompletion(const CompletionModel& model) {
  const std::vector<std::string> commandNames = NamesOf(model.commands);
  std::string cases = BashCase(model.root, commandNames);
  for (const CompletedCommand& command : model.commands) cases += BashCase(command, commandNames);
  std::string commandPattern;
  for (const std::string& name : commandNames) commandPattern += (commandPattern.empty() ? "" : "|") + name;
  // IFS is a newline so that file names with blanks stay whole in COMPREPLY; the word lists are
  // separated by blanks, so compgen -W runs in a subshell with IFS set to a blank. The loop stops
  // at the first word before the cursor that names a command. Directories are added for loans so
  // that a path can be completed step by step.
  return "# bash completion for amortix (made by: amortix completion bash)\n"
         "_amortix() {\n"
         "  local IFS=$'\\n' cur=${COMP_WORDS[COMP_CWORD]} prev= command= i\n"
         "  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    case ${COMP_WORDS[i]} in\n"
         "      " +
         commandPattern +
         ") command=${COMP_WORDS[i]}; break ;;\n"
         "    esac\n"
         "  done\n"
         "  local options= kind=none words= value=\n"
         "  case $command in\n" +
         cases +
         "  esac\n"
         "  COMPREPLY=()\n"
         "  if [[ -z $value && $cur == -* ]]; then\n"
         "    IFS=' ' read -r -a options <<<\"$options\"\n"
         "    COMPREPLY=($(IFS=' '; compgen -W \"${options[*]}\" -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  if [[ -n $words ]]; then\n"
         "    COMPREPLY=($(IFS=' '; compgen -W \"$words\" -- \"$cur\"))\n"
         "  fi\n"
         "  case $kind in\n"
         "    loans) COMPREPLY+=($(compgen -f -X '!*.[Ll][Pp][Ff]' -- \"$cur\") $(compgen -d -- \"$cur\")) ;;\n"
         "    files) COMPREPLY+=($(compgen -f -- \"$cur\")) ;;\n"
         "  esac\n"
         "}\n"
         "complete -o filenames -F _amortix amortix\n";
}

std::string ZshCompletion(const CompletionModel& model) {
  const std::vector<std::string> commandNames = NamesOf(model.commands);
  std::string text =
      "#compdef amortix\n"
      "# zsh completion for amortix (made by: amortix completion zsh)\n"
      "_amortix() {\n"
      "  local curcontext=$curcontext state line ret=1\n"
      "  typeset -A opt_args\n"
      "  _arguments -C \\\n";
  for (const CompletedOption& option : model.root.options) {
    // The exclusion list (- : *) stops zsh from offering options, operands or further words once a
    // root option is given.
    text += "    " + Quoted("(- : *)" + option.names.back() + "[" + ZshText(option.description) + "]") + " \\\n";
  }
  // The first word goes to the command state, which offers commands and loan files. The rest goes
  // to the arguments state, where $line[1] holds the command and selects its arm.
  text +=
      "    '1: :->command' \\\n"
      "    '*:: :->arguments' && ret=0\n"
      "  case $state in\n"
      "    command)\n"
      "      local -a commands\n"
      "      commands=(\n";
  // _describe splits each entry at the colon into the word and its description.
  for (const CompletedCommand& command : model.commands)
    text += "        " + Quoted(command.name + ":" + command.description) + "\n";
  text +=
      "      )\n"
      "      _describe -t commands 'amortix command' commands && ret=0\n"
      "      _files -g \"*.(#i)lpf(-.)\" && ret=0\n"
      "      ;;\n"
      "    arguments)\n"
      "      curcontext=${curcontext%:*:*}:amortix-$line[1]:\n"
      "      case $line[1] in\n";
  for (const CompletedCommand& command : model.commands) {
    text += "        " + command.name + ")\n          _arguments -s \\\n" +
            ZshSpecs(command, commandNames, "            ") + "            && ret=0\n          ;;\n";
  }
  // The last line calls the function because zsh runs the whole file on the first completion;
  // without the call that first attempt would only define it.
  text +=
      "      esac\n"
      "      ;;\n"
      "  esac\n"
      "  return ret\n"
      "}\n"
      "_amortix \"$@\"\n";
  return text;
}

std::string FishCompletion(const CompletionModel& model) {
  const std::vector<std::string> commandNames = NamesOf(model.commands);
  // The helper has fish complete the current word for a command name without completions, which
  // yields plain paths, then keeps those ending in .lpf in any case and those ending in a slash,
  // the directories.
  std::string text =
      "# fish completion for amortix (made by: amortix completion fish)\n"
      "function __amortix_loan_files --description 'Loan files (*.LPF in any case) and directories'\n"
      "    set -l files (complete -C \"__fish_command_without_completions \"(commandline -ct))\n"
      "    string match -r -i -- '^.*\\.lpf$' $files\n"
      "    string match -r -- '^.*/$' $files\n"
      "end\n"
      "complete -c amortix -f\n";
  for (const CompletedOption& option : model.root.options)
    text += FishLine("__fish_use_subcommand", option, commandNames);
  for (const CompletedCommand& command : model.commands) {
    text +=
        "complete -c amortix -n __fish_use_subcommand -a " + command.name + " -d " + Quoted(command.description) + "\n";
  }
  // Until a command is typed, the first word may also be a loan file.
  text += FishOperands("__fish_use_subcommand", ValueKind::LoanFiles, {}, commandNames);
  for (const CompletedCommand& command : model.commands) {
    // Limits a command's options and operands to lines that already hold the command.
    const std::string condition = "__fish_seen_subcommand_from " + command.name;
    for (const CompletedOption& option : command.options) text += FishLine(condition, option, commandNames);
    text += FishOperands(condition, command.operands, command.operandChoices, commandNames);
  }
  return text;
}

void AddCompletionCommand(CommandLine& commandLine) {
  // Shared ownership keeps the string alive after this function returns: the option writes into it
  // during parsing and the callback reads it later. commandLine is captured by reference, so it
  // must outlive the callback.
  auto shell = std::make_shared<std::string>();
  CLI::App* command =
      commandLine.Add("completion", "Prints the shell completion script for bash, zsh or fish", [shell, &commandLine] {
        // Building the model here, not at registration, includes commands added after this one.
        const CompletionModel model = CompletionModelOf(commandLine);
        const std::string script = *shell == "bash"  ? BashCompletion(model)
                                   : *shell == "zsh" ? ZshCompletion(model)
                                                     : FishCompletion(model);
        std::cout << script << std::flush;
        // The flush comes before this test, so a failure that shows only when the buffer is
        // written still changes the exit status.
        if (std::cout) return kExitOk;
        std::cerr << "amortix: cannot write to standard output\n";
        return kExitWriteFailure;
      });
  OneOf(command->add_option("SHELL", *shell, "bash, zsh or fish"), {"bash", "zsh", "fish"})->required();
}

}  // namespace amortix
