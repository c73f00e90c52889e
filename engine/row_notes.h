#pragma once
// What the events did to a payment, in a few words for the schedule's note
// column and the printed schedule's marks ("extra 5,000.00 recast; payment
// 812.34", "rate 8%; payment 2,201.29", "paid", "skipped").

#include <string>

#include "engine/amortization_engine.h"

namespace amortix {

// Whether an event touched the payment `run` has just applied (never for a
// run without events): its note is then not empty.
inline bool HasRowNote(const EngineState& run) { return run.events != nullptr && run.notes != 0; }

// The note of the payment `run` has just applied; empty when no event
// touched it (and for a run without events).
std::string RowNoteText(const EngineState& run);

// The rate of that payment when an event changed it ("8%"), else empty.
std::string RowRateText(const EngineState& run);

}  // namespace amortix
