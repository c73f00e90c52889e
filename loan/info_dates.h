#pragma once
// The three-part date fields of the loan information screen: month, day and
// year edited one after the other, each part checked as it is left.

#include "core/app.h"
#include "loan/calendar.h"

namespace amortix {

enum class DateMove { Done, Back, Escape };

// Edits the date from its month. Done once the year has been left forward
// with every part valid; Back on Up, or on Left from the month. [F1] shows
// the dates help and editing resumes at the month. Del on the final date
// empties all three parts.
DateMove EditDate(App& app, LoanDate which);

}  // namespace amortix
