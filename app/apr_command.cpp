/*
 * Turns the words after `amortix apr` into a cost::Transaction, has the actuarial code rate it,
 * and prints the result as text, CSV or JSON. Each word becomes a count, an amount in cents and a
 * day. The unit period is settled next, from --unit or from those days, since a series can be
 * spread over its dates only once the unit is known. A refusal at any step travels up as a Result
 * and ends as one line on `err` with the bad-input status.
 */
#include "app/apr_command.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/loan_list.h"
#include "app/money_argument.h"
#include "base/quoted_name.h"
#include "cost/actuarial.h"
#include "csv/csv_format.h"
#include "json/json_values.h"
#include "json/loan_json.h"

namespace amortix {
namespace {

using cost::Day;
using cost::UnitPeriod;

// The most payments one flow may stand for: a weekly loan of 100 years.
constexpr int kMostInASeries = 5200;

// One AMOUNT@DATE or NxAMOUNT@DATE as written.
struct WrittenFlow {
  int count = 1;
  std::int64_t cents = 0;
  Day date;
};

// Splits at the first '@', so all that follows it must be the date. "24x230@1978-02-10" gives
// count 24, cents 23000 and that day; without an 'x' the count stays 1, as it must for the
// advance.
Result<WrittenFlow> ParseFlow(const std::string& text, bool advance) {
  const std::size_t at = text.find('@');
  if (at == std::string::npos)
    return Refusal{advance ? "the advance is written AMOUNT@YYYY-MM-DD"
                           : "a payment is written AMOUNT@YYYY-MM-DD or NxAMOUNT@YYYY-MM-DD"};
  WrittenFlow flow;
  std::string_view amount = std::string_view(text).substr(0, at);
  if (const std::size_t times = amount.find('x'); times != std::string_view::npos) {
    if (advance) return Refusal{"the advance is one amount: AMOUNT@YYYY-MM-DD"};
    const std::string_view count = amount.substr(0, times);
    // from_chars skips no spaces and takes no plus sign, and the check of `end` refuses anything
    // left over, as in "24ax230". A number too large for an int comes back as an error, while
    // 99999 is stopped by the upper bound.
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), flow.count);
    if (error != std::errc{} || end != count.data() + count.size() || count.empty() || flow.count < 1 ||
        flow.count > kMostInASeries)
      return Refusal{"N in NxAMOUNT is a count from 1 to " + std::to_string(kMostInASeries)};
    amount = amount.substr(times + 1);
  }
  const Result<std::int64_t> cents = ParseMoneyCents(amount);
  if (!cents) return Refusal{cents.message()};
  flow.cents = *cents;
  const Result<Day> date = cost::ParseIsoDay(std::string_view(text).substr(at + 1));
  if (!date) return Refusal{date.message()};
  flow.date = *date;
  return flow;
}

// The unit period without --unit (see the header).
UnitPeriod UnitOfFlows(const WrittenFlow& advance, const std::vector<WrittenFlow>& payments) {
  // A lone payment has no series or second interval to go by. One word with a count, such as
  // 24x230, is a series and goes on to the dates.
  if (payments.size() == 1 && payments[0].count == 1) return UnitPeriod::Year;
  // Only the first day of each series counts here, because its later days depend on the unit being
  // sought.
  std::vector<Day> dates = {advance.date};
  for (const WrittenFlow& payment : payments) dates.push_back(payment.date);
  std::sort(dates.begin(), dates.end());
  // std::unique drops only neighbours that are equal, so the sort must come first. Without this
  // step two flows on one day would leave an interval of no length.
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
  bool anyExact = false;
  for (std::size_t i = 1; i < dates.size(); ++i) anyExact = anyExact || cost::ExactUnitBetween(dates[i - 1], dates[i]);
  const bool anySeries =
      std::any_of(payments.begin(), payments.end(), [](const WrittenFlow& f) { return f.count > 1; });
  // For 6,000@1978-02-10 36x200@1978-04-01 the one interval is no whole unit, so it says nothing
  // about the series, which is taken as monthly.
  if (!anyExact && anySeries) return UnitPeriod::Month;
  return cost::MostCommonUnit(dates).value_or(UnitPeriod::Month);
}

}  // namespace

