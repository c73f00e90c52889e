// CSV tables of the typical loan checked against an amortization worked out
// here in whole cents, and the field quoting of RFC 4180.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/picture_format.h"
#include "csv/csv_format.h"
#include "csv/csv_tables.h"
#include "tests/testkit/loan_builder.h"

namespace amortix::csv {
namespace {

using Record = std::vector<std::string>;

// Splits a table without quoted fields into records of fields.
std::vector<Record> Records(const std::string& table) {
  std::vector<Record> records;
  std::size_t start = 0;
  while (start < table.size()) {
    const std::size_t end = table.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "record without CR LF";
    // EXPECT_NE only records the failure, so the loop has to be left here; going on with npos as
    // the end would give a wrong substring and a wrong next start.
    if (end == std::string::npos) break;
    Record fields;
    std::stringstream line(table.substr(start, end - start));
    for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
    // getline yields no field after a final comma, so "a,b," would split into two fields. This
    // adds the empty last one, which the savings rows need because their payments_saved column is
    // often blank.
    if (!table.empty() && table[end - 1] == ',') fields.push_back("");
    records.push_back(fields);
    start = end + 2;
  }
  return records;
}

// Formats with integer division alone, so the expected text does not depend on the formatter under
// test. It is meant for amounts of zero or more: a negative remainder would put a minus sign after
// the point.
std::string Cents(std::int64_t cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                static_cast<long long>(cents % 100));
  return text;
}

// The typical loan (100,000 at 10 %, 877.57 a month) worked out in cents: a
// month's interest is balance / 120 rounded half up; the 360th payment pays
// what is left.
struct Payment {
  // Whole cents; the balance is what remains after the payment.
  std::int64_t interest, principal, balance;
};
std::vector<Payment> TypicalLoanByHand() {
  std::vector<Payment> payments;
  std::int64_t balance = 10000000;
  for (int n = 1; n <= 360; ++n) {
    // A twelfth of 10 % is 1/120, and adding 60 before dividing rounds halves up. The first month
    // gives (10000000 + 60) / 120 = 83333, or 833.33, which leaves 87757 - 83333 = 4424 for
    // principal.
    const std::int64_t interest = (balance + 60) / 120;
    const std::int64_t principal = n == 360 ? balance : 87757 - interest;
    balance -= principal;
    payments.push_back({interest, principal, balance});
  }
  return payments;
}

TEST(CsvSchedule, TypicalLoanMatchesTheHandAmortization) {
  const std::vector<Payment> hand = TypicalLoanByHand();
  const std::vector<Record> records = Records(Table(testkit::MakeLoan({}), Analysis::Schedule));
  // The header and 360 payments. This is an ASSERT because the lines below index up to
  // records[360].
  ASSERT_EQ(records.size(), 361u);
  EXPECT_EQ(records[0], (Record{"number", "date", "payment", "principal", "interest", "balance", "fiscal_year"}));
  EXPECT_EQ(records[1], (Record{"1", "2027-01-01", "877.57", "44.24", "833.33", "99955.76", "2027"}));
  EXPECT_EQ(records[2], (Record{"2", "2027-02-01", "877.57", "44.61", "832.96", "99911.15", "2027"}));

  // Every payment, and the sums of each fiscal year.
  std::map<std::string, std::int64_t> interestByYear, handInterestByYear;
  // The header takes index 0, so payment n is records[n] but hand[n - 1].
  for (int n = 1; n <= 360; ++n) {
    const Record& r = records[static_cast<std::size_t>(n)];
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[3], Cents(hand[n - 1].principal)) << "payment " << n;
    EXPECT_EQ(r[4], Cents(hand[n - 1].interest)) << "payment " << n;
    EXPECT_EQ(r[5], Cents(hand[n - 1].balance)) << "payment " << n;
    // Rounding is needed because the parsed decimal times 100 can land just under the whole number
    // of cents, and a plain cast would then lose a cent.
    interestByYear[r[6]] += std::llround(std::stod(r[4]) * 100);
    // Payments start in January 2027, so each block of twelve is one calendar year: payment 12
    // falls in 2027 and payment 13 in 2028.
    handInterestByYear[std::to_string(2027 + (n - 1) / 12)] += hand[n - 1].interest;
  }
  // Comparing the maps checks the set of years as well as the sums, so a payment put in the wrong
  // year shows even if the overall total is right.
  EXPECT_EQ(interestByYear, handInterestByYear);
  EXPECT_EQ(interestByYear.size(), 30u);

  // The final payment is not the regular 877.57: it is the remaining balance plus that month's
  // interest, so it has to be computed.
  const std::int64_t last = hand[359].principal + hand[359].interest;
  EXPECT_EQ(records[360], (Record{"360", "2056-12-01", Cents(last), Cents(hand[359].principal),
                                  Cents(hand[359].interest), "0.00", "2056"}));
}

