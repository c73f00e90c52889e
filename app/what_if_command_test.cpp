// What-ifs on the command line: the same bytes as the same extra payments
// saved in the loan file, and the options screen's refusals in its words.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

constexpr const char* kLoan = "--name Home --amount 200000 --years 30 --rate 6.5 --first 2027-01-01";

class WhatIfCommands : public testing::Test {
 protected:
  testkit::CommandResult In(const testkit::ScratchDirectory& where, const std::string& arguments) const {
    return testkit::RunIn(where.path, "'" AMORTIX_BINARY "' " + arguments);
  }
  // A loan file made with `new` in `where`.
  void New(const testkit::ScratchDirectory& where, const std::string& file, const std::string& extras) const {
    const testkit::CommandResult r = In(where, "new -o " + file + " " + kLoan + " " + extras);
    ASSERT_EQ(r.status, 0) << extras << ": " << r.err;
  }

  testkit::ScratchDirectory plain_, saved_;  // the loans without and with the extras in their files
};

TEST_F(WhatIfCommands, GiveTheBytesOfTheSameExtrasSavedInTheFile) {
  // What the command line gives, and the same saved: in the loan file (the
  // options screen's extra payments) or in its events file (lump sums).
  const struct {
    const char* whatIf;
    const char* inLoanFile;
    const char* inEventsFile;
  } cases[] = {
      {"--payment-increase 200", "--payment-increase 200", ""},
      {"--principal-reduction 5000", "--principal-reduction 5000", ""},
      {"--annual-reduction 1000 --annual-month 6", "--annual-reduction 1000 --annual-month 6", ""},
      {"--principal-reduction 2500.50 --annual-reduction 1200 --annual-month 3 --payment-increase 75",
       "--principal-reduction 2500.50 --annual-reduction 1200 --annual-month 3 --payment-increase 75", ""},
      {"--extra 2028-06-01:5000", "", "2028-06-01 extra 5000\n"},
      {"--extra 2031-01-01:1,000 --extra 2028-06-01:5000.50 --payment-increase 100", "--payment-increase 100",
       "2028-06-01 extra 5,000.50\n2031-01-01 extra 1000\n"},
  };
  const std::vector<std::string> commands = {
      "report --report accelerated --format text A.LPF",
      "report --report schedule --format csv A.LPF",
      "report --report savings --format prn A.LPF",
      "show A.LPF",
      "show --format csv A.LPF",
      "compare B.LPF A.LPF",
      "compare --format csv B.LPF A.LPF",
  };
  for (const auto& c : cases) {
    const std::string accelerated = std::string(c.inLoanFile).empty() ? " --payment-increase 1" : "";
    New(plain_, "A.LPF --force", "");
    New(plain_, "B.LPF --force", "");
    New(saved_, "A.LPF --force", c.inLoanFile);
    New(saved_, "B.LPF --force", "");
    std::filesystem::remove(saved_.Path("A.events"));
    if (*c.inEventsFile != 0) std::ofstream(saved_.Path("A.events"), std::ios::binary) << c.inEventsFile;
    for (const std::string& command : commands) {
      // The accelerated chart needs an extra payment of the options screen's.
      const std::string extra = command.find("accelerated") != std::string::npos ? accelerated : "";
      const testkit::CommandResult fromFile = In(saved_, command + extra);
      // compare keeps its first loan as the file has it: the what-if goes to A only.
      const testkit::CommandResult whatIf = In(plain_, command + extra + " " + c.whatIf);
      ASSERT_EQ(fromFile.status, 0) << command << " " << c.whatIf << ": " << fromFile.err;
      EXPECT_EQ(whatIf.status, 0) << command << " " << c.whatIf << ": " << whatIf.err;
      EXPECT_EQ(whatIf.out, fromFile.out) << command << " " << c.whatIf;
      EXPECT_FALSE(whatIf.out.empty()) << command;
    }
    // And they do change the loan.
    EXPECT_NE(In(plain_, "show A.LPF").out, In(saved_, "show A.LPF").out) << c.whatIf;
  }
  // A what-if of 0 takes the file's own extra payment away.
  New(saved_, "A.LPF --force", "--payment-increase 200");
  New(plain_, "A.LPF --force", "");
  std::filesystem::remove(saved_.Path("A.events"));
  EXPECT_EQ(In(saved_, "show A.LPF --payment-increase 0").out, In(plain_, "show A.LPF").out);
}

