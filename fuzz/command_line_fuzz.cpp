// The command line's parser (CLI11 with every subcommand registered) on
// arbitrary argument lists: parsing ends, and what escapes it is only
// CLI11's own error for help, version or a usage error, whose message
// CLI11 then formats without fault (help 0, a usage error not 0); at most
// one subcommand is chosen. Nothing is run: a parsed command would read
// and write files.
// The arguments are the input's bytes cut at each NUL byte.

#include <CLI/CLI.hpp>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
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
  CLI::App& root = commandLine.Root();
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  std::ostringstream out, err;
  try {
    root.parse(reversed);
  } catch (const CLI::CallForHelp& shown) {
    CheckOn(root.exit(shown, out, err) == 0 && !out.str().empty(), "help without text or with a failure", bytes);
    return 0;
  } catch (const CLI::CallForAllHelp& shown) {
    CheckOn(root.exit(shown, out, err) == 0 && !out.str().empty(), "help without text or with a failure", bytes);
    return 0;
  } catch (const CLI::CallForVersion& shown) {
    CheckOn(root.exit(shown, out, err) == 0 && !out.str().empty(), "version without text or with a failure", bytes);
    return 0;
  } catch (const CLI::ParseError& error) {
    CheckOn(root.exit(error, out, err) != 0 && !err.str().empty(), "a usage error without a message", bytes);
    return 0;
  }
  std::size_t chosen = 0;
  for (const CLI::App* command : root.get_subcommands()) chosen += command->parsed() ? 1 : 0;
  CheckOn(chosen <= 1, "more than one command chosen", bytes);
  return 0;
}
