// The command line as Unix tools behave: formats from the output's name,
// render in a pipe, usage errors as one line, --version anywhere. The built
// program runs in a scratch directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLoan =
    "\"Home Loan\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n";

class CommandConventions : public testing::Test {
 protected:
  void SetUp() override { Write("HOME.LPF", kLoan); }
  testkit::CommandResult Amortix(const std::string& arguments) const {
    return testkit::RunIn(scratch_.path, "'" AMORTIX_BINARY "' " + arguments);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(scratch_.Path(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const { return testkit::FileContents(scratch_.Path(name)); }
  bool Exists(const std::string& name) const { return fs::exists(scratch_.Path(name)); }

  testkit::ScratchDirectory scratch_;
};

// A PDF without its creation time, which differs between two runs a second apart.
std::string Undated(std::string pdf) {
  return std::regex_replace(pdf, std::regex(R"(/CreationDate \(D:[0-9]+Z?\))"), "");
}

// Exactly one line on standard error, with the program's name in front.
void ExpectOneLine(const testkit::CommandResult& r, const std::string& context) {
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << context << ": " << r.err;
  EXPECT_EQ(r.err.rfind("amortix: ", 0), 0u) << context << ": " << r.err;
}

TEST_F(CommandConventions, UsageErrorsAreOnePrefixedLineAndWriteNothing) {
  const std::vector<std::string> cases = {
      "report",                                   // no loan file
      "report --format xls HOME.LPF",             // not a format
      "report --bogus HOME.LPF",                  // not an option
      "bogus",                                    // not a command (nor a loan file)
      "report --format csv -o out.pdf HOME.LPF",  // the name says PDF
      "report --format pdf -o out.txt HOME.LPF",  // the name says text
      "report --printer II -o out.txt HOME.LPF",  // text has no printer kind
      "report --printer L --format csv -o out.csv HOME.LPF",
      "report --date 'July 4, 2027' -o out.csv HOME.LPF",  // csv has no report date
      "render --nope",
      "render -o out.txt HOME.LPF",  // render writes PDF only
  };
  for (const std::string& arguments : cases) {
    const testkit::CommandResult r = Amortix(arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    ExpectOneLine(r, arguments);
    EXPECT_EQ(r.out, "") << arguments;
  }
  for (const char* name : {"out.pdf", "out.txt", "out.csv"}) EXPECT_FALSE(Exists(name)) << name;

  // The message quotes the user's words: an escape sequence or a line break
  // in them stays on the one line, as text.
  for (const char* arguments : {R"x(report "$(printf -- '--bo\033[2J\ngus')" HOME.LPF)x",
                                R"x(new -o X.LPF --amount 1 --years 1 --rate 1 --first "$(printf '20\03327\n')")x"}) {
    const testkit::CommandResult r = Amortix(arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    ExpectOneLine(r, arguments);
    EXPECT_EQ(r.err.find('\033'), std::string::npos) << arguments << ": " << r.err;
  }
}

TEST_F(CommandConventions, VersionWorksAfterACommandToo) {
  const testkit::CommandResult root = Amortix("--version");
  EXPECT_EQ(root.status, 0);
  EXPECT_EQ(root.out.rfind("amortix ", 0), 0u) << root.out;
  EXPECT_EQ(std::count(root.out.begin(), root.out.end(), '\n'), 1) << root.out;
  for (const char* command : {"report", "render", "new", "show", "compare"}) {
    const testkit::CommandResult r = Amortix(std::string(command) + " --version");
    EXPECT_EQ(r.status, 0) << command << ": " << r.err;
    EXPECT_EQ(r.out, root.out) << command;
  }
}

TEST_F(CommandConventions, TheOutputsExtensionChoosesTheFormat) {
  // Each file must hold what the explicit format writes to standard output.
  struct Case {
    const char* file;
    const char* format;
  };
  for (const Case c : {Case{"out.csv", "csv"}, Case{"OUT.PRN", "prn"}, Case{"out.txt", "text"}}) {
    const std::string date = std::string(c.format) == "csv" ? "" : " --date Today";
    const testkit::CommandResult file = Amortix(std::string("report -o ") + c.file + date + " HOME.LPF");
    const testkit::CommandResult piped = Amortix(std::string("report --format ") + c.format + date + " HOME.LPF");
    ASSERT_EQ(file.status, 0) << c.file << ": " << file.err;
    ASSERT_EQ(piped.status, 0) << c.format << ": " << piped.err;
    EXPECT_FALSE(piped.out.empty());
    EXPECT_EQ(Read(c.file), piped.out) << c.file;
  }
  EXPECT_EQ(Read("out.csv").rfind("year,begin_balance", 0), 0u);
  EXPECT_NE(Read("OUT.PRN").find('\x1b'), std::string::npos);  // printer controls
  EXPECT_EQ(Read("out.txt").find('\x1b'), std::string::npos);

  ASSERT_EQ(Amortix("report -o home.Pdf HOME.LPF").status, 0);
  EXPECT_EQ(Read("home.Pdf").rfind("%PDF-", 0), 0u);
  EXPECT_NE(testkit::PdfPageText(scratch_.Path("home.Pdf"), 1).find("Home Loan"), std::string::npos);
  // An agreeing --format, and a name without a known extension, are fine.
  EXPECT_EQ(Amortix("report --format pdf -o a.pdf HOME.LPF").status, 0);
  EXPECT_EQ(Amortix("report --format csv -o loans.out HOME.LPF").status, 0);
  EXPECT_EQ(Read("loans.out"), Read("out.csv"));
}

TEST_F(CommandConventions, RenderIsAFilter) {
  const std::string prn = "report --format prn --date 'June 1, 2027' HOME.LPF";
  ASSERT_EQ(Amortix(prn + " -o HOME.PRN").status, 0);
  ASSERT_EQ(Amortix("render -o files.pdf HOME.PRN").status, 0);
  ASSERT_GE(testkit::PdfPageCount(scratch_.Path("files.pdf")), 1);
  ASSERT_NE(Undated(Read("files.pdf")), Read("files.pdf"));  // the date is there, and taken out

  Write("-", "not a printer stream");  // must be neither read nor replaced
  const std::string amortix = "'" AMORTIX_BINARY "'";
  const std::vector<std::string> pipes = {
      amortix + " " + prn + " | " + amortix + " render -o piped.pdf",
      amortix + " render - -o piped.pdf < HOME.PRN",
      amortix + " render < HOME.PRN > piped.pdf",
      amortix + " render -o - HOME.PRN > piped.pdf",
      "cat HOME.PRN | " + amortix + " render - -o - | cat > piped.pdf",
  };
  for (const std::string& pipe : pipes) {
    fs::remove(scratch_.Path("piped.pdf"));
    const testkit::CommandResult r = testkit::RunIn(scratch_.path, pipe);
    EXPECT_EQ(r.status, 0) << pipe << ": " << r.err;
    EXPECT_EQ(Undated(Read("piped.pdf")), Undated(Read("files.pdf"))) << pipe;
  }
  EXPECT_EQ(Read("-"), "not a printer stream");

  // Nothing on standard input is a failed report upstream, not a blank page.
  const testkit::CommandResult empty = Amortix("render -o empty.pdf < /dev/null");
  EXPECT_EQ(empty.status, 2);
  ExpectOneLine(empty, "empty input");
  EXPECT_FALSE(Exists("empty.pdf"));
}

// "-" is standard input for loan files too: `new -o -` pipes into `show -`.
TEST_F(CommandConventions, ADashIsALoanFileOnStandardInput) {
  const std::string amortix = "'" AMORTIX_BINARY "'";
  const testkit::CommandResult piped =
      testkit::RunIn(scratch_.path, amortix + " new -o - --amount 100000 --years 30 --rate 10 --first 2027-01-01 | " +
                                        amortix + " report --report schedule -o - --format csv -");
  const testkit::CommandResult file = Amortix("report --report schedule --format csv HOME.LPF");
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, file.out);
  const testkit::CommandResult empty = Amortix("show - < /dev/null");
  EXPECT_EQ(empty.status, 2);
  ExpectOneLine(empty, "show -");
}

// A name with a line break stays on its one line, quoted with C escapes.
TEST_F(CommandConventions, NamesAreQuotedWhenTheyWouldBreakTheLine) {
  for (const char* command : {"show", "compare HOME.LPF", "report"}) {
    const testkit::CommandResult r = Amortix(std::string(command) + " \"$(printf 'no\\nsuch.LPF')\"");
    EXPECT_EQ(r.status, 2) << command;
    ExpectOneLine(r, command);
    EXPECT_NE(r.err.find("\"no\\nsuch.LPF\""), std::string::npos) << command << ": " << r.err;
  }
}

}  // namespace
}  // namespace amortix
