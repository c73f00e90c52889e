#pragma once
// Where everything stands on the LOAN INFORMATION screen, and the drawing of
// its frame, labels and values. A value drawn "active" is the field being
// edited: label and value in the title colour; otherwise in menu text.

#include <string_view>

#include "console/picture_format.h"
#include "core/app.h"
#include "loan/calendar.h"
#include "loan/loan_limits.h"

namespace amortix {

// A labelled number on the panel.
struct ValueSpot {
  int row;
  int labelColumn;
  std::string_view label;
  int valueColumn;
  std::string_view picture;
  int lastDigitColumn;  // cursor column while integer digits are typed
};

inline constexpr ValueSpot kAmountSpot{8, 5, "Loan Amount", 20, "$$####,#######.##", 33};
inline constexpr ValueSpot kTermSpot{10, 5, "Term in Years", 31, "###.###", 33};
inline constexpr ValueSpot kRateSpot{12, 5, "Interest Rate", 32, "##.####", 33};
inline constexpr ValueSpot kPerYearSpot{14, 5, "Payments per Year", 32, "##", 33};
inline constexpr ValueSpot kComputedSpot{16, 5, "Computed Payment", 23, "$$####,####.##", 33};
inline constexpr ValueSpot kPaymentSpot{18, 5, "Payment Amount", 23, "$$####,####.##", 33};
inline constexpr ValueSpot kBalanceSpot{6, 44, "Current Balance", 59, "$$####,#######.##", 72};

inline constexpr int kNameRow = 3, kNameColumn = 16, kNameWidth = 28;
inline constexpr int kReportDateColumn = 58, kReportDateWidth = 20;
inline constexpr int kTypeMarkColumn = 25;
inline constexpr int kCalculatorRow = 8, kCalculatorMarkColumn = 74;
inline constexpr int kDateLabelColumn = 44, kDateColumn = 66;

// A new loan: its dates are the date of the loan and the first payment.
bool IsNewLoan(const LoanRecord& loan);
int DateRow(LoanDate kind);
// The column of the part's "##" or "####" and the cursor column while it is edited.
int DatePartColumn(DatePart part);
int DatePartCursorColumn(DatePart part);

// The whole screen from the record: frame, panel, labels and values.
void DrawInfoScreen(App& app, bool interestOnly);

void DrawValue(App& app, const ValueSpot& spot, FormatValue value, bool active);
void DrawLoanName(App& app, bool active);
void DrawReportDate(App& app, bool active);
void DrawInterestType(App& app, bool active);
void DrawCalculatorMark(App& app, bool selected, bool active);
void DrawInterestOnlyNote(App& app, bool shown);

// The date header, the last-paid row and the date labels for the interest
// type and for a new or running loan.
void DrawDateRows(App& app);
void DrawDate(App& app, LoanDate kind, bool active);
void DrawDatePart(App& app, LoanDate kind, DatePart part);

// Rows 18 to 20 from column 44: the schedule results, or blanks.
void DrawResults(App& app);
void ClearResults(App& app);

}  // namespace amortix
