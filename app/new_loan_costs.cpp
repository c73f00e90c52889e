/*
 * Turns the text of --fee, --points and --advanced into the events of a new loan, and works out
 * what they do to its amount and dates. CostEventsOf comes first, since AmountWithCharges and
 * CheckAdvanceDate take the events it returns, not the option text. Both derive the cost terms
 * from those events afresh, so the calls share no state.
 */
#include "app/new_loan_costs.h"

#include "base/quoted_name.h"
#include "cost/loan_cost.h"
#include "formats/events_file.h"

namespace amortix {

void AddNewLoanCostOptions(CLI::App& command, NewLoanCosts& costs) {
  command
      .add_option("--fee", costs.fees,
                  "A fee: \"AMOUNT [financed|closing] [WORDS]\" (paid at closing unless financed; repeatable)")
      ->take_all();
  command.add_option("--points", costs.points, "Points: \"PERCENT [financed|closing]\" of the loan amount");
  command
      .add_option("--advanced", costs.advanced,
                  "The date the money is advanced (default: a payment period before --first)")
      ->type_name("YYYY-MM-DD");
}

Result<EventsFile> CostEventsOf(const NewLoanCosts& costs) {
  EventsFile file;
  const auto add = [&file](const std::string& option, const std::string& keyword,
                           const std::string& given) -> Result<void> {
    // The keyword and the typed text make one line of the events file: --fee "250 financed" is
    // parsed as "fee 250 financed", so the events file's rules decide what is accepted.
    Result<LoanEvent> event = ParseEventLine(keyword + " " + given);
    if (!event) {
      const std::string& message = event.message();
      // The part of the parser's message up to the first ": " gives way to the option and its
      // quoted text; a message without one is kept whole.
      const std::size_t text = message.find(": ");
      return Refusal{option + " " + QuotedName(given) + ": " +
                     (text == std::string::npos ? message : message.substr(text + 2))};
    }
    InsertEvent(file, *event);
    return {};
  };
  for (const std::string& fee : costs.fees) {
    if (Result<void> added = add("--fee", "fee", fee); !added) return Refusal{added.message()};
  }
  if (!costs.points.empty()) {
    if (Result<void> added = add("--points", "points", costs.points); !added) return Refusal{added.message()};
  }
  if (!costs.advanced.empty()) {
    if (Result<void> added = add("--advanced", "advanced", costs.advanced); !added) return Refusal{added.message()};
  }
  return file;
}

double AmountWithCharges(double amount, const EventsFile& events) {
  if (amount == 0) return 0;
  return cost::AmountWithFinancedCharges(amount, cost::CostTermsOf(TermsOf(events)));
}

Result<void> CheckAdvanceDate(const EventsFile& events, const LoanRecord& loan) {
  const cost::CostTerms terms = cost::CostTermsOf(TermsOf(events));
  if (!terms.advanced) return {};
  const std::optional<cost::Day> next =
      cost::DayOfRecord(loan.NextPaymentMonth, loan.NextPaymentDay, loan.NextPaymentYear);
  // An advance on the payment day itself is refused too. So is one for a loan whose next payment
  // yields no date, and the message then names --first in place of the date.
  if (next && *terms.advanced < *next) return {};
  return Refusal{"--advanced " + cost::IsoText(*terms.advanced) +
                 ": the money must be advanced before the first payment (" +
                 (next ? cost::IsoText(*next) : std::string("--first")) + ")"};
}

}  // namespace amortix
