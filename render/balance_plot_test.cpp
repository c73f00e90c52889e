// The balance chart read back as a reader sees it: the words where
// pdftotext finds them (the axes run the right way and a marked date sits
// where its year says), the lines as grey pixels (pdftoppm), the SVG's
// strokes and the PNG's size.

#include "render/balance_plot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix::render {
namespace {

int DayOf(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  return static_cast<int>(sys_days{std::chrono::year{year} / month / day}.time_since_epoch().count());
}

// 100,000 paid down in a straight line over ten years, a second loan level
// at 60,000, and a marked date.
Plot TwoLoans() {
  Plot plot{"Balance of two loans", {{"falling", {}}, {"level", {}}}, {{DayOf(2030, 1, 1), "break-even"}}};
  for (int year = 2027; year <= 2037; ++year) {
    plot.series[0].points.push_back({DayOf(year, 1, 1), 10000000 - (year - 2027) * 1000000});
    plot.series[1].points.push_back({DayOf(year, 1, 1), 6000000});
  }
  return plot;
}

TEST(BalancePlot, LabelsTheAxesInDollarsAndYears) {
  const struct {
    std::int64_t cents;
    const char* label;
  } dollars[] = {{0, "$0"}, {99, "$0"}, {100000, "$1,000"}, {125000000, "$1,250,000"}, {-5000000, "-$50,000"}};
  for (const auto& d : dollars) EXPECT_EQ(DollarLabel(d.cents), d.label) << d.cents;
  EXPECT_EQ(YearOfDay(0), 1970);
  EXPECT_EQ(YearOfDay(DayOf(2056, 12, 31)), 2056);
  EXPECT_EQ(YearOfDay(DayOf(2057, 1, 1)), 2057);
}

TEST(BalancePlot, APdfReadsRightWayRound) {
  testkit::ScratchDirectory scratch;
  const std::string pdf = scratch.Path("chart.pdf");
  ASSERT_TRUE(WritePlotFile(TwoLoans(), pdf, PlotFormat::Pdf).ok());
  EXPECT_EQ(testkit::PdfPageCount(pdf), 1);
  EXPECT_EQ(testkit::PdfInfo(pdf, "Page size").substr(0, 9), "792 x 612");  // Letter, landscape
  EXPECT_EQ(testkit::PdfInfo(pdf, "Title"), "Balance of two loans");
  ASSERT_TRUE(WritePlotFile(TwoLoans(), scratch.Path("a4.pdf"), PlotFormat::Pdf, Paper::A4).ok());
  EXPECT_EQ(testkit::PdfInfo(scratch.Path("a4.pdf"), "Page size").substr(0, 12), "841.89 x 595");

  std::map<std::string, testkit::PdfWord> words;
  for (const testkit::PdfWord& word : testkit::PdfPageWords(pdf, 1)) words[word.text] = word;
  for (const char* text : {"falling", "level", "break-even", "2030-01-01", "$100,000", "$0", "2027", "2037"})
    EXPECT_TRUE(words.count(text)) << text;
  // Years run left to right, dollars bottom to top.
  EXPECT_LT(words["2028"].xMax, words["2030"].xMin);
  EXPECT_LT(words["2030"].xMax, words["2035"].xMin);
  EXPECT_GT(words["$0"].yMin, words["$40,000"].yMax);
  EXPECT_GT(words["$40,000"].yMin, words["$100,000"].yMax);
  // The mark of January 1, 2030 stands over the year's label: its label starts
  // just right of it.
  const double year2030 = (words["2030"].xMin + words["2030"].xMax) / 2;
  EXPECT_NEAR(words["break-even"].xMin, year2030 + 4, 2);

  // The falling line is high at the left and low at the right; the level one
  // at the same height across. Dark pixels in two columns a quarter and three
  // quarters across, between the legend and the axis below.
  const testkit::GrayPage page = testkit::PdfPageGray(pdf, 1, 72);
  const auto darkRows = [&page](int x) {
    std::vector<int> rows;
    for (int y = page.height / 5; y < page.height * 7 / 8; ++y) {
      if (page.Dark(x, y) && (rows.empty() || y > rows.back() + 3)) rows.push_back(y);
    }
    return rows;
  };
  // At 2029 and 2035: 80,000 and 20,000 falling, 60,000 level.
  const int early = static_cast<int>((words["2029"].xMin + words["2029"].xMax) / 2);
  const int late = static_cast<int>((words["2035"].xMin + words["2035"].xMax) / 2);
  const std::vector<int> left = darkRows(early), right = darkRows(late);
  ASSERT_EQ(left.size(), 2u) << "rows at x " << early;
  ASSERT_EQ(right.size(), 2u) << "rows at x " << late;
  EXPECT_NEAR(left[1], right[0], 2);  // the level line: below the falling one at the left, above it at the right
  const double perTenThousand = (words["$0"].yMin - words["$100,000"].yMin) / 10;
  EXPECT_NEAR(right[1] - left[0], 6 * perTenThousand, 3);  // 80,000 down to 20,000
}

TEST(BalancePlot, StaysGreyAndSizedInEveryFormat) {
  testkit::ScratchDirectory scratch;
  ASSERT_TRUE(WritePlotFile(TwoLoans(), scratch.Path("chart.svg"), PlotFormat::Svg).ok());
  const std::string svg = testkit::FileContents(scratch.Path("chart.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // Every colour drawn is a grey: red, green and blue alike.
  const std::regex colour(R"(rgb\(([0-9.]+)%, ?([0-9.]+)%, ?([0-9.]+)%\))");
  int colours = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), colour); it != std::sregex_iterator(); ++it, ++colours) {
    EXPECT_EQ((*it)[1], (*it)[2]) << (*it)[0];
    EXPECT_EQ((*it)[2], (*it)[3]) << (*it)[0];
  }
  EXPECT_GT(colours, 3);

