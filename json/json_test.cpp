// The JSON values and documents: numbers as the loan file writes them,
// money to the cent with half a cent up, ISO dates, and text that is never
// refused for a byte that is not UTF-8.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/json_tables.h"
#include "json/json_values.h"
#include "json/loan_json.h"
#include "tests/testkit/loan_builder.h"

namespace amortix::json {
namespace {

TEST(JsonValues, NumbersAreTheDecimalsTheFileWrites) {
  struct Case {
    float value;
    const char* text;
  };
  // 19.28 as a single is 19.280000686645508: the file and the JSON say 19.28.
  for (const Case c : {Case{19.28f, "19.28"}, Case{30.0f, "30"}, Case{15.5f, "15.5"}, Case{0.1f, "0.1"},
                       Case{360.0f, "360"}, Case{-180.0f, "-180"}}) {
    EXPECT_EQ(Number(c.value).dump(), c.text) << c.text;
  }
  EXPECT_EQ(Number(6.875).dump(), "6.875");
}

TEST(JsonValues, MoneyIsToTheCentWithAnExactHalfCentUp) {
  struct Case {
    double amount;
    const char* text;
  };
  for (const Case c : {Case{877.57, "877.57"}, Case{320000, "320000.0"}, Case{0.125, "0.13"}, Case{-0.125, "-0.12"},
                       Case{1833.3333333, "1833.33"}, Case{0, "0.0"}}) {
    EXPECT_EQ(Money(c.amount).dump(), c.text) << c.amount;
  }
  EXPECT_EQ(Cents(210217).dump(), "2102.17");
  EXPECT_EQ(Cents(-5).dump(), "-0.05");
}

TEST(JsonValues, DatesAreIsoOrNull) {
  EXPECT_EQ(Date(1, 5, 2027).dump(), "\"2027-01-05\"");
  EXPECT_EQ(Date(12, 31, 2105).dump(), "\"2105-12-31\"");
  EXPECT_TRUE(Date(0, 5, 2027).is_null());
  EXPECT_TRUE(Date(1, 0, 2027).is_null());
}

TEST(JsonDocuments, AByteThatIsNoUtf8BecomesAReplacementCharacter) {
  const std::string text = Text({{"file", std::string("caf\xe9.LPF")}});
  EXPECT_EQ(text, "{\"file\":\"caf\xef\xbf\xbd.LPF\"}");
}

TEST(JsonDocuments, AReportLoanHoldsTheRowsOfItsAnalysis) {
  const LoanRecord loan = testkit::MakeLoan({});
  struct Case {
    Analysis analysis;
    std::vector<std::string> keys;
    std::vector<std::size_t> rows;
  };
  const std::vector<Case> cases = {
      {Analysis::LoanChart, {"file", "loan", "chart"}, {30}},
      {Analysis::AcceleratedChart, {"file", "loan", "chart"}, {30}},
      {Analysis::Schedule, {"file", "loan", "schedule"}, {360}},
      // The ladders: the printed chart's 10 and 22, the screen's 6 and 10.
      {Analysis::SavingsChart, {"file", "loan", "reductions", "increases"}, {10, 22}},
      {Analysis::ScreenSavingsChart, {"file", "loan", "reductions", "increases"}, {6, 10}},
  };
  for (const Case& c : cases) {
    const Json object = ReportLoan("HOME.LPF", loan, c.analysis);
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, c.keys) << AnalysisName(c.analysis);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(object[c.keys[2 + i]].size(), c.rows[i]) << AnalysisName(c.analysis) << " " << c.keys[2 + i];
    EXPECT_EQ(object["loan"]["payment"], 877.57);
  }
}

}  // namespace
}  // namespace amortix::json
