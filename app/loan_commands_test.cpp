// `amortix new`, `show` and `compare` on the built program, against figures
// worked out here: the annuity formula, and amortizations in whole cents
// (interest = balance x rate / 12, half a cent up; the last payment pays what
// is left).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

namespace fs = std::filesystem;

// The tests start in an empty scratch directory and make their loan files with `new` or by hand.
// What the program then writes is split by Values and Rows and compared with AnnuityPayment and
// Amortize below, which work the figures out without the program's own code.
class LoanCommands : public testing::Test {
 protected:
  testkit::CommandResult Amortix(const std::string& arguments) const {
    return testkit::RunIn(scratch_.path, "'" AMORTIX_BINARY "' " + arguments);
  }
  std::string Read(const std::string& name) const { return testkit::FileContents(scratch_.Path(name)); }
  // The comma-separated values of a loan file or a CSV line, quotes kept.
  static std::vector<std::string> Values(const std::string& line) {
    std::vector<std::string> values;
    // Only the text before the first \r is split, so a loan file gives its first record without
    // the line end; with no \r the whole line is taken. The split is at each comma, quoted or not,
    // so a field must not hold one.
    std::stringstream in(line.substr(0, line.find('\r')));
    for (std::string value; std::getline(in, value, ',');) values.push_back(value);
    // getline gives no field after a trailing comma: "a,b," would yield two values. The empty
    // third is added here, so that the counts and the positions agree with the record.
    if (!line.empty() && line.substr(0, line.find('\r')).back() == ',') values.emplace_back();
    return values;
  }
  // The records of a CSV text.
  static std::vector<std::vector<std::string>> Rows(const std::string& text) {
    std::istringstream lines(text);
    std::vector<std::vector<std::string>> rows;
    // getline takes off the \n and Values the \r, so both kinds of line end are read alike.
    for (std::string line; std::getline(lines, line);) rows.push_back(Values(line));
    return rows;
  }

  testkit::ScratchDirectory scratch_;
};

// The level payment of the annuity formula, to the cent.
double AnnuityPayment(double amount, double ratePercent, int payments, int perYear = 12) {
  // The rate of one period as a fraction: 6.875 % paid monthly is 6.875 / 1200 = 0.00572917. It
  // must not be zero, or the formula below divides zero by zero.
  const double r = ratePercent / (100.0 * perYear);
  return std::round(amount * r / (1 - std::pow(1 + r, -payments)) * 100) / 100;
}

// Totals of one run of Amortize, the amounts in whole cents. The final payment is counted in
// `paid` as well, so for a loan paid out `paid` less `interest` is the amount borrowed.
struct HandRun {
  int payments = 0;
  std::int64_t interest = 0, paid = 0;
  std::int64_t last = 0;  // the final payment
};

// A loan in cents; `rateMillis` is the rate in thousandths of a percent.
// Ends when the balance is paid, or at `term` payments.
HandRun Amortize(std::int64_t balance, std::int64_t rateMillis, std::int64_t payment, int term, int perYear = 12) {
  HandRun run;
  while (balance > 0 && run.payments < term) {
    // Thousandths of a percent over 100,000 give the yearly rate as a fraction, and perYear
    // divides it into periods. Keeping numerator and denominator apart leaves the rounding to one
    // integer division.
    const std::int64_t numerator = balance * rateMillis, denominator = std::int64_t{perYear} * 100000;
    // Adding half the denominator before dividing rounds half a cent up. For 320,000 at 6.875 %:
    // 32,000,000 x 6875 / 1,200,000 = 183,333.33, so 183,333 cents. Whole numbers keep binary
    // fractions out of the expected figures.
    const std::int64_t interest = (2 * numerator + denominator) / (2 * denominator);
    // The increment stands first in the condition so that it happens for each payment, whichever
    // test decides. The run ends at the term, where the rest falls due as a balloon, or earlier
    // once a normal payment covers balance and interest; an exact match counts as the last.
    const bool last = ++run.payments == term || balance + interest <= payment;
    const std::int64_t paid = last ? balance + interest : payment;
    // What is paid beyond the interest reduces the balance. The last payment is balance plus
    // interest, so it leaves exactly zero.
    balance -= paid - interest;
    run.interest += interest;
    run.paid += paid;
    run.last = paid;
  }
  return run;
}

