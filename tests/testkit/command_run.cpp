/*
 * Runs a command through the shell and gathers what it leaves behind: standard output comes
 * through a pipe, standard error through a temporary file in the working directory that is deleted
 * afterwards. Shown then picks a labelled value out of such text.
 */
#include "tests/testkit/command_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace amortix::testkit {

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped one
  // and reopens it: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string FileContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

CommandResult RunIn(const std::string& directory, const std::string& command) {
  const std::string errFile = directory + "/.stderr";
  const std::string line = "cd " + ShellQuote(directory) + " && unset AMORTIX_PRINTER NO_COLOR && (" + command +
                           ") 2>" + ShellQuote(errFile);
  CommandResult result;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[65536];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, got);
  const int wait = ::pclose(pipe);
  result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  // pclose has waited for the shell to end, so the error file is complete here.
  result.err = FileContents(errFile);
  std::remove(errFile.c_str());
  return result;
}

std::string Shown(const std::string& text, const std::string& label) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  " + label + " ", 0) == 0) return line.substr(line.find_first_not_of(' ', label.size() + 2));
  }
  return "<" + label + " not shown>";
}

}  // namespace amortix::testkit
