#pragma once
// The temporaries this process is writing at this moment, so that a signal
// that ends the process (Ctrl+C, SIGTERM, a hangup) takes them with it: a
// signal handler may only unlink a path prepared before it ran, so every
// temporary is entered here before it is created and left out once it is
// renamed or removed. A kill that no handler sees (SIGKILL, a power cut)
// leaves its temporary to the stale-temporary sweep of the next write
// (base/file_replace.h).
//
// Plain POSIX, async-signal-safe where it says so.

#include <string>

namespace amortix {

// A place in the table, or -1 when it is full (then no handler removes
// that temporary; the next write's sweep does).
int EnterLiveTemporary(const std::string& path);
void LeaveLiveTemporary(int place);
// Whether `path` is a temporary this process is writing now.
bool IsLiveTemporary(const std::string& path);

// Async-signal-safe: unlinks every temporary in the table.
void RemoveLiveTemporaries();

// Handlers for the signals that end a command (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT) that remove the live temporaries, then end the process as the
// signal would have (status 130 for Ctrl+C). A signal the process was
// started with ignored stays ignored.
void RemoveLiveTemporariesOnEndingSignals();

}  // namespace amortix
