// The command line's reports with a loan's events, on the built program:
// without events every output is what it always was, byte for byte (an
// empty events file, one of comments and costs alone, and --no-events
// change nothing); with them the schedule carries its notes and marks, and
// `show` sets a history against the plan. Figures are worked here by the
// textbook (interest = balance x 10 % / 12, half a cent up).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

// 100,000 at 10 % for 30 years, 877.57 a month from January 1, 2027.
constexpr const char* kLoanLine =
    "\"Home Loan\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n";
// 20,000 at 8 %, quarterly for 10 years, with extras of its own.
constexpr const char* kQuarterlyLine =
    "\"Boat\",\"S\",20000,10,8,20000,4,735.9,10,1,2026,1,1,2027,0,0,0,6,1,500,25,0,1,0,0,0,0,0,0,0,0,0\r\n";

class EventReports : public testing::Test {
 protected:
  void SetUp() override {
    Write("HOME.LPF", kLoanLine);
    Write("BOAT.LPF", kQuarterlyLine);
  }
  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(scratch_.Path(name), std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const { return testkit::FileContents(scratch_.Path(name)); }
  testkit::CommandResult Amortix(const std::string& arguments) const {
    return testkit::RunIn(scratch_.path, "'" AMORTIX_BINARY "' " + arguments);
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  testkit::ScratchDirectory scratch_;
};

std::int64_t MonthInterest(std::int64_t balance) { return (2 * balance * 1000000 + 120000000) / 240000000; }

const std::vector<std::string>& EveryOutput() {
  static const std::vector<std::string> commands = [] {
    std::vector<std::string> list;
    for (const char* report : {"loan", "savings", "accelerated", "schedule"}) {
      for (const char* format : {"text", "csv", "json", "prn"}) {
        const bool undated = std::string(format) == "csv" || std::string(format) == "json";
        const std::string dated = undated ? "" : " --date 'June 1, 2027'";
        // The accelerated chart needs a loan with extra payments of its own.
        const std::string files = std::string(report) == "accelerated" ? " BOAT.LPF" : " HOME.LPF BOAT.LPF";
        list.push_back(std::string("report --report ") + report + " --format " + format + dated + files);
      }
    }
    list.emplace_back("show HOME.LPF BOAT.LPF");
    list.emplace_back("show --format csv HOME.LPF BOAT.LPF");
    list.emplace_back("compare HOME.LPF BOAT.LPF");
    list.emplace_back("compare --format csv HOME.LPF BOAT.LPF");
    list.emplace_back("show --format json HOME.LPF BOAT.LPF");
    list.emplace_back("compare --format json HOME.LPF BOAT.LPF");
    return list;
  }();
  return commands;
}

TEST_F(EventReports, WithoutEventsEveryOutputStaysByteForByte) {
  std::vector<testkit::CommandResult> plain;
  for (const std::string& command : EveryOutput()) {
    plain.push_back(Amortix(command));
    ASSERT_EQ(plain.back().status, 0) << command << ": " << plain.back().err;
  }
  struct Variant {
    const char* name;
    const char* homeEvents;  // nullptr: no file
    const char* boatEvents;
    const char* options;
  };
  const Variant variants[] = {
      {"EmptyEventsFiles", "", "", ""},
      {"CommentsAndBlankLines", "# nothing happens\n\n", "\n  # nor here\r\n", ""},
      {"NoEventsOverRealOnes", "2027-06-01 extra 5000\n", "2027-04-01 rate 3\n", " --no-events"},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    Write("HOME.events", v.homeEvents);
    Write("BOAT.events", v.boatEvents);
    for (std::size_t i = 0; i < EveryOutput().size(); ++i) {
      std::string command = EveryOutput()[i];
      command.insert(command.find(' '), v.options);
      SCOPED_TRACE(command);
      const testkit::CommandResult again = Amortix(command);
      EXPECT_EQ(again.status, 0) << again.err;
      EXPECT_EQ(again.err, "");
      EXPECT_TRUE(again.out == plain[i].out) << "the output changed";
    }
  }
}

TEST_F(EventReports, TheCsvScheduleNotesWhatTheEventsDid) {
  Write("HOME.events", "2027-06-15 extra 5,000 recast\n2027-09-01 paid 1,000\n2028-01-01 rate 8\n");
  const testkit::CommandResult csv = Amortix("report --report schedule --format csv HOME.LPF");
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = Lines(csv.out);
  EXPECT_EQ(lines[0], "number,date,payment,principal,interest,balance,fiscal_year,note");
  // By the textbook: six payments of 877.57, the July one with 5,000 more.
  std::int64_t balance = 10000000;
  for (int n = 0; n < 6; ++n) balance -= 87757 - MonthInterest(balance);
  const std::int64_t interest7 = MonthInterest(balance);
  balance -= 587757 - interest7;
  // The recast: the level payment of what is left over 353 payments.
  const double i = 0.10 / 12;
  const double recast = std::round(balance / 100.0 * i / (1 - std::pow(1 + i, -353)) * 100) / 100;
  char line7[128], line8[128];
  std::snprintf(line7, sizeof line7, "7,2027-07-01,5877.57,%.2f,%.2f,%.2f,2027,\"extra 5,000.00 recast\"",
                (587757 - interest7) / 100.0, interest7 / 100.0, balance / 100.0);
  std::snprintf(line8, sizeof line8, "8,2027-08-01,%.2f,", recast);
  EXPECT_EQ(lines[7], line7);
  EXPECT_EQ(lines[8].substr(0, std::string(line8).size()), line8);
  EXPECT_NE(lines[8].find(",payment "), std::string::npos) << lines[8];
  EXPECT_EQ(lines[9].substr(0, 21), "9,2027-09-01,1000.00,");
  EXPECT_EQ(lines[9].substr(lines[9].size() - 5), ",paid");
  EXPECT_EQ(lines[6].back(), ',');  // June: no event, an empty note
  EXPECT_NE(lines[14].find(",rate 8%; payment "), std::string::npos) << lines[14];

  // The JSON schedule notes the same rows.
  const testkit::CommandResult json = Amortix("report --report schedule --format json HOME.LPF");
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json rows = nlohmann::json::parse(json.out).at("loans").at(0).at("schedule");
  EXPECT_EQ(rows.at(5).at("note"), "");
  EXPECT_EQ(rows.at(6).at("note"), "extra 5,000.00 recast");
  EXPECT_EQ(rows.at(6).at("payment"), 5877.57);
  EXPECT_EQ(rows.at(8).at("note"), "paid");
  EXPECT_EQ(rows.at(8).at("payment"), 1000.0);
}

TEST_F(EventReports, ThePrintedScheduleMarksRowsInItsEightyColumnsAndTheTextAddsTheNotes) {
  Write("HOME.events", "2027-06-15 extra 5,000 recast\n2028-01-01 rate 8\n");
  const testkit::CommandResult prn = Amortix("report --report schedule --format prn --date 'June 1, 2027' HOME.LPF");
  ASSERT_EQ(prn.status, 0) << prn.err;
  std::string marked, rateLine, legend;
  for (const std::string& line : Lines(prn.out)) {
    std::string shown = line;
    if (!shown.empty() && shown[0] == '\f') shown.erase(0, 1);
    EXPECT_LE(shown.size(), 80u) << shown;
    if (shown.rfind("   7  Jul  1, 2027", 0) == 0) marked = shown;
    if (shown.find("the rate is 8%") != std::string::npos) rateLine = shown;
    if (shown.rfind("* marks", 0) == 0) legend = shown;
  }
  ASSERT_EQ(marked.size(), 80u) << marked;
  EXPECT_EQ(marked.back(), '*');
  EXPECT_NE(rateLine.find("the rate is 8% from this payment on"), std::string::npos);
  EXPECT_EQ(legend, "* marks a payment the loan's events changed.");

  const testkit::CommandResult text = Amortix("report --report schedule --format text --date 'June 1, 2027' HOME.LPF");
  ASSERT_EQ(text.status, 0) << text.err;
  bool noted = false;
  for (const std::string& line : Lines(text.out)) {
    if (line.rfind("   7  Jul  1, 2027", 0) == 0) {
      EXPECT_EQ(line.substr(79), "* extra 5,000.00 recast");
      noted = true;
    }
  }
  EXPECT_TRUE(noted);
}

TEST_F(EventReports, RateLinesUnderEveryRowStillFitThePrintedPages) {
  // A new rate in every month of ten years: a line under every row.
  std::string events;
  for (int year = 2027; year < 2037; ++year) {
    for (int month = 1; month <= 12; ++month) {
      events += std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month) + "-15 rate " +
                std::to_string(5 + (year * 12 + month) % 7) + "\n";
    }
  }
  Write("HOME.events", events);
  const std::string command = "report --report schedule --format prn --date 'June 1, 2027' HOME.LPF";
  const testkit::CommandResult prn = Amortix(command);
  ASSERT_EQ(prn.status, 0) << prn.err;
  const testkit::CommandResult plan = Amortix(command + " --no-events");
  ASSERT_EQ(plan.status, 0) << plan.err;
  std::size_t pages = 0, lines = 0, most = 0;
  for (char c : prn.out) {
    if (c == '\n') ++lines;
    if (c == '\f') {
      most = std::max(most, lines);
      lines = 0;
      ++pages;
    }
  }
  EXPECT_LE(most, 66u);  // the printer's page
  // Every rate line is printed, on pages of their own beyond the plan's.
  std::size_t rateLines = 0;
  for (std::size_t at = 0; (at = prn.out.find("the rate is ", at)) != std::string::npos; ++at) ++rateLines;
  EXPECT_EQ(rateLines, 120u);
  EXPECT_GT(pages, static_cast<std::size_t>(std::count(plan.out.begin(), plan.out.end(), '\f')) + 1);
}

TEST_F(EventReports, APrintedScheduleWithEventsKeepsThePagesOfWholeYears) {
  // A monthly schedule holds whole years: two on the first page, three on
  // every later one, so page k (from 2) starts with payment 36 (k - 2) + 25.
  // A lump sum prints no line of its own, a new rate one line under its
  // row: neither fills a page, so none breaks inside a year.
  const struct {
    const char* name;
    const char* events;
  } cases[] = {
      {"ALumpSum", "2027-06-15 extra 5,000\n"},
      {"ANewRate", "2031-03-01 rate 9\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("HOME.events", c.events);
    const testkit::CommandResult prn = Amortix("report --report schedule --format prn --date 'June 1, 2027' HOME.LPF");
    ASSERT_EQ(prn.status, 0) << prn.err;
    EXPECT_EQ(prn.out.find("Continued"), std::string::npos);
    std::vector<int> firstOfPage;
    bool pageStarts = false;
    for (const std::string& line : Lines(prn.out)) {
      if (!line.empty() && line[0] == '\f') pageStarts = true;
      const bool payment = line.size() > 10 && line.substr(4, 2) == "  " && line[6] >= 'A' && line[6] <= 'Z';
      if (pageStarts && payment) {
        firstOfPage.push_back(std::stoi(line.substr(0, 4)));
        pageStarts = false;
      }
    }
    ASSERT_GE(firstOfPage.size(), 5u);
    for (std::size_t k = 0; k < firstOfPage.size(); ++k) {
      EXPECT_EQ(firstOfPage[k], static_cast<int>(36 * k + 25)) << "page " << k + 2;
    }
  }
}

TEST_F(EventReports, APdfScheduleShowsTheRateWhereItChanges) {
  Write("HOME.events", "2028-01-01 rate 8\n");
  const testkit::CommandResult pdf = Amortix("report --report schedule -o home.pdf HOME.LPF");
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_NE(testkit::PdfPageText(scratch_.Path("home.pdf"), 1).find("the rate is 8% from this payment on"),
            std::string::npos);
}

TEST_F(EventReports, ShowSetsTheHistoryAgainstThePlan) {
  // Two payments as scheduled, the third a cent more: a cent ahead, as many
  // payments made as planned.
  Write("HOME.events", "2027-01-01 paid 877.57\n2027-02-01 paid 877.57\n2027-03-01 paid 877.58\n");
  const testkit::CommandResult shown = Amortix("show --date 2027-03-15 HOME.LPF");
  ASSERT_EQ(shown.status, 0) << shown.err;
  std::int64_t balance = 10000000, interest = 0;
  for (int n = 0; n < 3; ++n) {
    interest += MonthInterest(balance);
    balance -= 87757 - MonthInterest(balance);
  }
  const auto money = [](std::int64_t cents) {
    std::string whole = std::to_string(cents / 100), grouped;
    for (std::size_t k = 0; k < whole.size(); ++k) {
      if (k > 0 && (whole.size() - k) % 3 == 0) grouped += ',';
      grouped += whole[k];
    }
    char decimals[8];
    std::snprintf(decimals, sizeof decimals, ".%02d", static_cast<int>(cents % 100));
    return grouped + decimals;
  };
  const std::string expected =
      "  Events              3 events, 0 terms\n"
      "  History to          2027-03-15\n"
      "  Payments made       3\n"
      "  Paid so far         2,632.72\n"
      "  Interest so far     " +
      money(interest) +
      "\n"
      "  Principal so far    " +
      money(263272 - interest) +
      "\n"
      "  Balance today       " +
      money(balance - 1) +
      "\n"
      "  Planned balance     " +
      money(balance) +
      "\n"
      "  Ahead of the plan   0.01, 0 payments\n";
  EXPECT_NE(shown.out.find(expected), std::string::npos) << shown.out;

  // A payment missed in March: its interest added to the balance, which is
  // then a whole payment above the plan's.
  Write("HOME.events", "2027-01-01 paid 877.57\n2027-02-01 paid 877.57\n2027-03-01 paid 0\n");
  const testkit::CommandResult behind = Amortix("show --date 2027-03-15 --format csv HOME.LPF");
  ASSERT_EQ(behind.status, 0) << behind.err;
  const std::vector<std::string> rows = Lines(behind.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].find(",ahead,ahead_payments,"), std::string::npos);
  EXPECT_NE(rows[1].find(",-1,"), std::string::npos) << rows[1];

  // The JSON gives the same history, by the CSV's names; a loan without
  // events beside it has them as null.
  Write("BOAT.events", "");
  const testkit::CommandResult json = Amortix("show --date 2027-03-15 --format json HOME.LPF BOAT.LPF");
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json loans = nlohmann::json::parse(json.out).at("loans");
  const nlohmann::json& home = loans.at(0);
  EXPECT_EQ(home.at("events"), 3);
  EXPECT_EQ(home.at("history_to"), "2027-03-15");
  EXPECT_EQ(home.at("payments_made"), 3);
  EXPECT_EQ(home.at("paid_so_far"), 1755.14);
  std::int64_t planned = 10000000;
  for (int n = 0; n < 3; ++n) planned -= 87757 - MonthInterest(planned);
  EXPECT_EQ(home.at("planned_balance"), static_cast<double>(planned) / 100);
  EXPECT_EQ(home.at("ahead_payments"), -1);
  EXPECT_TRUE(loans.at(1).at("events").is_null());
  EXPECT_TRUE(loans.at(1).at("ahead").is_null());
}

TEST_F(EventReports, EventsOptionsAndBadFiles) {
  Write("other.events", "2027-06-01 extra 5000\n");
  struct Case {
    const char* command;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {"report --events other.events HOME.LPF BOAT.LPF", 2,
       "amortix: --events names the events of one loan file; 2 were given\n"},
      {"show --events other.events --no-events HOME.LPF", 2, ""},
      {"report --scenario bad HOME.LPF", 2, ""},
      {"show --date 2027-13-01 HOME.LPF", 2, "amortix: --date 2027-13-01: \"2027-13-01\" is not a date\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const testkit::CommandResult r = Amortix(c.command);
    EXPECT_EQ(r.status, c.status);
    if (*c.err != '\0') {
      EXPECT_EQ(r.err, c.err);
    }
    EXPECT_EQ(r.out, "");
  }
  // Another file's events, and a bad one: the loan's line, nothing written.
  const testkit::CommandResult other = Amortix("report --report schedule --format csv --events other.events HOME.LPF");
  ASSERT_EQ(other.status, 0) << other.err;
  EXPECT_NE(other.out.find("\"extra 5,000.00\""), std::string::npos);
  Write("HOME.events", "2027-06-01 extra 5000\n2027-07-01 payment\n");
  const testkit::CommandResult bad = Amortix("report --format csv -o out.csv HOME.LPF BOAT.LPF");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "amortix: HOME.events:2:12: expected an amount after \"payment\"\n");
  EXPECT_EQ(Read("out.csv"), "");
}

TEST_F(EventReports, ALoanThatNeverEndsIsReportedWithTheScreensWarning) {
  Write("HOME.events", "2027-02-01 rate 15 keep-payment\n");
  const testkit::CommandResult r = Amortix("report --format csv HOME.LPF");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "amortix: HOME.events: Negative Amortization - payment too small to cover interest charge.\n");
  EXPECT_FALSE(r.out.empty());
}

}  // namespace
}  // namespace amortix
