/*
 * Turns the note bits of the payment just applied into short phrases joined by "; ", in the fixed
 * order of the tests below, with amounts and rate taken from the same engine state.
 */
#include "engine/row_notes.h"

#include "events/loan_events.h"

namespace amortix {

std::string RowNoteText(const EngineState& run) {
  if (!HasRowNote(run)) return "";
  const std::uint16_t n = run.notes;
  std::string note;
  const auto add = [&note](const std::string& words) { note += (note.empty() ? "" : "; ") + words; };
  if (n & kNotePaid) add("paid");
  if (n & kNoteSkip) add("skipped");
  if (n & kNoteInterestOnly) add("interest only");
  if (n & kNoteExtra) {
    // The recast bit shows only as a suffix here; without an extra it adds no words, just as a
    // reset needs a rate change below.
    add("extra " + EventAmountText(run.cents.eventExtras) + ((n & kNoteRecast) ? " recast" : ""));
  }
  if (n & kNoteRate) add(std::string((n & kNoteReset) ? "reset, rate " : "rate ") + RowRateText(run));
  if (n & kNotePayment) add("payment " + EventAmountText(run.rowRegularPayment));
  if (n & kNoteUnpaid) add("unpaid interest " + EventAmountText(run.cents.unpaidInterest));
  return note;
}

std::string RowRateText(const EngineState& run) {
  if (run.events == nullptr || (run.notes & kNoteRate) == 0) return "";
  return EventRateText(run.rowRateUnits);
}

}  // namespace amortix