TEST(CsvSchedule, FiscalYearsEndInTheSubTotalsMonth) {
  // Sub-totals in June: January to June 2027 close the fiscal year 2027, July
  // 2027 opens 2028.
  const std::vector<Record> records = Records(Table(testkit::MakeLoan({.subTotalsMonth = 6}), Analysis::Schedule));
  ASSERT_GT(records.size(), 20u);
  EXPECT_EQ(records[6][1], "2027-06-01");
  EXPECT_EQ(records[6][6], "2027");
  EXPECT_EQ(records[7][1], "2027-07-01");
  EXPECT_EQ(records[7][6], "2028");
  EXPECT_EQ(records[18][1], "2028-06-01");
  EXPECT_EQ(records[18][6], "2028");
  EXPECT_EQ(records.back()[6], "2057");  // December 2056 lies in the year to June 2057
}

TEST(CsvSchedule, ASubTotalsMonthNotSetEndsTheFiscalYearInDecember) {
  LoanRecord loan = testkit::MakeLoan({});
  // Set on the finished record, so that the value reaching the table is 0 itself.
  loan.SubTotalsMonth = 0;
  const std::vector<Record> records = Records(Table(loan, Analysis::Schedule));
  ASSERT_EQ(records.size(), 361u);
  EXPECT_EQ(records[12][1], "2027-12-01");
  EXPECT_EQ(records[12][6], "2027");
  EXPECT_EQ(records[13][1], "2028-01-01");
  EXPECT_EQ(records[13][6], "2028");
  EXPECT_EQ(records.back()[6], "2056");
}

TEST(CsvSchedule, NumbersStartAtTheNextPaymentNumber) {
  // 0 is a number not set: the schedule numbers from 1.
  const struct {
    float nextNumber;
    std::string first, last;
  } cases[] = {{25, "25", "384"}, {0, "1", "360"}};
  for (const auto& c : cases) {
    LoanRecord loan = testkit::MakeLoan({});
    loan.NextPaymentNumber = c.nextNumber;
    const std::vector<Record> records = Records(Table(loan, Analysis::Schedule));
    // The next number only relabels the rows; all 360 payments are still listed, so starting at 25
    // ends at 25 + 359 = 384.
    ASSERT_EQ(records.size(), 361u) << c.nextNumber;
    EXPECT_EQ(records[1][0], c.first) << c.nextNumber;
    EXPECT_EQ(records.back()[0], c.last) << c.nextNumber;
  }
}

TEST(CsvLoanChart, TypicalLoanYearLinesAndTotals) {
  const std::vector<Payment> hand = TypicalLoanByHand();
  const std::vector<Record> records = Records(Table(testkit::MakeLoan({}), Analysis::LoanChart));
  ASSERT_EQ(records.size(), 31u);
  EXPECT_EQ(records[0], (Record{"year", "begin_balance", "principal", "interest"}));
  EXPECT_EQ(records[1][0], "1");
  EXPECT_EQ(records[1][1], "100000.00");
  // The second year opens with the balance left by payment 12, which is hand[11].
  EXPECT_EQ(records[2][1], Cents(hand[11].balance));
  EXPECT_EQ(records[30][0], "30");
  std::int64_t principal = 0, interest = 0;
  for (std::size_t i = 1; i < records.size(); ++i) {
    principal += std::llround(std::stod(records[i][2]) * 100);
    interest += std::llround(std::stod(records[i][3]) * 100);
  }
  EXPECT_EQ(principal, 10000000);
  // The figure agrees with 359 payments of 877.57 and a last one of 881.54: 315,929.17 paid, less
  // the 100,000.00 borrowed.
  EXPECT_EQ(interest, 21592917);  // 215,929.17, the typical loan's interest
}

TEST(CsvAcceleratedChart, ExtrasShortenTheChart) {
  LoanRecord loan = testkit::MakeLoan({});
  loan.PaymentIncrease = 1000;
  // 1,877.57 a month pays the loan off in 71 payments: five full years and
  // a sixth of eleven payments.
  const std::vector<Record> records = Records(Table(loan, Analysis::AcceleratedChart));
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[6][0], "6");
  std::int64_t principal = 0;
  for (std::size_t i = 1; i < records.size(); ++i) principal += std::llround(std::stod(records[i][2]) * 100);
  // The extra money has to appear as principal: however short the chart gets, its lines must still
  // add up to the whole loan.
  EXPECT_EQ(principal, 10000000);
}

