#pragma once
// A loan's events as the engine reads them: checked against the loan (none
// before its next payment, an index only with an adjustable rate, resets
// that fall on its payments), dated by day number and sorted into the lists
// the engine walks in step with its payments. The terms the engine has no
// use for (fees, points, the advance date) stay in the file's model.

#include <cstdint>
#include <vector>

#include "base/result.h"
#include "core/loan_record.h"
#include "events/loan_events.h"

namespace amortix {

// How an adjustable rate moves at its resets.
enum class ArmScenario : std::uint8_t {
  Index,  // the index in force plus the margin, within the caps
  Worst,  // up by the caps at every reset
  Best,   // down by the caps at every reset
};

// One dated event, as the engine applies it.
struct PlannedEvent {
  std::int32_t day = 0;  // day number of its date (DayNumberOf)
  EventKind kind = EventKind::Extra;
  bool flag = false;          // Extra: recast; Rate: keep-payment
  std::int32_t untilDay = 0;  // InterestOnly: day number of its last date
  std::int64_t cents = 0;     // Extra, Payment, Paid
  std::int64_t rate = 0;      // Rate, Index (rate units)
  std::int32_t line = 0;      // its line in the file, from 0
};

struct ArmPlan {
  ArmTerms terms;
  ArmScenario scenario = ArmScenario::Index;
  // Payment numbers (as the schedule numbers them) of the first reset and
  // the payments from one reset to the next.
  std::int32_t firstResetNumber = 0;
  std::int32_t paymentsBetweenResets = 0;
};

struct EventPlan {
  // Each list in date order, events of one date in the file's order.
  std::vector<PlannedEvent> extras;  // Extra
  std::vector<PlannedEvent> rates;   // Rate
  std::vector<PlannedEvent> due;     // Payment, Skip, InterestOnly: they act on a payment due
  std::vector<PlannedEvent> paid;    // Paid
  std::vector<PlannedEvent> index;   // Index
  bool hasArm = false;
  ArmPlan arm;
  int armLine = 0;  // the arm line, from 0
  // The text report: a printed schedule's marked rows carry their notes
  // past the 80th column (the printer stream keeps its 80 columns).
  bool notesAfterRows = false;

  bool empty() const {
    return extras.empty() && rates.empty() && due.empty() && paid.empty() && index.empty() && !hasArm;
  }
  bool HasHistory() const { return !paid.empty(); }
};

// The file's events for `loan`, a record PrepareForAnalysis made ready. A
// refusal names the line and column ("4:1: 2026-11-15 is before the loan's
// next payment (2027-01-01)"); the caller puts the file's name in front.
Result<EventPlan> PlanEvents(const EventsFile& file, const LoanRecord& loan, ArmScenario scenario);

// The same plan without its history (the paid events): the plan a history
// is set against.
EventPlan WithoutHistory(const EventPlan& plan);

}  // namespace amortix
