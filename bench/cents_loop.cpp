// The practical limit for a schedule CSV: the loans of loans.tsv (file,
// amount in cents, years, rate in hundredths of a percent, payment in
// cents; monthly from January 2027) stepped in whole cents and their rows
// written with std::to_chars into one buffer, one write per loan. Nothing
// else: no loan file, no derivation, no checks.
//
//   cents_loop loans.tsv > schedule.csv

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void Append(std::string& out, std::int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendCents(std::string& out, std::int64_t cents) {
  if (cents < 0) {
    out += '-';
    cents = -cents;
  }
  Append(out, cents / 100);
  out += '.';
  out += static_cast<char>('0' + cents % 100 / 10);
  out += static_cast<char>('0' + cents % 10);
}

void AppendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1]);
  std::string out = "file,number,date,payment,principal,interest,balance,fiscal_year\r\n";
  std::string name;
  std::int64_t amount = 0, rate = 0, payment = 0;
  int years = 0;
  while (in >> name >> amount >> years >> rate >> payment) {
    const int count = years * 12;
    std::int64_t balance = amount;
    int month = 1, year = 2027;
    bool finalDue = false;
    for (int n = 1;; ++n) {
      // Monthly interest: balance x rate / 1200, rounded half up.
      const std::int64_t interest = (balance * rate + 60000) / 120000;
      // The final payment pays what is left and its interest.
      const std::int64_t principal = finalDue ? balance : payment - interest;
      balance -= principal;
      out += name;
      out += ',';
      Append(out, n);
      out += ',';
      Append(out, year);
      out += '-';
      AppendTwoDigits(out, month);
      out += "-01,";
      AppendCents(out, principal + interest);
      out += ',';
      AppendCents(out, principal);
      out += ',';
      AppendCents(out, interest);
      out += ',';
      AppendCents(out, balance);
      out += ',';
      Append(out, year);
      out += "\r\n";
      if (finalDue) break;
      finalDue = n == count - 1 || balance <= payment;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
