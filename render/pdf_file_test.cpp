/*
 * Writes a two-page PDF to real files and checks that the target ends up either as a complete new
 * document or as it was. Each test works in its own scratch directory and goes through
 * WritePdfFile; documents that succeed are read back for their page count. Counting directory
 * entries afterwards shows whether a temporary was left behind.
 */
#include "render/pdf_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "render/printer_stream.h"
#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix::render {
namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) { return testkit::FileContents(path); }

// The names in a directory, to see that no temporary file is left behind.
std::size_t FileCount(const std::string& directory) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory)) ++count;
  return count;
}

class PdfFileTest : public testing::Test {
 protected:
  testkit::ScratchDirectory scratch_;
  // The form feed ends the first page, so a complete document has 2 pages.
  const std::vector<Page> pages_ = InterpretPrinterStream("first\fsecond");
};

TEST_F(PdfFileTest, ReplacesTheOldDocumentWhole) {
  const std::string path = scratch_.Path("report.pdf");
  std::ofstream(path) << "an older report";
  ASSERT_TRUE(WritePdfFile(pages_, path).ok());
  EXPECT_EQ(Contents(path).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(testkit::PdfPageCount(path), 2);
  EXPECT_EQ(FileCount(scratch_.path), 1u);
}

TEST_F(PdfFileTest, ALinkKeepsPointingAtTheNewDocument) {
  fs::create_directories(scratch_.Path("elsewhere"));
  const std::string real = scratch_.Path("elsewhere/real.pdf");
  const std::string link = scratch_.Path("report.pdf");
  std::ofstream(real) << "old";
  fs::create_symlink(real, link);
  ASSERT_TRUE(WritePdfFile(pages_, link).ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(testkit::PdfPageCount(real), 2);
  EXPECT_EQ(FileCount(scratch_.Path("elsewhere")), 1u);
}

TEST_F(PdfFileTest, TargetsThatCannotBeReplacedAreRefused) {
  fs::create_directories(scratch_.Path("a directory.pdf"));
  ::mkfifo(scratch_.Path("fifo.pdf").c_str(), 0600);
  struct Case {
    const char* name;
    std::string message;
    int error;
  };
  // The missing directory fails when the temporary is started and keeps ENOENT; the other two are
  // refused by the target check, where no system call failed, so their error is 0.
  const Case cases[] = {
      {"missing/report.pdf", "cannot create a file beside " + scratch_.Path("missing/report.pdf"), ENOENT},
      {"a directory.pdf", scratch_.Path("a directory.pdf") + " is not a regular file", 0},
      {"fifo.pdf", scratch_.Path("fifo.pdf") + " is not a regular file", 0},
  };
  for (const Case& c : cases) {
    const Result<void> result = WritePdfFile(pages_, scratch_.Path(c.name));
    ASSERT_FALSE(result.ok()) << c.name;
    // Only the start is compared, as the system's words for the error may follow it.
    EXPECT_TRUE(result.message().starts_with(c.message)) << result.message();
    EXPECT_EQ(result.error(), c.error) << c.name;
  }
  EXPECT_TRUE(fs::is_fifo(scratch_.Path("fifo.pdf")));
  EXPECT_EQ(FileCount(scratch_.path), 2u);
}

TEST_F(PdfFileTest, AFailedWriteLeavesTheOldDocument) {
  const std::string path = scratch_.Path("report.pdf");
  std::ofstream(path) << "the last good report";
  // A file size limit makes the disk refuse the PDF part way.
  struct sigaction ignore {
  }, old{};
  // Writing past the limit raises SIGXFSZ, which by default ends the process; with the signal
  // ignored, the write fails with EFBIG instead.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &old);
  rlimit limit{}, saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  limit = saved;
  // Only the soft limit is lowered, so the saved value can be set again without privilege.
  limit.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const Result<void> result = WritePdfFile(pages_, path);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &old, nullptr);

  // Checked only after the limit and the handler are restored, since a failed ASSERT returns at
  // once and would leave them in force for later tests.
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), EFBIG);
  EXPECT_EQ(Contents(path), "the last good report");
  EXPECT_EQ(FileCount(scratch_.path), 1u);
}

}  // namespace
}  // namespace amortix::render