// Writes cents as the CSV output does, with two decimals and no thousands separators. The sign is
// put in separately, since dividing -5 by 100 gives 0 and would lose it: -5 becomes "-0.05".
std::string Money(std::int64_t cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                static_cast<long long>(std::llabs(cents) / 100), static_cast<long long>(std::llabs(cents) % 100));
  return text;
}

// Of amount, term, rate and payment, one is left out each time and `new` must find it. The first
// three answers are compared as the text the loan file holds; the solved amount is compared as a
// number further down.
TEST_F(LoanCommands, NewSolvesTheUnknownAsWorkedOutByHand) {
  // 320,000 at 6.875 % for 30 years: the formula gives 2,102.17 a month.
  ASSERT_EQ(AnnuityPayment(320000, 6.875, 360), 2102.17);
  struct Case {
    const char* arguments;
    const char* amount;
    const char* years;
    const char* rate;
    const char* payment;
    // The date of the last payment, not one after it: 360 monthly payments from January 1, 2027
    // end 359 months later, on December 1, 2056.
    const char* finalDate;  // month, day, year as the file holds them
  };
  const std::vector<Case> cases = {
      // The payment left out: the computed level payment.
      {"--amount 320000 --years 30 --rate 6.875", "320000", "30", "6.875", "2102.17", "12,1,2056"},
      // The rate: the one that makes 2,102.17 the level payment.
      {"--amount 320000 --years 30 --payment 2102.17", "320000", "30", "6.875", "2102.17", "12,1,2056"},
      // The term: 2,500 a month pays 320,000 off in n = -ln(1 - P r / A) / ln(1 + r)
      // = 231.03 months, so 232 payments, the last on April 1, 2046.
      {"--amount 320000 --rate 6.875 --payment 2500", "320000", "19.28", "6.875", "2500", "4,1,2046"},
  };
  for (const Case& c : cases) {
    // The cases share one file name, so --force is needed from the second case on.
    const testkit::CommandResult r =
        Amortix(std::string("new -o HOME.LPF --force --name Home --first 2027-01-01 ") + c.arguments);
    ASSERT_EQ(r.status, 0) << c.arguments << ": " << r.err;
    EXPECT_EQ(r.err, "") << c.arguments;
    // What was solved is shown at once, as `show` gives it.
    EXPECT_EQ(r.out, Amortix("show HOME.LPF").out) << c.arguments;
    const std::vector<std::string> v = Values(Read("HOME.LPF"));
    // The checks below go by position, so the number of values is settled first; a missing one
    // would shift those after it.
    ASSERT_EQ(v.size(), 32u) << Read("HOME.LPF");
    EXPECT_EQ(v[0] + v[1], "\"Home\"\"M\"");
    EXPECT_EQ(v[2], c.amount) << c.arguments;
    EXPECT_EQ(v[3], c.years) << c.arguments;
    EXPECT_EQ(v[4], c.rate) << c.arguments;
    EXPECT_EQ(v[5], c.amount) << c.arguments;  // the balance: the whole amount
    EXPECT_EQ(v[7], c.payment) << c.arguments;
    EXPECT_EQ(v[11] + "," + v[12] + "," + v[13], "1,1,2027");
    EXPECT_EQ(v[14] + "," + v[15] + "," + v[16], c.finalDate) << c.arguments;
  }
  // The amount: 2,102.17 for 360 months at 6.875 % is worth
  // 2,102.17 (1 - 1.00572917^-360) / 0.00572917 = 319,999.66, in whole dollars
  // (as the screen solves it) 320,000; 2,000 a month is worth 304,447.
  struct Amount {
    const char* payment;
    // The same payment as a number, the input of the formula; the amount it is worth is worked out
    // in the loop.
    double worth;
  };
  for (const Amount a : {Amount{"2102.17", 2102.17}, Amount{"2000", 2000}}) {
    const testkit::CommandResult quiet =
        Amortix(std::string("new -q -o LOAN.LPF --force --years 30 --rate 6.875 --payment ") + a.payment);
    ASSERT_EQ(quiet.status, 0);
    // Both streams are joined, so a word on either one fails the check.
    EXPECT_EQ(quiet.out + quiet.err, "") << "--quiet";
    const double r = 6.875 / 1200;
    // The annuity formula turned round to give the amount, with the unrounded monthly rate, then
    // rounded to whole dollars.
    const double worth = std::round(a.worth * (1 - std::pow(1 + r, -360)) / r);
    EXPECT_EQ(std::stod(Values(Read("LOAN.LPF"))[2]), worth) << a.payment;
  }
}

