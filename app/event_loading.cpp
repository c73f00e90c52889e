/*
 * Takes the command line's choice of events and puts the matching plan on a loan record.
 * AddEventsOptions fills an EventsChoice, CheckEventsChoice tests it against the loan files, and
 * AttachEventsFile turns a file already read into a plan, which it sets on the loan and can try
 * out with a run. AnyEventsFile answers beforehand whether events could change the output, and it
 * leaves the loans alone.
 */
#include "app/event_loading.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "app/command_line.h"
#include "base/quoted_name.h"
#include "engine/event_run_check.h"
#include "formats/events_file_reader.h"
#include "loan/loan_math.h"

namespace amortix {

void AddEventsOptions(CLI::App& command, EventsChoice& choice) {
  CLI::Option* events =
      command.add_option("--events", choice.file, "The loan's events from FILE (default: HOME.events beside HOME.LPF)")
          ->type_name("FILE");
  CLI::Option* none = command.add_flag("--no-events", choice.none, "The loan as planned, without its events");
  // Giving both options is a parse error, so later code need not rank them.
  events->excludes(none);
  OneOf(command.add_option("--scenario", choice.scenario,
                           "An adjustable rate moves with its index (the default), or worst or best"),
        {"index", "worst", "best"});
}

Result<void> CheckEventsChoice(const EventsChoice& choice, const std::vector<std::string>& loanFiles) {
  if (choice.file.empty()) return {};
  if (loanFiles.size() != 1)
    return Refusal{"--events names the events of one loan file; " + std::to_string(loanFiles.size()) + " were given"};
  if (choice.file == "-" && loanFiles[0] == "-")
    return Refusal{"the loan file and its events cannot both come from standard input"};
  return {};
}

ArmScenario ScenarioNamed(const std::string& name) {
  if (name == "worst") return ArmScenario::Worst;
  if (name == "best") return ArmScenario::Best;
  // Any other name also means Index; the option itself accepts just the three listed words.
  return ArmScenario::Index;
}

namespace {

// A file that holds an event of the engine (a dated one or an arm); one
// that cannot be read counts too (its loan is refused later, with the reason).
bool HoldsRunEvents(const std::string& path) {
  // The result has three cases: a refusal, success without a file, and a file with its lines.
  const Result<std::optional<EventsFile>> read = ReadEventsFile(path, false);
  if (!read) return true;
  if (!*read) return false;
  for (const EventsLine& line : (*read)->lines) {
    if (line.event && (IsDated(line.event->kind) || line.event->kind == EventKind::Arm)) return true;
  }
  return false;
}

}  // namespace

bool AnyEventsFile(const EventsChoice& choice, const std::vector<std::string>& loanFiles) {
  if (choice.none) return false;
  if (!choice.file.empty()) return HoldsRunEvents(choice.file);
  for (const std::string& loanFile : loanFiles) {
    const std::string path = EventsPathFor(loanFile);
    struct stat info {};
    // The path is tested first, then stat, so a loan without an events file beside it is passed
    // over and not counted as unreadable.
    if (!path.empty() && ::stat(path.c_str(), &info) == 0 && HoldsRunEvents(path)) return true;
  }
  return false;
}

Result<std::string> AttachEventsFile(const EventsFile& file, const std::string& shown, ArmScenario scenario,
                                     LoanRecord& loan, bool notesAfterRows, bool checkRun) {
  Result<EventPlan> plan = PlanEvents(file, loan, scenario);
  // The message begins with its place in the file, so no space follows the colon: "HOME.events"
  // and "7:12: expected" join to "HOME.events:7:12: expected".
  if (!plan) return Refusal{shown + ":" + plan.message()};
  plan->notesAfterRows = notesAfterRows;
  // An empty plan is stored as null, which also takes off a plan set earlier; callers test the
  // pointer to see whether events apply.
  if (plan->empty()) {
    loan.Events = nullptr;
    return std::string();
  }
  // The plan goes on the loan before the check because CheckEventRun works from the record; the
  // local plan is moved from and must not be read below.
  loan.Events = std::make_shared<const EventPlan>(std::move(*plan));
  if (!checkRun) return std::string();
  const Result<EventRunEnd> end = CheckEventRun(loan, file);
  if (!end) {
    // A refused loan must not keep the plan that failed.
    loan.Events = nullptr;
    return Refusal{shown + ":" + end.message()};
  }
  // A loan that never ends is a warning, not a refusal, and its events stay attached.
  if (end->endsAtLimit) return shown + ": " + std::string(kMsgNegativeAmortization);
  return std::string();
}

}  // namespace amortix
