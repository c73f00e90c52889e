#pragma once
// The current balance calculator's window over the right half of the loan
// information screen: where each value and choice stands, and its drawing.
// The place being edited is drawn in the title colour, the rest in menu text.

#include "calculator/balance_step.h"
#include "calculator/calculator_guide.h"
#include "core/app.h"
#include "loan/info_layout.h"

namespace amortix {

inline constexpr ValueSpot kPaymentValue{15, 44, "Payment", 60, kCalculatorMoneyPicture, 72};
inline constexpr ValueSpot kPeriodValue{16, 44, "Period", 55, kCalculatorCountPicture, 58};
inline constexpr ValueSpot kDaysValue{16, 63, "Days", 69, kCalculatorCountPicture, 72};
inline constexpr int kChoiceRow = 18;

// The column of a choice (Amortize, Clear or Accept), where the cursor waits.
int ChoiceColumn(CalculatorPlace choice);

// Panel, box, rules, the key bar on row 25 and the three choices.
void DrawCalculatorWindow(App& app);

// The six running amounts, rows 8 to 13.
void DrawRunningValues(App& app);
void DrawPayment(App& app, double payment, bool active);
void DrawPeriod(App& app, bool active);
// Simple interest loans only.
void DrawDays(App& app, float days, bool active);
void DrawChoice(App& app, CalculatorPlace choice, bool active);

}  // namespace amortix