// Two kinds of refusal with different statuses: bad or missing terms end with 2 before a file is
// made, while a good loan whose file already exists ends with 1.
TEST_F(LoanCommands, NewRefusesWhatTheScreensRefuseAndNeverReplacesAFile) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  // Where an option is at fault, most messages repeat it with its value. In the annual reduction
  // case quarterly payments from March fall in months 3, 6, 9 and 12, so month 2 has none to add
  // the reduction to.
  const std::vector<Case> cases = {
      {"--amount 320000 --payment 2000", "--years and --rate are missing"},
      {"--amount 320000 --years 30 --rate 99", "--rate 99: Interest Rate too large. Please redo."},
      {"--amount 320000 --years 30 --rate 7 --payments-per-year 5",
       "--payments-per-year 5: Listed options only (1,2,4,6,12,26,52). Please redo."},
      {"--amount 320000 --years 30 --rate 7 --principal-reduction 5",
       "--principal-reduction 5: Principal Reduction too small. Please redo."},
      {"--amount 320000 --years 30 --rate 7 --payments-per-year 4 --first 2027-03-01 --annual-reduction 500 "
       "--annual-month 2",
       "--annual-month 2: Starting Month 2 has no payment. Valid Months are 3  6  9  12"},
      {"--amount 320000 --years 30 --rate 7 --first 2027/03/01", "--first 2027/03/01: a date is written YYYY-MM-DD"},
      {"--amount 320000 --years 30 --rate 7 --first 2027-02-30", "Too many days. Please redo."},
      {"--amount -5 --years 30 --rate 7", "--amount -5: an amount is written like 4200, 4,200 or 4,200.50"},
      {"--amount 320000 --years 30 --rate nan", "--rate nan: not a rate"},
      // A balance above 1.4 times the amount (448,000).
      {"--amount 320000 --years 30 --rate 7 --balance 450000",
       "--balance 450000: Current Balance too large. Please redo."},
      {"--amount 320000 --years 30 --rate 7 --name 'A name far too long for the field'",
       "--name \"A name far too long for the field\": a loan name has up to 23 characters"},
  };
  for (const Case& c : cases) {
    const testkit::CommandResult r = Amortix(std::string("new -o NEW.LPF ") + c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    // rfind from position 0 matches at the start only, so this asks whether the message begins as
    // given; what follows may differ.
    EXPECT_EQ(r.err.rfind(std::string("amortix: ") + c.message, 0), 0u) << c.arguments << ": " << r.err;
    EXPECT_FALSE(fs::exists(scratch_.Path("NEW.LPF"))) << c.arguments;
  }

  const std::string loan = "new -q -o HOME.LPF --amount 100000 --years 30 --rate 10 --first 2027-01-01";
  ASSERT_EQ(Amortix(loan).status, 0);
  const std::string first = Read("HOME.LPF");
  // The other name makes a replacement visible: the refused run must leave the first content byte
  // for byte, and the forced one must put "Other" in the first field.
  const testkit::CommandResult again = Amortix(loan + " --name Other");
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "amortix: HOME.LPF exists (use --force)\n");
  EXPECT_EQ(Read("HOME.LPF"), first);
  EXPECT_EQ(Amortix(loan + " --name Other --force").status, 0);
  EXPECT_EQ(Values(Read("HOME.LPF"))[0], "\"Other\"");
}