  ASSERT_TRUE(WritePlotFile(TwoLoans(), scratch.Path("chart.png"), PlotFormat::Png).ok());
  const std::string png = testkit::FileContents(scratch.Path("chart.png"));
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const auto big = [&png](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(big(16), 1650u);  // IHDR width and height
  EXPECT_EQ(big(20), 1275u);
}

TEST(BalancePlot, DrawsEveryLineOfTwoLoansInAStyleOfItsOwn) {
  // Two adjustable rate loans with extra payments have ten lines (the plan,
  // with the events, the worst and best cases, with the extras): in grey
  // print no two may look alike. Each line's stroke is an SVG path style
  // (width, grey and dash); the axes and grid have theirs, the same in a
  // chart of one line.
  const auto strokes = [](std::size_t lines) {
    Plot plot{"lines", {}, {}};
    for (std::size_t i = 0; i < lines; ++i) {
      const auto level = static_cast<std::int64_t>(i + 1) * 1000000;
      plot.series.push_back({"line " + std::to_string(i), {{DayOf(2027, 1, 1), level}, {DayOf(2037, 1, 1), level}}});
    }
    const Result<std::string> svg = DrawPlot(plot, PlotFormat::Svg);
    EXPECT_TRUE(svg.ok());
    std::set<std::string> styles;
    const std::regex path(R"re(<path style="(fill:none;[^"]*)")re");
    const std::string& text = svg.ok() ? *svg : std::string();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), path); it != std::sregex_iterator(); ++it)
      styles.insert((*it)[1]);
    return styles.size();
  };
  EXPECT_EQ(strokes(10), strokes(1) + 9);
}

TEST(BalancePlot, DrawsAnEmptyOrFlatChartAndNamesAFileItCannotWrite) {
  testkit::ScratchDirectory scratch;
  EXPECT_TRUE(DrawPlot({"nothing", {}, {}}, PlotFormat::Pdf).ok());
  EXPECT_TRUE(DrawPlot({"paid", {{"zero", {{DayOf(2027, 1, 1), 0}}}}, {}}, PlotFormat::Png).ok());
  const Result<void> written = WritePlotFile(TwoLoans(), scratch.Path("no/such/chart.pdf"), PlotFormat::Pdf);
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.message().find("no/such/chart.pdf"), std::string::npos) << written.message();
  EXPECT_EQ(PlotFormatOfName("a.PNG"), PlotFormat::Png);
  EXPECT_EQ(PlotFormatOfName("a.svg"), PlotFormat::Svg);
  EXPECT_FALSE(PlotFormatOfName("a.txt").has_value());
}

}  // namespace
}  // namespace amortix::render
