#include "app/render_subcommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

class RenderSubcommand : public testing::Test {
 protected:
  int Run(const std::vector<std::string>& arguments) {
    CommandLine commandLine;
    AddRenderCommand(commandLine, err_);
    return commandLine.Run(
        arguments, [](const std::string&) { return -1; }, out_, err_);
  }
  std::string WriteStream(const std::string& name, const std::string& bytes) {
    const std::string path = scratch_.Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  testkit::ScratchDirectory scratch_;
  std::ostringstream out_, err_;
};

TEST_F(RenderSubcommand, WritesThePdfBesideTheStreamOrWhereAsked) {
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
  err_.str("");
  EXPECT_EQ(Run({"render", "-o", scratch_.Path("no/such/dir.pdf"), in}), kExitWriteFailure);
  EXPECT_EQ(err_.str().rfind("amortix: ", 0), 0u) << err_.str();
}

TEST_F(RenderSubcommand, PaperComesFromTheOptionElseTheSetting) {
  const std::string in = WriteStream("LPT1.PRN", "text");
  ::setenv("AMORTIX_PAPER", "a4", 1);
  EXPECT_EQ(Run({"render", "-o", scratch_.Path("a4.pdf"), in}), kExitOk);
  EXPECT_EQ(Run({"render", "--paper", "Letter", "-o", scratch_.Path("letter.pdf"), in}), kExitOk);
  ::unsetenv("AMORTIX_PAPER");
  EXPECT_EQ(testkit::PdfInfo(scratch_.Path("a4.pdf"), "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(testkit::PdfInfo(scratch_.Path("letter.pdf"), "Page size"), "612 x 792 pts (letter)");
  EXPECT_EQ(Run({"render", "--paper", "legal", in}), kExitBadInput);
}

TEST_F(RenderSubcommand, HelpListsIt) {
  CommandLine commandLine;
  RegisterSubcommands(commandLine);
  EXPECT_EQ(commandLine.Run(
                {"--help"}, [](const std::string&) { return -1; }, out_, err_),
            kExitOk);
  EXPECT_NE(out_.str().find("render"), std::string::npos) << out_.str();
}

}  // namespace
}  // namespace amortix
