#include "render/printer_stream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace amortix::render {
namespace {

using namespace std::string_literals;

// Left margin 0.25 inch = 1800 units; a column is 720, a line 1200; line n's baseline is 1200 n + 912 (38 laser dots).
constexpr int kLeft = 1800;
int Column(int n) { return kLeft + 720 * n; }
int Baseline(int line) { return 1200 * line + 912; }

TEST(PrinterStreamText, CharactersLandInTheirCells) {
  struct Case {
    const char* what;
    std::string stream;
    std::vector<PrintedChar> chars;
  };
  const Case cases[] = {
      {"CR LF starts the next line",
       "AB\r\nC",
       {{Column(0), Baseline(0), 'A'}, {Column(1), Baseline(0), 'B'}, {Column(0), Baseline(1), 'C'}}},
      {"LF alone keeps the column", "A\nB", {{Column(0), Baseline(0), 'A'}, {Column(1), Baseline(1), 'B'}}},
      {"blanks move without a mark", "  A", {{Column(2), Baseline(0), 'A'}}},
      {"tab to the next multiple of 8",
       "AB\tC",
       {{Column(0), Baseline(0), 'A'}, {Column(1), Baseline(0), 'B'}, {Column(8), Baseline(0), 'C'}}},
      {"backspace overstrikes",
       "AB\bC",
       {{Column(0), Baseline(0), 'A'}, {Column(1), Baseline(0), 'B'}, {Column(1), Baseline(0), 'C'}}},
      {"stray control bytes do nothing",
       "\x01\x07\x0e\x7f"
       "A",
       {{Column(0), Baseline(0), 'A'}}},
      {"code page 437 bytes are characters",
       "\x82\xcd\xdb",
       {{Column(0), Baseline(0), 0x82}, {Column(1), Baseline(0), 0xcd}, {Column(2), Baseline(0), 0xdb}}},
      {"the 81st character starts a new line", std::string(80, ' ') + "Z", {{Column(0), Baseline(1), 'Z'}}},
      {"CR returns to the margin",
       "AB\rC",
       {{Column(0), Baseline(0), 'A'}, {Column(1), Baseline(0), 'B'}, {Column(0), Baseline(0), 'C'}}},
  };
  for (const Case& c : cases) {
    const std::vector<Page> pages = InterpretPrinterStream(c.stream);
    ASSERT_EQ(pages.size(), 1u) << c.what;
    EXPECT_EQ(pages[0].chars, c.chars) << c.what;
  }
}

TEST(PrinterStreamText, FormFeedsAndFullPagesMakePages) {
  struct Case {
    const char* what;
    std::string stream;
    std::size_t pages;
  };
  std::string sixtySixLines;
  for (int i = 0; i < 66; ++i) sixtySixLines += "x\r\n";
  const Case cases[] = {
      {"nothing printed", "", 0},
      {"only line ends", "\r\n\r\n", 0},
      {"one page without a form feed", "a", 1},
      {"a closing form feed makes no empty page", "a\fb\f", 2},
      {"a form feed on an empty sheet ejects it", "a\f\fb", 3},
      {"66 lines fill a page", sixtySixLines, 1},
      {"the 67th line is on the next sheet", sixtySixLines + "y", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(InterpretPrinterStream(c.stream).size(), c.pages) << c.what;

  const std::vector<Page> pages = InterpretPrinterStream(sixtySixLines + "y");
  EXPECT_EQ(pages[0].chars.back(), (PrintedChar{Column(0), Baseline(65), 'x'}));
  EXPECT_EQ(pages[1].chars.front(), (PrintedChar{Column(0), Baseline(0), 'y'}));
  const std::vector<Page> fed = InterpretPrinterStream("abc\fd");
  EXPECT_EQ(fed[1].chars.front(), (PrintedChar{Column(0), Baseline(0), 'd'}));  // a new sheet starts at the margin
}

TEST(PrinterStreamImages, BitImageColumnsStandOnTheCurrentLine) {
  // Line 1, from column 3: three columns, 1/120 inch (60 units) wide, dots 1/72 inch (100) high.
  const std::string stream = "x\r\nabc\x1bL\x03\x00\xff\x81\x18"s + "d\r\n\x1bK\x02\x00\x01\x80"s;
  const std::vector<Page> pages = InterpretPrinterStream(stream);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].images.size(), 2u);
  const BitImage& image = pages[0].images[0];
  EXPECT_EQ(image.x, Column(3));
  EXPECT_EQ(image.top, 1200);  // the top of line 1
  EXPECT_EQ(image.columnWidth, 60);
  EXPECT_EQ(image.dotHeight, 100);
  EXPECT_EQ(image.columns, (std::vector<std::uint8_t>{0xff, 0x81, 0x18}));
  EXPECT_EQ(pages[0].chars.back(), (PrintedChar{Column(3) + 180, Baseline(1), 'd'}));  // text goes on after it
  // ESC K: 60 columns an inch.
  EXPECT_EQ(pages[0].images[1].columnWidth, 120);
  EXPECT_EQ(pages[0].images[1].top, 2400);
  EXPECT_EQ(pages[0].images[1].x, Column(0));
}

// The bar of a chart line as the PCL printer receives it: resolution, moves
// in decipoints back up into the line just printed, ten rows of 16 bytes.
std::string PclBar(const std::string& row) {
  std::string bar = "\x1b*t75R\r\n\x1b&a+4480H\x1b&a-320V\x1b*r1A\r\n";
  for (int i = 0; i < 10; ++i) bar += "\x1b*b16W" + row;
  return bar + "\x1b&a-17V\x1b*rB\r\n";
}

TEST(PrinterStreamImages, RasterBarStaysInsideItsLineAndTheNextLineFollowsInPlace) {
  const std::string row = "\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xff\xff\xff\xff\xff"s;
  const std::string stream = "a\r\nb\r\nc\r\n   1" + PclBar(row) + "   2";
  const std::vector<Page> pages = InterpretPrinterStream(stream);
  ASSERT_EQ(pages.size(), 1u);
  const auto& rows = pages[0].rasterRows;
  ASSERT_EQ(rows.size(), 10u);
  // Hand work on the laser's 300-dpi grid (24 units a dot): after the line end
  // the baseline is 5712; -320 decipoints = -133 dots = -3192; the next line
  // end adds 1200: the first row's top is 3720. Rows are 1/75 inch = 96 apart.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(rows[i].top, 3720 + 96 * i) << i;
    EXPECT_EQ(rows[i].x, kLeft + 1867 * 24) << i;  // +4480 decipoints = 1867 dots
    EXPECT_EQ(rows[i].pixelSize, 96);
    EXPECT_EQ(rows[i].bits, std::vector<std::uint8_t>(row.begin(), row.end()));
  }
  // Inside line 3 (top 3600, bottom 4800) ...
  EXPECT_GE(rows.front().top, 3600);
  EXPECT_LE(rows.back().top + 96, 4800);
  // ... and after -17 decipoints (-7 dots) and the line end, line 4 is where it always is.
  EXPECT_EQ(pages[0].chars.back(), (PrintedChar{Column(3), Baseline(4), '2'}));
}

