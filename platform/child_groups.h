#pragma once
// The process groups of the commands this process has started and not yet
// waited for (a printer command), so that they end with the program: a
// signal that ends it (Ctrl+C, SIGTERM, a hangup) would otherwise leave them
// running with nobody to wait for them. A signal handler may only use what
// was prepared before it ran, so each group is entered here once started
// and left out once waited for.
//
// Process state, async-signal-safe where it says so.

#include <sys/types.h>

namespace amortix {

// A place in the table for the group led by `leader` (a child started in a
// group of its own), or -1 when the table is full.
int EnterChildGroup(pid_t leader);
void LeaveChildGroup(int place);

// Async-signal-safe: kills every group in the table and waits for each
// leader, so none outlives the program.
void EndChildGroups();

}  // namespace amortix
