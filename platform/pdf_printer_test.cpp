#include "platform/pdf_printer.h"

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

// The size of the one hidden file (a temporary) in `directory`; -1 when there is none.
long TemporarySize(const std::string& directory) {
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().filename().string()[0] == '.') return static_cast<long>(entry.file_size());
  }
  return -1;
}

std::string Pages(int count) {
  std::string pages;
  for (int page = 1; page <= count; ++page) pages += "PAGE " + std::to_string(page) + "\r\n\f";
  return pages;
}

// The report is drawn into its temporary as it is printed, a page at a
// time, not held whole until it ends; the paper is asked for once.
TEST(PdfPrinterTest, PagesReachTheFileAsTheyArePrinted) {
  testkit::ScratchDirectory scratch;
  int asked = 0;
  PdfPrinter printer(scratch.Path("report.pdf"), false, [&asked] {
    ++asked;
    return render::Paper::A4;
  });
  printer.Begin({"HOME", "schedule", "Amortize Schedule"});
  printer.Write(Pages(2));
  const long early = TemporarySize(scratch.path);
  ASSERT_GE(early, 0) << "no temporary while printing";
  long later = early;
  for (int more = 0; more < 200 && later == early; ++more) {
    printer.Write(Pages(10));
    later = TemporarySize(scratch.path);
  }
  EXPECT_GT(later, early) << "the pages are held back";
  EXPECT_FALSE(fs::exists(scratch.Path("report.pdf")));
  printer.Finish();
  EXPECT_EQ(printer.Outcome(), "Report written to " + scratch.Path("report.pdf"));
  EXPECT_EQ(TemporarySize(scratch.path), -1);
  EXPECT_EQ(testkit::PdfInfo(scratch.Path("report.pdf"), "Page size"), "595.276 x 841.89 pts (A4)");
  printer.Write("AGAIN\r\n");
  printer.Finish();
  EXPECT_EQ(asked, 1);
}

// A directory's names are taken only when a report ends, in a step that
// never replaces a file: a name that another took meanwhile (a file, a
// link, a directory) is passed over for the next.
TEST(PdfPrinterTest, ANameTakenWhileTheReportPrintsIsPassedOver) {
  testkit::ScratchDirectory scratch;
  const std::string directory = scratch.Path("pdfs/");
  PdfPrinter printer(directory, true, [] { return render::Paper::Letter; });
  printer.Begin({"HOME", "loan", "Loan and Savings Report"});
  printer.Write("MINE\r\n\f");
  std::ofstream(directory + "HOME loan.pdf") << "someone else's";
  fs::create_symlink("elsewhere.pdf", directory + "HOME loan-2.pdf");
  fs::create_directory(directory + "HOME loan-3.pdf");
  printer.Finish();
  EXPECT_EQ(printer.Outcome(), "Report written to " + directory + "HOME loan-4.pdf");
  EXPECT_EQ(testkit::FileContents(directory + "HOME loan.pdf"), "someone else's");
  EXPECT_TRUE(fs::is_symlink(directory + "HOME loan-2.pdf"));
  EXPECT_FALSE(fs::exists(directory + "elsewhere.pdf"));
  EXPECT_NE(testkit::PdfPageText(directory + "HOME loan-4.pdf", 1).find("MINE"), std::string::npos);
  EXPECT_EQ(TemporarySize(directory), -1);
}

}  // namespace
}  // namespace amortix