TEST(PrinterStreamImages, PclCommandsJoinedOrApartMoveAlike) {
  const auto rowTop = [](const std::string& moves) {
    const std::vector<Page> pages = InterpretPrinterStream("x\r\n\r\n\r\n" + moves + "\x1b*r1A\x1b*b1W\x80");
    return pages.at(0).rasterRows.at(0);
  };
  const RasterRow apart = rowTop("\x1b&a+4480H\x1b&a-320V");
  const RasterRow joined = rowTop("\x1b&a+4480h-320V");
  EXPECT_EQ(apart.x, joined.x);
  EXPECT_EQ(apart.top, joined.top);
  EXPECT_EQ(apart.top, Baseline(3) - 3192);
  // Absolute moves: from the left margin and from the top of the sheet.
  const RasterRow absolute = rowTop("\x1b&a720H\x1b&a1200V");
  EXPECT_EQ(absolute.x, kLeft + 7200);
  EXPECT_EQ(absolute.top, 12000);
  // Moves stop at the edges of the 80 columns.
  EXPECT_EQ(InterpretPrinterStream("x\x1b&a-9999H"
                                   "A")
                .at(0)
                .chars.back(),
            (PrintedChar{Column(0), Baseline(0), 'A'}));
  EXPECT_EQ(InterpretPrinterStream("\x1b&a+99999H"
                                   "B")
                .at(0)
                .chars.back(),
            (PrintedChar{Column(0), Baseline(1), 'B'}));
  // Start at the left margin (0) rather than at the current position (1).
  const std::vector<Page> margin = InterpretPrinterStream("\x1b&a+720H\x1b*r0A\x1b*b1W\x80");
  EXPECT_EQ(margin.at(0).rasterRows.at(0).x, kLeft);
}