// A file another program writes while `new` writes its own (here the
// moment `new` flushes it) is kept: `new` replaces only with --force.
TEST_F(LoanCommands, NewNeverReplacesAFileThatAppearsWhileItWrites) {
  // The preloaded library makes HOME.LPF appear during the run. The ASAN_OPTIONS part keeps
  // options already set, with a colon only if there are some, and adds the one that lets a
  // sanitized build start although another library is loaded ahead of its runtime.
  const std::string appearing = std::string("env LD_PRELOAD='") + AMORTIX_APPEAR_ON_FSYNC_LIBRARY +
                                "' AMORTIX_APPEAR_PATH=HOME.LPF "
                                "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 ";
  const std::string loan = " new -o HOME.LPF --amount 100000 --years 30 --rate 10 --first 2027-01-01";
  const testkit::CommandResult raced = testkit::RunIn(scratch_.path, appearing + "'" AMORTIX_BINARY "'" + loan);
  EXPECT_EQ(raced.status, 1);
  EXPECT_EQ(raced.err, "amortix: HOME.LPF exists (use --force)\n");
  // The other program's content is still there, so the check for an existing file has to hold at
  // the moment the new one is put in place, not just at the start.
  EXPECT_EQ(Read("HOME.LPF"), "theirs\n");
  // The directory may hold HOME.LPF and nothing else, so the half-made file was removed as well.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.path), {}), 1) << "a temporary was left";

  // The forced run starts from an empty directory again, with the same file appearing midway. This
  // time it is replaced, which the 32 values of a whole loan record show.
  fs::remove(scratch_.Path("HOME.LPF"));
  const testkit::CommandResult forced =
      testkit::RunIn(scratch_.path, appearing + "'" AMORTIX_BINARY "'" + loan + " --force");
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(Values(Read("HOME.LPF")).size(), 32u);
}

