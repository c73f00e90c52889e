/*
 * Turns the program's arguments into an exit status: Parse answers help, version and usage errors
 * itself, and Run hands the rest to a subcommand or to the interactive program. RunMain builds a
 * CommandLine, registers the subcommands and calls Run; registration has to be finished before
 * then, because Parse reads the command names as it starts. Parse judges the first word before
 * CLI11 sees the arguments and rewords CLI11's errors afterwards. CLI11 stores operands in
 * loanFile_ and helpCommand_, which Run reads once the parse has succeeded. The constructor adds
 * help first, and Run counts on finding it at the front of subcommands_.
 */
#include "app/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <utility>

#include "app/apr_command.h"
#include "app/compare_command.h"
#include "app/events_command.h"
#include "app/near_miss.h"
#include "app/new_command.h"
#include "app/refinance_command.h"
#include "app/render_subcommand.h"
#include "app/report_command.h"
#include "app/shell_completion.h"
#include "app/show_command.h"
#include "base/quoted_name.h"
#include "formats/loan_file.h"

#ifndef AMORTIX_VERSION
// A build that defines no version still compiles, and --version then prints "amortix 0".
#define AMORTIX_VERSION "0"
#endif

namespace amortix {

// The statuses listed here repeat kExitOk, kExitWriteFailure and kExitBadInput in words, so a
// change to those constants has to be made here too, and in the shorter footer that Add gives each
// command.
const char* const kHelpFooter =
    "Without a command, amortix starts the interactive program in the current directory;\n"
    "with FILE.LPF, with that loan opened.\n"
    "\n"
    "Environment:\n"
    "  AMORTIX_PRINTER  where printed reports go: a file (default LPT1.PRN), |command,\n"
    "                   a .pdf file, or a directory of PDFs\n"
    "  AMORTIX_PAPER    letter or a4: the sheet of PDF pages (else PAPERSIZE, PAPERCONF,\n"
    "                   /etc/papersize as libpaper has them, else letter)\n"
    "  NO_COLOR         set: the interactive program in monochrome\n"
    "  TERM, LC_ALL     the terminal, and a UTF-8 locale for box characters\n"
    "\n"
    "Exit status:\n"
    "  0    done\n"
    "  1    the output could not be written: a full disk, a missing directory, a file\n"
    "       that exists (without --force), a FIFO or a device; or memory ran out\n"
    "  2    bad usage or an input that cannot be used, a PDF or printer stream\n"
    "       for a terminal included\n"
    "  130  stopped with Ctrl+C\n"
    "\n"
    "amortix help COMMAND gives a command's options; amortix(1) says everything.";

namespace {

const std::string kVersion = std::string("amortix ") + AMORTIX_VERSION;

// Help columns wide enough for "-f,--format text|csv|json".
constexpr std::size_t kHelpColumn = 36;

// The separator goes before a word once some text is there, so {"text", "csv"} with "|" gives
// "text|csv" with none at either end; no words give "".
std::string Join(const std::vector<std::string>& words, const char* separator) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : separator) + word;
  return text;
}

}  // namespace

// The match is exact, case included. The validator runs during the parse, long after this call has
// returned, so the lambda holds its own copies of the choices and of the joined list.
CLI::Option* OneOf(CLI::Option* option, const std::vector<std::string>& choices) {
  const std::string listed = Join(choices, ", ");
  option
      ->check(CLI::Validator(
          [choices, listed](const std::string& text) {
            // An empty string tells CLI11 that the value is accepted; other text becomes the
            // error, as in "xml is not one of text, csv".
            if (std::find(choices.begin(), choices.end(), text) != choices.end()) return std::string();
            return QuotedName(text) + " is not one of " + listed;
          },
          ""))
      ->type_name(Join(choices, "|"));
  return option;
}

CLI::Option* OneOf(CLI::Option* option, std::initializer_list<std::string> choices) {
  // Naming the vector type selects the other overload; passing `choices` on as it is would call
  // this function again without end.
  return OneOf(option, std::vector<std::string>(choices));
}

