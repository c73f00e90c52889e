// `amortix apr` on the built program: the worked examples of US Regulation Z,
// Appendix J (rates as published), written as a person types them, and the
// one-line refusals of what is not a stream of money.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

testkit::CommandResult Amortix(const testkit::ScratchDirectory& scratch, const std::string& arguments) {
  return testkit::RunIn(scratch.path, "'" AMORTIX_BINARY "' " + arguments);
}

TEST(AprCommand, GivesTheAppendixRatesAsTyped) {
  // The unit period of each row: the monthly rows without --unit (the dates
  // written are a month apart, or no whole unit apart with payments in
  // series: a month); the single payment without it too (the term, at most
  // a year: see cost/actuarial_test.cpp for how each row counts its time).
  const struct {
    const char* arguments;
    const char* apr;
  } cases[] = {
      {"5000@1978-01-10 24x230@1978-02-10", "9.69"},
      {"6,000@1978-02-10 36x200@1978-04-01", "11.82"},
      {"--unit semimonth 5000@1978-02-23 24x219.17@1978-03-01", "10.34"},
      {"--unit quarter 10000.00@1978-05-23 40x385@1978-10-01", "8.97"},
      {"--unit week 500@1978-03-20 30x17.60@1978-04-21", "14.96"},
      {"5000@1978-01-10 250@1978-02-10 23x230@1978-03-10", "10.08"},
      {"5000@1978-01-10 23x230@1978-02-10 280@1980-01-10", "10.50"},
      {"1000@1978-01-03 1080@1978-09-15", "11.45"},
  };
  testkit::ScratchDirectory scratch;
  for (const auto& c : cases) {
    const testkit::CommandResult r = Amortix(scratch, std::string("apr ") + c.arguments);
    EXPECT_EQ(r.status, 0) << c.arguments << ": " << r.err;
    EXPECT_EQ(r.out, std::string(c.apr) + "\n") << c.arguments;
    EXPECT_EQ(r.err, "") << c.arguments;
  }
  const testkit::CommandResult csv = Amortix(scratch, "apr --format csv 5000@1978-01-10 24x230@1978-02-10");
  EXPECT_EQ(csv.out, "apr,unit,payments\r\n9.69,month,24\r\n");
  const testkit::CommandResult json = Amortix(scratch, "apr -f json --unit week 500@1978-03-20 30x17.60@1978-04-21");
  EXPECT_EQ(json.out, "{\"apr\":14.96,\"unit\":\"week\",\"payments\":30}\n");
}

TEST(AprCommand, RefusesWhatIsNoStreamOfMoneyInOneLine) {
  const struct {
    const char* arguments;
    const char* line;
  } cases[] = {
      {"5000@1978-01-10", "apr needs the advance and at least one payment: ADVANCE@DATE FLOW..."},
      {"5000 24x230@1978-02-10", "5000: the advance is written AMOUNT@YYYY-MM-DD"},
      {"2x5000@1978-01-10 230@1978-02-10", "2x5000@1978-01-10: the advance is one amount: AMOUNT@YYYY-MM-DD"},
      {"5000@1978-01-10 24x230@1978-2-10", "24x230@1978-2-10: a date is written YYYY-MM-DD"},
      {"5000@1978-01-10 24x230@1978-02-30", "24x230@1978-02-30: no such date"},
      {"5000@1978-01-10 0x230@1978-02-10", "0x230@1978-02-10: N in NxAMOUNT is a count from 1 to 5200"},
      {"5000@1978-01-10 99999x230@1978-02-10", "99999x230@1978-02-10: N in NxAMOUNT is a count from 1 to 5200"},
      {"5000@1978-01-10 24x2,30@1978-02-10", "24x2,30@1978-02-10: an amount is written like 4200, 4,200 or 4,200.50"},
      {"5000@1978-01-10 24x-230@1978-02-10", "24x-230@1978-02-10: an amount is written like 4200, 4,200 or 4,200.50"},
      {"--unit fortnight 5000@1978-01-10 24x230@1978-02-10",
       "--unit fortnight: a unit period is day, week, biweek, semimonth, month, bimonth, quarter, halfyear or year"},
      {"5000@1978-01-10 230@1977-12-10", "no annual percentage rate: a payment falls before the money is advanced"},
  };
  testkit::ScratchDirectory scratch;
  for (const auto& c : cases) {
    const testkit::CommandResult r = Amortix(scratch, std::string("apr ") + c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.err, std::string("amortix: ") + c.line + "\n") << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

}  // namespace
}  // namespace amortix
