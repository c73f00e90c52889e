/*
 * Draws the balance calculator's box, running amounts, editable values and choices at fixed screen
 * positions, in the colours held in the loan record. DrawCalculatorWindow has to come first,
 * because it blanks the inside of the box and would wipe anything already drawn there. The other
 * functions then fill in or redraw one part each, so a change to one value needs no redraw of the
 * window.
 */
#include "calculator/calculator_layout.h"

#include <string>

#include "base/cp437.h"
#include "console/console.h"
#include "core/screen_frame.h"

namespace amortix {
namespace {

constexpr int kTop = 7, kLeft = 42, kBottom = 19, kRight = 77;
constexpr int kInnerWidth = kRight - kLeft - 1;  // 34
constexpr int kLabelColumn = 44, kAmountColumn = 60;
constexpr unsigned char kPointer = 16;

void MenuText(App& app) { SetColor(app.con, app.loan.ColorMenuText, app.loan.ColorMenuBackground); }

// With the pointer in front, the labels take columns 44 to 51, 55 to 61 and 66 to 75, which keeps
// them apart and inside the right border at 77.
std::string_view ChoiceLabel(CalculatorPlace choice) {
  switch (choice) {
    case CalculatorPlace::Accept:
      return " Accept";
    case CalculatorPlace::Clear:
      return " Clear";
    default:
      return " Amortize";
  }
}

}  // namespace

// Any place other than Accept and Clear gets Amortize's column, as in ChoiceLabel; the two
// switches must stay in step.
int ChoiceColumn(CalculatorPlace choice) {
  switch (choice) {
    case CalculatorPlace::Accept:
      return 44;
    case CalculatorPlace::Clear:
      return 55;
    default:
      return 66;
  }
}

void DrawCalculatorWindow(App& app) {
  const LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMenuText, loan.ColorMenuBackground, loan.ColorBorder);
  // The panel is blanked before the box and rules are drawn, since the blanks also cover row 19
  // and the rule rows.
  for (int row = kTop + 1; row <= kBottom; ++row) PrintAt(con, row, kLeft + 1, RepeatChar(kInnerWidth, ' '));

  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  PrintAt(con, kTop, kLeft, RepeatChar(1, 201) + RepeatChar(kInnerWidth, 205) + RepeatChar(1, 187));
  for (int row = kTop + 1; row < kBottom; ++row) {
    PrintAt(con, row, kLeft, RepeatChar(1, 186));
    PrintAt(con, row, kRight, RepeatChar(1, 186));
  }
  PrintAt(con, kBottom, kLeft, RepeatChar(1, 200) + RepeatChar(kInnerWidth, 205) + RepeatChar(1, 188));
  // The rules part the running amounts (rows 8 to 13), the entries (15 and 16) and the choices
  // (18).
  PrintAt(con, 14, kLeft + 1, RepeatChar(kInnerWidth, 196));
  PrintAt(con, 17, kLeft + 1, RepeatChar(kInnerWidth, 196));

  DrawProceedKeyBar(app, "F1 ═ Assistance"_cp);
  for (CalculatorPlace choice : {CalculatorPlace::Accept, CalculatorPlace::Clear, CalculatorPlace::Amortize}) {
    DrawChoice(app, choice, false);
  }
}

void DrawRunningValues(App& app) {
  const CalculatorState& s = app.calculator;
  const struct {
    std::string_view label;
    double value;
  } rows[] = {
      {"Principal", s.PeriodPrincipal},      {"Interest", s.PeriodInterest},
      {"Unpaid Interest", s.UnpaidInterest}, {"Total Principal", s.TotalPrincipal},
      {"Total Interest", s.TotalInterest},   {"New Balance   ", app.loan.CalculatorBalance},
  };
  MenuText(app);
  // Six entries from row 8 end at row 13; a seventh would overwrite the rule on row 14.
  int row = 8;
  for (const auto& [label, value] : rows) {
    PrintAt(app.con, row, kLabelColumn, label);
    PrintAt(app.con, row, kAmountColumn, PictureFormat(kCalculatorMoneyPicture, {value}));
    ++row;
  }
}

void DrawPayment(App& app, double payment, bool active) { DrawValue(app, kPaymentValue, payment, active); }

void DrawPeriod(App& app, bool active) { DrawValue(app, kPeriodValue, app.calculator.Period, active); }

void DrawDays(App& app, float days, bool active) { DrawValue(app, kDaysValue, days, active); }

void DrawChoice(App& app, CalculatorPlace choice, bool active) {
  SetColor(app.con, active ? app.loan.ColorTitle : app.loan.ColorMenuText, app.loan.ColorMenuBackground);
  PrintAt(app.con, kChoiceRow, ChoiceColumn(choice), RepeatChar(1, kPointer) + std::string(ChoiceLabel(choice)));
}

}  // namespace amortix
