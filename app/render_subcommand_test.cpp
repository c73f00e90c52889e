#include "app/render_subcommand.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"
#include "tests/testkit/sanitizers.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

class RenderSubcommand : public testing::Test {
 protected:
  // Each call builds a new CommandLine, so options do not carry over from one run to the next, but
  // out_ and err_ keep collecting until a test clears them.
  int Run(const std::vector<std::string>& arguments) {
    CommandLine commandLine;
    AddRenderCommand(commandLine, err_);
    return commandLine.Run(
        arguments, [](const std::string&) { return -1; }, out_, err_);
  }
  std::string WriteStream(const std::string& name, const std::string& bytes) {
    const std::string path = scratch_.Path(name);
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a run reads it. Binary mode keeps them unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  testkit::ScratchDirectory scratch_;
  std::ostringstream out_, err_;
};

TEST_F(RenderSubcommand, WritesThePdfBesideTheStreamOrWhereAsked) {
  // Two pages, not three: the last form feed ends the second page without starting another.
  const std::string in = WriteStream("LPT1.PRN", "one\fTWO\f");
  EXPECT_EQ(Run({"render", in}), kExitOk);
  EXPECT_EQ(testkit::PdfPageCount(scratch_.Path("LPT1.pdf")), 2);
  EXPECT_EQ(Run({"render", "-o", scratch_.Path("elsewhere.pdf"), in}), kExitOk);
  EXPECT_NE(testkit::PdfPageText(scratch_.Path("elsewhere.pdf"), 2).find("TWO"), std::string::npos);
  EXPECT_EQ(err_.str(), "");
}

TEST_F(RenderSubcommand, FailuresGiveTheirStatus) {
  const std::string in = WriteStream("LPT1.PRN", "text");
  EXPECT_EQ(Run({"render", scratch_.Path("missing.prn")}), kExitBadInput);
  // Cleared so that the prefix check below sees the second failure's line and not the first one's.
  err_.str("");
  EXPECT_EQ(Run({"render", "-o", scratch_.Path("no/such/dir.pdf"), in}), kExitWriteFailure);
  EXPECT_EQ(err_.str().rfind("amortix: ", 0), 0u) << err_.str();
}

// A PDF never replaces a loan file or the settings, whatever -o says.
TEST_F(RenderSubcommand, NeverWritesOverALoanFileOrTheSettings) {
  const std::string loan =
      "\"Home Loan\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n";
  const std::string settings = "\"M\",\"L\",\"S\",7,14,2,13,0,0,3,15,20,21,5,14,4,\"X\",\"N\",\"N\"\r\n";
  const std::string in = WriteStream("big.prn", "a report\f");
  WriteStream("VICTIM.LPF", loan);
  WriteStream("loan.pdf", loan);
  WriteStream("COVER5.DAT", settings);
  for (const char* output : {"VICTIM.LPF", "victim.lpf", "loan.pdf", "COVER5.DAT"}) {
    err_.str("");
    EXPECT_EQ(Run({"render", "-o", scratch_.Path(output), in}), kExitBadInput) << output;
    const std::string said = err_.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("amortix: the output ", 0), 0u) << said;
  }
  EXPECT_EQ(testkit::FileContents(scratch_.Path("VICTIM.LPF")), loan);
  EXPECT_EQ(testkit::FileContents(scratch_.Path("loan.pdf")), loan);
  EXPECT_EQ(testkit::FileContents(scratch_.Path("COVER5.DAT")), settings);
  EXPECT_FALSE(fs::exists(scratch_.Path("victim.lpf")));
  // The PDF beside a stream is refused too when that name holds a loan.
  const std::string named = WriteStream("HOME.PRN", "a report\f");
  WriteStream("HOME.pdf", loan);
  EXPECT_EQ(Run({"render", named}), kExitBadInput);
  EXPECT_EQ(testkit::FileContents(scratch_.Path("HOME.pdf")), loan);
}

// The built program under a limit on its memory and a bound on its time
// (against a hang: far more than any of these takes on a busy machine):
// its exit status, or 128 + the signal that ended it (SIGALRM for the
// bound), and what it wrote to standard error.
struct Limited {
  int status = -1;
  std::string err;
};
Limited RunWithMemoryLimit(const std::vector<std::string>& arguments, rlim_t bytes, const std::string& errFile) {
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(99);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, STDERR_FILENO);
    ::alarm(600);
    std::vector<char*> argv = {const_cast<char*>(AMORTIX_BINARY)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(AMORTIX_BINARY, argv.data());
    ::_exit(98);
  }
  int wait = 0;
  ::waitpid(child, &wait, 0);
  std::ifstream in(errFile);
  return {WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait),
          std::string(std::istreambuf_iterator<char>(in), {})};
}

