/*
 * Compares keeping a loan with paying it off by a new one, from a given date on. RunRefinance
 * checks the options and output names, loads the loan with its events and hands both to Work,
 * which computes every figure into one Refinance and writes nothing. The table, JSON, chart and
 * events file are then all built from that Refinance, so they agree with each other. Output comes
 * in a fixed order: figures, chart, new loan file, events file; the first failure stops the rest.
 * Amounts are kept in whole cents and become dollars only for display and for making the new loan.
 */
#include "app/refinance_command.h"

#include <unistd.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <numeric>

#include "app/balance_chart.h"
#include "app/command_line.h"
#include "app/loan_list.h"
#include "app/money_argument.h"
#include "app/new_command.h"
#include "app/paper_option.h"
#include "app/text_output.h"
#include "base/file_checks.h"
#include "base/quoted_name.h"
#include "cost/refinance.h"
#include "csv/csv_format.h"
#include "formats/events_file.h"
#include "formats/events_file_reader.h"
#include "formats/loan_file.h"
#include "json/json_values.h"
#include "json/loan_json.h"
#include "loan/money_rounding.h"

namespace amortix {
namespace {

using cost::DatedAmount;
using cost::Day;

// A status with the line that goes with it.
struct Failure {
  int status;
  std::string line;
};

// One loan from the refinance date on.
struct Side {
  // The base both interest and APR start from; on the current side it is the balance on the
  // refinance date, not what was first borrowed.
  std::int64_t amountCents = 0;  // the balance paid off, or the new loan's amount
  double rate = 0;
  double aprPercent = 0;
  std::int64_t paymentCents = 0;
  std::vector<DatedAmount> payments;
  // Kept apart from the payments: the total paid and the present worth add it, Interest() leaves
  // it out.
  std::int64_t closingCents = 0;  // paid on the date
  std::int64_t presentWorthCents = 0;

