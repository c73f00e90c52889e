/*
 * Runs the options screen as a key loop over one current field, where a key moves, edits, asks for
 * help or leaves, and values go straight into the loan record. Down, Enter and Right hand the
 * field to ConfirmOption, whose verdict Confirm turns into a redraw, a timed message or a step to
 * the next field. Typed numbers live in a NumericEntry that StoreEntry copies to the record, so
 * code that changes one must bring the other along. The loan's StateCode brings in the entry point
 * and carries the way out back to the caller.
 */
#include "options/options_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "core/analysis_choice.h"
#include "core/state_codes.h"
#include "options/extra_payments.h"
#include "options/fiscal_year.h"
#include "options/numeric_entry.h"
#include "options/option_defaults.h"
#include "options/options_help.h"
#include "options/options_view.h"

namespace amortix {
namespace {

using namespace options;

constexpr int kMessageSeconds = 3;

// The loan record behind app holds the real values; entry is only the number being edited and has
// no meaning while a choice field or the proceed prompt is current.
struct OptionsScreen {
  App& app;
  int field = kChartField;
  NumericEntry entry;
  double valueOnEntry = 0;  // what a number field held when it was entered
  OptionsLabels labels;
};

enum class Confirmed { Stay, Next };

// A field not listed reads as the payment increase, so EnterField checks IsNumberField before
// asking.
double FieldValue(const LoanRecord& loan, int field) {
  switch (field) {
    case kSubTotalsField:
      return loan.SubTotalsMonth;
    case kNextNumberField:
      return loan.NextPaymentNumber;
    case kPrincipalField:
      return loan.PrincipalReduction;
    case kAnnualField:
      return loan.AnnualReduction;
    case kStartMonthField:
      return loan.AnnualReductionMonth;
    default:
      return loan.PaymentIncrease;
  }
}

void SetFieldValue(LoanRecord& loan, int field, double value) {
  switch (field) {
    case kSubTotalsField:
      loan.SubTotalsMonth = static_cast<float>(value);
      break;
    case kNextNumberField:
      loan.NextPaymentNumber = static_cast<float>(value);
      break;
    case kPrincipalField:
      loan.PrincipalReduction = value;
      break;
    case kAnnualField:
      loan.AnnualReduction = value;
      break;
    case kStartMonthField:
      loan.AnnualReductionMonth = static_cast<float>(value);
      break;
    default:
      loan.PaymentIncrease = value;
      break;
  }
}

// The extra payment a field holds (the increase for any other field).
ExtraPayment ExtraOf(int field) {
  if (field == kPrincipalField) return ExtraPayment::PrincipalReduction;
  if (field == kAnnualField) return ExtraPayment::AnnualReduction;
  return ExtraPayment::PaymentIncrease;
}

bool TooLarge(const LoanRecord& loan, int field) { return ExtraPaymentTooLarge(loan, ExtraOf(field)); }

std::string_view AmountName(int field) { return ExtraPaymentName(ExtraOf(field)); }

int AmountMessageColumn(int field) { return field == kPrincipalField ? 20 : 21; }

// Entering a field again after a refused value keeps the value it had
// when the user first came to it.
void EnterField(OptionsScreen& s, int field) {
  LoanRecord& loan = s.app.loan;
  const bool again = field == s.field;
  s.field = field;
  // Nothing in a run of the screen clears this again, so the label stays plural after the first
  // visit.
  if (field == kAnnualField) s.labels.annualPlural = true;
  if (field == kIncreaseField) s.labels.increaseRequired = IncreaseRequired(loan);
  DrawOptionsField(s.app, field, true, s.labels);
  ShowFieldHint(s.app, field);
  if (IsNumberField(field)) {
    if (!again) s.valueOnEntry = FieldValue(loan, field);
    const double value = FieldValue(loan, field);
    s.entry =
        IsDollarField(field) ? StartDollarEntry(value) : StartWholeEntry(value, field == kNextNumberField ? 4 : 2);
  }
}

void LeaveField(OptionsScreen& s) {
  if (s.field == kAnnualField) s.labels.annualPlural = true;
  // Worked out again on the way out, since the amount just typed may have met the need.
  if (s.field == kIncreaseField) s.labels.increaseRequired = IncreaseRequired(s.app.loan);
  DrawOptionsField(s.app, s.field, false, s.labels);
}

void GoTo(OptionsScreen& s, int field) {
  // Leaving comes first because LeaveField redraws whichever field s.field still names.
  LeaveField(s);
  EnterField(s, field);
}

// Leaving a number field without confirming it keeps only a value that
// confirming would have kept; anything else gets back the value it had.
void KeepOnlyAcceptable(OptionsScreen& s) {
  // For example, a next payment number left at 2601, above the limit of 2600, goes back to the
  // number held on entry.
  if (!IsNumberField(s.field) || Acceptable(s.app.loan, s.field)) return;
  SetFieldValue(s.app.loan, s.field, s.valueOnEntry);
  DrawOptionsValue(s.app, s.field, true);
}

void PauseAfterMessage(OptionsScreen& s) {
  PauseSeconds(s.app.con, kMessageSeconds);
  ClearMessageArea(s.app);
}

void StoreEntry(OptionsScreen& s) {
  SetFieldValue(s.app.loan, s.field, EntryValue(s.entry));
  DrawOptionsValue(s.app, s.field, true);
}

void RefuseAmount(OptionsScreen& s, std::string_view problem) {
  // After a confirm the record is already 0 but the entry still holds the refused digits; zeroing
  // it first lets StoreEntry bring record and display to the same 0.
  ResetToZero(s.entry);
  StoreEntry(s);
  ShowMessage(s.app, AmountMessageColumn(s.field), std::string(AmountName(s.field)) + std::string(problem));
  PauseAfterMessage(s);
}

// Returns true when the amount was refused.
bool RefuseTooLarge(OptionsScreen& s) {
  if (!TooLarge(s.app.loan, s.field)) return false;
  RefuseAmount(s, " too large. Please redo.");
  return true;
}

// Confirming the field: its rule decides, the screen shows the outcome.
Confirmed Confirm(OptionsScreen& s) {
  switch (ConfirmOption(s.app.loan, s.field)) {
    case Verdict::Accepted:
      return Confirmed::Next;
    case Verdict::Stay:
      break;
    case Verdict::Reset:
      // The record now holds the field's first value. Entering the field again rebuilds the entry
      // from it; otherwise the next key would edit the refused number.
      EnterField(s, s.field);
      break;
    case Verdict::TooLarge:
      RefuseAmount(s, " too large. Please redo.");
      break;
    case Verdict::TooSmall:
      RefuseAmount(s, " too small. Please redo.");
      break;
    case Verdict::TooLongForCompact:
      DrawOptionsField(s.app, kCompactField, true, s.labels);
      ShowMessage(s.app, 20, kMsgTooLongForCompact);
      PauseAfterMessage(s);
      break;
    case Verdict::NoPaymentThatMonth:
      DrawOptionsValue(s.app, kStartMonthField, true);
      ShowValidMonths(s.app, PaymentMonths(s.app.loan));
      PauseSeconds(s.app.con, kMessageSeconds);
      // Takes the place of clearing the message: the field's hint is shown again and the entry
      // restarts from the month, now 0.
      EnterField(s, kStartMonthField);
      break;
  }
  return Confirmed::Stay;
}

void CycleChoice(OptionsScreen& s) {
  LoanRecord& loan = s.app.loan;
  switch (s.field) {
    case kChartField:
      SetChart(loan, NextChartKind(ChartKindOf(loan)));
      break;
    case kOutputField:
      SetOutput(loan, NextOutputKind(IsPrinterOutput(loan) ? OutputKind::Printer : OutputKind::Screen));
      break;
    default:
      loan.CompactPrintout = loan.CompactPrintout == "N" ? "Y" : "N";
      break;
  }
  DrawOptionsField(s.app, s.field, true, s.labels);
  // Only the chart's hint depends on the choice made; the other two keep theirs.
  if (s.field == kChartField) ShowFieldHint(s.app, s.field);
}

// The size test keeps out an empty key and a longer one that merely begins with a digit.
bool IsDigit(const std::string& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }

void EditNumber(OptionsScreen& s, const std::string& key) {
  const NumericEntry before = s.entry;
  if (IsDigit(key)) {
    s.app.loan.LoanChanged = 1;
    TypeDigit(s.entry, key[0] - '0');
  } else if (keys::Is(key, '.')) {
    TypePoint(s.entry);
  } else if (keys::IsBackspace(key)) {
    TypeBackspace(s.entry);
  } else if (keys::IsDel(key)) {
    TypeDel(s.entry);
  } else {
    return;
  }
  if (s.entry != before) StoreEntry(s);
  // Too large is refused while typing, but too small only on confirming, because a small amount
  // may be unfinished: 500 starts as 5, which is under the minimum of 10 for an annual reduction.
  if (IsDollarField(s.field)) RefuseTooLarge(s);
}

void Proceed(OptionsScreen& s) {
  if (!IsPrinterOutput(s.app.loan)) ShowProgramRunning(s.app);
  // An empty code means proceed; the other two exits each set a code of their own.
  s.app.loan.StateCode.clear();
}

}  // namespace

void RunOptions(App& app) {
  using namespace options;
  LoanRecord& loan = app.loan;
  // Read before the next line clears the code. These two codes bring the user back in at the last
  // number field instead of the first choice.
  const bool startAtIncrease = loan.StateCode == state::kMainOptEnd || loan.StateCode == state::kMonOptEnd;
  loan.StateCode.clear();
  // Has to come before drawing, so that a loan without options shows its defaults rather than
  // blanks and zeros.
  ApplyOptionDefaults(loan);

  OptionsScreen s{app, kChartField, NumericEntry{}, 0, OptionsLabels{}};
  DrawOptionsScreen(app, s.labels);
  EnterField(s, startAtIncrease ? kIncreaseField : kChartField);

  for (;;) {
    PlaceOptionsCursor(app, s.field, s.entry);
    const std::string key = EntryKey(app.con);
    if (keys::IsEsc(key)) {
      KeepOnlyAcceptable(s);
      loan.StateCode = state::kOptInfoStart;
      return;
    }
    if (keys::IsF1(key)) {
      ShowOptionsHelp(app, s.field);
      // The key that ends the help is used up here and has no other effect.
      PromptKey(app.con);
      ShowFieldHint(app, s.field);
    } else if (keys::IsUp(key) || keys::IsLeft(key)) {
      if (s.field == kChartField) {
        if (!keys::IsUp(key)) continue;
        loan.StateCode = state::kOptInfoEnd;
        return;
      }
      KeepOnlyAcceptable(s);
      GoTo(s, PreviousField(loan, s.field));
    } else if (keys::IsDown(key) || keys::IsEnter(key) || keys::IsRight(key)) {
      if (s.field == kProceedField) {
        Proceed(s);
        return;
      }
      // NextField looks at the record as confirmed: with an annual reduction of 0 it passes over
      // the starting month.
      if (Confirm(s) == Confirmed::Next) GoTo(s, NextField(loan, s.field));
    } else if (IsChoiceField(s.field)) {
      if (keys::IsSpace(key)) CycleChoice(s);
    } else if (IsNumberField(s.field)) {
      EditNumber(s, key);
    }
  }
}

}  // namespace amortix