// Figures of the screen chart's own tests, worked out independently; the
// amounts both ladders have give the same rows in either.
const Record kReduction100{"reduction", "100.00", "1856.23", "214072.94", "", "358", "29", "10", ""};
// In each of these rows interest saved and interest expense add up to the loan's full 215,929.17,
// here 144,466.33 + 71,462.84. The years and months are the payment count split by twelve: 173 =
// 14 * 12 + 5. The two blanks are the balloon, which this loan lacks, and the payments saved,
// shown only for loans with more than 12 payments a year.
const Record kReduction20000{"reduction", "20000.00", "144466.33", "71462.84", "", "173", "14", "5", ""};
const Record kIncrease10{"increase", "10.00", "16985.38", "198943.79", "", "337", "28", "1", ""};
const Record kIncrease1000{"increase", "1000.00", "183190.90", "32738.27", "", "71", "5", "11", ""};

TEST(CsvSavings, TypicalLoanRowsAreThePrintedChartsLadders) {
  const std::vector<Record> records = Records(Table(testkit::MakeLoan({}), Analysis::SavingsChart));
  // Reductions therefore occupy records 1 to 10 and increases 11 to 32, which the indexes below
  // rely on.
  ASSERT_EQ(records.size(), 33u);  // the header, 10 reductions, 22 increases
  EXPECT_EQ(records[0], (Record{"section", "amount", "interest_saved", "interest_expense", "balloon_payment",
                                "payments", "years", "months", "payments_saved"}));
  const std::vector<std::string> reductions = {"100.00",  "200.00",  "500.00",  "1000.00",  "2000.00",
                                               "4000.00", "6000.00", "8000.00", "10000.00", "20000.00"};
  for (std::size_t i = 0; i < reductions.size(); ++i) EXPECT_EQ(records[1 + i][1], reductions[i]) << i;
  EXPECT_EQ(records[1], kReduction100);
  EXPECT_EQ(records[10], kReduction20000);
  EXPECT_EQ(records[11], kIncrease10);
  EXPECT_EQ(records[12][1], "25.00");
  EXPECT_EQ(records[13][1], "50.00");
  EXPECT_EQ(records[14][1], "100.00");  // no 75: the printed ladder goes 50, 100, 150
  EXPECT_EQ(records[32], kIncrease1000);
}

TEST(CsvSavings, TypicalLoanRowsOfTheScreenChart) {
  const std::vector<Record> records = Records(Table(testkit::MakeLoan({}), Analysis::ScreenSavingsChart));
  // Here the reductions are records 1 to 6 and the increases 7 to 16.
  ASSERT_EQ(records.size(), 17u);  // the header, 6 reductions, 10 increases
  EXPECT_EQ(records[0], Records(Table(testkit::MakeLoan({}), Analysis::SavingsChart))[0]);
  EXPECT_EQ(records[1], kReduction100);
  EXPECT_EQ(records[2][1], "500.00");  // the screen ladder goes 100, 500, 1000
  EXPECT_EQ(records[6], kReduction20000);
  EXPECT_EQ(records[7], kIncrease10);
  EXPECT_EQ(records[10][1], "75.00");
  EXPECT_EQ(records[16], kIncrease1000);
}

TEST(CsvSavings, WeeklyLoansCountPaymentsSavedInsteadOfYears) {
  const std::vector<Record> records =
      Records(Table(testkit::MakeLoan({.paymentsPerYear = 52}), Analysis::SavingsChart));
  ASSERT_GT(records.size(), 1u);
  const Record& first = records[1];
  EXPECT_EQ(first[6], "");
  EXPECT_EQ(first[7], "");
  // Payments made and payments saved must add up to the full term. stoi throws on an empty field,
  // so this also needs both columns to be filled.
  EXPECT_EQ(std::stoi(first[5]) + std::stoi(first[8]), 1560);  // 30 years of 52 payments
}

TEST(CsvFormat, FieldsAreQuotedOnlyWhenTheyNeedIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Home Loan", "Home Loan"},       {"", ""},
      {"Smith, J.", "\"Smith, J.\""},   {"the \"big\" one", "\"the \"\"big\"\" one\""},
      {"two\nlines", "\"two\nlines\""}, {"cr\r", "\"cr\r\""},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(Field(text), field) << text;
  std::string out;
  // Only the field holding a comma gains quotes; its neighbour stays bare.
  AppendRecord(out, {"a,b", "c"});
  EXPECT_EQ(out, "\"a,b\",c\r\n");
}

