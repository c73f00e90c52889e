#include "app/loan_inputs.h"

#include "base/quoted_name.h"
#include "formats/events_file.h"
#include "formats/events_file_reader.h"

namespace amortix {

Result<std::vector<WhatIfExtra>> ExtraEventsOf(const std::vector<std::string>& extras) {
  std::vector<WhatIfExtra> events;
  for (const std::string& extra : extras) {
    const std::size_t colon = extra.find(':');
    const std::string given = "--extra " + QuotedName(extra);
    if (colon == std::string::npos) return Refusal{given + ": an extra payment is written DATE:AMOUNT"};
    // The events file's own words for it: "2028-06-01 extra 5,000".
    Result<LoanEvent> event = ParseEventLine(extra.substr(0, colon) + " extra " + extra.substr(colon + 1));
    if (!event) {
      const std::string& message = event.message();
      const std::size_t text = message.find(": ");
      return Refusal{given + ": " + (text == std::string::npos ? message : message.substr(text + 2))};
    }
    events.push_back({extra, *event});
  }
  return events;
}

Result<LoanInputs> AttachLoanInputs(const EventsChoice& choice, const std::vector<WhatIfExtra>& extras,
                                    const std::string& loanPath, LoanRecord& loan, bool checkRun) {
  LoanInputs inputs;
  loan.Events = nullptr;
  std::string path = choice.file.empty() ? EventsPathFor(loanPath) : choice.file;
  if (choice.none) path.clear();
  if (!path.empty()) {
    Result<std::optional<EventsFile>> read = ReadEventsFile(path, !choice.file.empty());
    if (!read) return Refusal{read.message()};
    inputs.events = std::move(*read);
  }
  if (!inputs.events && extras.empty()) return inputs;
  EventsFile file = inputs.events.value_or(EventsFile{});
  // The what-ifs go after the file's own lines, which so keep their numbers
  // in messages. Events are applied in the order of their dates, those of one
  // date in the order of the lines: a what-if still comes after the file's
  // events of its date, as it would saved in the file.
  std::vector<std::size_t> added;
  for (const WhatIfExtra& extra : extras) {
    added.push_back(file.lines.size());
    file.lines.push_back(LineOfEvent(extra.event));
  }
  const std::string shown = path.empty() ? "the events" : path == "-" ? "standard input" : QuotedName(path);
  Result<std::string> attached =
      AttachEventsFile(file, shown, ScenarioNamed(choice.scenario), loan, choice.notesAfterRows, checkRun);
  if (!attached) {
    // A refused what-if is named as given, not by its place in the file.
    const std::string& message = attached.message();
    for (std::size_t i = 0; i < added.size(); ++i) {
      const std::string place = shown + ":" + std::to_string(added[i] + 1) + ":";
      if (message.rfind(place, 0) != 0) continue;
      const std::size_t text = message.find(": ", place.size());
      return Refusal{"--extra " + QuotedName(extras[i].given) + ": " + message.substr(text + 2)};
    }
    return Refusal{message};
  }
  inputs.warning = *attached;
  inputs.costs = cost::CostTermsOf(TermsOf(file));
  inputs.events = std::move(file);
  return inputs;
}

}  // namespace amortix