// The new file takes the old one's mode and owner only once written; where
// either cannot be set, the write fails and the old file stays.
TEST_F(LoanCommands, AModeOrOwnerThatCannotBeKeptFailsTheWrite) {
  // Builds the front of a command line that runs a program under strace and makes the named system
  // call fail with the given error. -qq and -o /dev/null keep strace's own output away from the
  // error stream, which is compared exactly below.
  const auto failing = [](const std::string& call, const char* error) {
    // LeakSanitizer cannot look at a program that strace traces.
    return "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -o /dev/null -e trace=" + call +
           " -e inject=" + call + ":error=" + error + " ";
  };
  // A trial on `true` with the same options: a status other than 0 means that strace is not
  // installed or may not trace, as in some containers, and the test is skipped rather than failed.
  if (std::system((failing("fchmod", "EPERM") + "true >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << "strace cannot trace here";
  struct Case {
    std::string call, error, message;
    bool otherOwner;
  };
  std::vector<Case> cases = {{"fchmod", "EPERM", "cannot keep the mode of HOME.LPF: Operation not permitted", false}};
  // Giving a file to another user takes root, so the owner case is added only then; other users
  // test the mode alone.
  if (::geteuid() == 0)
    cases.push_back({"fchown", "EINVAL", "cannot keep the owner of HOME.LPF: Invalid argument", true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Written anew for each case, so "old" further down proves that this run left the file as it
    // was.
    std::ofstream(scratch_.Path("HOME.LPF")) << "old";
    if (c.otherOwner) {
      // The old file gets an owner other than the user running the test, so that there is an owner
      // to keep and the program has to call fchown.
      ASSERT_EQ(::chown(scratch_.Path("HOME.LPF").c_str(), 65534, 65534), 0);
    }
    const testkit::CommandResult r =
        testkit::RunIn(scratch_.path, failing(c.call, c.error.c_str()) + "'" AMORTIX_BINARY
                                                                         "' new --force -o HOME.LPF "
                                                                         "--amount 1000 --years 1 --rate 5");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "amortix: HOME.LPF: " + c.message + "\n");
    EXPECT_EQ(Read("HOME.LPF"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.path), {}), 1) << "a temporary was left";
  }
}

// One loan followed through each output that gives its figures: the schedule as CSV and JSON, and
// `show` as text, CSV and JSON. All are held against the same run by hand, so a difference points
// to one output, not to the arithmetic.
TEST_F(LoanCommands, NewThenReportThenShowAgree) {
  ASSERT_EQ(Amortix("new -o HOME.LPF --name Home --amount 320000 --years 30 --rate 6.875 --first 2027-01-01").status,
            0);
  const testkit::CommandResult schedule = Amortix("report --report schedule -o - --format csv HOME.LPF");
  ASSERT_EQ(schedule.status, 0) << schedule.err;
  std::istringstream rows(schedule.out);
  std::string row, last;
  std::getline(rows, row);  // the header
  std::int64_t interest = 0;
  int count = 0;
  while (std::getline(rows, row)) {
    // Field 4 is the interest, after number, date, payment and principal. Each value is turned
    // into whole cents before adding, so 360 binary fractions cannot build up an error.
    interest += std::llround(std::stod(Values(row)[4]) * 100);
    last = row;
    ++count;
  }
  // The same loan in the units of Amortize: 32,000,000 cents, 6,875 thousandths of a percent and
  // 210,217 cents a month.
  const HandRun hand = Amortize(32000000, 6875, 210217, 360);
  EXPECT_EQ(interest, hand.interest);

  const testkit::CommandResult shown = Amortix("show HOME.LPF");
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(testkit::Shown(shown.out, "Name"), "Home");
  EXPECT_EQ(testkit::Shown(shown.out, "Payment"), "2,102.17");
  EXPECT_EQ(testkit::Shown(shown.out, "Payments left"), "360");
  EXPECT_EQ(count, 360);
  EXPECT_EQ(testkit::Shown(shown.out, "Final payment"), "2056-12-01");
  EXPECT_EQ(Values(last)[1], "2056-12-01");
  EXPECT_EQ(testkit::Shown(shown.out, "Balloon"), "none");
  std::string total = testkit::Shown(shown.out, "Total interest");
  // `show` groups the thousands and Money does not, so the commas go before the comparison.
  std::erase(total, ',');
  EXPECT_EQ(total, Money(hand.interest));

  const testkit::CommandResult csv = Amortix("show --format csv HOME.LPF");
  ASSERT_EQ(csv.status, 0);
  const std::vector<std::string> header = Values(csv.out.substr(0, csv.out.find('\n')));
  const std::vector<std::string> values = Values(csv.out.substr(csv.out.find('\n') + 1));
  ASSERT_EQ(header.size(), values.size());
  // Finds a value by its header name, so the checks do not depend on the order of the columns. An
  // unknown name gives a text that says so in the failure message.
  const auto column = [&](const std::string& name) {
    const auto at = std::find(header.begin(), header.end(), name);
    return at == header.end() ? "<no " + name + ">" : values[static_cast<std::size_t>(at - header.begin())];
  };
  EXPECT_EQ(column("total_interest"), Money(hand.interest));
  EXPECT_EQ(column("final_payment"), "2056-12-01");
  EXPECT_EQ(column("principal_reduction"), "0.00");

  // The same figures as JSON, read back by a JSON parser: numbers as
  // numbers, dates ISO, no balloon as null.
  const testkit::CommandResult json = Amortix("show -f json HOME.LPF");
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  ASSERT_EQ(document.at("loans").size(), 1u);
  const nlohmann::json& loan = document["loans"][0];
  EXPECT_EQ(loan.at("file"), "HOME.LPF");
  EXPECT_EQ(loan.at("name"), "Home");
  EXPECT_EQ(loan.at("interest"), "mortgage");
  EXPECT_EQ(loan.at("amount"), 320000.0);
  EXPECT_EQ(loan.at("years"), 30);
  EXPECT_EQ(loan.at("rate"), 6.875);
  EXPECT_EQ(loan.at("payment"), 2102.17);
  EXPECT_EQ(loan.at("next_payment"), "2027-01-01");
  EXPECT_EQ(loan.at("final_payment"), "2056-12-01");
  EXPECT_EQ(loan.at("payments_left"), 360);
  EXPECT_TRUE(loan.at("balloon").is_null());
  // A JSON amount is read as a double, so it is rounded to cents and compared as a whole number.
  EXPECT_EQ(std::llround(loan.at("total_interest").get<double>() * 100), hand.interest);
  EXPECT_EQ(loan.at("annual_month"), 1);

  // The schedule as JSON: every payment, its interest adding up as by hand.
  const testkit::CommandResult scheduleJson = Amortix("report -r schedule -f json HOME.LPF");
  ASSERT_EQ(scheduleJson.status, 0) << scheduleJson.err;
  const nlohmann::json report = nlohmann::json::parse(scheduleJson.out);
  EXPECT_EQ(report.at("report"), "schedule");
  const nlohmann::json& payments = report.at("loans").at(0).at("schedule");
  ASSERT_EQ(payments.size(), 360u);
  std::int64_t jsonInterest = 0;
  for (const nlohmann::json& payment : payments)
    jsonInterest += std::llround(payment.at("interest").get<double>() * 100);
  EXPECT_EQ(jsonInterest, hand.interest);
  EXPECT_EQ(payments[0].at("number"), 1);
  EXPECT_EQ(payments[0].at("date"), "2027-01-01");
  EXPECT_EQ(payments[0].at("payment"), 2102.17);
  // The first month's interest: 320,000 x 6.875 % / 12 = 1,833.33.
  EXPECT_EQ(payments[0].at("interest"), 1833.33);
  EXPECT_EQ(payments[359].at("date"), "2056-12-01");
  EXPECT_EQ(payments[359].at("balance"), 0.0);
  // The last payment clears what the rounding of 359 earlier ones left over, so it is checked
  // against the run by hand and not against 2,102.17.
  EXPECT_EQ(std::llround(payments[359].at("payment").get<double>() * 100), hand.last);
  // Each loan of a report carries the terms and figures `show` gives.
  nlohmann::json terms = loan;
  // A report puts the file name beside the "loan" object and `show` puts it among the terms, so it
  // is taken out before the two are compared whole.
  terms.erase("file");
  EXPECT_EQ(report["loans"][0].at("file"), "HOME.LPF");
  EXPECT_EQ(report["loans"][0].at("loan"), terms);

  // The loans that can be used are shown, each other file named on a line of its own.
  std::ofstream(scratch_.Path("BAD.LPF"), std::ios::binary) << "\"Bad\",\"M\",x\r\n";
  // HOME.LPF is given twice around a missing file: it must be shown both times, in the order given
  // and with a blank line between, and the status is still 2 because two files could not be used.
  const testkit::CommandResult some = Amortix("show HOME.LPF NONE.LPF HOME.LPF BAD.LPF");
  EXPECT_EQ(some.status, 2);
  EXPECT_EQ(some.out, shown.out + "\n" + shown.out);
  std::istringstream lines(some.err);
  std::vector<std::string> named;
  // "amortix: " is 9 characters long, so the search from position 9 passes over its colon and cuts
  // at the one after the file name.
  for (std::string line; std::getline(lines, line);) named.push_back(line.substr(0, line.find(':', 9)));
  EXPECT_EQ(named, (std::vector<std::string>{"amortix: NONE.LPF", "amortix: BAD.LPF"})) << some.err;
  const testkit::CommandResult none = Amortix("show NONE.LPF BAD.LPF");
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "");
  // compare needs them all: nothing is written, and every bad file is named.
  const testkit::CommandResult compared = Amortix("compare HOME.LPF NONE.LPF BAD.LPF");
  EXPECT_EQ(compared.status, 2);
  EXPECT_EQ(compared.out, "");
  EXPECT_EQ(std::count(compared.err.begin(), compared.err.end(), '\n'), 2) << compared.err;
}

// The long loan has extra payments and the short one has none, so the figures with and without
// extras differ for the first and agree for the second. A difference is the second loan less the
// first: 180 - 360 = -180 payments.
TEST_F(LoanCommands, CompareGivesTheTotalsAndTheirDifference) {
  // A 30-year loan with 100 more every month, against a 15-year one.
  ASSERT_EQ(Amortix("new -o LONG.LPF --amount 320000 --years 30 --rate 6.875 --first 2027-01-01 "
                    "--payment-increase 100")
                .status,
            0);
  ASSERT_EQ(Amortix("new -o SHORT.LPF --amount 320000 --years 15 --rate 6.5 --first 2027-01-01").status, 0);
  const double shortPayment = AnnuityPayment(320000, 6.5, 180);
  const std::int64_t shortCents = std::llround(shortPayment * 100);
  const HandRun longBase = Amortize(32000000, 6875, 210217, 360);
  // The increase of 100 a month is 10,000 cents on top of the level payment; the term of 360 is
  // then just an upper limit, as the loan is paid off sooner.
  const HandRun longExtras = Amortize(32000000, 6875, 210217 + 10000, 360);
  const HandRun shortBase = Amortize(32000000, 6500, shortCents, 180);

  const testkit::CommandResult r = Amortix("compare --format csv LONG.LPF SHORT.LPF");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::vector<std::string>> rows = Rows(r.out);
  // The header and twelve figures.
  ASSERT_EQ(rows.size(), 13u) << r.out;
  EXPECT_EQ(rows[0], (std::vector<std::string>{"figure", "LONG.LPF", "SHORT.LPF", "difference"}));
  // Looks a record up by its first field, so these checks do not depend on the order of the
  // figures. A missing one comes back as a record that names it.
  const auto row = [&rows](const std::string& key) {
    for (const auto& values : rows) {
      if (values[0] == key) return values;
    }
    return std::vector<std::string>{key + " missing"};
  };
  const std::string shortMoney = Money(shortCents);
  EXPECT_EQ(row("payment"), (std::vector<std::string>{"payment", "2102.17", shortMoney, Money(shortCents - 210217)}));
  EXPECT_EQ(row("payments_left"), (std::vector<std::string>{"payments_left", "360", "180", "-180"}));
  // Dates are not subtracted, so the last field stays empty; the JSON leaves final_payment out of
  // its difference altogether.
  EXPECT_EQ(row("final_payment"), (std::vector<std::string>{"final_payment", "2056-12-01", "2041-12-01", ""}));
  EXPECT_EQ(row("total_interest"),
            (std::vector<std::string>{"total_interest", Money(longBase.interest), Money(shortBase.interest),
                                      Money(shortBase.interest - longBase.interest)}));
  EXPECT_EQ(row("total_paid"), (std::vector<std::string>{"total_paid", Money(longBase.paid), Money(shortBase.paid),
                                                         Money(shortBase.paid - longBase.paid)}));
  EXPECT_EQ(row("payment_with_extras")[1], "2202.17");
  EXPECT_EQ(row("payments_left_with_extras")[1], std::to_string(longExtras.payments));
  EXPECT_EQ(row("total_interest_with_extras")[1], Money(longExtras.interest));
  EXPECT_EQ(row("total_paid_with_extras")[1], Money(longExtras.paid));
  EXPECT_EQ(row("total_interest_with_extras")[2], Money(shortBase.interest));  // no extras of its own

  // The same figures as JSON, read back by a JSON parser.
  const testkit::CommandResult json = Amortix("compare -f json LONG.LPF SHORT.LPF");
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  ASSERT_EQ(document.at("loans").size(), 2u);
  const nlohmann::json& longLoan = document["loans"][0];
  const nlohmann::json& shortLoan = document["loans"][1];
  const auto cents = [](const nlohmann::json& amount) { return std::llround(amount.get<double>() * 100); };
  EXPECT_EQ(longLoan.at("file"), "LONG.LPF");
  EXPECT_EQ(longLoan.at("without_extras").at("payment"), 2102.17);
  EXPECT_EQ(longLoan.at("without_extras").at("payments_left"), 360);
  EXPECT_EQ(longLoan.at("without_extras").at("final_payment"), "2056-12-01");
  EXPECT_EQ(cents(longLoan.at("without_extras").at("total_interest")), longBase.interest);
  EXPECT_EQ(cents(longLoan.at("without_extras").at("total_paid")), longBase.paid);
  EXPECT_EQ(longLoan.at("with_extras").at("payment"), 2202.17);
  EXPECT_EQ(longLoan.at("with_extras").at("payments_left"), longExtras.payments);
  EXPECT_EQ(cents(longLoan.at("with_extras").at("total_interest")), longExtras.interest);
  EXPECT_EQ(cents(shortLoan.at("with_extras").at("total_interest")), shortBase.interest);
  const nlohmann::json& difference = document.at("difference").at("without_extras");
  EXPECT_EQ(cents(difference.at("payment")), shortCents - 210217);
  EXPECT_EQ(difference.at("payments_left"), -180);
  EXPECT_EQ(cents(difference.at("total_interest")), shortBase.interest - longBase.interest);
  EXPECT_FALSE(difference.contains("final_payment"));
  ASSERT_EQ(Amortix("new -q -o THIRD.LPF --amount 320000 --years 20 --rate 6.5 --first 2027-01-01").status, 0);
  // With three loans there is no single pair to subtract, so the difference is null while the
  // loans are all listed.
  const nlohmann::json three = nlohmann::json::parse(Amortix("compare -f json LONG.LPF SHORT.LPF THIRD.LPF").out);
  EXPECT_EQ(three.at("loans").size(), 3u);
  EXPECT_TRUE(three.at("difference").is_null());  // only two loans have one

  const testkit::CommandResult text = Amortix("compare LONG.LPF SHORT.LPF");
  ASSERT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("difference"), std::string::npos) << text.out;
  EXPECT_EQ(Amortix("compare LONG.LPF").status, 2);
}

