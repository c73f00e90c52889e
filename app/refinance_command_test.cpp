// `amortix refinance` on the built program, against a refinance worked by
// hand from two level payments (the annuity formula), and the new loan's
// file against `new`.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

class RefinanceCommand : public testing::Test {
 protected:
  void SetUp() override {
    // 200,000 at 7 % with 25 years left, the next payment on February 1, 2027.
    ASSERT_EQ(Amortix("new -o HOME.LPF --name Home --amount 200000 --years 25 --rate 7 --first 2027-02-01").status, 0);
  }
  testkit::CommandResult Amortix(const std::string& arguments) const {
    return testkit::RunIn(scratch_.path, "'" AMORTIX_BINARY "' " + arguments);
  }
  std::string Read(const std::string& name) const { return testkit::FileContents(scratch_.Path(name)); }
  // The CSV's rows by their first field.
  static std::vector<std::string> Row(const std::string& csv, const std::string& key) {
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
      line.erase(line.find_last_not_of('\r') + 1);
      std::vector<std::string> values;
      std::stringstream fields(line);
      for (std::string value; std::getline(fields, value, ',');) values.push_back(value);
      if (line.back() == ',') values.emplace_back();
      if (!values.empty() && values[0] == key) return values;
    }
    return {key + " missing"};
  }
  testkit::ScratchDirectory scratch_;
};

double LevelPayment(double amount, double ratePercent, int payments) {
  const double r = ratePercent / 1200;
  return std::round(amount * r / (1 - std::pow(1 + r, -payments)) * 100) / 100;
}

TEST_F(RefinanceCommand, GivesTheMonthlyDifferenceAndBreakEvenWorkedByHand) {
  // 1,413.56 against 1,228.17: 185.39 a month, and 4,000 / 185.39 = 21.58,
  // so the 22nd payment of the new loan repays the costs. Discounted at
  // 5.5 % a year, the savings pass 4,000 at -ln(1 - 4,000 i / 185.39) /
  // ln(1 + i) = 22.77 payments (i = 5.5 / 1200): the 23rd.
  ASSERT_EQ(LevelPayment(200000, 7, 300), 1413.56);
  ASSERT_EQ(LevelPayment(200000, 5.5, 300), 1228.17);
  const testkit::CommandResult r = Amortix("refinance HOME.LPF --rate 5.5 --years 25 --costs 4,000 --format csv");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Row(r.out, "figure"), (std::vector<std::string>{"figure", "current", "new", "difference"}));
  EXPECT_EQ(Row(r.out, "amount"), (std::vector<std::string>{"amount", "200000.00", "200000.00", "0.00"}));
  EXPECT_EQ(Row(r.out, "payment"), (std::vector<std::string>{"payment", "1413.56", "1228.17", "-185.39"}));
  EXPECT_EQ(Row(r.out, "payments_left"), (std::vector<std::string>{"payments_left", "300", "300", "0"}));
  EXPECT_EQ(Row(r.out, "saved_each_payment")[3], "185.39");
  EXPECT_EQ(Row(r.out, "costs")[3], "4000.00");
  EXPECT_EQ(Row(r.out, "break_even_payment")[3], "22");
  // The new loan pays from February 1, 2027, as the current loan would.
  EXPECT_EQ(Row(r.out, "break_even_date")[3], "2028-11-01");
  EXPECT_EQ(Row(r.out, "break_even_discounted_payment")[3], "23");
  // Without the costs the current loan's rate is its own, the new loan's
  // its own; 4,000 paid at closing raises the new loan's: 196,000 advanced.
  EXPECT_EQ(Row(r.out, "apr")[1], "7.00");
  EXPECT_GT(std::stod(Row(r.out, "apr")[2]), 5.6);
  EXPECT_EQ(Row(Amortix("refinance HOME.LPF --rate 5.5 --years 25 --format csv").out, "apr")[2], "5.50");
  // The interest saved to each loan's end is the current loan's less the new one's.
  const std::vector<std::string> interest = Row(r.out, "total_interest");
  EXPECT_NEAR(std::stod(Row(r.out, "interest_saved")[3]), std::stod(interest[1]) - std::stod(interest[2]), 0.001);
  // Both loans end after 300 payments: the current loan's level payment
  // leaves 300 x 1,413.56 - 200,000 = 224,068 of interest, give or take the
  // final payment's few cents.
  EXPECT_NEAR(std::stod(interest[1]), 300 * 1413.56 - 200000, 5);
  EXPECT_NEAR(std::stod(interest[2]), 300 * 1228.17 - 200000, 5);

  // The same figures as JSON.
  const testkit::CommandResult json = Amortix("refinance HOME.LPF --rate 5.5 --years 25 --costs 4,000 -f json");
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["current"]["payment"], 1413.56);
  EXPECT_EQ(document["new"]["payment"], 1228.17);
  EXPECT_EQ(document["saved_each_payment"], 185.39);
  EXPECT_EQ(document["break_even"]["payment"], 22);
  EXPECT_EQ(document["break_even"]["date"], "2028-11-01");
  EXPECT_EQ(document["break_even_discounted"]["payment"], 23);
  EXPECT_EQ(document["costs"], 4000);

  const testkit::CommandResult text = Amortix("refinance HOME.LPF --rate 5.5 --years 25 --costs 4,000");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("  Break-even              payment 22, 2028-11-01\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("  Saved each payment      185.39\n"), std::string::npos) << text.out;
}