// The range is worded once, and the lambda copies it with both limits because the check outlives
// this call.
CLI::Validator WholeNumber(int least, int most) {
  const std::string range = "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
  return CLI::Validator(
      [least, most, range](const std::string& text) {
        std::size_t digits = 0;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
        // The order of these tests matters: std::stoi is reached only for one to nine digits, at
        // most 999999999, which fits an int and so cannot throw. Empty text, a sign, a space or a
        // decimal point fails before that. Leading zeros count towards the nine digits.
        if (digits == 0 || digits != text.size() || digits > 9 || std::stoi(text) < least || std::stoi(text) > most)
          return QuotedName(text) + " is not " + range;
        return std::string();
      },
      "");
}

CommandLine::CommandLine() : root_("Amortix: loan analysis for an 80 x 25 terminal.", "amortix") {
  root_.footer(kHelpFooter);
  root_.get_formatter()->column_width(kHelpColumn);
  root_.get_formatter()->label("SUBCOMMAND", "COMMAND");
  root_.set_version_flag("--version", kVersion);
  // None is allowed, for the interactive program. The maximum of one also makes CLI11 read a
  // second command name as an operand, which is how "help echo" hands "echo" to help instead of
  // choosing echo as well.
  root_.require_subcommand(0, 1);
  root_.add_option("FILE.LPF", loanFile_, "A loan file to open in the interactive program")->type_name("");
  // This has to stay the first Add, since Run recognises help as subcommands_.front(). Run answers
  // it through ShowHelp, so the function given here only fills the place.
  CLI::App* help = Add("help", "Shows the help of amortix, or of a command", [] { return kExitOk; });
  help->add_option("COMMAND", helpCommand_, "The command")->type_name("");
}

CLI::App* CommandLine::Add(const std::string& name, const std::string& description, std::function<int()> run) {
  // root_ owns the new App; the pointer kept in subcommands_ and returned to the caller is good
  // for as long as this CommandLine lives.
  CLI::App* command = root_.add_subcommand(name, description);
  command->group("Commands");
  // CLI11 lets a subcommand inherit its parent's footer, so without this each command's help would
  // end with the whole of kHelpFooter.
  command->footer(
      "Exit status: 0 done, 1 the output could not be written, 2 bad usage or input.\n"
      "See amortix(1) for every option and examples.");
  // The version flag is not inherited; it is set again so that "amortix echo --version" works as
  // "amortix --version" does.
  command->set_version_flag("--version", kVersion);
  // `run` is kept here and not given to CLI11 as a callback, so Parse can be used alone without
  // running a command.
  subcommands_.push_back({command, std::move(run)});
  return command;
}

std::vector<const CLI::App*> CommandLine::Commands() const {
  std::vector<const CLI::App*> commands;
  commands.reserve(subcommands_.size());
  for (const Subcommand& subcommand : subcommands_) commands.push_back(subcommand.command);
  return commands;
}

namespace {

// Help and version text, with the status it earns: 0 only when it was written.
int Written(std::ostream& out, std::ostream& err, int status) {
  // Text may sit in the stream's buffer until now, and a full disk shows only when it is flushed.
  // Testing the stream without this could report success for help that was never written.
  out.flush();
  if (out) return status;
  err << "amortix: cannot write to standard output\n";
  return kExitWriteFailure;
}

int ShowText(const CLI::App& root, const CLI::Error& shown, std::ostream& out, std::ostream& err) {
  // For help and version, exit() prints the text to `out` and returns 0; Written turns that into
  // kExitWriteFailure if the stream failed.
  return Written(out, err, root.exit(shown, out, err));
}

std::vector<std::string> CommandNames(const std::vector<const CLI::App*>& commands) {
  std::vector<std::string> names;
  names.reserve(commands.size());
  for (const CLI::App* command : commands) names.push_back(command->get_name());
  return names;
}

// The refusal of a word that names no command ("amortix shwo").
std::string NotACommand(const std::string& word, const std::vector<std::string>& names) {
  // NearestName gives nothing when no name is near or when several fit equally, and the word then
  // gets the general refusal below, as HOME.TXT does.
  if (const std::optional<std::string> meant = NearestName(word, names))
    return QuotedName(word) + " is not a command; did you mean " + *meant + "? (amortix help lists the commands)";
  return QuotedName(word) + " is neither a command nor a loan file (" + kLoanFileExtension +
         "); amortix help lists the commands";
}

// The first word that is not an option: the command, or the loan file the
// interactive program opens ("" when there is none).
std::string FirstWord(const std::vector<std::string>& arguments) {
  // The root's own options are flags that take no value, so the first word without a dash cannot
  // belong to an option before it. After "--" words are operands, so no command is looked for
  // there. A lone "-" counts as a word.
  for (const std::string& argument : arguments) {
    if (argument == "--") return "";
    if (argument == "-" || !argument.starts_with("-")) return argument;
  }
  return "";
}

// Every name of the options of `command` ("-o", "--output", ...).
std::vector<std::string> OptionNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    // CLI11 keeps names without their dashes; they are put back so that the names compare directly
    // with what was typed. Operands have neither kind of name and add nothing.
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return names;
}