Result<cost::Transaction> AprTransactionOf(const AprOptions& options) {
  // Two words at least, so that written[0] and begin() + 1 below are valid.
  if (options.flows.size() < 2) return Refusal{"apr needs the advance and at least one payment: ADVANCE@DATE FLOW..."};
  std::vector<WrittenFlow> written;
  for (std::size_t i = 0; i < options.flows.size(); ++i) {
    Result<WrittenFlow> flow = ParseFlow(options.flows[i], i == 0);
    if (!flow) return Refusal{QuotedName(options.flows[i]) + ": " + flow.message()};
    written.push_back(*flow);
  }
  const std::vector<WrittenFlow> payments(written.begin() + 1, written.end());
  cost::Transaction t;
  if (options.unit.empty()) {
    t.unit = UnitOfFlows(written[0], payments);
  } else if (const std::optional<UnitPeriod> unit = cost::UnitNamed(options.unit)) {
    t.unit = *unit;
  } else {
    return Refusal{"--unit " + QuotedName(options.unit) + ": a unit period is " + std::string(cost::UnitNames())};
  }
  t.advances.push_back({written[0].date, written[0].cents});
  for (const WrittenFlow& flow : payments) {
    // Each day is stepped k units from the written one, not from the day before it, and k = 0 is
    // the written day itself. By the month, 24x230@1978-02-10 runs to January 10, 1980.
    for (int k = 0; k < flow.count; ++k) t.payments.push_back({cost::StepUnits(flow.date, t.unit, k), flow.cents});
  }
  return t;
}

int RunApr(const AprOptions& options, std::ostream& out, std::ostream& err) {
  const Result<cost::Transaction> transaction = AprTransactionOf(options);
  if (!transaction) {
    err << "amortix: " << transaction.message() << '\n';
    return kExitBadInput;
  }
  // A transaction that parses can still have no rate, for instance when a payment falls before the
  // advance.
  const Result<double> apr = cost::AnnualPercentageRate(*transaction);
  if (!apr) {
    err << "amortix: no annual percentage rate: " << apr.message() << '\n';
    return kExitBadInput;
  }
  const std::string rate = csv::Money(cost::ShownPercent(*apr));
  const std::string unit(cost::UnitName(transaction->unit));
  std::string text;
  if (options.format == "csv") {
    csv::AppendRecord(text, {"apr", "unit", "payments"});
    // The payments are counted after the series are spread out: 24x230 counts as 24.
    csv::AppendRecord(text, {rate, unit, std::to_string(transaction->payments.size())});
  } else if (options.format == "json") {
    text = json::Text({{"apr", json::Money(cost::ShownPercent(*apr))},
                       {"unit", unit},
                       {"payments", static_cast<std::int64_t>(transaction->payments.size())}}) +
           "\n";
  } else {
    text = rate + "\n";
  }
  return WriteAll(text, out, err);
}

void AddAprCommand(CommandLine& commandLine) {
  // Shared because the parser keeps references to these fields and the handler reads them after
  // this function has returned; the handler's copy of the pointer keeps them alive.
  auto options = std::make_shared<AprOptions>();
  CLI::App* command =
      commandLine.Add("apr", "The annual percentage rate of an advance and its payments (actuarial method)",
                      [options] { return RunApr(*options, std::cout, std::cerr); });
  // Its names as the type, so that help lists them and the shells complete
  // them; the command checks the word itself, with its own message.
  std::string units;
  // Relies on the enumerators running from 0 without gaps and on Year being the last.
  for (int unit = 0; unit <= static_cast<int>(UnitPeriod::Year); ++unit)
    units += (units.empty() ? "" : "|") + std::string(cost::UnitName(static_cast<UnitPeriod>(unit)));
  command->add_option("--unit", options->unit, "The unit period (default: from the dates)")->type_name(units);
  OneOf(command->add_option("-f,--format", options->format, "The output (default: text)"), {"text", "csv", "json"});
  command
      ->add_option("FLOW", options->flows,
                   "ADVANCE@YYYY-MM-DD, then each payment AMOUNT@YYYY-MM-DD or NxAMOUNT@YYYY-MM-DD")
      ->required();
}

}  // namespace amortix
