// `show` and `compare` with the true cost of a loan, on the built program,
// against an amortization in whole cents worked out here (interest =
// balance x rate / 12, half a cent up; the 360th payment pays what is left).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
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
  EXPECT_EQ(testkit::Shown(free.out, "Total cost"), Money(total, true));
  EXPECT_EQ(testkit::Shown(free.out, "Present worth"), Money(total, true) + " at 0 %");
  // The 36th payment, December 1, 2029, is the last one by then.
  EXPECT_EQ(testkit::Shown(free.out, "Balance 2029-12-31"), Money(hand.balances[35], true));
  EXPECT_EQ(testkit::Shown(free.out, "APR"), "<APR not shown>");  // nothing asks for it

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

// The JSON of show and compare holds the cost figures under the CSV's
// names, the same figures: at 0 % the present worth is the total paid, and
// the balance is the hand schedule's after the 36th payment.
TEST_F(CostCommands, JsonHoldsTheCostFiguresUnderTheColumnsNames) {
  const Hand hand = HandLoan();
  std::int64_t total = 0;
  for (std::int64_t p : hand.payments) total += p;
  const double dollars = static_cast<double>(total) / 100, balance = static_cast<double>(hand.balances[35]) / 100;

  const testkit::CommandResult shown = Amortix("show -f json --apr --discount 0 --at 2029-12-31 HOME.LPF");
  ASSERT_EQ(shown.status, 0) << shown.err;
  const testkit::CommandResult compared =
      Amortix("compare -f json --apr --discount 0 --at 2029-12-31 HOME.LPF HOME.LPF");
  ASSERT_EQ(compared.status, 0) << compared.err;
  const nlohmann::json loans[] = {nlohmann::json::parse(shown.out).at("loans").at(0),
                                  nlohmann::json::parse(compared.out).at("loans").at(0),
                                  nlohmann::json::parse(compared.out).at("loans").at(1)};
  for (const nlohmann::json& loan : loans) {
    EXPECT_EQ(loan.at("apr"), 6.5) << loan;
    EXPECT_FALSE(loan.contains("prepaid_charges")) << "a loan without charges: " << loan;
    for (const char* key : {"total_cost", "present_worth", "total_cost_with_extras", "present_worth_with_extras"})
      EXPECT_EQ(loan.at(key), dollars) << key;
    for (const char* key : {"balance_at", "balance_at_with_extras"}) EXPECT_EQ(loan.at(key), balance) << key;
  }
  // Without the options, no cost keys at all.
  const nlohmann::json plain = nlohmann::json::parse(Amortix("compare -f json HOME.LPF HOME.LPF").out);
  for (const char* key : {"apr", "total_cost", "balance_at"}) EXPECT_FALSE(plain.at("loans").at(0).contains(key));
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

// The rows of Appendix J that a loan file can hold, made with `new`. Each
// rate is one at which the engine's schedule pays exactly the Appendix's
// level payments (checked below), so the loan's stream of money is the
// Appendix's and its APR the published one.
TEST_F(CostCommands, LoansWithAnAdvanceDateShowTheAppendixRates) {
  const struct {
    const char* terms;
    const char* payment;
    int payments;
    const char* apr;
  } cases[] = {
      {"--amount 5000 --years 2 --rate 9.68545 --payment 230 --first 1978-02-10 --advanced 1978-01-10", "230.00", 24,
       "9.69"},
      {"--amount 10000 --years 10 --rate 9.19626 --payment 385 --payments-per-year 4 --first 1978-10-01 "
       "--advanced 1978-05-23",
       "385.00", 40, "8.97"},
      {"--amount 500 --years 0.577 --rate 18.49 --payment 17.60 --payments-per-year 52 --first 1978-04-21 "
       "--advanced 1978-03-20",
       "17.60", 30, "14.96"},
  };
  for (const auto& c : cases) {
    const testkit::CommandResult made = Amortix(std::string("new -o ROW.LPF --force ") + c.terms);
    ASSERT_EQ(made.status, 0) << c.terms;
    const testkit::CommandResult schedule = Amortix("report --report schedule --format csv ROW.LPF");
    std::istringstream rows(schedule.out);
    std::string row;
    std::getline(rows, row);  // the header
    int count = 0;
    while (std::getline(rows, row)) {
      ++count;
      EXPECT_EQ(row.substr(row.find(',', row.find(',') + 1) + 1, std::string(c.payment).size()), c.payment)
          << c.terms << ": " << row;
    }
    EXPECT_EQ(count, c.payments) << c.terms;
    const testkit::CommandResult shown = Amortix("show ROW.LPF");
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(testkit::Shown(shown.out, "APR"), std::string(c.apr) + " %") << c.terms;
    EXPECT_EQ(made.out, shown.out) << "new prints the loan as show does";
    // Without its events file the loan knows no advance date, and shows no APR.
    EXPECT_EQ(testkit::Shown(Amortix("show --no-events ROW.LPF").out, "APR"), "<APR not shown>");
  }
}

TEST_F(CostCommands, FinancedChargesRaiseTheAmountAndEveryChargeLowersTheAmountFinanced) {
  // 200,000 wanted, a fee of 3,000 and one point financed: the loan is
  // (200,000 + 3,000) / 0.99 = 205,050.51, its point 2,050.51, so 200,000
  // is advanced; 500 paid at closing comes off it too.
  const testkit::CommandResult made = Amortix(
      "new -o FEES.LPF --amount 200000 --years 30 --rate 6 --first 2027-01-01 --fee '3,000 financed origination' "
      "--points '1 financed' --fee '500 appraisal'");
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(testkit::FileContents(scratch_.Path("FEES.events")),
            "fee 3,000.00 financed origination\nfee 500.00 appraisal\npoints 1% financed\n");
  const testkit::CommandResult shown = Amortix("show FEES.LPF");
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(made.out, shown.out) << "new prints the loan as show does";
  EXPECT_EQ(testkit::Shown(shown.out, "Loan amount"), "205,050.51");
  EXPECT_EQ(testkit::Shown(shown.out, "Fees and points"), "5,550.51");
  EXPECT_EQ(testkit::Shown(shown.out, "Amount financed"), "199,500.00");
  // 205,050.51 at 6 %: 1,229.38 a month (the annuity formula gives
  // 1,229.3814); 360 of them worth 199,500 solve to the APR, within a
  // hundredth whatever the last payment's few cents.
  EXPECT_EQ(testkit::Shown(shown.out, "Payment"), "1,229.38");
  const double apr = std::stod(testkit::Shown(shown.out, "APR"));
  double low = 0, high = 0.01;
  for (int i = 0; i < 100; ++i) {
    const double r = (low + high) / 2;
    ((122938 * (1 - std::pow(1 + r, -360)) / r > 19950000) ? low : high) = r;
  }
  EXPECT_NEAR(apr, low * 1200, 0.01);
  EXPECT_GT(apr, 6.1);
}

TEST_F(CostCommands, ChargesOfNothingChangeNothing) {
  ASSERT_EQ(Amortix("new -o ZERO.LPF --name Home --amount 200000 --years 30 --rate 6.5 --first 2027-01-01 --fee 0 "
                    "--points '0 financed' --fee '0 financed nothing'")
                .status,
            0);
  const testkit::CommandResult zero = Amortix("show ZERO.LPF");
  const testkit::CommandResult plain = Amortix("show --apr HOME.LPF");
  ASSERT_EQ(zero.status, 0) << zero.err;
  // Every line but the file's name and the charges themselves.
  std::string same = zero.out;
  for (const char* line : {"  Fees and points     0.00\n", "  Amount financed     200,000.00\n"}) {
    ASSERT_NE(same.find(line), std::string::npos) << zero.out;
    same.erase(same.find(line), std::string(line).size());
  }
  EXPECT_EQ(same.substr(same.find('\n')), plain.out.substr(plain.out.find('\n')));
  EXPECT_EQ(testkit::Shown(zero.out, "APR"), "6.50 %");
}

TEST_F(CostCommands, NewRefusesChargesItCannotKeep) {
  const struct {
    const char* arguments;
    int status;
    const char* line;
  } cases[] = {
      {"-o - --fee 100", 2, "--fee, --points and --advanced go into an events file beside the loan file (-o NAME.LPF)"},
      {"-o X.LPF --fee 'lots'", 2, "--fee lots: expected an amount (as 1,500.00 or 1500), not \"lots\""},
      {"-o X.LPF --points '1 borrowed'", 2,
       "--points 1 borrowed: unexpected \"borrowed\": \"points\" takes a percentage and financed or closing"},
      {"-o X.LPF --advanced 2027-01-01", 2,
       "--advanced 2027-01-01: the money must be advanced before the first payment (2027-01-01)"},
      {"-o HOME.LPF --fee 100", 1, "HOME.LPF exists (use --force)"},
  };
  for (const auto& c : cases) {
    const testkit::CommandResult r =
        Amortix(std::string("new --amount 1000 --years 1 --rate 5 --first 2027-01-01 ") + c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments;
    EXPECT_EQ(r.err, std::string("amortix: ") + c.line + "\n") << c.arguments;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path("X.LPF")));
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path("X.events")));
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path("HOME.events")));
}

}  // namespace
}  // namespace amortix
