// The paper of the commands' PDFs, from the whole program: the system is
// asked only for a PDF given no paper, and a paper setting that would hang
// or flood a reader is passed over.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;
using testkit::ShellQuote;

constexpr const char* kLetter = "612 x 792 pts (letter)";
constexpr const char* kA4 = "595.276 x 841.89 pts (A4)";

class PaperCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(scratch_.Path("bin"));
    // A paperconf that says A4 and notes each time it is asked.
    const std::string paperconf = scratch_.Path("bin/paperconf");
    std::ofstream(paperconf) << "#!/bin/sh\necho asked >> " << ShellQuote(scratch_.Path("asked")) << "\necho a4\n";
    fs::permissions(paperconf, fs::perms::owner_all);
    fs::copy_file(std::string(AMORTIX_EXAMPLES) + "/CAR.LPF", scratch_.Path("CAR.LPF"));
    ASSERT_EQ(Run("", "report --format prn -o car.prn CAR.LPF").status, 0);
  }
  // The program with `environment` (VAR=value ...) and none of the paper
  // settings of the test's own; the paperconf above first on the PATH. A
  // run that hangs is ended after a minute.
  testkit::CommandResult Run(const std::string& environment, const std::string& arguments) const {
    return testkit::RunIn(scratch_.path, "timeout 60 env -u AMORTIX_PAPER -u PAPERSIZE -u PAPERCONF PATH=" +
                                             ShellQuote(scratch_.Path("bin")) + ":\"$PATH\" " + environment + " '" +
                                             AMORTIX_BINARY "' " + arguments);
  }
  int TimesAsked() const {
    const std::string asked = testkit::FileContents(scratch_.Path("asked"));
    return static_cast<int>(asked.size() / std::string("asked\n").size());
  }

  testkit::ScratchDirectory scratch_;
};

TEST_F(PaperCommandTest, TheSystemIsAskedOnlyForAPdfGivenNoPaper) {
  struct Case {
    const char* environment;
    const char* arguments;
    const char* pdf;   // the PDF made, if any
    const char* size;  // its page size
    int asked;
  };
  const Case cases[] = {
      {"", "report --report schedule -o car.csv CAR.LPF", nullptr, nullptr, 0},
      {"", "report --format prn -o again.prn CAR.LPF", nullptr, nullptr, 0},
      {"", "report --paper letter -o named.pdf CAR.LPF", "named.pdf", kLetter, 0},
      {"AMORTIX_PAPER=letter", "report -o setting.pdf CAR.LPF", "setting.pdf", kLetter, 0},
      {"AMORTIX_PAPER=letter", "render -o setting-render.pdf car.prn", "setting-render.pdf", kLetter, 0},
      {"", "report -o system.pdf CAR.LPF", "system.pdf", kA4, 1},
      {"", "render -o system-render.pdf car.prn", "system-render.pdf", kA4, 1},
  };
  for (const Case& c : cases) {
    std::remove(scratch_.Path("asked").c_str());
    const testkit::CommandResult r = Run(c.environment, c.arguments);
    EXPECT_EQ(r.status, 0) << c.arguments << ": " << r.err;
    EXPECT_EQ(TimesAsked(), c.asked) << c.environment << " " << c.arguments;
    if (c.pdf != nullptr) {
      EXPECT_EQ(testkit::PdfInfo(scratch_.Path(c.pdf), "Page size"), c.size) << c.arguments;
    }
  }
}

// A paper size file that is a FIFO would make its reader wait for ever,
// /dev/zero would never end: neither is read, nor handed to paperconf,
// which reads the same file. A regular file is read as far as its first
// setting.
TEST_F(PaperCommandTest, APaperSizeFileIsReadOnlyWhenItIsARegularFile) {
  ASSERT_EQ(::mkfifo(scratch_.Path("fifo").c_str(), 0600), 0);
  std::ofstream(scratch_.Path("papersize")) << "# the paper of this office\na4\n";
  struct Case {
    std::string environment;
    const char* size;
    int asked;
  };
  const Case cases[] = {
      {"PAPERCONF=fifo PATH=/usr/bin:/bin", kLetter, 0},
      {"PAPERCONF=fifo", kLetter, 0},
      {"PAPERCONF=/dev/zero PATH=/usr/bin:/bin", kLetter, 0},
      {"PAPERCONF=/dev/zero", kLetter, 0},
      {"PAPERCONF=papersize PATH=/usr/bin:/bin", kA4, 0},
      {"PAPERCONF=papersize", kA4, 1},  // paperconf speaks for it
      {"PAPERCONF=fifo PAPERSIZE=a4 PATH=/usr/bin:/bin", kA4, 0},
  };
  for (const Case& c : cases) {
    std::remove(scratch_.Path("asked").c_str());
    const testkit::CommandResult r = Run(c.environment, "render -o out.pdf car.prn");
    ASSERT_EQ(r.status, 0) << c.environment << ": " << r.err;
    EXPECT_EQ(testkit::PdfInfo(scratch_.Path("out.pdf"), "Page size"), c.size) << c.environment;
    EXPECT_EQ(TimesAsked(), c.asked) << c.environment;
  }
}

}  // namespace
}  // namespace amortix
