// `show` and `compare` with the true cost of a loan, on the built program,
// against an amortization in whole cents worked out here (interest =
// balance x rate / 12, half a cent up; the 360th payment pays what is left).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/testkit/command_run.h"
#include "tests/testkit/pdf_probe.h"

namespace amortix {
namespace {

class CostCommands : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Amortix("new -o HOME.LPF --name Home --amount 200000 --years 30 --rate 6.5 --first 2027-01-01").status,
              0);
  }
  testkit::CommandResult Amortix(const std::string& arguments) const {
    return testkit::RunIn(scratch_.path, "'" AMORTIX_BINARY "' " + arguments);
  }
  // The value of a labelled line of `show`'s text.
  static std::string Shown(const std::string& text, const std::string& label) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("  " + label + " ", 0) == 0) return line.substr(line.find_first_not_of(' ', label.size() + 2));
    }
    return "<" + label + " not shown>";
  }
  testkit::ScratchDirectory scratch_;
};

// 200,000 at 6.5 % over 360 months: 1,264.14 a month (the annuity formula
// gives 1,264.136), each payment's balance after it.
struct Hand {
  std::vector<std::int64_t> payments, balances;
};
Hand HandLoan() {
  Hand hand;
  std::int64_t balance = 20000000;
  while (balance > 0) {
    const std::int64_t interest = (2 * balance * 6500 + 1200000) / 2400000;
    const std::int64_t paid = hand.payments.size() + 1 == 360 ? balance + interest : 126414;
    balance -= paid - interest;
    hand.payments.push_back(paid);
    hand.balances.push_back(balance);
  }
  return hand;
}

std::string Money(std::int64_t cents, bool grouped) {
  std::string digits = std::to_string(cents / 100);
  if (grouped) {
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
      digits.insert(static_cast<std::size_t>(at), ",");
  }
  const std::int64_t rest = cents % 100;
  return digits + (rest < 10 ? ".0" : ".") + std::to_string(rest);
}

TEST_F(CostCommands, ShowGivesTheTotalItsPresentWorthAndTheBalanceOnADate) {
  const Hand hand = HandLoan();
  ASSERT_EQ(hand.payments.size(), 360u);
  std::int64_t total = 0;
  for (std::int64_t p : hand.payments) total += p;

  const testkit::CommandResult free = Amortix("show --discount 0 --at 2029-12-31 HOME.LPF");
  ASSERT_EQ(free.status, 0) << free.err;
  EXPECT_EQ(Shown(free.out, "Total cost"), Money(total, true));
  EXPECT_EQ(Shown(free.out, "Present worth"), Money(total, true) + " at 0 %");
  // The 36th payment, December 1, 2029, is the last one by then.
  EXPECT_EQ(Shown(free.out, "Balance 2029-12-31"), Money(hand.balances[35], true));
  EXPECT_EQ(Shown(free.out, "APR"), "<APR not shown>");  // nothing asks for it

  // At the loan's own rate the payments are worth the amount financed, give
  // or take half a cent for each payment's rounded interest.
  const testkit::CommandResult own = Amortix("show --format csv --apr --discount 6.5 --at 2026-06-01 HOME.LPF");
  ASSERT_EQ(own.status, 0) << own.err;
  const std::string header = own.out.substr(0, own.out.find("\r\n"));
  EXPECT_EQ(header.substr(header.find("payment_increase")),
            "payment_increase,apr,total_cost,present_worth,total_cost_with_extras,present_worth_with_extras,"
            "balance_at,balance_at_with_extras");
  std::vector<std::string> values;
  std::stringstream row(own.out.substr(own.out.find("\r\n") + 2));
  for (std::string value; std::getline(row, value, ',');) values.push_back(value);
  ASSERT_EQ(values.size(), 25u) << own.out;
  EXPECT_EQ(values[18], "6.50");
  EXPECT_EQ(values[19], Money(total, false));
  EXPECT_NEAR(std::stod(values[20]) * 100, 20000000, 180);
  EXPECT_EQ(values[23], "200000.00");  // before the first payment
}

TEST_F(CostCommands, AddNothingUnlessAsked) {
  // The columns and lines of a plain show and compare.
  const testkit::CommandResult csv = Amortix("show --format csv HOME.LPF");
  EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")),
            "file,name,interest,amount,years,rate,payments_per_year,payment,balance,next_payment,final_payment,"
            "payments_left,balloon,total_interest,principal_reduction,annual_reduction,annual_month,payment_increase");
  const testkit::CommandResult text = Amortix("show HOME.LPF");
  EXPECT_EQ(text.out.find("APR"), std::string::npos);
  EXPECT_EQ(text.out.find("worth"), std::string::npos);
  const testkit::CommandResult compared = Amortix("compare --format csv HOME.LPF HOME.LPF");
  EXPECT_EQ(compared.out.find("apr"), std::string::npos);
  EXPECT_EQ(std::count(compared.out.begin(), compared.out.end(), '\n'), 13);
}

TEST_F(CostCommands, RefuseARateOrDateThatCannotBeUsed) {
  const struct {
    const char* arguments;
    const char* line;
  } cases[] = {
      {"show --discount 101 HOME.LPF", "--discount: a rate in percent from 0 to 100"},
      {"compare --discount -1 HOME.LPF HOME.LPF", "--discount: a rate in percent from 0 to 100"},
      {"show --at 2030-1-1 HOME.LPF", "--at 2030-1-1: a date is written YYYY-MM-DD"},
      {"compare --at 2030-02-29 HOME.LPF HOME.LPF", "--at 2030-02-29: no such date"},
  };
  for (const auto& c : cases) {
    const testkit::CommandResult r = Amortix(c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.err, std::string("amortix: ") + c.line + "\n") << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

}  // namespace
}  // namespace amortix
