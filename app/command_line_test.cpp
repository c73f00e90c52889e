#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace amortix {
namespace {

// A command line with one subcommand "echo" taking a -n count; records what ran.
struct Probe {
  CommandLine commandLine;
  int count = 0;
  std::string ran;
  std::ostringstream out, err;

  Probe() {
    CLI::App* echo = commandLine.Add("echo", "Echoes", [this] {
      ran = "echo " + std::to_string(count);
      return 7;
    });
    echo->add_option("-n", count);
  }
  int Run(const std::vector<std::string>& arguments) {
    return commandLine.Run(
        arguments,
        [this](const std::string& loanFile) {
          ran = "interactive" + (loanFile.empty() ? "" : " " + loanFile);
          return 0;
        },
        out, err);
  }
};

TEST(CommandLine, NoArgumentsStartsTheInteractiveProgram) {
  Probe probe;
  EXPECT_EQ(probe.Run({}), 0);
  EXPECT_EQ(probe.ran, "interactive");
  EXPECT_EQ(probe.out.str() + probe.err.str(), "");
}

TEST(CommandLine, ASubcommandRunsWithItsOptionsAndGivesItsStatus) {
  Probe probe;
  EXPECT_EQ(probe.Run({"echo", "-n", "3"}), 7);
  EXPECT_EQ(probe.ran, "echo 3");
}

TEST(CommandLine, UsageErrorsAreStatusTwoAndRunNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"bogus"}, {"--bogus"}, {"echo", "-n", "x"}, {"echo", "extra"}, {"echo", "-n"}};
  for (const auto& arguments : cases) {
    Probe probe;
    EXPECT_EQ(probe.Run(arguments), kExitBadInput) << arguments[0];
    EXPECT_EQ(probe.ran, "") << arguments[0];
    EXPECT_NE(probe.err.str(), "") << arguments[0];
  }
}

// A word that is no command opens the interactive program only when it
// names a loan file: a name and .LPF, in any case.
TEST(CommandLine, OnlyALoanFileNameOpensTheInteractiveProgram) {
  const struct {
    const char* word;
    bool opens;
  } cases[] = {{"HOME.LPF", true}, {"loans/home.lpf", true}, {"loans/.LPF", false}, {"HOME.TXT", false}};
  for (const auto& c : cases) {
    Probe probe;
    const int status = probe.Run({c.word});
    EXPECT_EQ(status, c.opens ? 0 : kExitBadInput) << c.word;
    EXPECT_EQ(probe.ran, c.opens ? std::string("interactive ") + c.word : "") << c.word;
    if (!c.opens) {
      EXPECT_EQ(probe.err.str(),
                std::string("amortix: ") + c.word +
                    " is neither a command nor a loan file (.LPF); amortix --help lists the commands\n");
    }
  }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
  Probe help;
  EXPECT_EQ(help.Run({"--help"}), 0);
  EXPECT_NE(help.out.str().find("echo"), std::string::npos);
  EXPECT_EQ(help.ran, "");

  Probe version;
  EXPECT_EQ(version.Run({"--version"}), 0);
  EXPECT_EQ(version.out.str().rfind("amortix ", 0), 0u);
  EXPECT_EQ(version.ran, "");
}

// Standard output on a full disk (or closed): help and version are not shown,
// so the status must not say they were.
TEST(CommandLine, HelpAndVersionThatCannotBeWrittenAreStatusOne) {
  struct RefusingBuffer : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
  };
  for (const char* flag : {"--help", "--version", "echo --help"}) {
    Probe probe;
    RefusingBuffer refusing;
    std::ostream full(&refusing);
    std::vector<std::string> arguments;
    std::istringstream words(flag);
    for (std::string word; words >> word;) arguments.push_back(word);
    EXPECT_EQ(probe.commandLine.Run(
                  arguments, [](const std::string&) { return 0; }, full, probe.err),
              kExitWriteFailure)
        << flag;
    EXPECT_NE(probe.err.str().find("cannot write"), std::string::npos) << flag << ": " << probe.err.str();
  }
}

}  // namespace
}  // namespace amortix
