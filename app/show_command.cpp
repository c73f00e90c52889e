/*
 * Prints the terms and derived figures of loans as text, CSV or JSON. RunShow settles the options
 * first, then prepares the loans, and works out the cost and event columns over all usable loans
 * before it formats one, since a CSV header must fit every row. The text for all loans is gathered
 * in one string and written at the end. ShowText sends a single loan through the same LoanText,
 * without a cost request or an events section.
 */
#include "app/show_command.h"

#include <iterator>

#include "app/command_line.h"
#include "base/quoted_name.h"
#include "console/picture_format.h"
#include "cost/calendar_days.h"
#include "csv/csv_format.h"
#include "engine/amortization_engine.h"
#include "engine/loan_figures.h"
#include "engine/loan_history.h"
#include "formats/events_file.h"
#include "json/loan_json.h"
#include "platform/headless_platform.h"

namespace amortix {
namespace {

// A term or rate as the loan file holds it, with a 0 before a leading point.
std::string Plain(FormatValue value) {
  std::string text = NumberText(value, NumberForm::File);
  // The file form may start with the point: ".5" is shown as "0.5".
  if (!text.empty() && text[0] == '.') text.insert(0, "0");
  return text;
}

std::string Row(const std::string& label, const std::string& value) {
  std::string row = "  " + label;
  // Values start at column 22, after two blanks and a label of up to 20 characters. A longer label
  // would be cut by the resize, not push the value to the right.
  row.resize(22, ' ');
  return row + value + "\n";
}

std::string Cents(std::int64_t cents) { return MoneyText(Dollars(cents)); }

// The day a history is split at: --date, or today.
Result<EventDate> HistoryDate(const LoanListOptions& options) {
  if (!options.date.empty()) {
    Result<EventDate> date = ParseEventDate(options.date);
    // The refusal names the option and the given text, as ParseEventDate sees only the text.
    if (!date) return Refusal{"--date " + QuotedName(options.date) + ": " + date.message()};
    return date;
  }
  const std::string today = HeadlessPlatform().TodayText();  // MM-DD-YYYY
  // EventDate is filled in the order year, month, day, so the pieces are taken out of order:
  // "06-15-2030" gives 2030 from position 6, 6 from 0 and 15 from 3.
  return EventDate{std::stoi(today.substr(6, 4)), std::stoi(today.substr(0, 2)), std::stoi(today.substr(3, 2))};
}

bool HasHistory(const PreparedLoan& prepared) {
  // The null test must come first, since a loan without events has no object to ask.
  return prepared.loan.Events != nullptr && prepared.loan.Events->HasHistory();
}

std::string PaymentsText(int count) { return std::to_string(count) + (count == 1 ? " payment" : " payments"); }

// The loan's events, and its history against the plan.
std::string EventsText(const PreparedLoan& prepared, EventDate today) {
  // The lines are counted from prepared.events and the history is reckoned from loan.Events, so
  // both must be present.
  if (!prepared.events || prepared.loan.Events == nullptr) return "";
  std::size_t events = 0, terms = 0;
  for (const EventsLine& line : prepared.events->lines) {
    // Lines that hold no event are skipped. Dated kinds count as events and the others as terms,
    // so two dated lines and one undated line give "2 events, 1 term".
    if (line.event) (IsDated(line.event->kind) ? events : terms) += 1;
  }
  // The events file's and the command line's alike (--extra), so a what-if
  // reads as the same event saved in the file.
  std::string text = Row("Events", std::to_string(events) + (events == 1 ? " event, " : " events, ") +
                                       std::to_string(terms) + (terms == 1 ? " term" : " terms"));
  // Events alone give just the count; the rows below need a history to compare with the plan.
  if (!HasHistory(prepared)) return text;
  const LoanHistory h = HistoryOf(prepared.loan, today);
  text += Row("History to", DateText(h.today));
  text += Row("Payments made", std::to_string(h.payments));
  text += Row("Paid so far", Cents(h.paidCents));
  text += Row("Interest so far", Cents(h.interestCents));
  text += Row("Principal so far", Cents(h.principalCents));
  text += Row("Balance today", Cents(h.balanceCents));
  text += Row("Planned balance", Cents(h.plannedBalanceCents));
  // The sign of aheadCents picks the row, and behind the plan both figures are negated so that
  // they print as positive amounts: -12500 cents is shown as 125 dollars behind.
  if (h.aheadCents == 0) {
    text += Row("On the plan", "to the cent");
  } else if (h.aheadCents > 0) {
    text += Row("Ahead of the plan", Cents(h.aheadCents) + ", " + PaymentsText(h.aheadPayments));
  } else {
    text += Row("Behind the plan", Cents(-h.aheadCents) + ", " + PaymentsText(-h.aheadPayments));
  }
  text += Row("Payments to go", std::to_string(h.paymentsToGo));
  text += Row("Interest to go", Cents(h.interestToGo));
  text += Row("Last payment", DateText(h.finalDate));
  return text;
}

// The events columns of this run: a count when any loan has events, the
// history when any has one.
struct EventColumns {
  bool events = false, history = false;
};

// A column appears as soon as one loan needs it, and the other loans then leave it blank. The
// columns are therefore settled over the whole list, before the header is written.
EventColumns EventColumnsOf(const std::vector<PreparedLoan>& loans) {
  EventColumns columns;
  for (const PreparedLoan& prepared : loans) {
    columns.events = columns.events || prepared.loan.Events != nullptr;
    columns.history = columns.history || HasHistory(prepared);
  }
  return columns;
}

// The names must keep the order and number of the values in AppendEventsValues: one for the count
// and twelve for the history.
void AppendEventsHeader(std::vector<std::string>& header, const EventColumns& columns) {
  if (columns.events) header.emplace_back("events");
  if (columns.history)
    header.insert(header.end(),
                  {"history_to", "payments_made", "paid_so_far", "interest_so_far", "principal_so_far", "balance_today",
                   "planned_balance", "ahead", "ahead_payments", "payments_to_go", "interest_to_go", "last_payment"});
}

void AppendEventsValues(std::vector<std::string>& values, const EventColumns& columns, const PreparedLoan& prepared,
                        EventDate today) {
  const auto money = [](std::int64_t cents) { return csv::Money(Dollars(cents)); };
  if (columns.events) {
    // EventCount reads prepared.events, so this relies on it being set whenever loan.Events is. A
    // loan without events gets an empty field, not 0.
    values.push_back(prepared.loan.Events != nullptr ? std::to_string(EventCount(*prepared.events)) : "");
  }
  if (!columns.history) return;
  if (!HasHistory(prepared)) {
    // Twelve blanks stand for the twelve history columns, so the row stays as long as the header.
    // A new history column has to change this number too.
    values.insert(values.end(), 12, "");
    return;
  }
  const LoanHistory h = HistoryOf(prepared.loan, today);
  // Same order as the header. The ahead figures keep their sign here, so a loan behind the plan
  // shows negative numbers where the text output has a row of its own.
  values.insert(values.end(), {DateText(h.today), std::to_string(h.payments), money(h.paidCents),
                               money(h.interestCents), money(h.principalCents), money(h.balanceCents),
                               money(h.plannedBalanceCents), money(h.aheadCents), std::to_string(h.aheadPayments),
                               std::to_string(h.paymentsToGo), money(h.interestToGo), DateText(h.finalDate)});
}

// The same figures as JSON keys of the loan, named as the CSV columns;
// null for a loan without them.
void AddEventsKeys(json::Json& object, const EventColumns& columns, const PreparedLoan& prepared, EventDate today) {
  if (columns.events) {
    object["events"] = prepared.loan.Events != nullptr ? json::Json(EventCount(*prepared.events)) : json::Json(nullptr);
  }
  if (!columns.history) return;
  // Keys and values are paired by position. A key added here needs its value at the same place in
  // the array below, and its column in AppendEventsHeader.
  static constexpr const char* kHistoryKeys[] = {
      "history_to",      "payments_made", "paid_so_far",    "interest_so_far", "principal_so_far", "balance_today",
      "planned_balance", "ahead",         "ahead_payments", "payments_to_go",  "interest_to_go",   "last_payment"};
  if (!HasHistory(prepared)) {
    // The keys are written even without a history, so each loan object in the output has the same
    // set of them.
    for (const char* key : kHistoryKeys) object[key] = nullptr;
    return;
  }
  const LoanHistory h = HistoryOf(prepared.loan, today);
  const json::Json values[] = {DateText(h.today),
                               h.payments,
                               json::Cents(h.paidCents),
                               json::Cents(h.interestCents),
                               json::Cents(h.principalCents),
                               json::Cents(h.balanceCents),
                               json::Cents(h.plannedBalanceCents),
                               json::Cents(h.aheadCents),
                               h.aheadPayments,
                               h.paymentsToGo,
                               json::Cents(h.interestToGo),
                               DateText(h.finalDate)};
  // The loop runs over the number of keys, so values must hold at least as many entries.
  for (std::size_t k = 0; k < std::size(kHistoryKeys); ++k) object[kHistoryKeys[k]] = values[k];
}

// Builds the text block of one loan. The request decides whether the discount and balance-at rows
// appear, the cost figures decide on APR and charges, and hasExtras adds the figures with extras.
// Without a value in today the events section is left out.
std::string LoanText(const PreparedLoan& prepared, const LoanFigures& f, const CostFigures& cost,
                     const CostRequest& request, bool hasExtras, std::optional<EventDate> today) {
  const LoanRecord& l = prepared.loan;
  std::string text = prepared.path + "\n";
  text += Row("Name", l.LoanName);
  text += Row("Interest", IsSimpleInterest(l) ? "simple (365-day year)" : "mortgage (360-day year)");
  text += Row("Loan amount", MoneyText(l.LoanAmount));
  text += Row("Term in years", Plain(l.TermYears));
  text += Row("Interest rate", Plain(l.InterestRate) + " %");
  // The APR is printed with the CSV money format, for its form of the number and not as an amount.
  if (cost.showsApr) text += Row("APR", csv::Money(cost.aprPercent) + " %");
  text += Row("Payments per year", Plain(l.PaymentsPerYear));
  text += Row("Payment", MoneyText(l.PaymentAmount));
  text += Row("Current balance", MoneyText(l.CurrentBalance));
  text += Row("Next payment", csv::Date(l.NextPaymentMonth, l.NextPaymentDay, l.NextPaymentYear));
  text += Row("Final payment", FinalDateText(f));
  text += Row("Payments left", Plain(f.payments));
  text += Row("Balloon", f.balloon != 0 ? MoneyText(f.balloon) : "none");
  text += Row("Total interest", MoneyText(f.totalInterest));
  // The extra payment terms get a row only when they are set; zero means the loan has none.
  if (l.PrincipalReduction != 0) text += Row("Principal reduction", MoneyText(l.PrincipalReduction));
  if (l.AnnualReduction != 0)
    text += Row("Annual reduction", MoneyText(l.AnnualReduction) + " in month " + Plain(l.AnnualReductionMonth));
  if (l.PaymentIncrease != 0) text += Row("Payment increase", MoneyText(l.PaymentIncrease));
  if (cost.hasCharges) {
    text += Row("Fees and points", Cents(cost.chargesCents));
    text += Row("Amount financed", Cents(cost.amountFinancedCents));
  }
  // The discount rate is repeated next to each present worth, because that figure means nothing
  // without it. The totals are plain sums and do not carry it.
  if (request.discount) {
    const std::string rate = " at " + PercentText(*request.discount) + " %";
    text += Row("Total cost", Cents(cost.base.totalCents));
    text += Row("Present worth", Cents(cost.base.presentWorthCents) + rate);
    if (hasExtras) {
      text += Row("Cost with extras", Cents(cost.extras.totalCents));
      text += Row("Worth with extras", Cents(cost.extras.presentWorthCents) + rate);
    }
  }
  // The date becomes part of the label. "Balance " and a ten-character ISO date make 18
  // characters, which still fits the 20 that Row leaves for a label.
  if (request.at) {
    text += Row("Balance " + cost::IsoText(*request.at), Cents(cost.balanceAtCents));
    if (hasExtras) text += Row("Balance with extras", Cents(cost.balanceAtWithExtrasCents));
  }
  return today ? text + EventsText(prepared, *today) : text;
}

// The groups must come in the same order, and with the same number of fields, as in
// AppendCostValues.
void AppendCostHeader(std::vector<std::string>& header, const CostColumns& columns) {
  if (columns.apr) header.emplace_back("apr");
  if (columns.charges) header.insert(header.end(), {"prepaid_charges", "amount_financed"});
  if (columns.discount)
    header.insert(header.end(), {"total_cost", "present_worth", "total_cost_with_extras", "present_worth_with_extras"});
  if (columns.at) header.insert(header.end(), {"balance_at", "balance_at_with_extras"});
}

void AppendCostValues(std::vector<std::string>& values, const CostColumns& columns, const CostFigures& f) {
  const auto money = [](std::int64_t cents) { return csv::Money(Dollars(cents)); };
  // The column may be there for another loan's sake, so a loan that shows no APR leaves it empty.
  if (columns.apr) values.push_back(f.showsApr ? csv::Money(f.aprPercent) : "");
  if (columns.charges) values.insert(values.end(), {money(f.chargesCents), money(f.amountFinancedCents)});
  // The figures with extras are written for each loan, whether or not it has extras; the text
  // output leaves those rows out instead.
  if (columns.discount)
    values.insert(values.end(), {money(f.base.totalCents), money(f.base.presentWorthCents), money(f.extras.totalCents),
                                 money(f.extras.presentWorthCents)});
  if (columns.at) values.insert(values.end(), {money(f.balanceAtCents), money(f.balanceAtWithExtrasCents)});
}

void AppendCsv(std::string& out, const PreparedLoan& prepared, const LoanFigures& f, const CostColumns& columns,
               const CostFigures& cost, const EventColumns& eventColumns, EventDate today) {
  const LoanRecord& l = prepared.loan;
  // These 18 values match the 18 names of the header in RunShow one by one. Insert a column at the
  // same place in both.
  std::vector<std::string> values = {prepared.path,
                                     l.LoanName,
                                     IsSimpleInterest(l) ? "simple" : "mortgage",
                                     csv::Money(l.LoanAmount),
                                     Plain(l.TermYears),
                                     Plain(l.InterestRate),
                                     csv::Count(l.PaymentsPerYear),
                                     csv::Money(l.PaymentAmount),
                                     csv::Money(l.CurrentBalance),
                                     csv::Date(l.NextPaymentMonth, l.NextPaymentDay, l.NextPaymentYear),
                                     FinalDateText(f),
                                     csv::Count(f.payments),
                                     f.balloon != 0 ? csv::Money(f.balloon) : "",
                                     csv::Money(f.totalInterest),
                                     csv::Money(l.PrincipalReduction),
                                     csv::Money(l.AnnualReduction),
                                     csv::Count(l.AnnualReductionMonth),
                                     csv::Money(l.PaymentIncrease)};
  // Cost fields come before event fields, as in the header.
  AppendCostValues(values, columns, cost);
  AppendEventsValues(values, eventColumns, prepared, today);
  csv::AppendRecord(out, values);
}

}  // namespace

// Options are checked before the loan files are prepared, so a bad format, cost request or date is
// reported first and alone. A file that cannot be used does not stop the others, but it still
// decides the exit status.
int RunShow(const LoanListOptions& options, std::ostream& out, std::ostream& err) {
  const Result<std::string> format = ResolveTextFormat(TextOutputOf(options), options.files);
  if (!format) return BadInput(format.message(), err);
  const Result<CostRequest> request = CostRequestOf(options);
  if (!request) return BadInput(request.message(), err);
  // Read once for the run, so all loans are split at the same day even if the run passes midnight.
  const Result<EventDate> today = HistoryDate(options);
  if (!today) return BadInput(today.message(), err);
  // Every loan that can be used is shown, each other file named.
  Result<std::vector<Result<PreparedLoan>>> each = PrepareEachLoanFile(options);
  if (!each) return BadInput(each.message(), err);
  bool refused = false;
  std::vector<PreparedLoan> loans = UsableLoans(*each, err, refused);
  // With no usable loan there is nothing to print, not even a CSV header or an empty JSON list.
  if (loans.empty()) return kExitBadInput;
  WarnAbout(loans, err);
  const EventColumns eventColumns = EventColumnsOf(loans);
  // The figures are matched to the loans by index below, so neither list may be reordered or
  // filtered after this call.
  const Result<std::vector<CostFigures>> costs = CostFiguresOfLoans(loans, *request);
  if (!costs) return BadInput(costs.message(), err);
  const CostColumns columns = CostColumnsOf(*costs, *request);
  std::string text;
  if (*format == "csv") {
    std::vector<std::string> header = {"file",
                                       "name",
                                       "interest",
                                       "amount",
                                       "years",
                                       "rate",
                                       "payments_per_year",
                                       "payment",
                                       "balance",
                                       "next_payment",
                                       "final_payment",
                                       "payments_left",
                                       "balloon",
                                       "total_interest",
                                       "principal_reduction",
                                       "annual_reduction",
                                       "annual_month",
                                       "payment_increase"};
    // The fixed columns come first, then cost, then events; AppendCsv fills its row in that order.
    AppendCostHeader(header, columns);
    AppendEventsHeader(header, eventColumns);
    csv::AppendRecord(text, header);
  }
  // Stays empty for the other formats, which add to text directly.
  json::Json objects = json::Json::array();
  for (std::size_t i = 0; i < loans.size(); ++i) {
    PreparedLoan& prepared = loans[i];
    const LoanComparison figures = FiguresOf(prepared.loan);
    if (*format == "csv") {
      AppendCsv(text, prepared, figures.base, columns, (*costs)[i], eventColumns, *today);
    } else if (*format == "json") {
      json::Json object = {{"file", prepared.path}};
      object.update(json::LoanObject(prepared.loan, figures.base));
      AddCostKeys(object, columns, (*costs)[i]);
      AddEventsKeys(object, eventColumns, prepared, *today);
      objects.push_back(std::move(object));
    } else {
      // One blank line between loans, with none before the first.
      if (!text.empty()) text += "\n";
      text += LoanText(prepared, figures.base, (*costs)[i], *request, figures.hasExtras, *today);
    }
  }
  // JSON is turned into text only now, as the objects have to sit together under one "loans" key.
  if (*format == "json") text = json::Text({{"loans", std::move(objects)}}) + "\n";
  // A non-zero status from writing is returned at once and so takes precedence over a refused
  // file.
  if (const int status = WriteListOutput(text, *format, options, loans, "show", out, err)) return status;
  // The usable loans have been shown by now; the status still tells a script that some file was
  // refused.
  return refused ? kExitBadInput : kExitOk;
}

// The prepared loan is built by hand with no events read from a file, and the empty date passed to
// LoanText leaves the events section out.
std::string ShowText(const std::string& path, const LoanRecord& loan, const cost::CostTerms& costs) {
  PreparedLoan prepared{path, loan, costs, {}, {}};
  const LoanComparison figures = FiguresOf(prepared.loan);
  const Result<CostFigures> cost = CostFiguresOf(prepared.loan, prepared.costs, {});
  // If the costs cannot be worked out, default figures stand in and the loan's own terms are still
  // shown.
  return LoanText(prepared, figures.base, cost ? *cost : CostFigures{}, {}, figures.hasExtras, std::nullopt);
}

void AddShowCommand(CommandLine& commandLine) {
  const LoanListCommand show =
      AddLoanListCommand(commandLine, "show", "Prints each loan's terms and derived values", "Loan files", RunShow);
  // Only this command adds the option here. It writes into the same options that RunShow receives,
  // and when it is not given the date stays empty, which HistoryDate takes as today.
  show.command
      ->add_option("--date", show.options->date, "Split a history of payments made at this date (default: today)")
      ->type_name("YYYY-MM-DD");
}

}  // namespace amortix
