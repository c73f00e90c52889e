/*
 * Draws the loan information screen from app.loan: frame, labels, values, dates and results.
 * DrawInfoScreen paints the form with its fields inactive; the other drawing functions repaint a
 * single part, for example when a field is entered or left. The drawing colour is state shared
 * through the console, so a function sets its own before printing. Repaints go over the old cells,
 * which is why texts are padded or blanked to a fixed width. DrawResults is not part of the full
 * paint and has to be called separately.
 */
#include "loan/info_layout.h"

#include <string>

#include "base/cp437.h"
#include "console/console.h"
#include "core/screen_frame.h"

namespace amortix {
namespace {

constexpr unsigned char kSelectedMark = 236;
constexpr std::string_view kDateHeader = "Payment Dates         Mo Da Year";
// Width of a result line, such as "Days in 1st Period" with 18 characters, 8 spaces and 4 digits.
// ClearResults blanks this much, so a longer line needs a larger value.
constexpr int kResultsWidth = 30;
constexpr int kShadowColumn = 78;

void MenuColors(App& app, bool active) {
  SetColor(app.con, active ? app.loan.ColorTitle : app.loan.ColorMenuText, app.loan.ColorMenuBackground);
}

void DrawFrame(App& app) {
  const LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground, loan.ColorBorder);
  ClearScreen(con);
  PrintAt(con, 21, 1, RepeatChar(80, 196));
  DrawShadowedBox(app, 1, 3, 20, 77);
  DrawProceedKeyBar(app, "F1 ═ Assistance"_cp);
}

// The texts are padded to 17 characters, so that "Next Payment Due " fully covers "First Payment
// Due" when the loan stops being new.
std::string_view DateLabel(const LoanRecord& loan, LoanDate kind) {
  const bool fresh = IsNewLoan(loan);
  switch (kind) {
    case LoanDate::LastPaid:
      return fresh ? "Date of Loan     " : "Last Payment Paid";
    case LoanDate::NextPayment:
      return fresh ? "First Payment Due" : "Next Payment Due ";
    case LoanDate::FinalPayment:
      return "Final Payment Due";
  }
  return "";
}

}  // namespace

// A loan of 100,000 with 100,000 owed is new, with 95,000 owed it is not. The first test keeps an
// empty loan, 0 and 0, from counting. The comparison is exact, so one cent of difference changes
// the date labels.
bool IsNewLoan(const LoanRecord& loan) { return loan.LoanAmount > 0 && loan.LoanAmount == loan.CurrentBalance; }

int DateRow(LoanDate kind) {
  switch (kind) {
    case LoanDate::LastPaid:
      return 12;
    case LoanDate::NextPayment:
      return 14;
    case LoanDate::FinalPayment:
      return 16;
  }
  return 16;
}

// First columns of the parts of "##/##/####": from 66 the day is 3 further at 69 and the year 6
// further at 72. They must agree with where DrawDate prints the date, or a part would be drawn
// beside its place.
int DatePartColumn(DatePart part) {
  switch (part) {
    case DatePart::Month:
      return 66;
    case DatePart::Day:
      return 69;
    case DatePart::Year:
      return 72;
  }
  return 66;
}

// The last digit of each part: 66 + 1 for the month, 69 + 1 for the day and 72 + 3 for the year.
int DatePartCursorColumn(DatePart part) {
  switch (part) {
    case DatePart::Month:
      return 67;
    case DatePart::Day:
      return 70;
    case DatePart::Year:
      return 75;
  }
  return 67;
}

void DrawValue(App& app, const ValueSpot& spot, FormatValue value, bool active) {
  MenuColors(app, active);
  PrintAt(app.con, spot.row, spot.labelColumn, spot.label);
  PrintAt(app.con, spot.row, spot.valueColumn, PictureFormat(spot.picture, {value}));
}

void DrawLoanName(App& app, bool active) {
  MenuColors(app, active);
  PrintAt(app.con, kNameRow, 5, "Loan Name");
  PrintAt(app.con, kNameRow, kNameColumn, RepeatChar(kNameWidth, ' '));
  PrintAt(app.con, kNameRow, kNameColumn, std::string_view(app.loan.LoanName).substr(0, kNameWidth));
}

void DrawReportDate(App& app, bool active) {
  MenuColors(app, active);
  PrintAt(app.con, kNameRow, kReportDateColumn, RepeatChar(kReportDateWidth, ' '));
  // A date line from elsewhere may be longer: it is cut to the longest date that can be typed.
  const std::string_view date = std::string_view(app.loan.ReportDate).substr(0, kReportDateMaxLength);
  PrintAt(app.con, kNameRow, kReportDateColumn, date);
  // Only a date of the full length reaches the shadow column; a shorter one
  // gives the shadow back, so no deleted character stays there.
  if (static_cast<int>(date.size()) < kReportDateMaxLength) {
    // This leaves the colour at 0 on 0, in which text cannot be seen, so whatever prints next has
    // to set its own.
    SetColor(app.con, 0, 0);
    PrintAt(app.con, kNameRow, kShadowColumn, " ");
  }
}

