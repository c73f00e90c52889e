#pragma once
// How the commands take a loan's events: the loan file's own events file
// (HOME.LPF -> HOME.events), another one (--events FILE), or none
// (--no-events); the adjustable rate's scenario (--scenario). The events are
// read, checked against the loan and put on its record, where every engine
// run finds them.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "core/loan_record.h"
#include "events/event_plan.h"
#include "events/loan_events.h"

namespace amortix {

struct EventsChoice {
  std::string file;                // --events FILE; empty: the loan file's own
  bool none = false;               // --no-events: the loan as planned
  std::string scenario = "index";  // --scenario index|worst|best
  bool notesAfterRows = false;     // the text report: notes after the printed schedule's rows
};

// Whether any of the loan files has events that change its runs (in a
// file named by --events, or in an events file beside one of them): a
// file that holds only comments and costs changes no output.
bool AnyEventsFile(const EventsChoice& choice, const std::vector<std::string>& loanFiles);

// --events, --no-events and --scenario on `command`.
void AddEventsOptions(CLI::App& command, EventsChoice& choice);

// --events names one loan's events: refused (the line without "amortix: ")
// with more than one loan file, or with a loan read from standard input
// when the events are too.
Result<void> CheckEventsChoice(const EventsChoice& choice, const std::vector<std::string>& loanFiles);

// The events of `file` for the prepared `loan` (PrepareForAnalysis made it
// ready), checked and put on it; the value is the line to warn with
// (without "amortix: ") when they make a loan that never ends, else empty.
// `shown` names the file in a refusal ("HOME.events:7:12: expected an
// amount after \"extra\""). `checkRun` false leaves out the check with the
// loan's run (of a loan whose events were checked before).
Result<std::string> AttachEventsFile(const EventsFile& file, const std::string& shown, ArmScenario scenario,
                                     LoanRecord& loan, bool notesAfterRows = false, bool checkRun = true);

ArmScenario ScenarioNamed(const std::string& name);

}  // namespace amortix