// The loan files shipped in examples/: each runs through every report, and
// the figures `compare` gives for them are the ones worked out by hand.
TEST_F(LoanCommands, TheExamplesRunThroughReport) {
  const std::string examples = AMORTIX_EXAMPLES;
  // The examples are copied into the scratch directory, so the program works on copies there under
  // their bare names.
  for (const char* name : {"MORTGAGE.LPF", "CAR.LPF", "BALLOON.LPF"}) {
    fs::copy_file(examples + "/" + name, scratch_.Path(name));
    for (const char* analysis : {"loan", "savings", "accelerated", "schedule"}) {
      const bool accelerated = std::string(analysis) == "accelerated";
      // Without -o or --format, so the default output of each analysis is what runs. A chart of
      // extra payments for a loan that has none is refused with status 2.
      const testkit::CommandResult r = Amortix(std::string("report --report ") + analysis + " " + name);
      // Only the car loan has extra payments for an accelerated chart.
      EXPECT_EQ(r.status, accelerated && std::string(name) != "CAR.LPF" ? 2 : 0) << name << " " << analysis;
    }
  }
  ASSERT_EQ(Amortix("report --format pdf -o balloon.pdf BALLOON.LPF").status, 0);
  EXPECT_GE(testkit::PdfPageCount(scratch_.Path("balloon.pdf")), 1);

  // 150,000 at 8 %, paid quarterly on a 30-year payment (3,307.21, the
  // annuity formula) and due in full on March 1, 2034: 29 payments.
  ASSERT_EQ(AnnuityPayment(150000, 8, 120, 4), 3307.21);
  ASSERT_EQ(AnnuityPayment(32000, 7.9, 60), 647.31);
  // Four payments a year make 2 % a quarter, so the first interest is 3,000.00 and only 307.21
  // goes to principal. Stopping at 29 payments instead of 120 leaves most of the loan in the last
  // one, which becomes the balloon.
  const HandRun balloon = Amortize(15000000, 8000, 330721, 29, 4);
  // Twelve payments a year is the default, so these are 60 monthly payments at 7.9 %.
  const HandRun car = Amortize(3200000, 7900, 64731, 60);
  const testkit::CommandResult r = Amortix("compare --format csv BALLOON.LPF CAR.LPF");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::vector<std::string>> rows = Rows(r.out);
  ASSERT_EQ(rows.size(), 13u) << r.out;
  // Here the records are taken by position: 2 is payments_left, with 60 - 29 = 31 as the
  // difference.
  EXPECT_EQ(rows[2], (std::vector<std::string>{"payments_left", "29", "60", "31"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"final_payment", "2034-03-01", "2032-01-15", ""}));
  EXPECT_EQ(rows[4][1], Money(balloon.interest));
  EXPECT_EQ(rows[4][2], Money(car.interest));
  // The balloon is the whole final payment, its interest included. The car loan has none and shows
  // 0.00, so the difference is the balloon with a minus sign.
  EXPECT_EQ(rows[6], (std::vector<std::string>{"balloon", Money(balloon.last), "0.00", Money(-balloon.last)}));
}

}  // namespace
}  // namespace amortix
