#pragma once
// Runs a shell command line (the built program, usually) in a directory and
// collects its standard output, standard error and exit status.

#include <string>

namespace amortix::testkit {

struct CommandResult {
  int status = -1;  // the exit status; 128 + n when killed by signal n
  std::string out, err;
};

// `command` runs under sh -c in `directory`; AMORTIX_PRINTER and NO_COLOR
// of the test's environment do not reach it.
CommandResult RunIn(const std::string& directory, const std::string& command);

// The whole of a file, byte for byte; empty when it cannot be read.
std::string FileContents(const std::string& path);

// The value of the line of `show`'s text labelled `label` ("  Payment   1,264.14"
// gives "1,264.14"), or "<label not shown>".
std::string Shown(const std::string& text, const std::string& label);

// `text` in single quotes for sh.
std::string ShellQuote(const std::string& text);

}  // namespace amortix::testkit
