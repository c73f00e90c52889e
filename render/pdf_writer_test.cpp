#include "render/pdf_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "render/pdf_file.h"
#include "render/printer_stream.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix::render {
namespace {

using namespace std::string_literals;
using testkit::PixelBox;

class PdfWriterTest : public testing::Test {
 protected:
  // Renders the stream into a PDF in the scratch directory and returns its path.
  std::string Render(const std::string& stream) {
    const std::string path = scratch_.Path("out.pdf");
    const Result<void> result = WritePdfFile(InterpretPrinterStream(stream), path);
    EXPECT_TRUE(result.ok()) << result.message();
    return path;
  }
  // The dark pixels of text line `line` (from 0), right of column `fromColumn` (from 0).
  static PixelBox LineBox(const testkit::GrayPage& page, int line, int fromColumn) {
    const double top = line / 6.0;
    return testkit::DarkBox(page,
                            {page.Across(fromColumn / 10.0), page.Down(top), page.width, page.Down(top + 1 / 6.0)});
  }

  testkit::ScratchDirectory scratch_;
};

TEST_F(PdfWriterTest, TextComesBackPageByPage) {
  const std::string pdf = Render(
      "PAGE ONE\r\n\r\n   line three\f"
      "PAGE TWO \xcd\xcd \x82t\xe9\r\n\f");
  ASSERT_EQ(testkit::PdfPageCount(pdf), 2);
  const std::string first = testkit::PdfPageText(pdf, 1);
  EXPECT_NE(first.find("PAGE ONE"), std::string::npos) << first;
  EXPECT_NE(first.find("line three"), std::string::npos) << first;
  EXPECT_LT(first.find("PAGE ONE"), first.find("line three"));
  EXPECT_EQ(first.find("PAGE TWO"), std::string::npos);
  const std::string second = testkit::PdfPageText(pdf, 2);
  EXPECT_NE(second.find("PAGE TWO ══ étΘ"), std::string::npos) << second;  // code page 437 as its characters
}

TEST_F(PdfWriterTest, NothingPrintedIsOneBlankSheet) {
  const std::string pdf = Render("");
  EXPECT_EQ(testkit::PdfPageCount(pdf), 1);
  EXPECT_TRUE(LineBox(testkit::PdfPageGray(pdf, 1, 50), 0, 0).Empty());
}

TEST_F(PdfWriterTest, TextIsTenColumnsAnInchSixLinesAnInch) {
  // A mark at column 0 of line 0 and at column 70 of line 60.
  std::string stream = "#";
  for (int i = 0; i < 60; ++i) stream += "\r\n";
  stream += std::string(70, ' ') + "#";
  const std::string pdf = Render(stream);
  const testkit::GrayPage page = testkit::PdfPageGray(pdf, 1, 100);
  const PixelBox first = LineBox(page, 0, 0);
  const PixelBox last = LineBox(page, 60, 0);
  ASSERT_FALSE(first.Empty());
  ASSERT_FALSE(last.Empty());
  EXPECT_NEAR(last.left - first.left, 656, 2);  // 7 inches at 100 dpi, at 15/16
  EXPECT_NEAR(last.top - first.top, 938, 2);    // 10 inches
  EXPECT_NEAR(first.left, 50, 3);               // half an inch in
  EXPECT_GE(first.top, 34);                     // clear of the unprintable border
}

// A chart line's bar on the dot-matrix printer: a solid edge column, an
// outlined edge column, n outlined (principal) and 188 - n solid (interest).
std::string DotMatrixBarLine(int n) {
  std::string line = "   1" + std::string(60, ' ') + "\x1bL\xbe\x00"s + "\xff\x81"s;
  line += std::string(static_cast<std::size_t>(n), '\x81') + std::string(static_cast<std::size_t>(188 - n), '\xff');
  return line + "\r\n";
}

// The same on the PCL printer, rows made as the reports make them: n of the
// 120 inner pixels white, from n = floor(share x 120 + 0.5).
std::string PclBarLine(int n) {
  std::string row(16, '\xff');
  row[0] = 1;
  const int q = n / 8, r = n % 8;
  for (int i = 1; i <= q && i < 16; ++i) row[static_cast<std::size_t>(i)] = 0;
  if (q + 1 < 16) row[static_cast<std::size_t>(q + 1)] = static_cast<char>(255 >> r);
  if (row[15] == 0) row[15] = 1;
  const std::string border = "\x01"s + std::string(15, '\xff');
  std::string line = "   1" + std::string(60, ' ') + "\x1b*t75R\r\n\x1b&a+4480H\x1b&a-320V\x1b*r1A\r\n";
  line += "\x1b*b16W" + border;
  for (int i = 0; i < 8; ++i) line += "\x1b*b16W" + row;
  line += "\x1b*b16W" + border;
  return line + "\x1b&a-17V\x1b*rB\r\n";
}

TEST_F(PdfWriterTest, BarsShowThePrincipalShareInsideTheirLine) {
  struct Case {
    const char* printer;
    std::string line;
    double edgeInches;  // the left edge of the bar, neither principal nor interest
    double principalShare;
  };
  const Case cases[] = {
      {"dot matrix 60 %", DotMatrixBarLine(112), 2 / 120.0, 112 / 188.0},
      {"dot matrix all interest", DotMatrixBarLine(0), 2 / 120.0, 0},
      {"dot matrix 25 %", DotMatrixBarLine(47), 2 / 120.0, 47 / 188.0},
      {"PCL 60 %", PclBarLine(72), 1 / 75.0, 0.6},
      {"PCL all interest", PclBarLine(0), 1 / 75.0, 0},
      {"PCL 37.5 %", PclBarLine(45), 1 / 75.0, 45 / 120.0},
      {"PCL all principal", PclBarLine(120), 1 / 75.0, 1},
  };
  for (const Case& c : cases) {
    const std::string pdf = Render("heading\r\n\r\n" + c.line + "next\r\n");
    const testkit::GrayPage page = testkit::PdfPageGray(pdf, 1, 300);
    // The bar stands right of column 60 inside line 2 (2/6 to 3/6 inch) ...
    const PixelBox bar = LineBox(page, 2, 60);
    ASSERT_FALSE(bar.Empty()) << c.printer;
    EXPECT_GE(bar.top, page.Down(2 / 6.0)) << c.printer;
    EXPECT_LE(bar.bottom, page.Down(3 / 6.0)) << c.printer;
    EXPECT_GT(bar.Height(), page.Length(1 / 12.0)) << c.printer;  // at least half the line high
    // ... its middle row light where the principal is ...
    const int middle = (bar.top + bar.bottom) / 2;
    const double dark = testkit::DarkShareOfRow(page, middle, bar.left + page.Length(c.edgeInches), bar.right);
    EXPECT_NEAR(1 - dark, c.principalShare, 0.015) << c.printer;
    // ... and the next line is where it always is, on line 3.
    const PixelBox next = LineBox(page, 3, 0);
    ASSERT_FALSE(next.Empty()) << c.printer;
    EXPECT_GE(next.top, page.Down(3 / 6.0)) << c.printer;
    EXPECT_LE(next.bottom, page.Down(4 / 6.0)) << c.printer;
  }
}

TEST_F(PdfWriterTest, RasterBarsHaveSharpEdges) {
  // At 15/16 of their size 75-dpi pixels are exactly 4 pixels at 320 dpi:
  // drawn as rectangles, the bar has no blurred grey edges (a stray corner
  // pixel at most).
  const std::string pdf = Render("\r\n\r\n" + PclBarLine(45));
  const testkit::GrayPage page = testkit::PdfPageGray(pdf, 1, 320);
  const PixelBox bar = LineBox(page, 2, 60);
  ASSERT_FALSE(bar.Empty());
  int grey = 0;
  for (int y = bar.top; y < bar.bottom; ++y) {
    for (int x = bar.left; x < bar.right; ++x) {
      const int value = page.pixels[static_cast<std::size_t>(y) * page.width + x];
      grey += value > 40 && value < 215 ? 1 : 0;
    }
  }
  EXPECT_LE(grey, 4);
  EXPECT_EQ(bar.Width(), 121 * 4);  // the left edge pixel and 120 more
  EXPECT_EQ(bar.Height(), 10 * 4);
}

TEST(PdfWriter, AFailingSinkIsReported) {
  int calls = 0;
  const Result<void> result = WritePdf(InterpretPrinterStream("text"), [&calls](const unsigned char*, std::size_t) {
    ++calls;
    errno = ENOSPC;
    return false;
  });
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.message(), "cannot write the PDF");
  EXPECT_EQ(result.error(), ENOSPC);
  EXPECT_GE(calls, 1);
}

// Whatever the stream, the writer makes a PDF of it: random bytes, biased
// towards the commands' own pieces, rendered whole.
TEST(PdfWriter, RandomStreamsBecomePdfs) {
  std::mt19937 random(1224);
  const std::string pieces[] = {"\x1bL",      "\x1b*b16W", "\x1b*r1A", "\x1b&a-320V",
                                "\x1b*t300R", "\f",        "\r\n",     "\xdb\xb1"};
  for (int round = 0; round < 30; ++round) {
    std::string stream;
    for (int i = 0; i < 3000; ++i) {
      if (random() % 8 == 0) {
        stream += pieces[random() % std::size(pieces)];
      } else {
        stream += static_cast<char>(random() % 256);
      }
    }
    std::string pdf;
    const Result<void> result =
        WritePdf(InterpretPrinterStream(stream), [&pdf](const unsigned char* data, std::size_t size) {
          pdf.append(reinterpret_cast<const char*>(data), size);
          return true;
        });
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << round;
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos) << round;
  }
}

}  // namespace
}  // namespace amortix::render