TEST(PrinterStreamImages, RasterResolutionSetsThePixelSize) {
  struct Case {
    const char* resolution;
    int pixelSize;
  };
  const Case cases[] = {{"75", 96}, {"100", 72}, {"150", 48}, {"300", 24}, {"80", 72}, {"", 96}};
  for (const Case& c : cases) {
    const std::string stream = "\x1b*t"s + c.resolution + "R\x1b*r0A\x1b*b1W\xff\x1b*b1W\xff";
    const std::vector<Page> pages = InterpretPrinterStream(stream);
    ASSERT_EQ(pages.at(0).rasterRows.size(), 2u) << c.resolution;
    EXPECT_EQ(pages[0].rasterRows[0].pixelSize, c.pixelSize) << c.resolution;
    EXPECT_EQ(pages[0].rasterRows[1].top - pages[0].rasterRows[0].top, c.pixelSize) << c.resolution;
  }
}

TEST(PrinterStreamGarbage, UnknownAndCutShortCommandsAreSkipped) {
  struct Case {
    const char* what;
    std::string stream;
    std::string text;  // the characters printed, in order
    std::size_t images;
    std::size_t rows;
  };
  const Case cases[] = {
      {"escape at the end", "A\x1b", "A", 0, 0},
      {"bit image without its count", "A\x1bL\x05", "A", 0, 0},
      {"bit image short of its columns", "A\x1bL\x05\x00\xff\xff"s, "A", 0, 0},
      {"raster row short of its bytes", "A\x1b*b16W\x01\x02", "A", 0, 0},
      {"raster count beyond any file", "A\x1b*b99999999999W\x01", "A", 0, 0},
      {"value cut short", "A\x1b*t75", "A", 0, 0},
      {"move cut short", "A\x1b&a+4480", "A", 0, 0},
      {"unknown two-byte escape",
       "\x1bQ"
       "AB",
       "AB", 0, 0},
      {"unknown PCL command",
       "\x1b%-12345X"
       "B\x1b&l0O"
       "C",
       "BC", 0, 0},
      {"malformed PCL: the odd byte prints", "\x1b&a12!B", "!B", 0, 0},
      {"a whole bit image after garbage", "\x1b\x1b\x1bL\x01\x00\xff"s + "A", "A", 1, 0},
  };
  for (const Case& c : cases) {
    const std::vector<Page> pages = InterpretPrinterStream(c.stream);
    ASSERT_EQ(pages.size(), 1u) << c.what;
    std::string text;
    for (const PrintedChar& ch : pages[0].chars) text += static_cast<char>(ch.code);
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(pages[0].images.size(), c.images) << c.what;
    EXPECT_EQ(pages[0].rasterRows.size(), c.rows) << c.what;
  }
  // Graphics running past the right edge are cut at the edge of the sheet.
  const std::vector<Page> wide =
      InterpretPrinterStream(std::string(70, ' ') + "\x1bL\xff\x00"s + std::string(255, '\xff'));
  EXPECT_LE(wide.at(0).images.at(0).x + 60 * static_cast<int>(wide[0].images[0].columns.size()), kPageWidth + 60);
}

