#pragma once
// Keeping a loan's events file without an editor:
//
//   amortix event [--events FILE] HOME.LPF DATE KIND [ARGUMENTS]   adds one
//   amortix events [--events FILE] [--scenario S] HOME.LPF         lists and checks them
//
// `event` checks the new event with the loan and the events already there,
// then rewrites the file whole (its comments and order kept) through the
// one file write, the event in its place in the loan's order. `events`
// lists every line that holds an event with the payment it acts on, and
// what the events make of the loan.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/event_loading.h"

namespace amortix {

class CommandLine;

struct EventCommandOptions {
  EventsChoice events;
  std::string loanFile;
  std::vector<std::string> words;  // the event: DATE KIND ARGUMENTS
};

int RunAddEvent(const EventCommandOptions& options, std::ostream& out, std::ostream& err);
int RunListEvents(const EventCommandOptions& options, std::ostream& out, std::ostream& err);

void AddEventCommands(CommandLine& commandLine);

}  // namespace amortix
