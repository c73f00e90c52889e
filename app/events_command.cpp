/*
 * Carries out two commands on a loan's events file: one adds an event, the other lists the events
 * with the payment each acts on. Both prepare the loan without its events first. Adding then
 * builds the changed file in memory, checks it as a whole and against the loan's run, and writes
 * it last, so a refused event leaves the file as it was. Listing steps the base run with events
 * and the one without to their ends and compares them. Failures go through Fail, which prints the
 * line and hands back the exit status.
 */
#include "app/events_command.h"

#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "app/command_line.h"
#include "app/loan_inputs.h"
#include "app/loan_list.h"
#include "base/quoted_name.h"
#include "engine/amortization_engine.h"
#include "formats/events_file.h"
#include "formats/events_file_reader.h"

namespace amortix {
namespace {

constexpr const char* kCommand = "amortix: ";

int Fail(std::ostream& err, int status, const std::string& line) {
  err << kCommand << line << '\n';
  return status;
}

// The one loan, ready for the engine.
Result<PreparedLoan> PrepareOne(const EventCommandOptions& options) {
  LoanListOptions list;
  list.files = {options.loanFile};
  list.events.none = true;  // the loan as planned: these commands read its events themselves
  Result<std::vector<PreparedLoan>> loans = PrepareLoanFiles(list);
  if (!loans) return Refusal{loans.message()};
  // One file was listed, so the front loan is the one wanted; it is moved out because the vector
  // ends here.
  return std::move(loans->front());
}

std::string EventsPathOf(const EventCommandOptions& options) {
  // The path can be empty when the loan has no file name to derive it from, as with standard
  // input; RunListEvents tests for that.
  return options.events.file.empty() ? EventsPathFor(options.loanFile) : options.events.file;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string line;
  // Puts one space between words, however they were typed, so columns in a parse message count
  // within this joined text.
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

struct PaymentOfEvent {
  float number = 0;
  float month = 0, day = 0, year = 0;
};

// The payment each event's line acts on, from the loan's run.
std::map<int, PaymentOfEvent> PaymentsOfEvents(const LoanRecord& loan, EngineState& run) {
  // Keyed by the event's zero-based line index in the file, the same index RunListEvents looks up.
  // The run is stepped to its end here, and the caller reads its final count and date afterwards.
  std::map<int, PaymentOfEvent> payments;
  const float firstNumber = NextPaymentNumberOf(loan);
  while (StepPayment(run) != StepResult::Done) {
    const EventPlan& plan = *run.events;
    // Counts on from the loan's own numbering: with a first number of 13, a paymentCount of 1
    // gives 13 and a count of 3 gives 15.
    const PaymentOfEvent payment{firstNumber - 1 + run.paymentCount, run.paymentMonth, run.paymentDay, run.paymentYear};
    const auto note = [&](const std::vector<PlannedEvent>& list, std::uint32_t from, std::uint32_t to) {
      // The range excludes its end and is also held to the list's size. emplace keeps the first
      // payment found for a line, so an event that shows up in later rows stays with the earliest.
      for (std::uint32_t i = from; i < to && i < list.size(); ++i) payments.emplace(list[i].line, payment);
    };
    note(plan.extras, run.rowBegin.extras, run.rowEnd.extras);
    note(plan.rates, run.rowBegin.rates, run.rowEnd.rates);
    note(plan.due, run.rowBegin.due, run.rowEnd.due);
    note(plan.paid, run.rowBegin.paid, run.rowEnd.paid);
  }
  return payments;
}

std::string Pad(std::string text, std::size_t width) {
  // Longer text is kept whole and pushes the next column to the right.
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string DueText(float month, float day, float year) {
  return DateText({static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)});
}

}  // namespace

int RunAddEvent(const EventCommandOptions& options, std::ostream& out, std::ostream& err) {
  if (options.loanFile == "-" && options.events.file.empty())
    return Fail(err, kExitBadInput, "a loan from standard input has no events file beside it; --events names one");
  if (options.events.file == "-") return Fail(err, kExitBadInput, "--events -: the events are written to a file");
  const std::string given = "the event \"" + Joined(options.words) + "\"";
  Result<LoanEvent> event = ParseEventLine(Joined(options.words));
  if (!event) {
    // "12: expected ..." -> the column within the words given.
    const std::string& message = event.message();
    // In "12: expected" the colon is at 2, so the column is "12" and the reason starts at 4.
    const std::size_t colon = message.find(": ");
    return Fail(err, kExitBadInput, given + ", column " + message.substr(0, colon) + ": " + message.substr(colon + 2));
  }
  Result<PreparedLoan> prepared = PrepareOne(options);
  if (!prepared) return Fail(err, kExitBadInput, prepared.message());

  const std::string path = EventsPathOf(options);
  Result<std::optional<EventsFile>> read = ReadEventsFile(path, false);
  if (!read) return Fail(err, kExitBadInput, read.message());
  // Without a file to read, the event goes into an empty one, which the write below then creates.
  EventsFile file = read->value_or(EventsFile{});
  // The index is zero-based; messages add 1 to it.
  const std::size_t added = InsertEvent(file, *event);
  const std::string shown = QuotedName(path);
  // A refusal of the new event names it as given, not its place in the file.
  const auto refuse = [&](const std::string& message) {
    const std::string atAdded = shown + ":" + std::to_string(added + 1) + ":";
    if (message.rfind(atAdded, 0) == 0) {
      const std::size_t text = message.find(": ", atAdded.size());
      return Fail(err, kExitBadInput, given + ": " + message.substr(text + 2));
    }
    return Fail(err, kExitBadInput, message);
  };
  if (Result<void> whole = CheckEventsFile(file); !whole) return refuse(shown + ":" + whole.message());
  // Leaves checkRun at its default of true, so the loan's run is tried with the new event before
  // anything is written. This command offers no --scenario, so the scenario is the default, index.
  Result<std::string> attached = AttachEventsFile(file, shown, ScenarioNamed(options.events.scenario), prepared->loan);
  if (!attached) return refuse(attached.message());
  if (Result<void> written = WriteEventsFile(path, file); !written)
    return Fail(err, kExitWriteFailure, written.message());
  // A warning does not stop the command: the event is already in the file and the status can still
  // be success.
  if (!attached->empty()) err << kCommand << *attached << '\n';
  std::string text = file.lines[added].text;
  // A file with CRLF line ends keeps its '\r' in the stored text; it is dropped just for the echo.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  out << shown << ":" << added + 1 << ": " << text << '\n' << std::flush;
  // The flush above makes a failed write show in the stream's state here. The events file has been
  // written by then, so this failure does not undo the event.
  return out ? kExitOk : Fail(err, kExitWriteFailure, "cannot write to standard output");
}

int RunListEvents(const EventCommandOptions& options, std::ostream& out, std::ostream& err) {
  if (Result<void> choice = CheckEventsChoice(options.events, {options.loanFile}); !choice)
    return Fail(err, kExitBadInput, choice.message());
  Result<PreparedLoan> prepared = PrepareOne(options);
  if (!prepared) return Fail(err, kExitBadInput, prepared.message());
  LoanRecord& loan = prepared->loan;
  const EngineState plannedRun = StartBaseRun(loan);  // before the events are put on the loan
  Result<LoanInputs> read = AttachLoanInputs(options.events, {}, options.loanFile, loan);
  if (!read) return Fail(err, kExitBadInput, read.message());
  // A loan without an events file is a normal answer, not an error, so the status is success if
  // the line could be written.
  if (!read->events) {
    const std::string path = EventsPathOf(options);
    out << (path.empty() ? "standard input" : QuotedName(path)) << ": no events file\n" << std::flush;
    return out ? kExitOk : Fail(err, kExitWriteFailure, "cannot write to standard output");
  }
  const EventsFile& file = *read->events;

  std::map<int, PaymentOfEvent> payments;
  EngineState run = StartBaseRun(loan);
  // Without a plan on the run there is nothing to match, so the run is not stepped and the map
  // stays empty; the summary at the end is left out on the same test.
  if (run.events != nullptr) payments = PaymentsOfEvents(loan, run);
  EngineState planned = plannedRun;
  // The empty body is intended: just the count and due date of the last payment are needed.
  while (StepPayment(planned) != StepResult::Done) {
  }

  // The listing is gathered here so that the warning can go out before it.
  std::ostringstream text;
  std::size_t events = 0, terms = 0;
  for (const EventsLine& line : file.lines) {
    // The conditional picks which counter to raise; every undated kind, an adjustable rate
    // included, counts as a term.
    if (line.event) (IsDated(line.event->kind) ? events : terms) += 1;
  }
  const std::string path = EventsPathOf(options);
  text << (path == "-" ? std::string("standard input") : QuotedName(path)) << ": " << events
       << (events == 1 ? " event, " : " events, ") << terms << (terms == 1 ? " term\n" : " terms\n");
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    if (!file.lines[i].event) continue;
    const LoanEvent& e = *file.lines[i].event;
    std::string what;
    if (e.kind == EventKind::Arm) {
      // Relies on the loan carrying a plan whenever its file has an arm line.
      const EventPlan& plan = *loan.Events;
      what = "resets at payment " + std::to_string(plan.arm.firstResetNumber) + ", then every " +
             std::to_string(plan.arm.paymentsBetweenResets) + " payments";
    } else if (e.kind == EventKind::Index) {
      what = "the index from its date";
    } else if (e.kind == EventKind::Advanced) {
      what = "the date the money was advanced";
    } else if (!IsDated(e.kind)) {
      what = "a cost of the loan";
    } else if (const auto found = payments.find(static_cast<int>(i)); found != payments.end()) {
      const PaymentOfEvent& p = found->second;
      what = "payment " + std::to_string(static_cast<int>(p.number)) + ", due " + DueText(p.month, p.day, p.year);
    }
    const std::string number = std::to_string(i + 1);
    // Right-aligns the line number in five places: "12" gets three spaces. The size test matters
    // because 5 - 6 would wrap to a huge unsigned count.
    std::string row = std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') + number + "  " +
                      Pad(FormatEvent(e), 40) + "  " + what;
    // Removes the padding left at the end when the description is empty; the line number ensures
    // there is a character to stop at.
    row.erase(row.find_last_not_of(' ') + 1);
    text << row << '\n';
  }
  if (run.events != nullptr) {
    // Both runs stand at their ends here, so their counts and dates are those of the last payment.
    text << "With the events: " << static_cast<int>(run.paymentCount) << " payments, the last due "
         << DueText(run.paymentMonth, run.paymentDay, run.paymentYear)
         << "; as planned: " << static_cast<int>(planned.paymentCount) << ", the last due "
         << DueText(planned.paymentMonth, planned.paymentDay, planned.paymentYear) << ".\n";
  }
  if (!read->warning.empty()) err << kCommand << read->warning << '\n';
  out << text.str() << std::flush;
  return out ? kExitOk : Fail(err, kExitWriteFailure, "cannot write to standard output");
}

void AddEventCommands(CommandLine& commandLine) {
  // The options live on the heap because the parser fills them, and the callback reads them, after
  // this function has returned; the captured pointer keeps them alive. Each command has its own
  // object, so neither sees the other's values.
  auto add = std::make_shared<EventCommandOptions>();
  CLI::App* event = commandLine.Add("event", "Adds one event to a loan's events file (HOME.LPF -> HOME.events)",
                                    [add] { return RunAddEvent(*add, std::cout, std::cerr); });
  event->add_option("--events", add->events.file, "The events file to add it to (default: HOME.events)")
      ->type_name("FILE");
  // Positionals are filled in the order they are added, so the loan file must come before EVENT,
  // which takes the remaining words.
  event->add_option("FILE.LPF", add->loanFile, "The loan file")->required()->type_name("");
  event->add_option("EVENT", add->words, "The event: DATE KIND [ARGUMENTS], or a term (see amortix-events(5))")
      ->required();

  auto list = std::make_shared<EventCommandOptions>();
  CLI::App* events = commandLine.Add("events", "Lists and checks a loan's events, with the payment each acts on",
                                     [list] { return RunListEvents(*list, std::cout, std::cerr); });
  events->add_option("--events", list->events.file, "The events file (default: HOME.events beside HOME.LPF)")
      ->type_name("FILE");
  OneOf(events->add_option("--scenario", list->events.scenario,
                           "An adjustable rate moves with its index, or worst or best (default: index)"),
        {"index", "worst", "best"});
  events->add_option("FILE.LPF", list->loanFile, "The loan file")->required()->type_name("");
}

}  // namespace amortix