void DrawInterestType(App& app, bool active) {
  const bool simple = IsSimpleInterest(app.loan);
  MenuColors(app, active && !simple);
  // Both lines are printed again because their "( )" wipes the old mark, so the mark must come
  // after them. Only the chosen line can get the active colour.
  PrintAt(app.con, 5, 5, "Mortgage Interest  ( )");
  MenuColors(app, active && simple);
  PrintAt(app.con, 6, 5, " Simple  Interest  ( )");
  MenuColors(app, active);
  PrintAt(app.con, simple ? 6 : 5, kTypeMarkColumn, RepeatChar(1, kSelectedMark));
}

void DrawCalculatorMark(App& app, bool selected, bool active) {
  MenuColors(app, active);
  PrintAt(app.con, kCalculatorRow, 44, "Current Balance Calculator   ( )");
  PrintAt(app.con, kCalculatorRow, kCalculatorMarkColumn, selected ? RepeatChar(1, kSelectedMark) : " ");
}

void DrawInterestOnlyNote(App& app, bool shown) {
  MenuColors(app, false);
  PrintAt(app.con, 19, 23, shown ? "(Interest Only)" : "               ");
}

// With simple interest the header is in row 10 and the last-paid date in row 12. For a mortgage
// row 10 is blanked and the header takes row 12 in place of that date, so a change of type needs
// both rows rewritten.
void DrawDateRows(App& app) {
  MenuColors(app, false);
  const bool simple = IsSimpleInterest(app.loan);
  const std::string blank(kDateHeader.size(), ' ');
  PrintAt(app.con, 10, kDateLabelColumn, simple ? std::string(kDateHeader) : blank);
  if (simple) {
    DrawDate(app, LoanDate::LastPaid, false);
  } else {
    PrintAt(app.con, 12, kDateLabelColumn, kDateHeader);
  }
  DrawDate(app, LoanDate::NextPayment, false);
  DrawDate(app, LoanDate::FinalPayment, false);
}

void DrawDate(App& app, LoanDate kind, bool active) {
  MenuColors(app, active);
  const int row = DateRow(kind);
  const CalendarDate d = GetDate(app.loan, kind);
  PrintAt(app.con, row, kDateLabelColumn, DateLabel(app.loan, kind));
  PrintAt(app.con, row, kDateColumn, PictureFormat("##/##/####", {d.Month, d.Day, d.Year}));
}

// Redraws the label and a single part as active and leaves the other parts as they are. It has no
// inactive form; DrawDate with false takes the highlight away.
void DrawDatePart(App& app, LoanDate kind, DatePart part) {
  MenuColors(app, true);
  const int row = DateRow(kind);
  const CalendarDate d = GetDate(app.loan, kind);
  PrintAt(app.con, row, kDateLabelColumn, DateLabel(app.loan, kind));
  switch (part) {
    case DatePart::Month:
      PrintAt(app.con, row, DatePartColumn(part), PictureFormat("##", {d.Month}));
      break;
    case DatePart::Day:
      PrintAt(app.con, row, DatePartColumn(part), PictureFormat("##", {d.Day}));
      break;
    case DatePart::Year:
      PrintAt(app.con, row, DatePartColumn(part), PictureFormat("####", {d.Year}));
      break;
  }
}

void DrawResults(App& app) {
  const LoanRecord& loan = app.loan;
  MenuColors(app, false);
  // Row 18 is not written for a mortgage, so a line shown earlier for simple interest stays until
  // ClearResults blanks it.
  if (IsSimpleInterest(loan)) {
    PrintAt(app.con, 18, kDateLabelColumn, PictureFormat("Days in 1st Period        ####", {loan.DaysFirstPeriod}));
  }
  PrintAt(app.con, 19, kDateLabelColumn, PictureFormat("Payments 1st Year           ##", {loan.PaymentsFirstYear}));
  // The stored count leaves out the final payment, so 1 is added: 359 is shown as 360.
  PrintAt(app.con, 20, kDateLabelColumn,
          PictureFormat("Total Payments            ####", {loan.PaymentsBeforeFinal + 1.0f}));
}

void ClearResults(App& app) {
  MenuColors(app, false);
  for (int row = 18; row <= 20; ++row) PrintAt(app.con, row, kDateLabelColumn, RepeatChar(kResultsWidth, ' '));
}

void DrawInfoScreen(App& app, bool interestOnly) {
  const LoanRecord& loan = app.loan;
  // The frame clears the screen, so it has to be drawn before the fields.
  DrawFrame(app);
  SetColor(app.con, loan.ColorTitle, loan.ColorMenuBackground);
  PrintAt(app.con, 2, 32, "LOAN INFORMATION");
  PrintAt(app.con, 4, 3, RepeatChar(75, 196));
  DrawLoanName(app, false);
  DrawReportDate(app, false);
  DrawInterestType(app, false);
  DrawValue(app, kBalanceSpot, loan.CurrentBalance, false);
  DrawValue(app, kAmountSpot, loan.LoanAmount, false);
  DrawCalculatorMark(app, false, false);
  DrawValue(app, kTermSpot, loan.TermYears, false);
  DrawValue(app, kRateSpot, loan.InterestRate, false);
  DrawValue(app, kPerYearSpot, loan.PaymentsPerYear, false);
  MenuColors(app, false);
  PrintAt(app.con, 15, 5, "(1,2,4,6,12,26,52)");
  DrawValue(app, kComputedSpot, loan.ComputedPayment, false);
  DrawValue(app, kPaymentSpot, loan.PaymentAmount, false);
  DrawInterestOnlyNote(app, interestOnly);
  DrawDateRows(app);
}

}  // namespace amortix
