#pragma once
// The events file of a loan file on disk, found by name beside it
// (HOME.LPF -> HOME.events), read and checked for the command line, and
// written back whole.

#include <optional>
#include <string>

#include "base/result.h"
#include "events/loan_events.h"

namespace amortix {

// A file larger than this is refused (a weekly history of a century is a
// small part of it).
inline constexpr std::size_t kLargestEventsFile = 4 * 1024 * 1024;

// HOME.LPF -> HOME.events in the same directory (the extension in any case;
// a name without it gets ".events" added). Empty for standard input ("-").
std::string EventsPathFor(const std::string& loanPath);

// Reads and checks the events file at `path` ("-": standard input, read
// once). No file of that name is no events (nullopt) unless `required`.
// A refusal is one line: "HOME.events:7:12: expected an amount after
// \"extra\"", "HOME.events: cannot open: Permission denied".
Result<std::optional<EventsFile>> ReadEventsFile(const std::string& path, bool required);

// Writes the file whole through a temporary beside it (base/file_replace.h).
Result<void> WriteEventsFile(const std::string& path, const EventsFile& file);

}  // namespace amortix
