// Charts of the balance from the command line (report --report plot, and
// the --plot of show, compare and refinance), read back with poppler.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

// Every test gets a fresh scratch directory with two loans made by `new`: HOME.LPF without extra
// payments and CAR.LPF with 50 more on each payment. That difference decides which of them has a
// line for extra payments.
class BalanceChartCommands : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Amortix("new -o HOME.LPF --name Home --amount 200000 --years 25 --rate 7 --first 2027-02-01").status, 0);
    ASSERT_EQ(
        Amortix("new -o CAR.LPF --amount 30000 --years 5 --rate 6 --first 2027-02-01 --payment-increase 50").status, 0);
  }
  testkit::CommandResult Amortix(const std::string& arguments) const {
    return testkit::RunIn(scratch_.path, "'" AMORTIX_BINARY "' " + arguments);
  }
  // Searches page 1 only, and for a part of the text: "with its events" is also found in "with its
  // events and history". Check for the longer label where the two must be told apart.
  bool Says(const std::string& pdf, const std::string& text) const {
    return testkit::PdfPageText(scratch_.Path(pdf), 1).find(text) != std::string::npos;
  }
  testkit::ScratchDirectory scratch_;
};

TEST_F(BalanceChartCommands, DrawEveryLoanOnOneChart) {
  const testkit::CommandResult r = Amortix("report --report plot -o both.pdf HOME.LPF CAR.LPF");
  ASSERT_EQ(r.status, 0) << r.err;
  // The chart goes to the file alone, so both streams stay empty.
  EXPECT_EQ(r.out + r.err, "");
  // The home loan opens at 200,000, and its 300 payments from February 2027 end in January 2052,
  // so 2030 and 2050 both lie within the time drawn.
  for (const char* text : {"Balance of 2 loans", "HOME.LPF: plan", "CAR.LPF: plan", "CAR.LPF: with extra payments",
                           "$200,000", "2030", "2050"})
    EXPECT_TRUE(Says("both.pdf", text)) << text;
  EXPECT_FALSE(Says("both.pdf", "HOME.LPF: with extra payments"));
  // A what-if draws the loan with it; compare's second loan is the what-if.
  ASSERT_EQ(Amortix("report --report plot -o home.pdf HOME.LPF --principal-reduction 20000").status, 0);
  EXPECT_TRUE(Says("home.pdf", "with extra payments"));
  ASSERT_EQ(Amortix("compare HOME.LPF HOME.LPF --payment-increase 200 --plot what.svg").status, 0);
  const std::string svg = testkit::FileContents(scratch_.Path("what.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  ASSERT_EQ(Amortix("show CAR.LPF --plot car.png").status, 0);
  // A PNG file starts with one byte that is not text, then the letters PNG, hence the offset of 1.
  EXPECT_EQ(testkit::FileContents(scratch_.Path("car.png")).substr(1, 3), "PNG");
}

TEST_F(BalanceChartCommands, DrawTheLoanWithItsEventsHistoryAndAnAdjustableRatesCases) {
  // No option names this file: the program finds it beside HOME.LPF by its name. The temporary
  // stream closes at the end of the statement, so the bytes are in place before the program runs.
  std::ofstream(scratch_.Path("HOME.events")) << "arm 5 12 2 2 5 2.75\n2029-03-01 extra 10,000\n";
  ASSERT_EQ(Amortix("report --report plot -o arm.pdf HOME.LPF").status, 0);
  for (const char* text : {"plan", "with its events", "worst case", "best case"})
    EXPECT_TRUE(Says("arm.pdf", text)) << text;
  // A run in one case draws the loan with its events in that case, named so,
  // and the other case beside it: not the same line twice.
  const auto count = [this](const std::string& pdf, const std::string& text) {
    const std::string page = testkit::PdfPageText(scratch_.Path(pdf), 1);
    int n = 0;
    for (std::size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++n;
    return n;
  };
  for (const std::string scenario : {"worst", "best"}) {
    const std::string pdf = scenario + ".pdf";
    ASSERT_EQ(Amortix("report --report plot --scenario " + scenario + " -o " + pdf + " HOME.LPF").status, 0);
    EXPECT_TRUE(Says(pdf, "with its events (" + scenario + " case)")) << scenario;
    // In the worst-case run, "worst case" stands once inside the label of the events line and
    // "best case" once as a line of its own. A count of 2 would mean that a case was drawn twice.
    EXPECT_EQ(count(pdf, "worst case"), 1) << scenario;
    EXPECT_EQ(count(pdf, "best case"), 1) << scenario;
  }
  // Opening the file again empties it, so the adjustable rate is gone and with it the worst and
  // best cases. The recorded payment is what makes the label speak of history.
  std::ofstream(scratch_.Path("HOME.events")) << "2027-02-01 paid 1,500\n";
  ASSERT_EQ(Amortix("report --report plot -o paid.pdf HOME.LPF").status, 0);
  EXPECT_TRUE(Says("paid.pdf", "with its events and history"));
  EXPECT_FALSE(Says("paid.pdf", "worst case"));
  // The events file is still there; only the option keeps its line off the chart.
  ASSERT_EQ(Amortix("report --report plot --no-events -o plan.pdf HOME.LPF").status, 0);
  EXPECT_FALSE(Says("plan.pdf", "with its events"));
}

TEST_F(BalanceChartCommands, MarkTheBreakEvenOfARefinance) {
  // 200,000 at 7 % for 25 years, refinanced at 5.5 % with 4,000 of costs:
  // 185.39 saved a month repays them with the 22nd payment, on November 1, 2028.
  const testkit::CommandResult r = Amortix("refinance HOME.LPF --rate 5.5 --years 25 --costs 4000 --plot refi.pdf");
  ASSERT_EQ(r.status, 0) << r.err;
  // 4,000 / 185.39 is about 21.6, so the 22nd payment covers the costs. With the first payment one
  // month after the refinance, on 2027-02-01, the 22nd falls 21 months later, on 2028-11-01.
  for (const char* text : {"HOME.LPF refinanced on 2027-01-01", "current loan", "new loan", "break-even 2028-11-01"})
    EXPECT_TRUE(Says("refi.pdf", text)) << text;
}

TEST_F(BalanceChartCommands, RefuseANameThatIsNoChart) {
  const struct {
    const char* arguments;
    const char* line;
  } cases[] = {
      {"report --report plot HOME.LPF", "a chart is written to a file named .pdf, .svg or .png"},
      {"report --report plot -o chart.txt HOME.LPF",
       "a chart is written to a file named .pdf, .svg or .png, not chart.txt"},
      {"report --report plot --format svg -o chart.pdf HOME.LPF",
       "--format svg contradicts the output chart.pdf, which names pdf"},
      {"report --report plot --printer II -o chart.pdf HOME.LPF", "--report plot takes neither --printer nor --date"},
      {"report --format png -o chart.png HOME.LPF", "--format png is for --report plot"},
      {"compare HOME.LPF CAR.LPF --plot chart.csv",
       "--plot: a chart is written to a file named .pdf, .svg or .png, not chart.csv"},
      {"refinance HOME.LPF --rate 5 --years 20 --plot chart",
       "--plot: a chart is written to a file named .pdf, .svg or .png, not chart"},
  };
  // The whole line is compared, prefix included: `compare` and `refinance` put "--plot: " before
  // the reason, while `report` gives the reason alone.
  for (const auto& c : cases) {
    const testkit::CommandResult r = Amortix(c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.err, std::string("amortix: ") + c.line + "\n") << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
  // A refused command must leave no bytes under the names it was given, not even the start of a
  // chart.
  for (const char* name : {"chart.pdf", "chart.png", "chart.txt"})
    EXPECT_TRUE(testkit::FileContents(scratch_.Path(name)).empty()) << name;
}

}  // namespace
}  // namespace amortix