// Dense streams in little memory: a million form feeds (a million pages)
// is refused with one line, since pages are written as they finish; a page
// overprinted without end (letters struck over by backspaces, lines
// returned over by CR alone) holds no more than its cells; a run of digits
// longer than any printer's value is skipped as it comes, once.
TEST_F(RenderSubcommand, DenseStreamsRenderInLittleMemory) {
  if (testkit::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
  struct Case {
    const char* what;
    std::string stream;
    int status;
    std::string line;   // the start of the one line on standard error, or "" for none
    std::string shows;  // what the page shows, when it is rendered
  };
  std::string struck;
  for (int i = 0; i < 20000000; ++i) struck += "A\b";
  std::string returned;
  std::string line(80, ' ');
  for (int i = 0; returned.size() < (std::size_t{32} << 20); ++i) {
    for (int c = 0; c < 80; ++c) line[static_cast<std::size_t>(c)] = static_cast<char>('A' + (i + c) % 26);
    returned += line + "\r";
  }
  const std::vector<Case> cases = {
      {"a million form feeds", std::string(1000000, '\f'), kExitBadInput,
       "amortix: the printer stream makes more than 100000 pages", ""},
      {"one letter struck over 20 million times", struck, kExitOk, "", "A"},
      {"32 MiB of lines returned over by CR alone", returned, kExitOk, "", ""},
      {"120 MiB of digits in one value", "A\x1b*b" + std::string(std::size_t{120} << 20, '7') + "Wend", kExitOk, "",
       "Aend"},
  };
  for (const Case& c : cases) {
    const std::string in = WriteStream("dense.prn", c.stream);
    const Limited run = RunWithMemoryLimit({"render", "-o", scratch_.Path("dense.pdf"), in}, rlim_t{256} << 20,
                                           scratch_.Path("stderr"));
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    if (c.line.empty()) {
      EXPECT_EQ(run.err, "") << c.what;
      EXPECT_EQ(testkit::PdfPageCount(scratch_.Path("dense.pdf")), 1) << c.what;
      EXPECT_NE(testkit::PdfPageText(scratch_.Path("dense.pdf"), 1).find(c.shows), std::string::npos) << c.what;
    } else {
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err;
      EXPECT_EQ(run.err.rfind(c.line, 0), 0u) << c.what << ": " << run.err;
      EXPECT_FALSE(fs::exists(scratch_.Path("dense.pdf"))) << c.what;
    }
    fs::remove(scratch_.Path("dense.pdf"));
  }
}

TEST_F(RenderSubcommand, PaperComesFromTheOptionElseTheSetting) {
  const std::string in = WriteStream("LPT1.PRN", "text");
  ::setenv("AMORTIX_PAPER", "a4", 1);
  EXPECT_EQ(Run({"render", "-o", scratch_.Path("a4.pdf"), in}), kExitOk);
  // AMORTIX_PAPER still says a4 here, so a letter page proves that the option wins, and the
  // capital L that its case does not matter.
  EXPECT_EQ(Run({"render", "--paper", "Letter", "-o", scratch_.Path("letter.pdf"), in}), kExitOk);
  ::unsetenv("AMORTIX_PAPER");
  EXPECT_EQ(testkit::PdfInfo(scratch_.Path("a4.pdf"), "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(testkit::PdfInfo(scratch_.Path("letter.pdf"), "Page size"), "612 x 792 pts (letter)");
  EXPECT_EQ(Run({"render", "--paper", "legal", in}), kExitBadInput);
}

TEST_F(RenderSubcommand, HelpListsIt) {
  CommandLine commandLine;
  // Uses the program's full registration instead of AddRenderCommand alone, so it fails if
  // `render` is dropped from that list.
  RegisterSubcommands(commandLine);
  EXPECT_EQ(commandLine.Run(
                {"--help"}, [](const std::string&) { return -1; }, out_, err_),
            kExitOk);
  EXPECT_NE(out_.str().find("render"), std::string::npos) << out_.str();
}

}  // namespace
}  // namespace amortix