// An option that `command` does not have, among `arguments` after the
// command's word: the line that names it, with the option meant.
std::optional<std::string> UnknownOption(const CLI::App& command, const std::vector<std::string>& arguments,
                                         const std::string& context) {
  const std::vector<std::string> names = OptionNames(command);
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    // Passes over operands, a lone "-" and negative numbers such as -5, which are values and not
    // options.
    if (argument.size() < 2 || argument[0] != '-' || std::isdigit(static_cast<unsigned char>(argument[1]))) continue;
    // "--count=3" is looked up, and reported, as "--count"; without "=" the whole argument is the
    // name.
    const std::string name = argument.substr(0, argument.find('='));
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    if (name.size() > 2 && name[1] != '-' && std::find(names.begin(), names.end(), name.substr(0, 2)) != names.end())
      continue;  // -ofile: a short option with its value
    std::string line = context + " has no option " + QuotedName(name);
    if (const std::optional<std::string> meant = NearestName(name, names)) line += "; did you mean " + *meant + "?";
    return line;
  }
  return std::nullopt;
}

// The first of `arguments` that CLI11 listed as not expected ("The
// following arguments were not expected: c b", its own order), as typed.
std::string FirstNotExpected(const std::string& listed, const std::vector<std::string>& arguments) {
  // The spaces at both ends let the search match whole words only: "b" is found in " c b " but not
  // in " abc ". If nothing matches, CLI11's list is returned as it came.
  const std::string words = " " + listed + " ";
  for (const std::string& argument : arguments) {
    if (!argument.empty() && words.find(" " + argument + " ") != std::string::npos) return argument;
  }
  return listed;
}