TEST_F(RefinanceCommand, WritesTheNewLoanAsNewWouldMakeIt) {
  // 4,000 of costs and one point financed: the amount is the balance and
  // the costs over 0.99 (the point is 1 % of the whole): 206,060.61.
  ASSERT_EQ(Amortix("refinance HOME.LPF --rate 5.25 --years 30 --costs 4000 --points 1 --finance-costs "
                    "--name Refi -o REFI.LPF")
                .status,
            0);
  ASSERT_EQ(Amortix("new -o SAME.LPF --name Refi --amount 206060.61 --years 30 --rate 5.25 --first 2027-02-01").status,
            0);
  EXPECT_EQ(Read("REFI.LPF"), Read("SAME.LPF"));
  // A second run does not replace it without --force.
  const testkit::CommandResult again = Amortix("refinance HOME.LPF --rate 5 --years 30 -o REFI.LPF");
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "amortix: REFI.LPF exists (use --force)\n");
  EXPECT_EQ(Read("REFI.LPF"), Read("SAME.LPF"));
  EXPECT_EQ(Amortix("refinance HOME.LPF --rate 5 --years 30 -o REFI.LPF --force").status, 0);
  EXPECT_NE(Read("REFI.LPF"), Read("SAME.LPF"));

  // The figures may go to a PDF beside it.
  const testkit::CommandResult both = Amortix("refinance HOME.LPF --rate 5 --years 30 -o NEXT.LPF -o refi.pdf");
  ASSERT_EQ(both.status, 0) << both.err;
  EXPECT_NE(testkit::PdfPageText(scratch_.Path("refi.pdf"), 1).find("Break-even"), std::string::npos);
  EXPECT_FALSE(Read("NEXT.LPF").empty());
}

