#include "app/command_line.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <new>
#include <utility>

#include "app/apr_command.h"
#include "app/compare_command.h"
#include "app/events_command.h"
#include "app/new_command.h"
#include "app/refinance_command.h"
#include "app/render_subcommand.h"
#include "app/report_command.h"
#include "app/show_command.h"
#include "base/quoted_name.h"
#include "formats/loan_file.h"

#ifndef AMORTIX_VERSION
#define AMORTIX_VERSION "0"
#endif

namespace amortix {

namespace {

const std::string kVersion = std::string("amortix ") + AMORTIX_VERSION;

}  // namespace

CommandLine::CommandLine() : root_("Amortix: loan analysis for an 80 x 25 terminal.", "amortix") {
  root_.footer(
      "Without a command, amortix starts the interactive program in the current directory;\n"
      "with FILE.LPF, with that loan opened. See amortix(1) for the keys, files and environment.");
  root_.set_version_flag("--version", kVersion);
  root_.require_subcommand(0, 1);
  root_.add_option("FILE.LPF", loanFile_, "A loan file to open in the interactive program");
}

CLI::App* CommandLine::Add(const std::string& name, const std::string& description, std::function<int()> run) {
  CLI::App* command = root_.add_subcommand(name, description);
  command->footer("See amortix(1) for every option, the exit statuses and examples.");
  command->set_version_flag("--version", kVersion);
  subcommands_.push_back({command, std::move(run)});
  return command;
}

namespace {

// A usage error as one line, as Unix tools give it. The message quotes the
// user's words, so any other control byte in them is shown as its octal
// escape, never sent to the terminal.
std::string UsageLine(const CLI::ParseError& error) {
  std::string text;
  for (const char c : std::string(error.what())) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\r') {
      text += ' ';
    } else if (byte < 0x20 || byte == 0x7f) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      text += octal;
    } else {
      text += c;
    }
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return "amortix: " + text + " (amortix --help gives the usage)";
}

// Help and version text, with the status it earns: 0 only when it was written.
int ShowText(const CLI::App& root, const CLI::Error& shown, std::ostream& out, std::ostream& err) {
  const int status = root.exit(shown, out, err);
  out.flush();
  if (out) return status;
  err << "amortix: cannot write to standard output\n";
  return kExitWriteFailure;
}

}  // namespace

int CommandLine::Run(const std::vector<std::string>& arguments, const Interactive& interactive, std::ostream& out,
                     std::ostream& err) {
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    root_.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    return ShowText(root_, e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return ShowText(root_, e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return ShowText(root_, e, out, err);
  } catch (const CLI::ParseError& e) {
    err << UsageLine(e) << '\n';
    return kExitBadInput;
  }
  for (const Subcommand& subcommand : subcommands_) {
    if (subcommand.command->parsed()) return subcommand.run();
  }
  // A word that is no command is taken for a loan file only with the loan
  // file's extension, so that a mistyped command says so.
  if (!loanFile_.empty() && !HasLoanFileExtension(loanFile_)) {
    err << "amortix: " << QuotedName(loanFile_) << " is neither a command nor a loan file (" << kLoanFileExtension
        << "); amortix --help lists the commands\n";
    return kExitBadInput;
  }
  return interactive(loanFile_);
}

void RegisterSubcommands(CommandLine& commandLine) {
  AddNewCommand(commandLine);
  AddShowCommand(commandLine);
  AddCompareCommand(commandLine);
  AddReportCommand(commandLine);
  AddRenderCommand(commandLine);
  AddAprCommand(commandLine);
  AddRefinanceCommand(commandLine);
  AddEventCommands(commandLine);
}

int RunMain(int argc, char** argv, const CommandLine::Interactive& interactive) {
  try {
    // Nothing to parse: the screen starts without the commands being set up.
    if (argc <= 1) return interactive("");
    CommandLine commandLine;
    RegisterSubcommands(commandLine);
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return commandLine.Run(arguments, interactive, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // Whatever ran out of memory has been unwound; the line is written
    // without allocating anything more.
    static constexpr char kLine[] = "amortix: out of memory\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    return kExitWriteFailure;
  }
}

}  // namespace amortix
