// The typical loan's printed loan/savings report through the PDF printer, on
// each printer kind: its pages and texts as a reader of the PDF sees them,
// and every bar of the loan chart beside its own year line showing that
// year's share of principal.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/printer_device.h"
#include "print/print_test_fixture.h"
#include "print/printed_reports.h"
#include "render/printer_stream.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

using render::kUnitsPerInch;

struct YearLine {
  int year = 0;
  int baseline = 0;  // in 1/7200 inch
  double principal = 0;
  double interest = 0;
};

double Number(std::string text) {
  std::erase(text, ',');
  std::erase(text, '$');
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return end != nullptr && *end == '\0' && !text.empty() ? value : -1;
}

// The lines of a page that begin with a year number followed by three amounts.
std::vector<YearLine> YearLines(const render::Page& page) {
  std::map<int, std::string> lines;
  for (const render::PrintedChar& c : page.chars) {
    std::string& line = lines[c.baseline];
    const std::size_t column = static_cast<std::size_t>((c.x - render::kLeftMargin) / render::kColumnWidth);
    if (line.size() <= column) line.resize(column + 1, ' ');
    line[column] = static_cast<char>(c.code);
  }
  std::vector<YearLine> years;
  for (const auto& [baseline, text] : lines) {
    std::istringstream words(text);
    std::string year, balance, principal, interest;
    words >> year >> balance >> principal >> interest;
    if (year.find_first_not_of("0123456789") != std::string::npos || year.empty()) continue;
    if (Number(balance) < 0 || Number(principal) < 0 || Number(interest) < 0) continue;
    years.push_back({std::atoi(year.c_str()), baseline, Number(principal), Number(interest)});
  }
  return years;
}

class PdfReport : public testing::TestWithParam<const char*> {
 protected:
  // The typical loan's report printed to report.pdf; returns the printed stream.
  std::string Print() {
    testkit::PrintProgram p;
    p.loan.PrinterType = GetParam();
    PrintLoanSavingsReport(p.app);
    SpoolPrinter printer(PrinterTargetFromSetting(pdf_.c_str()));
    printer.Write(p.Printed());
    printer.Finish();
    return p.Printed();
  }

  testkit::ScratchDirectory scratch_;
  const std::string pdf_ = scratch_.Path("report.pdf");
};

TEST_P(PdfReport, PagesHoldTheInformationTheChartAndTheSavings) {
  Print();
  // The information page with its texts, the 30-year chart, then the savings chart.
  ASSERT_EQ(testkit::PdfPageCount(pdf_), 3);
  const std::string first = testkit::PdfPageText(pdf_, 1);
  EXPECT_NE(first.find("I N F O R M A T I O N"), std::string::npos) << first;
  EXPECT_NE(first.find("100,000.00"), std::string::npos) << first;
  const std::string chart = testkit::PdfPageText(pdf_, 2);
  EXPECT_NE(chart.find("PRINCIPAL RATIO"), std::string::npos) << chart;
  EXPECT_NE(chart.find("100,000.00"), std::string::npos) << chart;
  const std::string savings = testkit::PdfPageText(pdf_, 3);
  EXPECT_NE(savings.find("S A V I N G S"), std::string::npos) << savings;
  EXPECT_NE(savings.find("PAYMENT INCREASE"), std::string::npos) << savings;
}

TEST_P(PdfReport, EveryBarStandsBesideItsYearAndShowsItsPrincipalShare) {
  const std::vector<render::Page> pages = render::InterpretPrinterStream(Print());
  ASSERT_EQ(pages.size(), 3u);
  const std::vector<YearLine> years = YearLines(pages[1]);
  ASSERT_EQ(years.size(), 30u);
  for (std::size_t i = 0; i < years.size(); ++i) {
    EXPECT_EQ(years[i].year, static_cast<int>(i) + 1);
    // Each line follows the one before at its normal place, bar or no bar.
    if (i > 0) {
      EXPECT_EQ(years[i].baseline - years[i - 1].baseline, render::kLineHeight) << years[i].year;
    }
  }
  if (std::string(GetParam()) == "L") {
    // Year 1 pays 555.86 of principal against 9,974.98 interest: under 1/15, one "P".
    EXPECT_NE(testkit::PdfPageText(pdf_, 2).find("P---------------"), std::string::npos);
    return;
  }
  const testkit::GrayPage page = testkit::PdfPageGray(pdf_, 2, 300);
  const double edge = std::string(GetParam()) == "I" ? 2 / 120.0 : 1 / 75.0;  // the bar's left edge
  for (const YearLine& year : years) {
    const double top = (year.baseline - render::kBaselineDrop) / double(kUnitsPerInch);
    const double bottom = top + 1 / 6.0;
    const testkit::PixelBox bar =
        testkit::DarkBox(page, {page.Across(6.1), page.Down(top), page.width, page.Down(bottom)});
    ASSERT_FALSE(bar.Empty()) << "year " << year.year;
    EXPECT_GE(bar.top, page.Down(top)) << "year " << year.year;
    EXPECT_LE(bar.bottom, page.Down(bottom)) << "year " << year.year;
    EXPECT_GT(bar.Height(), page.Length(1 / 12.0)) << "year " << year.year;
    const int middle = (bar.top + bar.bottom) / 2;
    const double dark = testkit::DarkShareOfRow(page, middle, bar.left + page.Length(edge), bar.right);
    EXPECT_NEAR(1 - dark, year.principal / (year.principal + year.interest), 0.015) << "year " << year.year;
  }
}

TEST(PdfReportStopped, HoldsWhatWasPrintedUpToTheStop) {
  testkit::ScratchDirectory scratch;
  const std::string pdf = scratch.Path("report.pdf");
  testkit::PrintProgram p({}, {"~~~Esc"});  // Esc at the third keyboard check, within the information page
  p.loan.PrinterType = "II";
  PrintLoanSavingsReport(p.app);
  ASSERT_EQ(p.loan.StateCode, "MAIN-OPT-END");
  SpoolPrinter printer(PrinterTargetFromSetting(pdf.c_str()));
  printer.Write(p.Printed());
  printer.Finish();
  ASSERT_EQ(testkit::PdfPageCount(pdf), 1);  // the stop's form feed ends the page; no empty one follows
  const std::string text = testkit::PdfPageText(pdf, 1);
  EXPECT_NE(text.find("Loan Amount"), std::string::npos) << text;
  EXPECT_EQ(text.find("PRINCIPAL RATIO"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(EachPrinterKind, PdfReport, testing::Values("L", "I", "II"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           const std::string kind = info.param;
                           return kind == "L"   ? std::string("LetterQuality")
                                  : kind == "I" ? std::string("GraphicsI")
                                                : std::string("GraphicsII");
                         });

}  // namespace
}  // namespace amortix