// Random bytes, and random runs of the commands' own pieces, never crash the
// interpreter, and whatever it prints lies on the sheet.
TEST(PrinterStreamGarbage, RandomBytesStayOnTheSheet) {
  std::mt19937 random(20261224);
  const std::vector<std::string> pieces = {"\x1b", "L",  "*b", "*t", "&a", "*r",  "W",  "H",
                                           "V",    "A",  "B",  "-",  "+",  "320", "16", "\x01",
                                           "\xff", "\r", "\n", "\f", "\t", "\b",  "x",  "\x00"s};
  for (int round = 0; round < 400; ++round) {
    std::string stream;
    const int length = static_cast<int>(random() % 4000);
    for (int i = 0; i < length; ++i) {
      if (round % 2 == 0) {
        stream += static_cast<char>(random() % 256);
      } else {
        stream += pieces[random() % pieces.size()];
      }
    }
    const std::vector<Page> pages = InterpretPrinterStream(stream);
    for (const Page& page : pages) {
      for (const PrintedChar& c : page.chars) {
        ASSERT_GE(c.x, kLeftMargin) << round;
        ASSERT_LE(c.x + kColumnWidth, kRightMargin) << round;
        ASSERT_GE(c.baseline, 0) << round;
        ASSERT_LE(c.baseline, kPageHeight) << round;
      }
      for (const BitImage& image : page.images) {
        ASSERT_LT(image.x, kPageWidth) << round;
      }
      for (const RasterRow& row : page.rasterRows) {
        ASSERT_LT(row.top, kPageHeight) << round;
        ASSERT_LE(row.bits.size() * 8 * static_cast<std::size_t>(row.pixelSize), std::size_t(kPageWidth) + 64 * 96)
            << round;
      }
    }
  }
}

// A page as text, for comparing pages whole.
std::string Described(const Page& page) {
  std::string text;
  for (const PrintedChar& c : page.chars)
    text += std::to_string(c.x) + "," + std::to_string(c.baseline) + "," + std::to_string(c.code) + " ";
  for (const BitImage& image : page.images) {
    text += "image " + std::to_string(image.x) + "," + std::to_string(image.top) + "," +
            std::to_string(image.columnWidth) + ":";
    text.append(image.columns.begin(), image.columns.end());
  }
  for (const RasterRow& row : page.rasterRows) {
    text += "row " + std::to_string(row.x) + "," + std::to_string(row.top) + "," + std::to_string(row.pixelSize) + ":";
    text.append(row.bits.begin(), row.bits.end());
  }
  return text;
}

std::vector<std::string> PagesInPieces(const std::string& stream, const std::vector<std::size_t>& cuts) {
  std::vector<std::string> pages;
  PrinterStreamReader reader([&pages](Page&& page) {
    pages.push_back(Described(page));
    return true;
  });
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    reader.Feed(std::string_view(stream).substr(from, cut - from));
    from = cut;
  }
  reader.Feed(std::string_view(stream).substr(from));
  reader.Finish();
  return pages;
}

// Read in pieces cut anywhere (inside a joined PCL sequence, a bit image, a
// raster row), a stream gives the pages it gives whole.
TEST(PrinterStreamInPieces, GivesThePagesOfTheWholeStream) {
  const std::string report = "Year 1\r\n\x1bL\x06\x00\xff\x81\x81\x81\xff\xff"s +
                             "\x1b*t75R\x1b&a+4480h-320V\x1b*r1A\x1b*b2W\x01\xff\x1b*b2w\x0f\xf0\x1b*rB" +
                             "\f\x1b&a+10h-5h+7V" + "Z\r\n\x1bL\x02\x00\x81"s;
  std::vector<std::string> whole;
  for (const Page& page : InterpretPrinterStream(report)) whole.push_back(Described(page));
  ASSERT_EQ(whole.size(), 2u);
  for (std::size_t cut = 0; cut <= report.size(); ++cut) {
    EXPECT_EQ(PagesInPieces(report, {cut}), whole) << "cut at " << cut;
  }
  for (std::size_t a = 0; a <= report.size(); a += 3) {
    for (std::size_t b = a; b <= report.size(); b += 5)
      EXPECT_EQ(PagesInPieces(report, {a, b}), whole) << a << " " << b;
  }

  std::mt19937 random(20261225);
  const std::vector<std::string> pieces = {"\x1b", "L",    "*b",   "*t", "&a", "*r", "W", "w",
                                           "h",    "H",    "v",    "V",  "A",  "-",  "+", "3",
                                           "16",   "\x01", "\xff", "\r", "\n", "\f", "x", "\x00"s};
  for (int round = 0; round < 300; ++round) {
    std::string stream;
    const int length = static_cast<int>(random() % 3000);
    for (int i = 0; i < length; ++i) stream += pieces[random() % pieces.size()];
    std::vector<std::string> expected;
    for (const Page& page : InterpretPrinterStream(stream)) expected.push_back(Described(page));
    std::vector<std::size_t> cuts;
    for (std::size_t at = 0; at < stream.size(); at += 1 + random() % 40) cuts.push_back(at);
    ASSERT_EQ(PagesInPieces(stream, cuts), expected) << round;
  }
}