TEST_F(RefinanceCommand, TakesTheCurrentLoanWithItsEventsAndGivesTheNewOneItsCosts) {
  // 20,000 paid on January 1, 2029 shortens the current loan.
  std::ofstream(scratch_.Path("HOME.events")) << "2029-01-01 extra 20,000\n";
  const testkit::CommandResult r =
      Amortix("refinance HOME.LPF --rate 5.5 --years 25 --costs 4,000 --points 0.5 --format csv -o REFI.LPF");
  ASSERT_EQ(r.status, 0) << r.err;
  const int left = std::stoi(Row(r.out, "payments_left")[1]);
  EXPECT_LT(left, 300);
  // show counts the same payments left, by the engine's run with the events.
  const std::vector<std::string> home = Row(Amortix("show --format csv HOME.LPF").out, "HOME.LPF");
  ASSERT_GT(home.size(), 11u);
  EXPECT_EQ(std::to_string(left), home[11]);
  const testkit::CommandResult planned = Amortix("refinance HOME.LPF --no-events --rate 5.5 --years 25 --format csv");
  EXPECT_EQ(Row(planned.out, "payments_left")[1], "300");
  // The new loan's costs and its advance date are in its events file, so
  // show gives it the same APR.
  EXPECT_EQ(Read("REFI.events"), "fee 4,000.00 refinance costs\npoints 0.5%\nadvanced 2027-01-01\n");
  const testkit::CommandResult shown = Amortix("show --format csv REFI.LPF");
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("," + Row(r.out, "apr")[2] + ","), std::string::npos) << shown.out;
  EXPECT_EQ(Row(r.out, "points")[3], "1000.00");  // half a point of 200,000

  // A payment the events changed is the one the current loan pays on the date.
  std::ofstream(scratch_.Path("HOME.events")) << "2027-06-01 payment 1,500\n";
  const testkit::CommandResult paid = Amortix("refinance HOME.LPF --rate 5.5 --years 25 --at 2028-01-15 --format csv");
  ASSERT_EQ(paid.status, 0) << paid.err;
  EXPECT_EQ(Row(paid.out, "payment")[1], "1500.00");
  EXPECT_EQ(Row(Amortix("refinance HOME.LPF --rate 5.5 --years 25 --at 2027-03-15 --format csv").out, "payment")[1],
            "1413.56");
}

TEST_F(RefinanceCommand, TheCurrentLoansLumpSumsSaveNothing) {
  // A lump sum of 10,000 with the current loan's 6th payment keeps its
  // payment of 1,413.56 (it shortens the loan): the savings are still
  // 185.39 a payment against 5.5 %, break-even at the 22nd, as without it;
  // against 9 % (1,678.39 a month) every payment costs more, and the costs
  // are never repaid.
  ASSERT_EQ(LevelPayment(200000, 9, 300), 1678.39);
  std::ofstream(scratch_.Path("HOME.events")) << "2027-07-01 extra 10,000\n";
  const struct {
    const char* rate;
    const char* plain;
    const char* discounted;
  } cases[] = {{"5.5", "22", "23"}, {"9", "never", "never"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    const testkit::CommandResult r =
        Amortix(std::string("refinance HOME.LPF --years 25 --costs 4,000 --format csv --rate ") + c.rate);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Row(r.out, "payment")[1], "1413.56");
    EXPECT_EQ(Row(r.out, "break_even_payment")[3], c.plain);
    EXPECT_EQ(Row(r.out, "break_even_discounted_payment")[3], c.discounted);
  }
}

TEST_F(RefinanceCommand, RefusesWhatCannotBeRefinancedInOneLine) {
  const struct {
    const char* arguments;
    const char* line;
  } cases[] = {
      {"HOME.LPF --years 30", "refinance: --rate is required (amortix help refinance gives the usage)"},
      {"HOME.LPF --rate 5 --years 30 --costs 4,00", "--costs 4,00: an amount is written like 4200, 4,200 or 4,200.50"},
      {"HOME.LPF --rate 5 --years 30 --points 100", "--points: a percent from 0 to less than 100"},
      {"HOME.LPF --rate 0 --years 30", "--rate: the new loan's rate, above 0"},
      {"HOME.LPF --rate 5 --years 30 --at 2026-12-31",
       "--at 2026-12-31: the loan's balance is known from 2027-01-01 on"},
      {"HOME.LPF --rate 5 --years 30 --at 2052-01-01", "HOME.LPF: the loan is paid off by 2052-01-01"},
      {"HOME.LPF --rate 99 --years 30", "the new loan: --rate 99: Interest Rate too large. Please redo."},
      {"HOME.LPF --rate 5 --years 30 -o HOME.LPF", "the new loan HOME.LPF would replace the loan file it refinances"},
      {"HOME.LPF --rate 5 --years 30 -o a.txt -o b.csv",
       "-o names the new loan's file (NAME.LPF) and one output for the figures"},
      {"NONE.LPF --rate 5 --years 30", "NONE.LPF: "},
  };
  for (const auto& c : cases) {
    const testkit::CommandResult r = Amortix(std::string("refinance ") + c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.err.rfind(std::string("amortix: ") + c.line, 0), 0u) << c.arguments << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

}  // namespace
}  // namespace amortix