TEST(CsvFormat, MoneyHasTwoDecimalsAndNoSeparators) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "0.00"},        {0.05, "0.05"},
      {877.57, "877.57"}, {1234567.5, "1234567.50"},
      {-12.25, "-12.25"}, {9999999999999.99, "9999999999999.99"},
  };
  // The largest case is 999999999999999 cents, one below the limit at which PutCents hands over to
  // the picture formatter, so it is still written from integers.
  for (const auto& [amount, text] : cases) EXPECT_EQ(Money(amount), text) << amount;
  EXPECT_EQ(Date(1, 5, 2027), "2027-01-05");
  EXPECT_EQ(Date(0, 5, 2027), "");
}

// The picture formatter's text for an amount, leading blanks dropped: what
// every money field showed before the integer formatter took over.
std::string PictureMoney(double amount) {
  // The picture has to be the same as kMoneyPicture in the formatter, otherwise the comparison
  // would be with a different layout.
  const std::string text = PictureFormat("################.##", {amount});
  return text.substr(text.find_first_not_of(' '));
}

// Random amounts of every size up to past the largest balance a run can
// hold, as whole cents and as dollar amounts with half cents and fractions.
TEST(CsvMoney, IntegerFormattingGivesThePictureFormattersText) {
  // The fixed seed repeats the same amounts on every run, so a failure can be reproduced.
  std::mt19937_64 random(20261225);
  std::uniform_int_distribution<int> digits(1, 18);
  std::uniform_int_distribution<int> coin(0, 1);
  const auto randomCents = [&] {
    std::int64_t limit = 1;
    // The number of digits is drawn first so that small amounts come up as often as huge ones; a
    // single draw over the whole range would be nearly all huge. Eighteen digits still fit in 64
    // bits.
    for (int d = digits(random); d > 0; --d) limit *= 10;
    const std::int64_t magnitude = std::uniform_int_distribution<std::int64_t>(0, limit - 1)(random);
    return coin(random) != 0 ? -magnitude : magnitude;
  };
  // Edge cases by hand: zero, amounts under a dollar that need a leading "0", both signs, and
  // 1000000000000000, the first amount that takes the picture path.
  std::vector<std::int64_t> cents = {0,
                                     1,
                                     -1,
                                     50,
                                     -50,
                                     99,
                                     100,
                                     -100,
                                     999999,
                                     1000000000000000LL,
                                     9999999999999999LL,
                                     -9999999999999999LL,
                                     10000000000000000LL};
  for (int i = 0; i < 200000; ++i) cents.push_back(randomCents());
  for (std::int64_t c : cents) {
    // Above about nine quadrillion a double no longer holds every whole number of cents. PutCents
    // does this same conversion past its limit, so both sides still start from the same value.
    const double amount = static_cast<double>(c) / 100.0;
    std::string fast;
    AppendCents(fast, c);
    ASSERT_EQ(fast, PictureMoney(amount)) << c << " cents";
    ASSERT_EQ(Money(amount), fast) << c << " cents as dollars";
  }
  // Half cents and other fractions of a cent, which a double rarely holds
  // exactly: the text must round as the picture formatter rounds.
  std::vector<double> amounts = {-0.0, 0.005, -0.005, 0.125, -0.125, 0.375, 2.675, 1.005, 0.004999999, 1e-9, -1e-9};
  for (int i = 0; i < 100000; ++i) {
    // The remainder keeps the amount under a billion dollars, where a double still has bits to
    // spare for a fraction of a cent.
    const double wholeCents = static_cast<double>(randomCents() % 100000000000LL);
    // Half of the draws are exact half cents before the division, the amounts where two ways of
    // rounding are most likely to disagree.
    const double fraction = coin(random) != 0 ? 0.5 : std::uniform_real_distribution<double>(-1, 1)(random);
    amounts.push_back((wholeCents + fraction) / 100.0);
  }
  // Money writes from cents only if the rounded cents divided by 100 give back the very same
  // double; otherwise it uses the picture. A looser test there would show up here as a different
  // last digit.
  for (double amount : amounts) ASSERT_EQ(Money(amount), PictureMoney(amount)) << amount;
}

TEST(CsvMoney, CountsAndDatesAsTheNumberFormatterWritesThem) {
  // 999999 is the last whole count written as an integer; 1000000 and above, and the fractional
  // 2.5, go through NumberText instead.
  for (float count : {0.0f, 1.0f, 360.0f, 5980.0f, 2027.0f, 999999.0f, 1000000.0f, 12345678.0f, 2.5f, -3.0f}) {
    EXPECT_EQ(Count(count), NumberText(count, NumberForm::File)) << count;
  }
  EXPECT_EQ(Date(1, 5, 2027), "2027-01-05");
  // A year below 1000 misses the four-digit fast path and is padded with zeros by PutPadded.
  EXPECT_EQ(Date(12, 31, 999), "0999-12-31");
  EXPECT_EQ(Date(0, 5, 2027), "");
}

}  // namespace
}  // namespace amortix::csv
