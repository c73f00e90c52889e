/*
 * Runs the render command in process on real files, and on a pipe put in place of standard input,
 * then checks the returned status, the error text and the PDF left on disk. The fixture holds the
 * scratch directory and the error stream that its tests share, and the finished PDF is read back
 * through the testkit probes. RenderOutputPath is tested on names alone, with no file behind them.
 */
#include "render/render_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/testkit/pdf_probe.h"

namespace amortix::render {
namespace {

namespace fs = std::filesystem;

TEST(RenderOutputPath, IsTheStreamWithThePdfExtensionUnlessGiven) {
  EXPECT_EQ(RenderOutputPath("LPT1.PRN", ""), "LPT1.pdf");
  EXPECT_EQ(RenderOutputPath("reports/june.prn", ""), "reports/june.pdf");
  EXPECT_EQ(RenderOutputPath("stream", ""), "stream.pdf");
  EXPECT_EQ(RenderOutputPath("LPT1.PRN", "out/loan.pdf"), "out/loan.pdf");
}

class RenderCommandTest : public testing::Test {
 protected:
  RenderStatus Run(const std::string& in, const std::string& out) {
    // Emptied before each call, so a test that renders several times sees only the last call's
    // message.
    err_.str("");
    return RunRenderCommand(in, out, err_);
  }
  // What went to stderr: exactly one line.
  std::string OneLine() const {
    const std::string text = err_.str();
    // EXPECT rather than ASSERT, since ASSERT returns without a value and needs a void function.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    return text;
  }

  testkit::ScratchDirectory scratch_;
  std::ostringstream err_;
};

TEST_F(RenderCommandTest, EveryReportOfTheStreamIsInThePdf) {
  const std::string in = scratch_.Path("LPT1.PRN");
  // The temporary stream closes at the end of this statement, so the bytes are on disk before Run
  // opens the file. Three form feeds end three pages; the last one starts no fourth.
  std::ofstream(in, std::ios::binary) << "FIRST REPORT\r\n\f"
                                      << "SECOND REPORT\r\npage 2\r\n\fpage 3\r\n\f";
  EXPECT_EQ(Run(in, ""), RenderStatus::Ok);
  EXPECT_EQ(err_.str(), "");
  const std::string pdf = scratch_.Path("LPT1.pdf");
  ASSERT_EQ(testkit::PdfPageCount(pdf), 3);
  EXPECT_NE(testkit::PdfPageText(pdf, 1).find("FIRST REPORT"), std::string::npos);
  EXPECT_NE(testkit::PdfPageText(pdf, 3).find("page 3"), std::string::npos);
}

TEST_F(RenderCommandTest, AStreamThatCannotBeReadIsBadInput) {
  fs::create_directories(scratch_.Path("dir.prn"));
  ::mkfifo(scratch_.Path("fifo.prn").c_str(), 0600);  // nobody writes it: reading must not wait
  // The missing name fails in open. The directory and the FIFO do open, the FIFO at once because
  // of O_NONBLOCK, and are refused as not regular files.
  for (const char* name : {"missing.prn", "dir.prn", "fifo.prn"}) {
    EXPECT_EQ(Run(scratch_.Path(name), scratch_.Path("out.pdf")), RenderStatus::BadInput) << name;
    const std::string line = OneLine();
    EXPECT_EQ(line.rfind("amortix: ", 0), 0u) << line;
    EXPECT_NE(line.find(name), std::string::npos) << line;
  }
  EXPECT_FALSE(fs::exists(scratch_.Path("out.pdf")));
}

TEST_F(RenderCommandTest, TheStreamIsNeverReplacedByItsPdf) {
  // The input already ends in .pdf, so the derived output is the same path, and the refusal comes
  // before any PDF is begun.
  const std::string in = scratch_.Path("stream.pdf");
  std::ofstream(in, std::ios::binary) << "bytes";
  EXPECT_EQ(Run(in, ""), RenderStatus::BadInput);
  OneLine();
  std::ifstream kept(in);
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "bytes");
}

// The same bytes get the same answer from a file as from standard input:
// nothing, or nothing that prints, is refused and writes no PDF.
TEST_F(RenderCommandTest, AStreamThatPrintsNothingIsRefusedFromAFileAndFromAPipe) {
  struct Case {
    std::string bytes;
    RenderStatus status;
    std::string said;  // after the stream's name
  };
  // The empty stream is refused at the first read; the other refused ones are read to the end
  // without a page that has a mark.
  const std::vector<Case> cases = {
      {"", RenderStatus::BadInput, " is empty: no printer stream to render\n"},
      {"   ", RenderStatus::BadInput, " prints nothing: no printer stream to render\n"},
      {"\r\n\r\n\t \r\n", RenderStatus::BadInput, " prints nothing: no printer stream to render\n"},
      {"\f\f\f", RenderStatus::BadInput, " prints nothing: no printer stream to render\n"},
      {"\x1b@\x1b&a5R\f", RenderStatus::BadInput, " prints nothing: no printer stream to render\n"},
      {"\f\fone mark", RenderStatus::Ok, ""},
  };
  const std::string in = scratch_.Path("blank.prn");
  const std::string out = scratch_.Path("out.pdf");
  // Keeps the real standard input so that it can be put back after each piped run.
  const int standardInput = ::dup(STDIN_FILENO);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    std::ofstream(in, std::ios::binary) << c.bytes;
    EXPECT_EQ(Run(in, out), c.status);
    EXPECT_EQ(err_.str(), c.said.empty() ? "" : "amortix: " + in + c.said);
    if (c.status == RenderStatus::Ok) {
      // Two blank pages are held as a count and written ahead of the first marked one: 2 + 1 = 3.
      EXPECT_EQ(testkit::PdfPageCount(out), 3);
    }
    EXPECT_EQ(fs::exists(out), c.status == RenderStatus::Ok);
    // Cleared so that the check after the piped run sees only what that run wrote.
    fs::remove(out);

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Nobody reads yet, so the bytes must fit in the pipe's buffer or this write would block;
    // these cases are a few bytes each.
    ASSERT_EQ(::write(pipe[1], c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
    ::close(pipe[1]);
    ::dup2(pipe[0], STDIN_FILENO);
    ::close(pipe[0]);
    EXPECT_EQ(Run("-", out), c.status);
    ::dup2(standardInput, STDIN_FILENO);
    EXPECT_EQ(err_.str(), c.said.empty() ? "" : "amortix: standard input" + c.said);
    EXPECT_EQ(fs::exists(out), c.status == RenderStatus::Ok);
    fs::remove(out);
  }
  ::close(standardInput);
}

TEST_F(RenderCommandTest, APdfThatCannotBeWrittenIsAWriteFailure) {
  const std::string in = scratch_.Path("LPT1.PRN");
  std::ofstream(in, std::ios::binary) << "text";
  // The input is readable and makes one page, so the status can only come from the output, whose
  // directory does not exist.
  EXPECT_EQ(Run(in, scratch_.Path("missing/out.pdf")), RenderStatus::WriteFailed);
  EXPECT_NE(OneLine().find("missing/out.pdf"), std::string::npos);
}

}  // namespace
}  // namespace amortix::render
