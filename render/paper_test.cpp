#include "render/paper.h"

#include <gtest/gtest.h>

#include <string>

#include "render/pdf_file.h"
#include "render/printer_stream.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix::render {
namespace {

TEST(Paper, ChosenFromTheSettingThenTheSystemThenLetter) {
  struct Case {
    const char* amortix;
    const char* paperconf;
    const char* papersizeFile;
    Paper paper;
  };
  const Case cases[] = {
      {"a4", "letter\n", "letter\n", Paper::A4},
      {" LETTER ", "a4\n", "a4\n", Paper::Letter},
      {"", "a4\n", "letter\n", Paper::A4},  // paperconf speaks for the system
      {"", "", "# the system's paper\n\na4\n", Paper::A4},
      {"legal", "", "A4\n", Paper::A4},  // a name the program has no sheet for passes on
      {"", "legal\n", "a4\n", Paper::Letter},
      {"", "", "", Paper::Letter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoosePaper(c.amortix, c.paperconf, c.papersizeFile), c.paper)
        << c.amortix << " / " << c.paperconf << " / " << c.papersizeFile;
  }
}

// The 66 lines of a page keep clear of the quarter inch a printer cannot
// print on, on both sheets: the first line's first word and the last line's
// 80th column, read back with poppler.
TEST(Paper, PageSitsInsideTheMarginsOfEitherSheet) {
  struct Case {
    Paper paper;
    const char* size;
    double width, height;  // points
  };
  // 80 columns of 1/10 inch and 66 lines of 1/6 inch at 15/16: 540 x 742.5 points, centred.
  const Case cases[] = {
      {Paper::Letter, "612 x 792 pts (letter)", 612, 792},
      {Paper::A4, "595.276 x 841.89 pts (A4)", 595.276, 841.89},
  };
  std::string stream = "TOP\r\n";
  for (int line = 2; line <= 65; ++line) stream += "\r\n";
  stream += std::string(79, '-') + "Z\r\n";
  testkit::ScratchDirectory scratch;
  for (const Case& c : cases) {
    const std::string pdf = scratch.Path(std::string(PaperName(c.paper)) + ".pdf");
    ASSERT_TRUE(WritePdfFile(InterpretPrinterStream(stream), pdf, {c.paper, "Margins"}).ok());
    EXPECT_EQ(testkit::PdfInfo(pdf, "Page size"), c.size);
    EXPECT_EQ(testkit::PdfInfo(pdf, "Title"), "Margins");
    const std::vector<testkit::PdfWord> words = testkit::PdfPageWords(pdf, 1);
    ASSERT_EQ(words.size(), 2u) << c.size;
    const double left = (c.width - 540) / 2, top = (c.height - 742.5) / 2;
    EXPECT_NEAR(words[0].xMin, left, 0.5) << c.size;
    EXPECT_NEAR(words[0].yMin, top, 3) << c.size;  // the glyphs' box, about the line's top
    EXPECT_GE(words[0].yMin, 18) << c.size;
    EXPECT_NEAR(words[1].xMax, left + 540, 0.5) << c.size;
    EXPECT_LE(words[1].yMax, c.height - 18) << c.size;
    EXPECT_LE(words[1].xMax, c.width - 18) << c.size;
  }
}

}  // namespace
}  // namespace amortix::render
