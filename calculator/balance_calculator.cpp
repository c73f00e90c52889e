/*
 * Runs the balance calculator window as a state machine: each place, a number field or a choice,
 * has a function that handles keys until it knows which place comes next. RunCalculator prepares a
 * Visit and calls RunPlace until Leave marks the visit done. The payment and days belong to the
 * Visit, while the period and the calculator's balance are kept in the App and its loan. Amortize
 * steps change only these working values; the loan's current balance is replaced only through
 * Accept.
 */
#include "calculator/balance_calculator.h"

#include <string>

#include "calculator/balance_step.h"
#include "calculator/calculator_guide.h"
#include "calculator/calculator_layout.h"
#include "console/console.h"
#include "console/keys.h"
#include "core/state_codes.h"
#include "loan/info_fields.h"
#include "loan/info_messages.h"
#include "loan/loan_math.h"
#include "loan/money_rounding.h"

namespace amortix {
namespace {

using Place = CalculatorPlace;

constexpr std::string_view kMsgPaymentTooLarge = "Payment too large. Please redo.";
constexpr std::string_view kMsgTooManyPeriods = "Too many periods. Please redo.";
constexpr std::string_view kMsgTooManyDays = "Too many days. Please redo.";

// One visit: the payment and days are taken afresh on every entry; the
// running values live in the App and the loan record.
struct Visit {
  App& app;
  double payment = 0;
  float days = 0;
  bool done = false;  // StateCode is set
};

// Sets the state code and the flag together, since the loop in RunCalculator watches only the
// flag. The place a function returns after this call is never run.
void Leave(Visit& v) {
  v.app.loan.StateCode = state::kCbcInfo;
  v.done = true;
}

bool IsForwardKey(const std::string& key) { return keys::IsDown(key) || keys::IsEnter(key); }

// Where a visit starts, and where Clear starts again.
Place StartPlace(const Visit& v) { return IsSimpleInterest(v.app.loan) ? Place::Days : Place::Amortize; }

void DrawValues(Visit& v) {
  DrawRunningValues(v.app);
  DrawPayment(v.app, v.payment, false);
  DrawPeriod(v.app, false);
  if (IsSimpleInterest(v.app.loan)) DrawDays(v.app, v.days, false);
}

void Reset(Visit& v) {
  // ResetCalculator hands back the payment to start from; days is held only in the Visit, so it is
  // cleared here.
  v.payment = ResetCalculator(v.app);
  v.days = 0;
}

// Period and Days: the number typed is checked as the field is left; a
// count above the limit is set to 0 and the field entered again.
bool CountRefused(App& app, NumberRef count, std::string_view message) {
  // A count equal to the limit is still accepted.
  if (count.Get() <= kMaxCalculatorCount) return false;
  count.Set(0);
  ShowMessage(app, message);
  return true;
}

Place PaymentPlace(Visit& v) {
  App& app = v.app;
  const NumberRef value = NumberRef::Of(v.payment);
  const NumberField field{.row = kPaymentValue.row,
                          .lastDigitColumn = kPaymentValue.lastDigitColumn,
                          .value = value,
                          .rules = {.decimals = 2},
                          .draw = [&v](bool active) { DrawPayment(v.app, v.payment, active); },
                          .tooLarge = [&v] { return v.payment > kMaxPayment; },
                          .tooLargeMessage = kMsgPaymentTooLarge,
                          .hint = CalculatorHint(Place::Payment),
                          .help = CalculatorHelp(Place::Payment),
                          .upLeaves = false,
                          .rightLeaves = false};
  // Space fills the field with the loan's payment amount and enters the field again; every other
  // key is left to the editor.
  const SpecialKeys copyPaymentAmount = [&v](const std::string& key) {
    if (!keys::IsSpace(key)) return Special::NotMine;
    v.payment = v.app.loan.PaymentAmount;
    v.app.loan.LoanChanged = 1;
    return Special::Reenter;
  };
  for (;;) {
    switch (EditNumber(app, field, copyPaymentAmount)) {
      case Move::Escape:
        Leave(v);
        return Place::Payment;
      case Move::Help:
        continue;
      case Move::Left:
        return Place::Period;
      case Move::Forward:
      case Move::Up:  // not returned
        // Days is skipped unless the loan bears simple interest, as only then is the field drawn
        // and used.
        return IsSimpleInterest(app.loan) ? Place::Days : Place::Amortize;
    }
  }
}

Place PeriodPlace(Visit& v) {
  App& app = v.app;
  const NumberRef value = NumberRef::Of(app.calculator.Period);
  const NumberField field{.row = kPeriodValue.row,
                          .lastDigitColumn = kPeriodValue.lastDigitColumn,
                          .value = value,
                          .rules = {.digitLimit = 4, .acceptsPoint = false},
                          .draw = [&app](bool active) { DrawPeriod(app, active); },
                          .tooLarge = {},
                          .tooLargeMessage = {},
                          .hint = CalculatorHint(Place::Period),
                          .help = CalculatorHelp(Place::Period),
                          .upLeaves = false,
                          .leftLeaves = false};
  for (;;) {
    switch (EditNumber(app, field)) {
      case Move::Escape:
        Leave(v);
        return Place::Period;
      case Move::Forward:
        // The count is checked only on the way forward; Esc ends the visit whatever was typed.
        if (CountRefused(app, value, kMsgTooManyPeriods)) continue;
        return IsSimpleInterest(app.loan) ? Place::Days : Place::Amortize;
      default:  // Help; Up and Left are not returned
        continue;
    }
  }
}

// Reached only for simple interest loans. Up and Left leave without checking the count, but the
// way back from Payment or Period to Amortize leads through Days again, so Forward still checks it
// before a step can use it.
Place DaysPlace(Visit& v) {
  App& app = v.app;
  const NumberRef value = NumberRef::Of(v.days);
  const NumberField field{.row = kDaysValue.row,
                          .lastDigitColumn = kDaysValue.lastDigitColumn,
                          .value = value,
                          .rules = {.digitLimit = 4, .acceptsPoint = false},
                          .draw = [&v](bool active) { DrawDays(v.app, v.days, active); },
                          .tooLarge = {},
                          .tooLargeMessage = {},
                          .hint = CalculatorHint(Place::Days),
                          .help = CalculatorHelp(Place::Days),
                          .rightLeaves = false};
  for (;;) {
    switch (EditNumber(app, field)) {
      case Move::Escape:
        Leave(v);
        return Place::Days;
      case Move::Help:
        continue;
      case Move::Up:
        return Place::Payment;
      case Move::Left:
        return Place::Period;
      case Move::Forward:
        if (CountRefused(app, value, kMsgTooManyDays)) continue;
        return Place::Amortize;
    }
  }
}

// Shows the choice's hint, waits for a key on it and handles Esc and [F1]
// (the help, then the choice again). Returns the key of any other kind.
std::string ChoiceKey(Visit& v, Place choice) {
  App& app = v.app;
  for (;;) {
    ShowHint(app, CalculatorHint(choice));
    DrawChoice(app, choice, true);
    const std::string key = WaitFieldKey(app, kChoiceRow, ChoiceColumn(choice));
    if (keys::IsF1(key)) {
      ShowHelp(app, CalculatorHelp(choice));
      continue;
    }
    // The highlight is taken off before any key is returned, so callers can move on without
    // redrawing the choice. After Esc the key is returned too, so they must test done before they
    // look at it.
    DrawChoice(app, choice, false);
    if (keys::IsEsc(key)) Leave(v);
    return key;
  }
}

// One Amortize on the choice: the step is taken whole or, when a value would
// no longer fit its field, refused with nothing changed. Returns where the
// user goes next.
Place AmortizeOnce(Visit& v) {
  App& app = v.app;
  const bool simple = IsSimpleInterest(app.loan);
  // With nothing left to pay off, the key has no effect.
  if (app.loan.CalculatorBalance <= 0) return Place::Amortize;
  if (simple && v.days <= 0) return Place::Days;
  // The step is worked out into a separate result, and the App, loan and Visit take its values
  // only after CheckStepFits has passed them.
  const BalanceStep step = Amortize(app.loan, app.calculator, v.payment, v.days);
  if (const Result<void> fits = CheckStepFits(step); !fits) {
    ShowMessage(app, fits.message());
    return Place::Amortize;
  }
  app.calculator = step.running;
  app.loan.CalculatorBalance = step.balance;
  v.payment = step.payment;
  // Each simple interest step needs its own day count: after a step over 30 days the field returns
  // to 0, and the user is sent back to Days to type the next one.
  if (simple) v.days = 0;
  DrawValues(v);
  return simple ? Place::Days : Place::Amortize;
}

// Without simple interest AmortizeOnce returns this same place, so the loop goes on and each Enter
// or Down takes another step. Keys with no meaning here just show the choice again.
Place AmortizePlace(Visit& v) {
  for (;;) {
    const std::string key = ChoiceKey(v, Place::Amortize);
    if (v.done) return Place::Amortize;
    if (IsForwardKey(key)) {
      const Place next = AmortizeOnce(v);
      if (next != Place::Amortize) return next;
    } else if (keys::IsUp(key)) {
      return IsSimpleInterest(v.app.loan) ? Place::Days : Place::Payment;
    } else if (keys::IsLeft(key)) {
      return Place::Clear;
    }
  }
}

Place ClearPlace(Visit& v) {
  for (;;) {
    const std::string key = ChoiceKey(v, Place::Clear);
    if (v.done) return Place::Clear;
    if (IsForwardKey(key)) {
      // Reset comes before DrawValues so that the window shows the cleared values.
      Reset(v);
      DrawValues(v);
      return StartPlace(v);
    }
    if (keys::IsLeft(key)) return Place::Accept;
    if (keys::IsRight(key)) return Place::Amortize;
  }
}

// Accept: the new balance becomes the current balance, unless the loan
// information screen would refuse it as too large.
Place AcceptPlace(Visit& v) {
  App& app = v.app;
  for (;;) {
    const std::string key = ChoiceKey(v, Place::Accept);
    if (v.done) return Place::Accept;
    if (IsForwardKey(key)) {
      // CurrentBalanceTooLarge judges a whole loan record, so the new balance is tried in a copy;
      // a refusal leaves the real loan untouched and the user on Accept.
      LoanRecord accepted = app.loan;
      accepted.CurrentBalance = app.loan.CalculatorBalance;
      if (CurrentBalanceTooLarge(accepted)) {
        ShowMessage(app, kMsgBalanceTooLarge);
        continue;
      }
      app.loan.CurrentBalance = app.loan.CalculatorBalance;
      app.loan.LoanChanged = 1;
      Leave(v);
      return Place::Accept;
    }
    if (keys::IsRight(key)) return Place::Clear;
  }
}

Place RunPlace(Visit& v, Place place) {
  switch (place) {
    case Place::Payment:
      return PaymentPlace(v);
    case Place::Period:
      return PeriodPlace(v);
    case Place::Days:
      return DaysPlace(v);
    case Place::Amortize:
      return AmortizePlace(v);
    case Place::Clear:
      return ClearPlace(v);
    case Place::Accept:
      return AcceptPlace(v);
  }
  // Reached only if place holds none of the listed values.
  return place;
}

}  // namespace

void RunCalculator(App& app) {
  LoanRecord& loan = app.loan;
  loan.StateCode.clear();
  Visit v{app, RoundCents(loan.PaymentAmount), 0};
  // A positive balance left in the loan record is kept, so the calculation can go on from there;
  // at zero or below the calculator starts afresh. This must precede the drawing, which shows the
  // values.
  if (loan.CalculatorBalance <= 0) Reset(v);
  DrawCalculatorWindow(app);
  DrawValues(v);
  // Each place names its successor, and done is tested before every call, so the loop stops as
  // soon as a place has called Leave.
  for (Place place = StartPlace(v); !v.done;) place = RunPlace(v, place);
  Locate(app.con, 23, 1, false);
}

}  // namespace amortix