// CLI11's message in the program's words where its own reads oddly: a
// value that is no number, words past the last operand, an option given
// without its value or twice. `arguments` are those after the command's word.
std::string InPlainWords(const CLI::ParseError& e, const CLI::App& command, const std::vector<std::string>& arguments,
                         bool isCommand) {
  // Each case below asks for both the exception's type and the wording it takes apart. A message
  // that fits none is returned unchanged at the end, so a different wording in CLI11 loses only
  // the plainer line.
  const std::string what = e.what();
  const std::size_t colon = what.find(": ");
  if (dynamic_cast<const CLI::ConversionError*>(&e) != nullptr && what.starts_with("Could not convert: ")) {
    // "Could not convert: -n = x" becomes "-n x: not a number": the name lies between the colon
    // and " = ", the value after it.
    const std::size_t equals = what.find(" = ", colon);
    if (equals != std::string::npos)
      return what.substr(colon + 2, equals - colon - 2) + " " + QuotedName(what.substr(equals + 3)) + ": not a number";
  }
  if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr && colon != std::string::npos) {
    const std::string first = QuotedName(FirstNotExpected(what.substr(colon + 2), arguments));
    return first + " was not expected" + (isCommand ? "" : ": the interactive program opens one loan file");
  }
  // "--at: 1 required YYYY-MM-DD missing": the option ends the line.
  constexpr std::string_view kRequired = ": 1 required ", kMissing = " missing";
  if (const std::size_t at = what.find(kRequired); dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr &&
                                                   at != std::string::npos && what.ends_with(kMissing)) {
    // In "--at: 1 required YYYY-MM-DD missing" the name ends at 4 and the type starts at 4 + 13 =
    // 17; 35 - 8 - 17 leaves its 10 characters, giving "--at needs a value: YYYY-MM-DD".
    const std::size_t type = at + kRequired.size();
    std::string name = what.substr(0, at);  // named as typed: -o, not --output
    if (const CLI::Option* option = command.get_option_no_throw(name)) {
      // Searched from the back, because the option lacking its value is the last one typed; an
      // earlier use may have been spelled the other way.
      const auto typed = std::find_if(arguments.rbegin(), arguments.rend(),
                                      [option](const std::string& word) { return option->check_name(word); });
      if (typed != arguments.rend()) name = *typed;
    }
    return name + " needs a value: " + what.substr(type, what.size() - kMissing.size() - type);
  }
  // "--output is required": the option as the usage shows it, "-o FILE.LPF".
  if (constexpr std::string_view kIsRequired = " is required";
      dynamic_cast<const CLI::RequiredError*>(&e) != nullptr && what.ends_with(kIsRequired)) {
    // Null when the text before " is required" names no option of this command; CLI11's line then
    // stands. So it does for an option without a short name, or for one that needs no value.
    const CLI::Option* option = command.get_option_no_throw(what.substr(0, what.size() - kIsRequired.size()));
    if (option != nullptr && !option->get_snames().empty() && option->get_expected_min() > 0)
      return "-" + option->get_snames().front() + " " + option->get_type_name() + std::string(kIsRequired);
  }
  constexpr std::string_view kAtMostOne = ": At Most 1 required but received ";
  // "--output: At Most 1 required but received 2" becomes "--output is given 2 times; it takes
  // one".
  if (const std::size_t at = what.find(kAtMostOne);
      dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr && at != std::string::npos) {
    return what.substr(0, at) + " is given " + what.substr(at + kAtMostOne.size()) + " times; it takes one";
  }
  return what;
}

// A command named after the interactive program's loan file
// ("amortix HOME.LPF show"): the line that puts it first.
std::optional<std::string> CommandAfterLoanFile(const std::vector<std::string>& arguments,
                                                const std::vector<std::string>& names) {
  const auto end = std::find(arguments.begin(), arguments.end(), "--");  // after it, words are files
  const auto command = std::find_first_of(arguments.begin(), end, names.begin(), names.end());
  if (command == end) return std::nullopt;
  std::string usage = "amortix " + *command;
  // Only the words before the command are moved behind it: "HOME.LPF show" suggests "amortix show
  // HOME.LPF". What followed the command is left out of the suggestion.
  for (auto word = arguments.begin(); word != command; ++word) usage += " " + QuotedName(*word);
  return *command + " comes before its loan files: " + usage + " (amortix help " + *command + " gives the usage)";
}

}  // namespace

int CommandLine::ShowHelp(const std::string& command, std::ostream& out, std::ostream& err) const {
  if (command.empty()) {
    // Not root_.help(), which would give the help of the command chosen: help.
    out << root_.get_formatter()->make_help(&root_, root_.get_name(), CLI::AppFormatMode::Normal);
    return Written(out, err, kExitOk);
  }
  for (const Subcommand& subcommand : subcommands_) {
    if (subcommand.command->get_name() == command) {
      // The root's name is passed as the prefix, so the usage line reads "amortix echo" and not
      // just "echo".
      out << subcommand.command->help(root_.get_name());
      return Written(out, err, kExitOk);
    }
  }
  err << "amortix: " << OneLine(NotACommand(command, CommandNames(Commands()))) << '\n';
  return kExitBadInput;
}