TEST_F(WhatIfCommands, AreRefusedWithTheOptionsScreensMessages) {
  New(plain_, "A.LPF", "");
  New(plain_, "Q.LPF", "--payments-per-year 4");
  // Loans with events files: the file's lines keep their numbers when a
  // what-if lump sum comes before them in the loan's life.
  New(plain_, "E.LPF", "");
  std::ofstream(plain_.path + "/E.events") << "# a holiday\n2030-01-01 skip\n";
  std::ofstream(plain_.path + "/F.events") << "2030-01-01 skip\nadvanced 2027-02-01\n";
  const struct {
    const char* arguments;
    const char* line;
  } cases[] = {
      {"show A.LPF --principal-reduction 5", "A.LPF: Principal Reduction too small. Please redo."},
      {"show A.LPF --annual-reduction 9.99", "A.LPF: Annual Reduction too small. Please redo."},
      {"show A.LPF --payment-increase 0.5", "A.LPF: Payment Increase too small. Please redo."},
      {"report A.LPF --payment-increase 5000001", "A.LPF: Payment Increase too large. Please redo."},
      // With the payment of 1,264.14: 198,735.87 more than the balance of 200,000.
      {"compare A.LPF A.LPF --principal-reduction 198736", "A.LPF: Principal Reduction too large. Please redo."},
      // The months in the screen's display form: a blank each side.
      {"show Q.LPF --annual-reduction 500 --annual-month 2",
       "Q.LPF: --annual-month 2: Starting Month 2 has no payment. Valid Months are 1  4  7  10"},
      // A month the screen would not take as given: not taken as 1.
      {"show A.LPF --annual-reduction 500 --annual-month 0",
       "A.LPF: --annual-month 0: Starting Month 0 is out of range. Enter 1 to 12."},
      {"show A.LPF --annual-month 4", "A.LPF: --annual-month needs an annual reduction (--annual-reduction)"},
      // Numbers as the fields take them: digits, no sign, the field's decimals.
      {"show A.LPF --payment-increase -1",
       "show: --payment-increase: an amount is written like 4200, 4,200 or 4,200.50 (amortix help show gives the "
       "usage)"},
      {"show A.LPF --annual-reduction 500 --annual-month 2.5",
       "show: --annual-month: not a month from 1 to 12 (amortix help show gives the usage)"},
      {"report --report accelerated A.LPF --payment-increase 0",
       "A.LPF: the accelerated chart needs a Principal Reduction, an Annual Reduction or a Payment Increase"},
      // A lump sum as the events file would take it, on a date the loan has.
      {"show A.LPF --extra 2028-06-01", "--extra 2028-06-01: an extra payment is written DATE:AMOUNT"},
      {"show A.LPF --extra 2028-06-01:-5",
       "--extra 2028-06-01:-5: expected an amount (as 1,500.00 or 1500), not \"-5\""},
      {"report A.LPF --extra 2028-13-01:50", "--extra 2028-13-01:50: \"2028-13-01\" is not a date"},
      {"compare A.LPF A.LPF --extra 2026-06-01:5000",
       "--extra 2026-06-01:5000: 2026-06-01 is before the loan's next payment (2027-01-01)"},
      {"show A.LPF --extra 2060-01-01:5000",
       "--extra 2060-01-01:5000: 2060-01-01 extra comes after the loan's final payment (2056-12-01)"},
      // 300,000 pays the loan off with the payment of June 1st, 2028.
      {"show E.LPF --extra 2028-06-01:300000",
       "E.events:2:1: 2030-01-01 skip comes after the loan's final payment (2028-06-01)"},
      {"report E.LPF --events F.events --extra 2028-06-01:1000",
       "F.events:2:10: the money is advanced on 2027-02-01, not before the loan's next payment (2027-01-01)"},
  };
  for (const auto& c : cases) {
    const testkit::CommandResult r = In(plain_, c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.err, std::string("amortix: ") + c.line + "\n") << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

}  // namespace
}  // namespace amortix