  // The 64-bit start value sets the type of the sum; a plain 0 would make accumulate add up in
  // int, which overflows beyond some 21 million dollars of cents.
  std::int64_t TotalPaid() const {
    return std::accumulate(payments.begin(), payments.end(), std::int64_t{0},
                           [](std::int64_t sum, const DatedAmount& p) { return sum + p.cents; });
  }
  // What the payments pay beyond the amount; a financed charge counts as
  // borrowed, so it is interest here too only through the interest on it.
  std::int64_t Interest() const { return TotalPaid() - amountCents; }
};

// Everything Work finds out, read-only for the functions after it. The unit is the time between
// payments and holds for both loans, as the new one is made with the current one's payments per
// year.
struct Refinance {
  Day date;
  cost::UnitPeriod unit = cost::UnitPeriod::Month;
  Side current, replacement;
  std::int64_t costsCents = 0, pointsCents = 0, cashOutCents = 0;
  double points = 0;  // percent of the new loan's amount
  bool financed = false;
  double discount = 0;
  cost::BreakEven breakEven;
  LoanRecord newLoan;
  std::vector<DatedAmount> currentBalances;  // after each payment from the date on
};

// The product with 100 can land a hair below the whole number, so it is rounded, not truncated:
// 1,413.56 gives 141356, never 141355.
std::int64_t CentsOf(double dollars) { return std::llround(RoundCents(dollars) * 100.0); }

// The first output named like a loan file, or empty when there is none. RunRefinance takes the
// remaining names as files for the figures, and an empty result as no loan to write.
std::string LoanFileOutput(const RefinanceOptions& options) {
  for (const std::string& output : options.outputs) {
    if (HasLoanFileExtension(output)) return output;
  }
  return "";
}

// Works in the order the figures depend on each other: the date, the current loan from there, the
// checked options, the new loan, then the rates, present worths and break-even that need both
// loans. The first problem comes back as a Refusal whose message names the option or file at
// fault.
Result<Refinance> Work(const RefinanceOptions& options, const PreparedLoan& prepared) {
  const LoanRecord& loan = prepared.loan;
  Refinance r;
  r.unit = cost::UnitOfPaymentsPerYear(loan.PaymentsPerYear);
  // With no cost terms given, this is one payment period before the next payment: a loan next due
  // on February 1 can be refinanced from January 1. It is both the default date and the lower
  // limit for --at.
  const std::optional<Day> earliest = cost::AdvanceDate({}, loan);
  if (!earliest) return Refusal{QuotedName(prepared.path) + ": the loan has no next payment date"};
  r.date = *earliest;
  if (!options.at.empty()) {
    const Result<Day> at = cost::ParseIsoDay(options.at);
    if (!at) return Refusal{"--at " + QuotedName(options.at) + ": " + at.message()};
    // The file holds the balance as of its next payment, so nothing is known of earlier days; the
    // earliest day itself is accepted.
    if (*at < *earliest)
      return Refusal{"--at " + options.at + ": the loan's balance is known from " + cost::IsoText(*earliest) + " on"};
    r.date = *at;
  }
  const std::vector<DatedAmount> all = cost::RunPayments(loan, RunKind::Base);
  // A view into the vector above, which must stay alive until the payments are copied into the
  // Side below.
  const std::span<const DatedAmount> left = cost::AmountsAfter(all, r.date);
  // This also guarantees the current side at least one payment, which the final payment date
  // relies on.
  if (left.empty()) return Refusal{QuotedName(prepared.path) + ": the loan is paid off by " + cost::IsoText(r.date)};

  Side& current = r.current;
  current.amountCents = cost::BalanceOn(loan, RunKind::Base, r.date);
  current.rate = loan.InterestRate;
  // The payment in force on the date, with the events counted: if they raise 1,413.56 to 1,500 in
  // June, a date in March still shows 1,413.56 and one in the next January shows 1,500.
  current.paymentCents = cost::RegularPaymentOn(loan, RunKind::Base, r.date);
  current.payments.assign(left.begin(), left.end());
  const std::vector<DatedAmount> balances = cost::RunBalances(loan, RunKind::Base);
  const std::span<const DatedAmount> balancesLeft = cost::AmountsAfter(balances, r.date);
  r.currentBalances.assign(balancesLeft.begin(), balancesLeft.end());

  // Amounts arrive as typed, so 4,000 is read as 400000 cents, while 4,00 is refused with the text
  // quoted back.
  const Result<std::int64_t> costs = ParseMoneyCents(options.costs);
  if (!costs) return Refusal{"--costs " + QuotedName(options.costs) + ": " + costs.message()};
  const Result<std::int64_t> cashOut = ParseMoneyCents(options.cashOut);
  if (!cashOut) return Refusal{"--cash-out " + QuotedName(options.cashOut) + ": " + cashOut.message()};
  // Written as a negated range so that NaN, which fails every comparison, is refused too. The
  // bound below 100 keeps the divisor 1 - points / 100 above zero when the points are financed.
  if (!(options.points >= 0 && options.points < 100)) return Refusal{"--points: a percent from 0 to less than 100"};
  // NaN fails the comparison with 0, but infinity passes it and needs the second test; the term in
  // years is checked the same way.
  if (!(options.rate > 0) || !std::isfinite(options.rate)) return Refusal{"--rate: the new loan's rate, above 0"};
  if (!(options.years > 0) || !std::isfinite(options.years)) return Refusal{"--years: the new loan's term, above 0"};
  r.costsCents = *costs;
  r.points = options.points;
  r.cashOutCents = *cashOut;
  r.financed = options.financeCosts;

  // The amount: what is paid off and paid out, and the charges when they
  // are borrowed too; points are a percent of the amount they are part of.
  double amount = Dollars(current.amountCents + r.cashOutCents + (r.financed ? r.costsCents : 0));
  // Solves for an amount that contains its own points. A balance of 200,000 with 4,000 of costs
  // and 1 point gives 204,000 / 0.99 = 206,060.61, of which the point is 2,060.61 and the rest is
  // the 204,000 needed.
  if (r.financed) amount = RoundCents(amount / (1 - options.points / 100));
  NewLoanOptions terms;
  // MakeNewLoan gets a file name even when no loan file was asked for; in that case RunRefinance
  // returns before writing one.
  terms.output = LoanFileOutput(options).empty() ? "NEW.LPF" : LoanFileOutput(options);
  terms.name = options.name.empty() ? loan.LoanName : options.name;
  terms.amount = amount;
  terms.years = options.years;
  terms.rate = options.rate;
  // The same payment frequency lets the two loans be compared payment by payment in the one unit
  // r.unit.
  terms.paymentsPerYear = loan.PaymentsPerYear;
  // One period after the refinance date, so with the default date the new loan's first payment
  // falls where the current loan's next one would.
  terms.first = cost::IsoText(cost::StepUnits(r.date, r.unit, 1));
  Result<LoanRecord> made = MakeNewLoan(terms);
  if (!made) return Refusal{"the new loan: " + made.message()};
  r.newLoan = *made;

  // The order matters: the points must stay second, since charges[1] is read below to turn them
  // into cents. Half a point on a loan of 200,000 comes to 1,000.00.
  const cost::CostTerms charges{{{.cents = r.costsCents, .financed = r.financed, .name = "refinance costs"},
                                 {.points = options.points, .financed = r.financed, .name = "points"}},
                                r.date};
  r.pointsCents = cost::ChargeCents(charges.charges[1], r.newLoan);
  Side& replacement = r.replacement;
  // Read back from the made loan and not from the terms, so the figures describe the very record
  // that is written to the loan file.
  replacement.amountCents = CentsOf(r.newLoan.CurrentBalance);
  replacement.rate = r.newLoan.InterestRate;
  replacement.paymentCents = CentsOf(r.newLoan.PaymentAmount);
  replacement.payments = cost::RunPayments(r.newLoan, RunKind::Base);
  replacement.closingCents = cost::ClosingChargesCents(charges, r.newLoan);

  // Charges lift this above the loan's own rate: at 5.5 % on 200,000 with 4,000 paid at closing,
  // the borrower really receives 196,000 for the same payments.
  const Result<double> newApr = cost::LoanApr(charges, r.newLoan);
  if (!newApr) return Refusal{"the new loan: no annual percentage rate: " + newApr.message()};
  replacement.aprPercent = cost::ShownPercent(*newApr);
  // The current loan's rate from the date on: what is left of it, with no
  // new costs (those of its closing are spent either way).
  const Result<double> currentApr =
      cost::AnnualPercentageRate({r.unit, {{r.date, current.amountCents}}, current.payments});
  if (!currentApr) return Refusal{QuotedName(prepared.path) + ": no annual percentage rate: " + currentApr.message()};
  current.aprPercent = cost::ShownPercent(*currentApr);

  // Settled only now because the default is the new loan's rate. Zero is a valid choice and leaves
  // later money at full value; the negated range refuses NaN.
  r.discount = options.discount.value_or(replacement.rate);
  if (!(r.discount >= 0 && r.discount <= 100)) return Refusal{"--discount: a rate in percent from 0 to 100"};
  // Both loans are brought to the same day at the same rate, or their present worths could not be
  // subtracted. Closing charges are paid on that day itself and so are added undiscounted.
  current.presentWorthCents = cost::PresentWorthCents(current.payments, r.date, r.unit, r.discount);
  replacement.presentWorthCents =
      replacement.closingCents + cost::PresentWorthCents(replacement.payments, r.date, r.unit, r.discount);
  // The payments saved are those the current loan asks for: its events'
  // lump sums pay off its balance, and spare no cost.
  const std::vector<DatedAmount> due = cost::RunPaymentsDue(loan, RunKind::Base);
  // Costs and points together are what the savings must repay. With 4,000 to repay and 185.39
  // saved a month, 4,000 / 185.39 = 21.58, so the plain break-even is the 22nd payment; discounted
  // at 5.5 % it moves to the 23rd.
  r.breakEven = cost::BreakEvenOf(cost::AmountsAfter(due, r.date), replacement.payments, r.costsCents + r.pointsCents,
                                  r.date, r.unit, r.discount);
  return r;
}

// CSV gets a bare number such as 4000.00, as a grouping comma would split the field.
std::string MoneyOf(std::int64_t cents, bool asCsv) {
  return asCsv ? csv::Money(Dollars(cents)) : MoneyText(Dollars(cents));
}

// Needs at least one payment, since back() on an empty vector is undefined.
std::string DateOf(const Side& side) { return cost::IsoText(side.payments.back().date); }

// Four cells to a row: name, current, new and difference. The first row is the header, and the CSV
// keys are separate from the printed labels, so a label can be reworded without breaking readers
// of the CSV.
std::vector<std::vector<std::string>> Rows(const Refinance& r, bool asCsv) {
  const Side &a = r.current, &b = r.replacement;
  // The difference is new less current, so a lower payment shows as negative: 1,228.17 - 1,413.56
  // = -185.39. Summary subtracts the other way round and shows 185.39 as saved.
  const auto money = [&](const char* label, const char* key, std::int64_t x, std::int64_t y) {
    return std::vector<std::string>{asCsv ? key : label, MoneyOf(x, asCsv), MoneyOf(y, asCsv), MoneyOf(y - x, asCsv)};
  };
  // The APRs are subtracted as whole hundredths so that the difference matches the two values
  // printed beside it: 550 - 700 = -150, shown as -1.50. Dollars then only serves to divide by
  // 100.
  const auto hundredths = [](double percent) { return std::llround(percent * 100); };
  // A named string, because money takes a plain pointer that has to stay valid during the call.
  // The rate appears in the printed label only; the CSV key is the same for each rate.
  const std::string worth = "Present worth at " + PercentText(r.discount) + " %";
  // The payment counts are made signed before subtracting: 240 - 300 must give -60, and the
  // unsigned sizes would wrap to a huge number. Final payment dates have no difference, so that
  // cell stays empty to keep the row at four.
  std::vector<std::vector<std::string>> rows = {
      {asCsv ? "figure" : "", asCsv ? "current" : "current loan", asCsv ? "new" : "new loan", "difference"},
      money("Amount", "amount", a.amountCents, b.amountCents),
      {asCsv ? "rate" : "Interest rate", PercentText(a.rate) + (asCsv ? "" : " %"),
       PercentText(b.rate) + (asCsv ? "" : " %"), PercentText(b.rate - a.rate)},
      {asCsv ? "apr" : "APR", csv::Money(a.aprPercent), csv::Money(b.aprPercent),
       csv::Money(Dollars(hundredths(b.aprPercent) - hundredths(a.aprPercent)))},
      money("Payment", "payment", a.paymentCents, b.paymentCents),
      {asCsv ? "payments_left" : "Payments left", std::to_string(a.payments.size()), std::to_string(b.payments.size()),
       std::to_string(static_cast<long>(b.payments.size()) - static_cast<long>(a.payments.size()))},
      {asCsv ? "final_payment" : "Final payment", DateOf(a), DateOf(b), ""},
      money("Total interest", "total_interest", a.Interest(), b.Interest()),
      money("Total paid", "total_paid", a.TotalPaid() + a.closingCents, b.TotalPaid() + b.closingCents),
      money(worth.c_str(), "present_worth", a.presentWorthCents, b.presentWorthCents),
  };
  return rows;
}

// The refinance's own figures: a label and its value.
std::vector<std::pair<std::string, std::string>> Summary(const Refinance& r, bool asCsv) {
  // CSV takes the payment number and the date as two values, text takes both in the first, as in
  // "payment 22, 2028-11-01". Without a break-even the first is "never" and the second empty.
  const auto point = [asCsv](const std::optional<cost::BreakEvenPoint>& p) {
    if (!p) return std::pair<std::string, std::string>{"never", ""};
    if (asCsv) return std::pair<std::string, std::string>{std::to_string(p->payment), cost::IsoText(p->date)};
    return std::pair<std::string, std::string>{"payment " + std::to_string(p->payment) + ", " + cost::IsoText(p->date),
                                               ""};
  };
  const std::string how = r.financed ? " financed" : " paid at closing";
  std::vector<std::pair<std::string, std::string>> lines = {
      {asCsv ? "costs" : "Costs", MoneyOf(r.costsCents, asCsv) + (asCsv ? "" : how)},
      {asCsv ? "points" : "Points", MoneyOf(r.pointsCents, asCsv) + (asCsv ? "" : how)},
      {asCsv ? "cash_out" : "Cash out", MoneyOf(r.cashOutCents, asCsv)},
      {asCsv ? "saved_each_payment" : "Saved each payment",
       MoneyOf(r.current.paymentCents - r.replacement.paymentCents, asCsv)},
  };
  const auto plain = point(r.breakEven.plain), discounted = point(r.breakEven.discounted);
  // The CSV keeps number and date in rows of their own, and all four rows are present even when
  // the costs are never repaid.
  if (asCsv) {
    lines.insert(lines.end(), {{"break_even_payment", plain.first},
                               {"break_even_date", plain.second},
                               {"break_even_discounted_payment", discounted.first},
                               {"break_even_discounted_date", discounted.second}});
  } else {
    lines.insert(lines.end(),
                 {{"Break-even", plain.first}, {"Break-even at " + PercentText(r.discount) + " %", discounted.first}});
  }
  // Charges paid at closing are not deducted here; they show under the costs and in the total
  // paid.
  lines.emplace_back(asCsv ? "interest_saved" : "Interest saved",
                     MoneyOf(r.current.Interest() - r.replacement.Interest(), asCsv));
  return lines;
}

// One loan from the date on, as JSON.
json::Json SideObject(const Side& side) {
  // The same figures as one column of Rows, with closing charges added to the total paid there
  // too; a change to one needs the same change in the other. As in DateOf, there must be at least
  // one payment.
  return {{"amount", json::Cents(side.amountCents)},
          {"rate", json::Number(side.rate)},
          {"apr", json::Money(side.aprPercent)},
          {"payment", json::Cents(side.paymentCents)},
          {"payments_left", static_cast<std::int64_t>(side.payments.size())},
          {"final_payment", cost::IsoText(side.payments.back().date)},
          {"total_interest", json::Cents(side.Interest())},
          {"total_paid", json::Cents(side.TotalPaid() + side.closingCents)},
          {"present_worth", json::Cents(side.presentWorthCents)}};
}

json::Json PointObject(const std::optional<cost::BreakEvenPoint>& point) {
  // A null keeps the key in the document, so a reader can tell "never" from a missing field.
  if (!point) return nullptr;
  return {{"payment", point->payment}, {"date", cost::IsoText(point->date)}};
}

std::string JsonText(const Refinance& r, const std::string& path) {
  const Side &a = r.current, &b = r.replacement;
  const json::Json document = {
      {"file", path},
      {"date", cost::IsoText(r.date)},
      {"current", SideObject(a)},
      {"new", SideObject(b)},
      {"costs", json::Cents(r.costsCents)},
      {"points", json::Cents(r.pointsCents)},
      {"financed", r.financed},
      {"cash_out", json::Cents(r.cashOutCents)},
      {"saved_each_payment", json::Cents(a.paymentCents - b.paymentCents)},
      {"discount", json::Number(r.discount)},
      {"break_even", PointObject(r.breakEven.plain)},
      {"break_even_discounted", PointObject(r.breakEven.discounted)},
      {"interest_saved", json::Cents(a.Interest() - b.Interest())},
  };
  return json::Text(document) + "\n";
}

// Any format but json and csv gets the text layout, pdf included: its pages are made from this
// same text.
std::string Text(const Refinance& r, const std::string& path, const std::string& format) {
  if (format == "json") return JsonText(r, path);
  const bool asCsv = format == "csv";
  std::vector<std::vector<std::string>> rows = Rows(r, asCsv);
  if (asCsv) {
    // The value goes in the fourth column with two empty cells before it, so summary rows have as
    // many fields as the comparison rows above them.
    for (const auto& [key, value] : Summary(r, true)) rows.push_back({key, "", "", value});
    return TableText(rows, true);
  }
  std::string text = path + " refinanced on " + cost::IsoText(r.date) + "\n\n" + TableText(rows, false) + "\n";
  for (const auto& [label, value] : Summary(r, false)) {
    std::string line = "  " + label;
    // Values line up at column 26, with at least two spaces after a long label: "  Saved each
    // payment" is 20 characters and gets 6 spaces, while a line of 25 grows to 27.
    line.resize(std::max<std::size_t>(line.size() + 2, 26), ' ');
    text += line + value + "\n";
  }
  return text;
}

// The events file of the new loan: its costs and points, and the day its
// money is advanced (the refinance date).
EventsFile NewLoanEvents(const Refinance& r) {
  EventsFile file;
  const auto cost = [&r](EventKind kind) {
    LoanEvent event;
    event.kind = kind;
    event.payment = r.financed ? CostPayment::Financed : CostPayment::Closing;
    return event;
  };
  // A charge of zero leaves no line in the events file.
  if (r.costsCents > 0) {
    LoanEvent fee = cost(EventKind::Fee);
    fee.cents = r.costsCents;
    fee.words = "refinance costs";
    InsertEvent(file, fee);
  }
  if (r.points > 0) {
    LoanEvent points = cost(EventKind::Points);
    // The event holds points as a whole number of rate units, so the product is rounded to absorb
    // the inexact binary fraction.
    points.rate = std::llround(r.points * static_cast<double>(kRateUnitsPerPercent));
    InsertEvent(file, points);
  }
  LoanEvent advanced;
  advanced.kind = EventKind::Advanced;
  // Splits the day count into calendar parts. A chrono month or day converts only to unsigned,
  // hence the double casts.
  const std::chrono::year_month_day day{r.date};
  advanced.date = {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                   static_cast<int>(static_cast<unsigned>(day.day()))};
  // Written even when there are no charges. With it and the charges, the show command arrives at
  // the same APR for the new loan as this comparison.
  InsertEvent(file, advanced);
  return file;
}

// Both balances from the date on, the break-even marked.
render::Plot PlotOf(const Refinance& r, const std::string& path) {
  render::Plot plot;
  plot.title = std::filesystem::path(path).filename().string() + " refinanced on " + cost::IsoText(r.date);
  // Each line starts with the amount on the refinance date, ahead of the balances that follow the
  // payments; otherwise it would begin one payment late.
  plot.series.push_back(SeriesOf("current loan", {r.date, r.current.amountCents}, r.currentBalances));
  plot.series.push_back(
      SeriesOf("new loan", {r.date, r.replacement.amountCents}, cost::RunBalances(r.newLoan, RunKind::Base)));
  // Only the undiscounted break-even is marked, at its date as a count of days; if the costs are
  // never repaid the chart has no mark.
  if (r.breakEven.plain) {
    plot.marks.push_back({static_cast<int>(r.breakEven.plain->date.time_since_epoch().count()), "break-even"});
  }
  return plot;
}

}  // namespace

// Names and formats are checked before the loan is read, and all figures are worked out before the
// first output, so bad usage or input returns 2 with nothing on out. An existing loan file is
// found only later: the figures are out by then, and the result is 1.
int RunRefinance(const RefinanceOptions& options, std::ostream& out, std::ostream& err) {
  TextOutput target{options.format, "", options.paper, ::isatty(STDOUT_FILENO) != 0};
  const std::string loanOutput = LoanFileOutput(options);
  for (const std::string& output : options.outputs) {
    // The new loan's file is handled at the end. Of the other names one is allowed: NEXT.LPF with
    // refi.pdf passes, a.txt with b.csv does not.
    if (output == loanOutput) continue;
    if (!target.output.empty()) {
      err << "amortix: -o names the new loan's file (NAME.LPF) and one output for the figures\n";
      return kExitBadInput;
    }
    target.output = output;
  }
  const Result<std::string> format = ResolveTextFormat(target, {options.file});
  if (!format) return BadInput(format.message(), err);
  std::optional<render::PlotFormat> chart;
  if (!options.plot.empty()) {
    const Result<render::PlotFormat> plotFormat = PlotFormatFor(options.plot, "");
    if (!plotFormat) return BadInput("--plot: " + plotFormat.message(), err);
    chart = *plotFormat;
  }
  if (!loanOutput.empty()) {
    // Refused even with --force, which would otherwise overwrite the loan being refinanced.
    if (SameFile(options.file, loanOutput)) {
      err << "amortix: the new loan " << QuotedName(loanOutput) << " would replace the loan file it refinances\n";
      return kExitBadInput;
    }
    if (loanOutput != "-") {
      // Checked this early so that an unusable name is reported before any figures are printed.
      if (Result<void> named = CheckLoanFileName(loanOutput); !named) return BadInput(named.message(), err);
    }
  }
  LoanListOptions list;
  // One file goes in, and its prepared loan is taken with front() below.
  list.files = {options.file};
  list.events = options.events;
  const Result<std::vector<PreparedLoan>> loans = PrepareLoanFiles(list);
  if (!loans) return BadInput(loans.message(), err);
  WarnAbout(*loans, err);
  const Result<Refinance> refinance = Work(options, loans->front());
  if (!refinance) {
    err << "amortix: " << refinance.message() << '\n';
    return kExitBadInput;
  }
  const std::string title = std::filesystem::path(options.file).filename().string() + ": refinance";
  // A status other than 0 ends the command here, so figures that could not be written leave no
  // chart or loan file behind.
  if (const int status =
          WrittenOrFailed(WriteTextOutput(Text(*refinance, options.file, *format), *format, target, title, out), err))
    return status;
  if (chart) {
    if (const int status =
            WrittenOrFailed(WriteChart(PlotOf(*refinance, options.file), options.plot, *chart, options.paper), err))
      return status;
  }
  if (loanOutput.empty()) return kExitOk;
  // The new loan's costs and advance date go into its events file.
  const std::string eventsPath = EventsPathFor(loanOutput);
  std::error_code ec;
  // WriteEventsFile is given no force flag, so an events file left without its loan has to be
  // caught here, before the loan is written. If the loan file exists as well, WriteNewLoanFile
  // reports that one instead. symlink_status does not follow links, so even a dangling link counts
  // as existing.
  if (!options.force && !std::filesystem::exists(std::filesystem::symlink_status(loanOutput, ec)) &&
      std::filesystem::exists(std::filesystem::symlink_status(eventsPath, ec)))
    return WrittenOrFailed(Refusal{QuotedName(eventsPath) + " exists (use --force)"}, err);
  // The loan goes first: if it is refused, the events file beside an existing loan stays as it
  // was.
  if (const Result<void> written = WriteNewLoanFile(loanOutput, options.force, FormatLoanFile(refinance->newLoan), out);
      !written)
    return WrittenOrFailed(written, err);
  return WrittenOrFailed(WriteEventsFile(eventsPath, NewLoanEvents(*refinance)), err);
}

void AddRefinanceCommand(CommandLine& commandLine) {
  // The options are filled in by reference when the command line is parsed, after this function
  // has returned; the shared pointer held by the callback keeps them alive until then.
  auto o = std::make_shared<RefinanceOptions>();
  CLI::App* command = commandLine.Add("refinance", "A loan against a new loan that pays it off: break-even and savings",
                                      [o] { return RunRefinance(*o, std::cout, std::cerr); });
  command->add_option("FILE.LPF", o->file, "The loan file to refinance")->required()->type_name("");
  command->add_option("--rate", o->rate, "The new loan's annual interest rate in percent")
      ->required()
      ->type_name("PERCENT");
  command->add_option("--years", o->years, "The new loan's term in years")->required()->type_name("YEARS");
  // Bound to text, not to a number, so that 4,000 with its comma reaches ParseMoneyCents.
  command->add_option("--costs", o->costs, "Closing costs in dollars (default 0)")->type_name("AMOUNT");
  command->add_option("--points", o->points, "Points: a percent of the new loan's amount (default 0)")
      ->type_name("PERCENT");
  command->add_flag("--finance-costs", o->financeCosts, "Borrow the costs and points with the new loan");
  command->add_option("--cash-out", o->cashOut, "Money taken out beside the balance (default 0)")->type_name("AMOUNT");
  command->add_option("--at", o->at, "The refinance date (default: a payment period before the next payment)")
      ->type_name("YYYY-MM-DD");
  // Stays unset unless typed, which is how Work tells a given 0 from the default.
  command->add_option("--discount", o->discount, "The rate of the present worths (default: the new loan's rate)")
      ->type_name("PERCENT");
  command->add_option("--name", o->name, "The new loan's name (default: the current loan's)");
  OneOf(command->add_option("-f,--format", o->format, "The output (default: from -o's extension, else text)"),
        {"text", "csv", "json", "pdf"});
  // Each -o takes exactly one name and repeated ones are collected; without the limit, a vector
  // option would also take the words that follow it.
  command->add_option("-o,--output", o->outputs, "NEW.LPF: write the new loan; any other file: the figures")
      ->type_name("FILE")
      ->expected(1)
      ->take_all();
  command->add_flag("--force", o->force, "Replace the new loan's file when it exists");
  command
      ->add_option("--plot", o->plot, "Also a chart of both balances, the break-even marked (FILE.pdf, .svg or .png)")
      ->type_name("FILE");
  AddPaperOption(*command, o->paper);
  AddEventsOptions(*command, o->events);
}

}  // namespace amortix
