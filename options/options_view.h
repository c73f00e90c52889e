#pragma once
// Drawing of the OPTIONS MENU screen: the panel, its labels and values,
// the hints, prompts and messages of the message area, and the cursor.

#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/screen_frame.h"
#include "options/numeric_entry.h"
#include "options/option_rules.h"

namespace amortix::options {

// Labels that change while the screen is up.
struct OptionsLabels {
  bool annualPlural = false;      // "Annual Reductions" once that field has been visited
  bool increaseRequired = false;  // the Accelerated Chart has no extra payment yet
};

inline bool IsChoiceField(int field) { return field >= kChartField && field <= kCompactField; }
inline bool IsNumberField(int field) { return field >= kSubTotalsField && field <= kIncreaseField; }
inline bool IsDollarField(int field) {
  return field == kPrincipalField || field == kAnnualField || field == kIncreaseField;
}

void DrawOptionsScreen(App& app, const OptionsLabels& labels);
// Label and value (or the choices) of one field, current or not.
void DrawOptionsField(App& app, int field, bool current, const OptionsLabels& labels);
// Just the value of a number field, after a key changed it.
void DrawOptionsValue(App& app, int field, bool current);

// The hint of a field, or the proceed prompt of the last one.
void ShowFieldHint(App& app, int field);
void ShowMessage(App& app, int column, std::string_view text);
// " Valid Months are 1  4  7  10 ": the message of a starting month that is not a payment month.
void ShowValidMonths(App& app, const std::vector<int>& months);
void ShowProgramRunning(App& app);

void PlaceOptionsCursor(App& app, int field, const NumericEntry& entry);

}  // namespace amortix::options