int CommandLine::Parse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> names = CommandNames(Commands());
  const std::string word = FirstWord(arguments);
  const bool isCommand = std::find(names.begin(), names.end(), word) != names.end();
  // Done before CLI11 parses, which would accept any word as the FILE.LPF operand. It also comes
  // before the flags are looked at, so "--help bogus" is refused as well.
  if (!word.empty() && !isCommand && !HasLoanFileExtension(word)) {
    err << "amortix: " << OneLine(NotACommand(word, names)) << '\n';
    return kExitBadInput;
  }
  if (!isCommand) {
    if (const std::optional<std::string> line = CommandAfterLoanFile(arguments, names)) {
      err << "amortix: " << OneLine(*line) << '\n';
      return kExitBadInput;
    }
  }
  const std::string usage = isCommand ? "amortix help " + word : std::string("amortix help");

  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  // The help and version exceptions derive from CLI::ParseError, so their handlers have to come
  // before the general one, which would report them as usage errors. CLI11 consumes the reversed
  // copy as it parses; the messages below work from `arguments`, which stays whole and in typed
  // order.
  try {
    root_.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    return ShowText(root_, e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return ShowText(root_, e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return ShowText(root_, e, out, err);
  } catch (const CLI::ParseError& e) {
    // An option the command does not have is what went wrong, whatever
    // CLI11 noticed first (a required operand missing after it, say).
    const CLI::App* command = isCommand ? root_.get_subcommand(word) : &root_;
    // The search cannot fail: `word` was taken from these arguments, and FirstWord returned its
    // first occurrence. Adding 1 leaves the command itself out of `rest`.
    const auto after = isCommand ? std::find(arguments.begin(), arguments.end(), word) + 1 : arguments.begin();
    const std::vector<std::string> rest(after, arguments.end());
    std::string line = (isCommand ? word + ": " : std::string()) + InPlainWords(e, *command, rest, isCommand);
    // Replaces the whole line, the "echo: " prefix included, since UnknownOption begins with the
    // command's name itself: "echo has no option --versoin".
    if (std::optional<std::string> unknown = UnknownOption(*command, rest, isCommand ? word : "amortix"))
      line = *std::move(unknown);
    err << "amortix: " << OneLine(line) << " (" << usage << " gives the usage)\n";
    return kExitBadInput;
  }
  return -1;
}

int CommandLine::Run(const std::vector<std::string>& arguments, const Interactive& interactive, std::ostream& out,
                     std::ostream& err) {
  // Statuses are zero or more, so -1 from Parse can only mean that there is still something to
  // run.
  if (const int shown = Parse(arguments, out, err); shown >= 0) return shown;
  // Has to come before the loop, which would otherwise call help's placeholder function and return
  // kExitOk with nothing shown.
  if (subcommands_.front().command->parsed()) return ShowHelp(helpCommand_, out, err);
  // At most one subcommand can have been parsed, so the order of this search does not affect which
  // one runs.
  for (const Subcommand& subcommand : subcommands_) {
    if (subcommand.command->parsed()) return subcommand.run();
  }
  // loanFile_ is still "" when no operand was given, which Interactive takes as no loan to open.
  return interactive(loanFile_);
}

// The order of these calls is the order Commands() returns, after help, which the constructor has
// already added.
void RegisterSubcommands(CommandLine& commandLine) {
  AddNewCommand(commandLine);
  AddShowCommand(commandLine);
  AddCompareCommand(commandLine);
  AddReportCommand(commandLine);
  AddRenderCommand(commandLine);
  AddAprCommand(commandLine);
  AddRefinanceCommand(commandLine);
  AddEventCommands(commandLine);
  AddCompletionCommand(commandLine);
}

int RunMain(int argc, char** argv, const CommandLine::Interactive& interactive) {
  try {
    // Nothing to parse: the screen starts without the commands being set up.
    if (argc <= 1) return interactive("");
    // Lives until Run has returned, because the parsed options and the stored functions are used
    // throughout the run.
    CommandLine commandLine;
    RegisterSubcommands(commandLine);
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return commandLine.Run(arguments, interactive, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // Whatever ran out of memory has been unwound; the line is written
    // without allocating anything more.
    static constexpr char kLine[] = "amortix: out of memory\n";
    // write() goes straight to the descriptor, past std::cerr. The length leaves out the literal's
    // closing null, and the result is kept only to be ignored: there is nothing left to try if
    // this fails too.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    return kExitWriteFailure;
  }
}

}  // namespace amortix
