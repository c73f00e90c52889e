// The events file reader on arbitrary bytes: it refuses the file with a
// line, a column and a reason, or gives lines that are written back byte
// for byte, each event's canonical form reading back as the same event.
// A file the reader takes is then put on three loans (monthly mortgage,
// monthly simple interest, weekly): where the loan takes its events, every
// run ends, and every payment's principal plus its interest is the payment
// to the cent, its balance the last one less its principal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/analysis_choice.h"
#include "core/settings.h"
#include "engine/amortization_engine.h"
#include "events/event_plan.h"
#include "formats/events_file.h"
#include "formats/loan_file.h"
#include "fuzz/fuzz_check.h"
#include "options/analysis_preparation.h"

namespace {

using amortix::fuzz::CheckOn;

constexpr std::string_view kLoans[] = {
    "\"Home\",\"M\",100000,30,10,100000,12,877.57,0,0,0,1,1,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n",
    "\"Car\",\"S\",18500,5,13.9,18500,12,429.6,12,10,2026,1,10,2027,0,0,0,12,1,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n",
    "\"Boat\",\"M\",42000,10,11.5,42000,52,136,0,0,0,1,4,2027,0,0,0,12,1,250,10,0,1,0,0,0,0,0,0,0,0,0\r\n",
};

amortix::LoanRecord PreparedLoan(std::string_view line) {
  amortix::LoanRecord loan;
  amortix::ApplyDefaultSettings(loan);
  const amortix::Result<amortix::LoanFileContents> parse = amortix::ParseLoanFile(line);
  if (!parse) amortix::fuzz::Fail("a fuzz loan is refused", parse.message());
  amortix::ApplyLoanFile(*parse, loan);
  amortix::SetChart(loan, amortix::ChartKind::Schedule);
  if (const amortix::Result<void> ready = amortix::PrepareForAnalysis(loan, "December 22, 2026"); !ready)
    amortix::fuzz::Fail("a fuzz loan cannot be prepared", ready.message());
  return loan;
}

void CheckRun(amortix::EngineState run, std::string_view input) {
  std::int64_t balance = run.cents.balance;
  int steps = 0;
  for (amortix::StepResult r; (r = amortix::StepPayment(run)) != amortix::StepResult::Done;) {
    const amortix::EngineCents& c = run.cents;
    CheckOn(c.principal + c.interest == c.payment, "principal plus interest is not the payment", input);
    if (r != amortix::StepResult::FinalPayment) {
      CheckOn(balance - c.principal == c.balance, "the balance does not fall by the principal", input);
    } else {
      CheckOn(c.balance == 0 && c.principal == balance, "the final payment leaves a balance", input);
    }
    balance = c.balance;
    CheckOn(++steps <= amortix::kMaxRunPayments, "the run does not end", input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const amortix::Result<amortix::EventsFile> parsed = amortix::ParseEventsFile(text);
  if (!parsed) {
    const std::string& message = parsed.message();
    // "LINE:COLUMN: reason"
    const std::size_t first = message.find(':');
    const std::size_t second = message.find(": ", first + 1);
    CheckOn(first > 0 && first != std::string::npos && second != std::string::npos && second + 2 < message.size(),
            "a refusal without its line, column and reason", text);
    return 0;
  }
  CheckOn(amortix::FormatEventsFile(*parsed) == text, "the file is not written back byte for byte", text);
  for (const amortix::EventsLine& line : parsed->lines) {
    if (!line.event) continue;
    const std::string canonical = amortix::FormatEvent(*line.event);
    const amortix::Result<amortix::LoanEvent> again = amortix::ParseEventLine(canonical);
    CheckOn(again.ok() && *again == *line.event, "an event's canonical form reads back differently", canonical);
  }

  for (std::string_view loanLine : kLoans) {
    amortix::LoanRecord loan = PreparedLoan(loanLine);
    amortix::Result<amortix::EventPlan> plan = amortix::PlanEvents(*parsed, loan, amortix::ArmScenario::Worst);
    if (!plan) continue;
    loan.Events = std::make_shared<const amortix::EventPlan>(std::move(*plan));
    CheckRun(amortix::StartBaseRun(loan), text);
    CheckRun(amortix::StartAcceleratedRun(loan, amortix::YearNumbering::Schedule), text);
  }
  return 0;
}
