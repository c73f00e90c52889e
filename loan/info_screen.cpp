/*
 * Runs the loan information screen as a walk from field to field. RunInfo picks the first field
 * from the entry code, fills defaults, draws the screen and then lets RunField run one field after
 * another, each returning the next, until Done. The field functions read keys and edit the record
 * in app.loan; the rules decide what a move changes and where it leads, and DrawOutcome shows the
 * result. A way out goes through LeaveFor, which leaves the exit code in the record's StateCode.
 */
#include "loan/info_screen.h"

#include <optional>
#include <string_view>

#include "console/console.h"
#include "console/keys.h"
#include "core/state_codes.h"
#include "loan/info_dates.h"
#include "loan/info_fields.h"
#include "loan/info_help.h"
#include "loan/info_layout.h"
#include "loan/info_messages.h"
#include "loan/info_rules.h"
#include "loan/loan_math.h"

namespace amortix {
namespace {

using Field = InfoField;

// Storing the code and returning Done belong together: Done only ends the loop in RunInfo, and the
// code tells where to go from there.
Field LeaveFor(App& app, std::string_view code) {
  app.loan.StateCode = code;
  return Field::Done;
}

// Draws what a field rule changed outside its own field, then its message.
void DrawOutcome(App& app, const LeaveOutcome& outcome) {
  // Values are drawn inactive, because the cursor is not in them at this point. The field to go to
  // is not looked at here; callers act on it themselves.
  const LoanRecord& loan = app.loan;
  if (outcome.redraw & kRedrawPaymentsPerYear) DrawValue(app, kPerYearSpot, loan.PaymentsPerYear, false);
  if (outcome.redraw & kRedrawInterestType) {
    DrawInterestType(app, false);
    DrawDateRows(app);
  }
  if (outcome.redraw & kRedrawInterestRate) DrawValue(app, kRateSpot, loan.InterestRate, false);
  if (outcome.redraw & kRedrawComputedPayment) DrawValue(app, kComputedSpot, loan.ComputedPayment, false);
  if (outcome.redraw & kRedrawInterestOnlyNote) DrawInterestOnlyNote(app, ShowsInterestOnly(loan));
  if (outcome.redraw & kRedrawCurrentBalance) DrawValue(app, kBalanceSpot, loan.CurrentBalance, false);
  if (outcome.redraw & kRedrawDateRows) DrawDateRows(app);
  if (outcome.redraw & kRedrawFinalDate) DrawDate(app, LoanDate::FinalPayment, false);
  // The message comes last because ShowMessage holds the screen for three seconds, and the changed
  // values should be visible by then.
  if (!outcome.message.empty()) ShowMessage(app, outcome.message);
}

// Applies the rule of the field left forward and draws its outcome; the
// field to go to, or none when the user stays in `field`.
std::optional<Field> LeaveForward(App& app, Field field) {
  // The outcome is drawn before the move is judged, so a refusal shows its message although the
  // user stays.
  const LeaveOutcome outcome = LeaveField(field, app.loan);
  DrawOutcome(app, outcome);
  if (outcome.next == field) return std::nullopt;
  return outcome.next;
}

std::function<void(bool)> Drawer(App& app, const ValueSpot& spot, NumberRef value) {
  // The value is formatted at each draw, not when the drawer is made. The spot is held by
  // reference and must outlive the drawer; the layout constants in the table do.
  return [&app, &spot, value](bool active) { DrawValue(app, spot, value.Format(), active); };
}

// 1. Loan Name
Field LoanNameField(App& app) {
  const TextField field{kNameRow,
                        kNameColumn,
                        app.loan.LoanName,
                        {kNameMaxLength, LoanNameAccepts},
                        [&app](bool active) { DrawLoanName(app, active); },
                        InfoHint::LoanName,
                        Field::LoanName,
                        true,
                        true};
  // There is no field before this one, so any move but forward goes to the menu.
  switch (EditText(app, field)) {
    case Move::Forward:
      return Field::InterestType;
    default:
      return LeaveFor(app, state::kInfoMenu);
  }
}

// 2. Interest type
Field InterestTypeField(App& app) {
  LoanRecord& loan = app.loan;
  DefaultInterestType(loan);
  for (;;) {
    // Hint and mark are drawn at the top of each turn, which is how a type changed with Space, or
    // a screen just covered by help, comes up to date.
    ShowHint(app, IsSimpleInterest(loan) ? InfoHint::InterestSimple : InfoHint::InterestMortgage);
    DrawInterestType(app, true);
    // The cursor stands on the row of the current type, 5 for mortgage and 6 for simple interest.
    const std::string key = WaitFieldKey(app, IsSimpleInterest(loan) ? 6 : 5, kTypeMarkColumn);
    if (keys::IsEsc(key)) return LeaveFor(app, state::kInfoMenu);
    if (keys::IsF1(key)) {
      ShowHelp(app, Field::InterestType);
    } else if (keys::IsSpace(key)) {
      // Only the type changes here. The last-paid date is cleared when the field is left forward,
      // so switching to mortgage and back before leaving does not lose it.
      loan.InterestType = IsSimpleInterest(loan) ? "M" : "S";
      loan.LoanChanged = 1;
    } else if (keys::IsUp(key) || keys::IsLeft(key)) {
      DrawInterestType(app, false);
      return LeaveBackward(Field::InterestType, loan).next;
    } else if (keys::IsDown(key) || keys::IsEnter(key) || keys::IsRight(key)) {
      DrawInterestType(app, false);
      if (const std::optional<Field> next = LeaveForward(app, Field::InterestType)) return *next;
    }
  }
}

// A number field of the screen: where it stands, the value it edits, what
// may be typed, its hint, and the rules of the keys it takes for itself.
// Its limit, its help and where it leads are the field's rules.
struct NumberFieldRow {
  Field field;
  const ValueSpot* spot;
  // Makes the reference from the record at hand, so the table itself holds no loan and can be
  // constant.
  NumberRef (*value)(LoanRecord& loan);
  NumericRules rules;
  InfoHint hint;
  bool (*backspaceAllowed)(const LoanRecord& loan) = nullptr;  // null: always
  // Null here or in letterI means the field does not take that key for itself.
  KeyOutcome (*space)(LoanRecord& loan) = nullptr;
  KeyOutcome (*letterI)(LoanRecord& loan) = nullptr;
};

using L = LoanRecord;
// RunField finds a row by its field, so a number field needs exactly one. The digits for Payments
// per Year are those that occur in the listed choices 1, 2, 4, 6, 12, 26 and 52; other numbers
// they can form, such as 15, are refused when the field is left. Backspace works there only while
// amount, term and rate are all known.
const NumberFieldRow kNumberFields[] = {
    {Field::LoanAmount,
     &kAmountSpot,
     [](L& l) { return NumberRef::Of(l.LoanAmount); },
     {.decimals = 2},
     InfoHint::LoanAmount},
    {Field::TermYears,
     &kTermSpot,
     [](L& l) { return NumberRef::Of(l.TermYears); },
     {.decimals = 3, .digitLimit = 3},
     InfoHint::TermYears},
    {Field::InterestRate,
     &kRateSpot,
     [](L& l) { return NumberRef::Of(l.InterestRate); },
     {.decimals = 4, .digitLimit = 2},
     InfoHint::InterestRate},
    {Field::PaymentsPerYear,
     &kPerYearSpot,
     [](L& l) { return NumberRef::Of(l.PaymentsPerYear); },
     {.digitLimit = 2, .digits = "12456", .acceptsPoint = false},
     InfoHint::PaymentsPerYear,
     TermsKnown},
    {Field::PaymentAmount,
     &kPaymentSpot,
     [](L& l) { return NumberRef::Of(l.PaymentAmount); },
     {.decimals = 2},
     InfoHint::PaymentAmount,
     nullptr,
     CopyComputedPayment,
     ChooseInterestOnly},
    {Field::CurrentBalance,
     &kBalanceSpot,
     [](L& l) { return NumberRef::Of(l.CurrentBalance); },
     {.decimals = 2},
     InfoHint::CurrentBalance,
     nullptr,
     CopyLoanAmount},
};

// Runs a number field until it is left forward to a field that takes the
// value, or backwards, or with Esc. [F1] shows the help and the field is
// entered again.
Field RunNumberField(App& app, const NumberFieldRow& row) {
  LoanRecord& loan = app.loan;
  const NumberRef value = row.value(loan);
  // A copy, because whether Backspace is allowed depends on the loan and is settled on each entry
  // to the field, while the table stays constant.
  NumericRules rules = row.rules;
  if (row.backspaceAllowed) rules.backspaceAllowed = row.backspaceAllowed(loan);
  // A field without a limit, here Payments per Year, passes an empty function and an empty
  // message. Otherwise the test reads the record when it is called, so it sees the value as typed
  // so far.
  const std::optional<NumberLimit> limit = LimitOf(row.field);
  const NumberField field{
      row.spot->row,
      row.spot->lastDigitColumn,
      value,
      rules,
      Drawer(app, *row.spot, value),
      limit ? std::function<bool()>([&loan, limit] { return limit->exceeded(loan); }) : std::function<bool()>(),
      limit ? limit->message : std::string_view(),
      row.hint,
      row.field};
  const SpecialKeys special = [&app, &loan, &row](const std::string& key) {
    KeyOutcome (*rule)(LoanRecord&) = keys::IsSpace(key) ? row.space : key == "I" || key == "i" ? row.letterI : nullptr;
    if (rule == nullptr) return Special::NotMine;
    const KeyOutcome outcome = rule(loan);
    // The row's own field only fills the place of the next one, which DrawOutcome does not use.
    DrawOutcome(app, {row.field, outcome.message, outcome.redraw});
    return outcome.reenter ? Special::Reenter : Special::Handled;
  };
  // Editing starts again after help and after a forward move that the field's rule refused.
  for (;;) {
    switch (EditNumber(app, field, special)) {
      case Move::Escape:
        return LeaveFor(app, state::kInfoMenu);
      case Move::Forward:
        if (const std::optional<Field> next = LeaveForward(app, row.field)) return *next;
        break;
      case Move::Up:
      case Move::Left: {
        // Drawn as well as followed, because going back from the Payment Amount sets the computed
        // payment to 0 and the panel must show it.
        const LeaveOutcome outcome = LeaveBackward(row.field, loan);
        DrawOutcome(app, outcome);
        return outcome.next;
      }
      case Move::Help:  // entered again
        break;
    }
  }
}

// 8. Report date
Field ReportDateField(App& app) {
  const TextField field{kNameRow,
                        kReportDateColumn,
                        app.loan.ReportDate,
                        {kReportDateMaxLength, ReportDateAccepts},
                        [&app](bool active) { DrawReportDate(app, active); },
                        InfoHint::ReportDate,
                        Field::ReportDate,
                        false,
                        false};
  // Leaving forward needs no check, so the next field is named directly; the remaining moves lead
  // back to the Payment Amount.
  switch (EditText(app, field)) {
    case Move::Escape:
      return LeaveFor(app, state::kInfoMenu);
    case Move::Forward:
      return Field::CurrentBalance;
    default:
      return LeaveBackward(Field::ReportDate, app.loan).next;
  }
}

// 10. Current Balance Calculator selector
Field CalculatorField(App& app) {
  LoanRecord& loan = app.loan;
  bool chosen = false;  // "N" each time the selector is entered
  for (;;) {
    ShowHint(app, InfoHint::Calculator);
    DrawCalculatorMark(app, chosen, true);
    const std::string key = WaitFieldKey(app, kCalculatorRow, kCalculatorMarkColumn);
    if (keys::IsF1(key)) {
      ShowHelp(app, Field::Calculator);
      continue;
    }
    if (keys::IsUp(key) || keys::IsLeft(key)) {
      DrawCalculatorMark(app, false, false);
      return LeaveBackward(Field::Calculator, loan).next;
    }
    if (keys::IsEsc(key)) return LeaveFor(app, state::kInfoMenu);
    // Runs for any key that is not help, a backward move or Esc, even Space, so a balance that
    // fails its test goes back to its field before the calculator can be chosen. Without a
    // message, the outcome's next field is kept until Down or Enter.
    const LeaveOutcome outcome = LeaveCalculator(loan);
    if (!outcome.message.empty()) {
      DrawCalculatorMark(app, false, false);
      DrawOutcome(app, outcome);
      return outcome.next;
    }
    if (keys::IsSpace(key)) {
      chosen = !chosen;
    } else if (keys::IsDown(key) || keys::IsEnter(key)) {
      // The mark goes back to its unselected look whether or not the calculator was chosen, since
      // the selector starts unchosen on each entry.
      DrawCalculatorMark(app, false, false);
      if (chosen) return LeaveFor(app, state::kInfoCbc);
      return outcome.next;
    }
  }
}

// 11. Last Payment Paid / Date of Loan (simple interest only)
Field LastPaidField(App& app) {
  // The date is not compared with the others here; CheckNextPaymentDate runs when the next payment
  // date is left.
  switch (EditDate(app, LoanDate::LastPaid)) {
    case DateMove::Escape:
      return LeaveFor(app, state::kInfoMenu);
    case DateMove::Back:
      return LeaveBackward(Field::LastPaid, app.loan).next;
    case DateMove::Done:
      break;
  }
  return Field::NextPayment;
}

// 12. Next Payment Due / First Payment Due
Field NextPaymentField(App& app) {
  LoanRecord& loan = app.loan;
  for (;;) {
    switch (EditDate(app, LoanDate::NextPayment)) {
      case DateMove::Escape:
        return LeaveFor(app, state::kInfoMenu);
      case DateMove::Back:
        return LeaveBackward(Field::NextPayment, loan).next;
      case DateMove::Done:
        break;
    }
    // A refused date shows its message and the loop opens the same date again. An accepted one may
    // have brought a computed final date, which is already drawn when that field opens.
    if (const std::optional<Field> next = LeaveForward(app, Field::NextPayment)) return *next;
  }
}

// 13. Final Payment Due
Field FinalPaymentField(App& app) {
  for (;;) {
    switch (EditDate(app, LoanDate::FinalPayment)) {
      case DateMove::Escape:
        return LeaveFor(app, state::kInfoMenu);
      case DateMove::Back:
        return LeaveBackward(Field::FinalPayment, app.loan).next;
      case DateMove::Done:
        break;
    }
    // Getting past this point means DeriveSchedule succeeded, so the final prompt has schedule
    // results to draw.
    if (const std::optional<Field> next = LeaveForward(app, Field::FinalPayment)) return *next;
  }
}

void ShowBalloonNote(App& app) {
  Sound(app.con, 159, 3);
  SetColor(app.con, app.loan.ColorHighlightedText, app.loan.ColorMainBackground);
  PrintAt(app.con, 22, 19, kMsgBalloon);
}

void ShowFinalPrompt(App& app) {
  SetColor(app.con, app.loan.ColorHighlightedText, app.loan.ColorMainBackground);
  PrintAt(app.con, 23, 23, kFinalPrompt);
  // N is shown as the answer given by Enter; the cursor waits on this same cell.
  PrintAt(app.con, 23, 59, "N");
}

// 14. "Any changes to this section [Y/N] "
Field FinalPromptField(App& app) {
  LoanRecord& loan = app.loan;
  DrawResults(app);
  ReachFinalPrompt(loan);
  // Read after ReachFinalPrompt, which clears the balloon flag and tests the loan anew, and kept
  // for the whole stay at the prompt.
  const bool balloon = HasBalloon(loan);
  ClearMessageArea(app);
  for (;;) {
    // The outer loop puts the note and the prompt back after help. A key with no meaning here
    // stays in the inner loop, so it neither redraws them nor repeats the sound.
    if (balloon) ShowBalloonNote(app);
    ShowFinalPrompt(app);
    for (;;) {
      const std::string key = WaitAnswerKey(app, 23, 59);
      if (key == "Y" || key == "y") {
        // Message and results are wiped before going back into the fields, as the results may no
        // longer fit the loan once it is edited.
        ClearMessageArea(app);
        ClearResults(app);
        return Field::LoanName;
      }
      if (key == "N" || key == "n" || keys::IsEnter(key) || keys::IsDown(key) || keys::IsRight(key)) {
        // Done only when the user accepts the section; leaving with Esc skips it.
        HandOnDerivedValues(loan);
        return LeaveFor(app, state::kInfoDoneOptStart);
      }
      if (keys::IsUp(key) || keys::IsLeft(key)) {
        ClearMessageArea(app);
        ClearResults(app);
        return LeaveBackward(Field::FinalPrompt, loan).next;
      }
      if (keys::IsEsc(key)) return LeaveFor(app, state::kInfoMenu);
      if (keys::IsF1(key)) {
        ShowHelp(app, balloon ? BalloonHelpText() : InfoHelpText(Field::FinalPrompt));
        // Leaves only the inner loop, so the prompt is drawn again and the user is still asked.
        break;
      }
    }
  }
}

Field RunField(App& app, Field field) {
  switch (field) {
    case Field::LoanName:
      return LoanNameField(app);
    case Field::InterestType:
      return InterestTypeField(app);
    case Field::LoanAmount:
    case Field::TermYears:
    case Field::InterestRate:
    case Field::PaymentsPerYear:
    case Field::PaymentAmount:
    case Field::CurrentBalance:
      // A number field listed above without a row in the table would drop out to Done and close
      // the screen with no exit code set.
      for (const NumberFieldRow& row : kNumberFields) {
        if (row.field == field) return RunNumberField(app, row);
      }
      break;
    case Field::ReportDate:
      return ReportDateField(app);
    case Field::Calculator:
      return CalculatorField(app);
    case Field::LastPaid:
      return LastPaidField(app);
    case Field::NextPayment:
      return NextPaymentField(app);
    case Field::FinalPayment:
      return FinalPaymentField(app);
    case Field::FinalPrompt:
      return FinalPromptField(app);
    case Field::Done:
      break;
  }
  return Field::Done;
}

// Prepares the record for the entry code and names the first field.
Field EnterWith(App& app) {
  LoanRecord& loan = app.loan;
  // A copy, because the branches clear StateCode while the code is still being compared.
  const std::string code = loan.StateCode;
  // This return and the calculator's resume in the middle of the walk and skip the report date
  // below, so the date already in the record is kept.
  if (code == state::kOptInfoEnd) {
    loan.StateCode.clear();
    loan.PaymentsBeforeFinal = 0;
    return Field::FinalPayment;
  }
  if (code == state::kCbcInfo) {
    loan.StateCode.clear();
    return Field::Calculator;
  }
  if (code == state::kMenuInfoClr) {
    ClearLoan(loan);
  } else if (code == state::kMenuInfoMod) {
    loan.StateCode.clear();
    // Worked out again when Payments per Year is left with all terms known.
    loan.ComputedPayment = 0;
  } else if (code == state::kOptInfoStart) {
    loan.StateCode.clear();
  }
  // Reached by the entries that start at the Loan Name: the report date is built anew from today's
  // date, replacing one typed on an earlier visit.
  loan.ReportDate = BuildReportDate(TodayText(app.con));
  return Field::LoanName;
}

}  // namespace

void RunInfo(App& app) {
  // The order matters: the entry may clear the loan, the defaults then fill the gaps, and only
  // after that is the screen drawn from the record.
  Field field = EnterWith(app);
  FillInfoDefaults(app.loan);
  DrawInfoScreen(app, ShowsInterestOnly(app.loan));
  while (field != Field::Done) field = RunField(app, field);
  Locate(app.con, 23, 1, false);
}

}  // namespace amortix