// What is printed again at the same place adds no mark but its ink: a page
// holds no more than its places, however often it is overprinted.
TEST(PrinterStreamOverprint, MarksAtOnePlaceMerge) {
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += "ABC\r";
  std::string struck;
  for (int i = 0; i < 1000; ++i) struck += "A\b";
  const std::vector<Page> text = InterpretPrinterStream(lines + "\n" + struck + "_");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].chars, (std::vector<PrintedChar>{{Column(0), Baseline(0), 'A'},
                                                     {Column(1), Baseline(0), 'B'},
                                                     {Column(2), Baseline(0), 'C'},
                                                     {Column(0), Baseline(1), 'A'},
                                                     {Column(0), Baseline(1), '_'}}));

  // Two bit images at one place are one, with the dots of both; one
  // further on stays apart.
  const std::vector<Page> images =
      InterpretPrinterStream("\x1bL\x02\x00\xf0\x01\r\x1bL\x03\x00\x0f\x01\x80\r \x1bL\x01\x00\x11"s);
  ASSERT_EQ(images.at(0).images.size(), 2u);
  EXPECT_EQ(images[0].images[0].columns, (std::vector<std::uint8_t>{0xff, 0x01, 0x80}));
  EXPECT_EQ(images[0].images[1].x, Column(1));
  // Raster rows too: the second row at the same place ORs its bits in.
  const std::vector<Page> rows = InterpretPrinterStream("\x1b*r1A\x1b*b2W\x01\x10\x1b*p-4Y\x1b*b1W\x80\x1b*b1W\x02"s);
  ASSERT_EQ(rows.at(0).rasterRows.size(), 2u) << Described(rows[0]);
  EXPECT_EQ(rows[0].rasterRows[0].bits, (std::vector<std::uint8_t>{0x81, 0x10}));
}

// A value longer than any printer takes drops its command and is skipped
// as it comes, in whatever pieces: what follows prints where it would.
TEST(PrinterStreamGarbage, AnOverlongValueIsDroppedAndSkipped) {
  const std::string digits(100000, '7');
  const std::string stream = "A\x1b*b" + digits + "W" + "fter\x1b&a" + std::string(30, '0') + "12R" + "Z";
  const std::vector<std::string> whole = PagesInPieces(stream, {});
  ASSERT_EQ(whole.size(), 1u);
  const std::vector<Page> pages = InterpretPrinterStream(stream);
  std::string text;
  for (const PrintedChar& c : pages[0].chars) text += static_cast<char>(c.code);
  EXPECT_EQ(text, "AfterZ");
  EXPECT_TRUE(pages[0].rasterRows.empty());
  // A value of 32 characters is still taken: row 12.
  EXPECT_EQ(pages[0].chars.back(), (PrintedChar{Column(5), Baseline(12), 'Z'}));
  std::vector<std::size_t> cuts;
  for (std::size_t at = 1; at < stream.size(); at += 1 + at % 7) cuts.push_back(at);
  EXPECT_EQ(PagesInPieces(stream, cuts), whole);
}

// Each page leaves as soon as it is finished; the reader keeps none.
TEST(PrinterStreamInPieces, HandsOnEachPageWhenItIsFinished) {
  std::vector<std::string> pages;
  PrinterStreamReader reader([&pages](Page&& page) {
    pages.push_back(Described(page));
    return page.chars.size() != 2;  // stops at the page of two characters
  });
  reader.Feed("A\f");
  EXPECT_EQ(pages.size(), 1u);
  reader.Feed("B");
  EXPECT_EQ(pages.size(), 1u);
  reader.Feed(std::string(66, '\n'));  // a line past the last starts the next sheet
  EXPECT_EQ(pages.size(), 2u);
  reader.Feed("CD\fE\fF\f");
  EXPECT_EQ(pages.size(), 3u);
  EXPECT_TRUE(reader.stopped());
  reader.Finish();
  EXPECT_EQ(pages.size(), 3u);
}

}  // namespace
}  // namespace amortix::render
