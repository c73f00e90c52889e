#pragma once
// The events file: a loan's events one a line, as a person keeps a ledger.
//
//   # comment                          a comment, to the end of the line
//   2027-06-15 extra 5,000 recast      DATE KIND [ARGUMENTS]
//   arm 5 12 2 2 5 2.75                a term of the loan: no date
//
// Words are separated by blanks (spaces and tabs); dates are YYYY-MM-DD,
// amounts as a person writes them (1,500.00 or 1500, an optional $), rates
// in percent (6.25 or 6.25%). Blank lines are allowed; a line may end in
// CR LF. man/amortix-events.5 is the whole grammar.
//
// The reader keeps every line's text, so writing a file back gives its
// bytes unchanged; an added event is written in the one canonical form,
// which reads back as the same event.

#include <string>
#include <string_view>

#include "base/result.h"
#include "events/loan_events.h"

namespace amortix {

// The file's lines and events, or the first line that cannot be read:
// "7:12: expected an amount after \"extra\"" (line and column from 1; the
// caller puts the file's name in front).
Result<EventsFile> ParseEventsFile(std::string_view bytes);

// The file's bytes: every line's text, with the line ends it was read with.
std::string FormatEventsFile(const EventsFile& file);

// One event or term in the canonical form ("2027-06-15 extra 5,000.00 recast").
std::string FormatEvent(const LoanEvent& event);

// One line's words as an event ("2027-06-15 extra 5000"): the event, or why
// not ("12: expected an amount after \"extra\"", the column from 1). A blank
// or comment-only line is refused.
Result<LoanEvent> ParseEventLine(std::string_view line);

// A date as the file writes it (YYYY-MM-DD, 1960 or later), or why not.
Result<EventDate> ParseEventDate(std::string_view text);

// The line of `event` in the canonical form, its words' columns with it (no
// line end).
EventsLine LineOfEvent(const LoanEvent& event);

// Adds an event in the order of the loan's life: a dated event before the
// first later one (and any comment lines right above it), a term after the
// last term (or before the first dated event). Its line is written in the
// canonical form, with CR LF when the file's first line has it. Returns its
// line's index (from 0).
std::size_t InsertEvent(EventsFile& file, const LoanEvent& event);

// Checks that hold for the whole file: at most one arm, one advanced line.
// The refusal names the line and column.
Result<void> CheckEventsFile(const EventsFile& file);

}  // namespace amortix
