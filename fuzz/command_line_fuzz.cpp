// The command line's parser (CLI11 with every subcommand registered, and
// the program's own checks of the words) on arbitrary argument lists:
// parsing ends; help and version are text with status 0; a usage error is
// exactly one line beginning "amortix: ", its bytes printable UTF-8 (the
// user's words escaped), with a status that is not 0; at
// most one subcommand is chosen. Nothing is run: a parsed command would
// read and write files.
// The arguments are the input's bytes cut at each NUL byte.

#include <CLI/CLI.hpp>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "base/quoted_name.h"
#include "fuzz/fuzz_check.h"

namespace {

using amortix::fuzz::CheckOn;

std::vector<std::string> Arguments(std::string_view bytes) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  for (std::size_t nul; (nul = bytes.find('\0', start)) != std::string_view::npos && arguments.size() < 64;
       start = nul + 1) {
    arguments.emplace_back(bytes.substr(start, nul - start));
  }
  if (start < bytes.size() && arguments.size() < 64) arguments.emplace_back(bytes.substr(start));
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> arguments = Arguments(bytes);
  amortix::CommandLine commandLine;
  amortix::RegisterSubcommands(commandLine);
  std::ostringstream out, err;
  const int status = commandLine.Parse(arguments, out, err);
  if (status == 0) {
    CheckOn(!out.str().empty() && err.str().empty(), "help or version without text, or with a failure", bytes);
    return 0;
  }
  if (status > 0) {
    const std::string line = err.str();
    CheckOn(line.rfind("amortix: ", 0) == 0 && !line.empty() && line.find('\n') == line.size() - 1,
            "a usage error that is not one line", bytes);
    CheckOn(amortix::AllPrintable(std::string_view(line).substr(0, line.size() - 1)),
            "a usage error with a byte that could steer the terminal", bytes);
    CheckOn(out.str().empty(), "a usage error that wrote to standard output", bytes);
    return 0;
  }
  std::size_t chosen = 0;
  for (const CLI::App* command : commandLine.Root().get_subcommands()) chosen += command->parsed() ? 1 : 0;
  CheckOn(chosen <= 1, "more than one command chosen", bytes);
  return 0;
}
