// `amortix event` and `amortix events` on the built program: the events
// file kept without an editor, and listed with the payment each event acts
// on (payment numbers and dates worked out by hand from the loan's terms).

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

// 100,000 at 10 % for 30 years, 877.57 a month from January 1, 2027.
constexpr const char* kLoanLine =
    "\"Home Loan\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n";

// Each test runs in a scratch directory of its own that holds HOME.LPF before the body starts. The
// program is started inside that directory, so the arguments and the expected messages can use
// bare file names, and a test finds no events file unless it writes one.
class EventCommands : public testing::Test {
 protected:
  void SetUp() override { Write("HOME.LPF", kLoanLine); }
  void Write(const std::string& name, const std::string& content) const {
    // Binary mode keeps the \r\n of the loan line and of the events files as given. The temporary
    // stream closes at the end of the statement, so the content is in the file before the program
    // runs.
    std::ofstream(scratch_.Path(name), std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const { return testkit::FileContents(scratch_.Path(name)); }
  testkit::CommandResult Amortix(const std::string& arguments) const {
    // The quotes protect the binary's path from the shell; the arguments stay bare, so the shell
    // splits them into words.
    return testkit::RunIn(scratch_.path, "'" AMORTIX_BINARY "' " + arguments);
  }

  testkit::ScratchDirectory scratch_;
};

TEST_F(EventCommands, EventAddsOneLineInTheLoansOrderKeepingEverythingElse) {
  Write("HOME.events", "# Home loan\r\n2027-03-01 skip\r\n\r\n# the rate drop\r\n2028-01-01 rate 8\r\n");
  const testkit::CommandResult added = Amortix("event HOME.LPF 2027-06-15 extra 5000 recast");
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "HOME.events:4: 2027-06-15 extra 5,000.00 recast\n");
  EXPECT_EQ(added.err, "");
  EXPECT_EQ(Read("HOME.events"),
            "# Home loan\r\n2027-03-01 skip\r\n\r\n2027-06-15 extra 5,000.00 recast\r\n# the rate drop\r\n"
            "2028-01-01 rate 8\r\n");
}

TEST_F(EventCommands, EventMakesTheFileWhenThereIsNone) {
  // An undated kind is accepted too, and the file takes the loan's name. The line is written in
  // the program's own form, so "2 2 5 2.75" comes back with percent signs.
  const testkit::CommandResult added = Amortix("event HOME.LPF arm 5 12 2 2 5 2.75");
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(Read("HOME.events"), "arm 5 12 2% 2% 5% 2.75%\n");
  const testkit::CommandResult elsewhere = Amortix("event --events other.events HOME.LPF 2027-02-01 paid 877.57");
  ASSERT_EQ(elsewhere.status, 0) << elsewhere.err;
  EXPECT_EQ(Read("other.events"), "2027-02-01 paid 877.57\n");
}

TEST_F(EventCommands, EventRefusesWhatTheLoanCannotTakeAndWritesNothing) {
  // The cases depend on both lines: the "arm" makes another one a second, and the skip puts the
  // final payment at 2057-01-01, a month after the planned 2056-12-01.
  const std::string before = "arm 5 12 2 2 5 2.75\n2027-03-01 skip\n";
  Write("HOME.events", before);
  struct Case {
    const char* words;
    const char* message;
  };
  // Columns count from 1 within the event's own words: "2027-06-15 " takes 11 characters, so the
  // kind stands at column 12.
  const Case cases[] = {
      {"2027-06-15 extra", "amortix: the event \"2027-06-15 extra\", column 12: expected an amount after \"extra\"\n"},
      {"2027-06-15 bonus 5",
       "amortix: the event \"2027-06-15 bonus 5\", column 12: unknown event \"bonus\" (expected "
       "extra, rate, payment, skip, interest-only, paid, index, arm, fee, points or advanced)\n"},
      {"2026-12-01 extra 5",
       "amortix: the event \"2026-12-01 extra 5\": 2026-12-01 is before the loan's next payment "
       "(2027-01-01)\n"},
      {"2060-01-01 extra 5",
       "amortix: the event \"2060-01-01 extra 5\": 2060-01-01 extra comes after the loan's final "
       "payment (2057-01-01)\n"},
      {"arm 7 12 2 2 5 2.75",
       "amortix: the event \"arm 7 12 2 2 5 2.75\": a second \"arm\" line (the first is line "
       "1)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    const testkit::CommandResult refused = Amortix(std::string("event HOME.LPF ") + c.words);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, c.message);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(Read("HOME.events"), before);
  }
  const testkit::CommandResult noLoan = Amortix("event NONE.LPF 2027-06-15 extra 5");
  EXPECT_EQ(noLoan.status, 2);
  EXPECT_EQ(testkit::FileContents(scratch_.Path("NONE.events")), "");
}

TEST_F(EventCommands, EventsListsEachLineWithThePaymentItActsOn) {
  Write("HOME.events",
        "# Home loan\n2027-06-15 extra 5,000 recast\n2028-01-01 rate 8\n2029-03-01 skip\nfee 450 appraisal\n"
        "2027-02-03 paid 877.57\n");
  const testkit::CommandResult listed = Amortix("events HOME.LPF");
  ASSERT_EQ(listed.status, 0) << listed.err;
  // June 15 goes with the July 1 payment (the 7th); the rate from January 1,
  // 2028 applies to the period that starts then, the February payment
  // (14th); the skip is the March 1, 2029 payment (27th), so the loan ends
  // a month later; the payment made on February 3 is February's (2nd).
  EXPECT_EQ(listed.out,
            "HOME.events: 4 events, 1 term\n"
            "    2  2027-06-15 extra 5,000.00 recast          payment 7, due 2027-07-01\n"
            "    3  2028-01-01 rate 8%                        payment 14, due 2028-02-01\n"
            "    4  2029-03-01 skip                           payment 27, due 2029-03-01\n"
            "    5  fee 450.00 appraisal                      a cost of the loan\n"
            "    6  2027-02-03 paid 877.57                    payment 2, due 2027-02-01\n"
            "With the events: 361 payments, the last due 2057-01-01; as planned: 360, the last due 2056-12-01.\n");
}

TEST_F(EventCommands, EventsRefusesABadFileAtItsLineAndColumn) {
  Write("HOME.events", "# ok\n2027-06-15 extra 5000\n2027-07-01 rate 6,5\n");
  const testkit::CommandResult listed = Amortix("events HOME.LPF");
  EXPECT_EQ(listed.status, 2);
  EXPECT_EQ(listed.err, "amortix: HOME.events:3:17: expected a rate in percent (as 6.25 or 6.25%), not \"6,5\"\n");
  EXPECT_EQ(listed.out, "");
  // A file named with --events must exist, unlike the loan's own events file, whose absence the
  // next test accepts with status 0.
  const testkit::CommandResult none = Amortix("events --events missing.events HOME.LPF");
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err, "amortix: missing.events: cannot open: No such file or directory\n");
}

TEST_F(EventCommands, EventsSaysWhenThereIsNoFileAndWarnsOfALoanThatNeverEnds) {
  const testkit::CommandResult none = Amortix("events HOME.LPF");
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "HOME.events: no events file\n");
  // At 15 % a month's interest on nearly 100,000 is about 1,250, more than the 877.57 that
  // keep-payment holds, so the balance grows. That is a warning on the error stream, not a
  // failure.
  Write("HOME.events", "2027-02-01 rate 15 keep-payment\n");
  const testkit::CommandResult never = Amortix("events HOME.LPF");
  EXPECT_EQ(never.status, 0);
  EXPECT_EQ(never.err, "amortix: HOME.events: Negative Amortization - payment too small to cover interest charge.\n");
}

}  // namespace
}  // namespace amortix
