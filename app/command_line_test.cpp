#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/near_miss.h"

namespace amortix {
namespace {

// A command line with one subcommand "echo" taking a -n count; records what ran.
struct Probe {
  CommandLine commandLine;
  int count = 0;
  std::string ran;
  std::ostringstream out, err;

  // The callback and the -n option both refer to members of this object, so a Probe must stay
  // where it was built.
  Probe() {
    CLI::App* echo = commandLine.Add("echo", "Echoes", [this] {
      ran = "echo " + std::to_string(count);
      // 7 is none of the kExit statuses, so seeing it shows that the callback's own result came
      // through Run.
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
  // "bogus" parses without error as the FILE.LPF word and is refused afterwards for its extension;
  // the others fail in the parser.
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
      EXPECT_EQ(probe.err.str(), std::string("amortix: ") + c.word +
                                     " is neither a command nor a loan file (.LPF); amortix help lists the commands\n");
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
  // The buffer has no room of its own, so each character goes to overflow, whose eof marks the
  // stream as failed.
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

TEST(CommandLine, HelpNamesTheCommandAndItsOptions) {
  Probe root;
  EXPECT_EQ(root.Run({"help"}), 0);
  EXPECT_NE(root.out.str().find("echo"), std::string::npos) << root.out.str();
  EXPECT_NE(root.out.str().find("Exit status:"), std::string::npos) << root.out.str();
  EXPECT_NE(root.out.str().find("AMORTIX_PRINTER"), std::string::npos) << root.out.str();
  EXPECT_EQ(root.ran, "");

  Probe command;
  EXPECT_EQ(command.Run({"help", "echo"}), 0);
  EXPECT_NE(command.out.str().find("Usage: amortix echo"), std::string::npos) << command.out.str();
  EXPECT_NE(command.out.str().find("-n"), std::string::npos) << command.out.str();
  EXPECT_EQ(command.ran, "");

  Probe unknown;
  EXPECT_EQ(unknown.Run({"help", "ehco"}), kExitBadInput);
  EXPECT_EQ(unknown.err.str(),
            "amortix: ehco is not a command; did you mean echo? (amortix help lists the commands)\n");
}

TEST(CommandLine, AMistypedCommandOrOptionSaysWhatWasMeant) {
  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"ehco", "-n", "3"}, "amortix: ehco is not a command; did you mean echo? (amortix help lists the commands)"},
      {{"echo", "--versoin"},
       "amortix: echo has no option --versoin; did you mean --version? (amortix help echo gives the usage)"},
      // -h and -n are as near: no guess.
      {{"echo", "-m", "3"}, "amortix: echo has no option -m (amortix help echo gives the usage)"},
      {{"echo", "--count=3"}, "amortix: echo has no option --count (amortix help echo gives the usage)"},
      {{"--verison"},
       "amortix: amortix has no option --verison; did you mean --version? (amortix help gives the usage)"},
  };
  for (const Case& c : cases) {
    Probe probe;
    EXPECT_EQ(probe.Run(c.arguments), kExitBadInput) << c.line;
    EXPECT_EQ(probe.err.str(), c.line + "\n");
    EXPECT_EQ(probe.ran, "");
  }
  // The user's words are shown, never sent to the terminal as they are: a
  // C1 control or a byte of no UTF-8 character is escaped.
  Probe raw;
  EXPECT_EQ(raw.Run({"echo", "-n", "1", "\x98x\xff"}), kExitBadInput);
  EXPECT_EQ(raw.err.str(), "amortix: echo: \"\\230x\\377\" was not expected (amortix help echo gives the usage)\n");
  // A loan file is no mistyped command; a negative number is no option.
  Probe loan;
  EXPECT_EQ(loan.Run({"home.lpf"}), 0);
  EXPECT_EQ(loan.ran, "interactive home.lpf");
}

TEST(NearestName, TheNameAWordMostLikelyMeant) {
  const std::vector<std::string> commands = {"help", "new", "show", "compare", "report", "render", "completion"};
  struct Case {
    const char* word;
    std::optional<std::string> meant;
  };
  const std::vector<Case> cases = {
      {"shwo", "show"},         // two letters swapped: one edit
      {"sho", "show"},          // the only name it begins
      {"reprot", "report"},     //
      {"rport", "report"},      // one left out
      {"reportt", "report"},    // one too many
      {"nwe", "new"},           //
      {"rend", "render"},       // begins only render
      {"re", std::nullopt},     // begins report and render
      {"comp", std::nullopt},   // begins compare and completion
      {"bogus", std::nullopt},  // near nothing
      {"xyz", std::nullopt},    //
      {"shoe", "show"},         // one changed
      {"snow", "show"},         //
      {"sow", "show"},          //
      {"nw", "new"},            //
      {"ne", "new"},            //
      {"show", std::nullopt},   // a name itself needs no guess
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(NearestName(c.word, commands), c.meant) << c.word;

  // An option's one letter, changed, is another option, not a slip of it.
  const std::vector<std::string> options = {"-h", "--help", "--events", "--no-events"};
  const std::vector<Case> typed = {
      {"-f", std::nullopt},           // one change from -h, as every letter is
      {"-o", std::nullopt},           //
      {"--evnets", "--events"},       //
      {"--no-evnts", "--no-events"},  //
      {"-hh", "-h"},                  // one too many
      {"--h", "--help"},              // begins only --help
      {"--hepl", "--help"},           //
  };
  for (const Case& c : typed) EXPECT_EQ(NearestName(c.word, options), c.meant) << c.word;
}

TEST(NearestName, EditsAreCountedAsTypingSlipsAre) {
  struct Case {
    const char* a;
    const char* b;
    int edits;
  };
  for (const Case c : {Case{"", "", 0}, Case{"abc", "abc", 0}, Case{"", "abc", 3}, Case{"ab", "ba", 1},
                       Case{"kitten", "sitting", 3}, Case{"--formt", "--format", 1}, Case{"ca", "abc", 3}}) {
    EXPECT_EQ(EditDistance(c.a, c.b), c.edits) << c.a << " " << c.b;
    EXPECT_EQ(EditDistance(c.b, c.a), c.edits) << c.b << " " << c.a;
  }
}

}  // namespace
}  // namespace amortix
