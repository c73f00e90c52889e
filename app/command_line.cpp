#include "app/command_line.h"

#include <unistd.h>

#include <iostream>
#include <new>
#include <utility>

#include "app/render_subcommand.h"
#include "app/report_command.h"

#ifndef AMORTIX_VERSION
#define AMORTIX_VERSION "0"
#endif

namespace amortix {

CommandLine::CommandLine() : root_("Amortix: loan analysis for an 80 x 25 terminal.", "amortix") {
  root_.footer("Without a command, amortix starts the interactive program in the current directory.");
  root_.set_version_flag("--version", std::string("amortix ") + AMORTIX_VERSION);
  root_.require_subcommand(0, 1);
}

CLI::App* CommandLine::Add(const std::string& name, const std::string& description, std::function<int()> run) {
  CLI::App* command = root_.add_subcommand(name, description);
  command->footer("");  // the root's note on the interactive program is not the subcommand's
  subcommands_.push_back({command, std::move(run)});
  return command;
}

namespace {

// Help and version text, with the status it earns: 0 only when it was written.
int ShowText(const CLI::App& root, const CLI::Error& shown, std::ostream& out, std::ostream& err) {
  const int status = root.exit(shown, out, err);
  out.flush();
  if (out) return status;
  err << "amortix: cannot write to standard output\n";
  return kExitWriteFailure;
}

}  // namespace

int CommandLine::Run(const std::vector<std::string>& arguments, const std::function<int()>& interactive,
                     std::ostream& out, std::ostream& err) {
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
    root_.exit(e, out, err);
    return kExitBadInput;
  }
  for (const Subcommand& subcommand : subcommands_) {
    if (subcommand.command->parsed()) return subcommand.run();
  }
  return interactive();
}

void RegisterSubcommands(CommandLine& commandLine) {
  AddReportCommand(commandLine);
  AddRenderCommand(commandLine);
}

int RunMain(int argc, char** argv, const std::function<int()>& interactive) {
  try {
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
