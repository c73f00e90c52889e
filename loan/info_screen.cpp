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

Field LeaveFor(App& app, std::string_view code) {
  app.loan.StateCode = code;
  return Field::Done;
}

// Draws what a field rule changed outside its own field, then its message.
void DrawOutcome(App& app, const LeaveOutcome& outcome) {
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
  if (!outcome.message.empty()) ShowMessage(app, outcome.message);
}

// Applies the rule of the field left forward and draws its outcome; the
// field to go to, or none when the user stays in `field`.
std::optional<Field> LeaveForward(App& app, Field field) {
  const LeaveOutcome outcome = LeaveField(field, app.loan);
  DrawOutcome(app, outcome);
  if (outcome.next == field) return std::nullopt;
  return outcome.next;
}

std::function<void(bool)> Drawer(App& app, const ValueSpot& spot, NumberRef value) {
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
                        InfoHelp::LoanName,
                        true,
                        true};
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
    ShowHint(app, IsSimpleInterest(loan) ? InfoHint::InterestSimple : InfoHint::InterestMortgage);
    DrawInterestType(app, true);
    const std::string key = WaitFieldKey(app, IsSimpleInterest(loan) ? 6 : 5, kTypeMarkColumn);
    if (keys::IsEsc(key)) return LeaveFor(app, state::kInfoMenu);
    if (keys::IsF1(key)) {
      ShowHelp(app, InfoHelp::InterestType);
    } else if (keys::IsSpace(key)) {
      loan.InterestType = IsSimpleInterest(loan) ? "M" : "S";
      loan.LoanChanged = 1;
    } else if (keys::IsUp(key) || keys::IsLeft(key)) {
      DrawInterestType(app, false);
      return Field::LoanName;
    } else if (keys::IsDown(key) || keys::IsEnter(key) || keys::IsRight(key)) {
      DrawInterestType(app, false);
      return *LeaveForward(app, Field::InterestType);
    }
  }
}

// Runs a number field until it is left forward or back (never Move::Help:
// after the help the field is entered again).
Move EditNumberField(App& app, const NumberField& field, const SpecialKeys& special = {}) {
  for (;;) {
    const Move move = EditNumber(app, field, special);
    if (move != Move::Help) return move;
  }
}

// 3. Loan Amount
Field LoanAmountField(App& app) {
  LoanRecord& loan = app.loan;
  const NumberRef value = NumberRef::Of(loan.LoanAmount);
  const NumberField field{kAmountSpot.row,
                          kAmountSpot.lastDigitColumn,
                          value,
                          {.decimals = 2},
                          Drawer(app, kAmountSpot, value),
                          [&loan] { return loan.LoanAmount > kMaxLoanAmount; },
                          kMsgLoanAmountTooLarge,
                          InfoHint::LoanAmount,
                          InfoHelp::LoanAmount};
  switch (EditNumberField(app, field)) {
    case Move::Escape:
      return LeaveFor(app, state::kInfoMenu);
    case Move::Forward:
      return *LeaveForward(app, Field::LoanAmount);
    default:
      return Field::InterestType;
  }
}

// 4. Term in Years
Field TermYearsField(App& app) {
  LoanRecord& loan = app.loan;
  const NumberRef value = NumberRef::Of(loan.TermYears);
  const NumberField field{kTermSpot.row,
                          kTermSpot.lastDigitColumn,
                          value,
                          {.decimals = 3, .digitLimit = 3},
                          Drawer(app, kTermSpot, value),
                          [&loan] { return loan.TermYears > kMaxTermYears; },
                          kMsgTooManyYears,
                          InfoHint::TermYears,
                          InfoHelp::TermYears};
  for (;;) {
    switch (EditNumberField(app, field)) {
      case Move::Escape:
        return LeaveFor(app, state::kInfoMenu);
      case Move::Forward:
        if (const std::optional<Field> next = LeaveForward(app, Field::TermYears)) return *next;
        continue;
      default:
        return Field::LoanAmount;
    }
  }
}

// 5. Interest Rate
Field InterestRateField(App& app) {
  LoanRecord& loan = app.loan;
  const NumberRef value = NumberRef::Of(loan.InterestRate);
  const NumberField field{kRateSpot.row,
                          kRateSpot.lastDigitColumn,
                          value,
                          {.decimals = 4, .digitLimit = 2},
                          Drawer(app, kRateSpot, value),
                          [&loan] { return loan.InterestRate > kMaxInterestRate; },
                          kMsgRateTooLarge,
                          InfoHint::InterestRate,
                          InfoHelp::InterestRate};
  for (;;) {
    switch (EditNumberField(app, field)) {
      case Move::Escape:
        return LeaveFor(app, state::kInfoMenu);
      case Move::Forward:
        if (const std::optional<Field> next = LeaveForward(app, Field::InterestRate)) return *next;
        continue;
      default:
        return Field::TermYears;
    }
  }
}

// 6. Payments per Year
Field PaymentsPerYearField(App& app) {
  LoanRecord& loan = app.loan;
  const NumberRef value = NumberRef::Of(loan.PaymentsPerYear);
  const bool termsKnown = loan.LoanAmount != 0 && loan.TermYears != 0 && loan.InterestRate != 0;
  const NumberField field{kPerYearSpot.row,
                          kPerYearSpot.lastDigitColumn,
                          value,
                          {.digitLimit = 2, .digits = "12456", .acceptsPoint = false, .backspaceAllowed = termsKnown},
                          Drawer(app, kPerYearSpot, value),
                          {},
                          {},
                          InfoHint::PaymentsPerYear,
                          InfoHelp::PaymentsPerYear};
  for (;;) {
    switch (EditNumberField(app, field)) {
      case Move::Escape:
        return LeaveFor(app, state::kInfoMenu);
      case Move::Up:
      case Move::Left:
      case Move::Help:  // not returned
        return Field::InterestRate;
      case Move::Forward:
        break;
    }
    if (const std::optional<Field> next = LeaveForward(app, Field::PaymentsPerYear)) return *next;
  }
}

// 7. Payment Amount
Field PaymentAmountField(App& app) {
  LoanRecord& loan = app.loan;
  const NumberRef value = NumberRef::Of(loan.PaymentAmount);
  const NumberField field{
      kPaymentSpot.row,          kPaymentSpot.lastDigitColumn,     value,
      {.decimals = 2},           Drawer(app, kPaymentSpot, value), [&loan] { return loan.PaymentAmount > kMaxPayment; },
      kMsgPaymentAmountTooLarge, InfoHint::PaymentAmount,          InfoHelp::PaymentAmount};
  const SpecialKeys special = [&app, &loan](const std::string& key) {
    if (keys::IsSpace(key)) {
      loan.PaymentAmount = loan.ComputedPayment;
      loan.LoanChanged = 1;
      return Special::Reenter;
    }
    if (key != "I" && key != "i") return Special::NotMine;
    if (IsSimpleInterest(loan)) {
      ShowMessage(app, kMsgInterestOnlyMortgage);
      return Special::Reenter;
    }
    if (loan.ComputedPayment <= 0) return Special::Handled;
    if (loan.PaymentAmount == 0) {
      ApplyInterestOnlyPayment(loan);
      loan.LoanChanged = 1;
      DrawValue(app, kBalanceSpot, loan.CurrentBalance, false);
      return Special::Reenter;
    }
    if (loan.PaymentAmount != InterestOnlyPayment(loan)) {
      ShowMessage(app, kMsgInterestOnlyDelete);
      return Special::Reenter;
    }
    return Special::Handled;
  };
  for (;;) {
    switch (EditNumberField(app, field, special)) {
      case Move::Escape:
        return LeaveFor(app, state::kInfoMenu);
      case Move::Up:
      case Move::Left:
      case Move::Help: {  // not returned
        const LeaveOutcome outcome = BackFromPaymentAmount(loan);
        DrawOutcome(app, outcome);
        return outcome.next;
      }
      case Move::Forward:
        break;
    }
    if (const std::optional<Field> next = LeaveForward(app, Field::PaymentAmount)) return *next;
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
                        InfoHelp::ReportDate,
                        false,
                        false};
  switch (EditText(app, field)) {
    case Move::Escape:
      return LeaveFor(app, state::kInfoMenu);
    case Move::Forward:
      return Field::CurrentBalance;
    default:
      return Field::PaymentAmount;
  }
}

// 9. Current Balance
Field CurrentBalanceField(App& app) {
  LoanRecord& loan = app.loan;
  const NumberRef value = NumberRef::Of(loan.CurrentBalance);
  const NumberField field{
      kBalanceSpot.row,    kBalanceSpot.lastDigitColumn,     value,
      {.decimals = 2},     Drawer(app, kBalanceSpot, value), [&loan] { return CurrentBalanceTooLarge(loan); },
      kMsgBalanceTooLarge, InfoHint::CurrentBalance,         InfoHelp::CurrentBalance};
  const SpecialKeys special = [&loan](const std::string& key) {
    if (!keys::IsSpace(key)) return Special::NotMine;
    loan.CurrentBalance = loan.LoanAmount;
    loan.LoanChanged = 1;
    return Special::Reenter;
  };
  for (;;) {
    switch (EditNumberField(app, field, special)) {
      case Move::Escape:
        return LeaveFor(app, state::kInfoMenu);
      case Move::Up:
      case Move::Left:
      case Move::Help:  // not returned
        return Field::ReportDate;
      case Move::Forward:
        break;
    }
    if (const std::optional<Field> next = LeaveForward(app, Field::CurrentBalance)) return *next;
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
      ShowHelp(app, InfoHelp::Calculator);
      continue;
    }
    if (keys::IsUp(key) || keys::IsLeft(key)) {
      DrawCalculatorMark(app, false, false);
      return Field::CurrentBalance;
    }
    if (keys::IsEsc(key)) return LeaveFor(app, state::kInfoMenu);
    const LeaveOutcome outcome = LeaveCalculator(loan);
    if (!outcome.message.empty()) {
      DrawCalculatorMark(app, false, false);
      DrawOutcome(app, outcome);
      return outcome.next;
    }
    if (keys::IsSpace(key)) {
      chosen = !chosen;
    } else if (keys::IsDown(key) || keys::IsEnter(key)) {
      DrawCalculatorMark(app, false, false);
      if (chosen) return LeaveFor(app, state::kInfoCbc);
      return outcome.next;
    }
  }
}

// 11. Last Payment Paid / Date of Loan (simple interest only)
Field LastPaidField(App& app) {
  switch (EditDate(app, LoanDate::LastPaid)) {
    case DateMove::Escape:
      return LeaveFor(app, state::kInfoMenu);
    case DateMove::Back:
      return Field::Calculator;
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
        return IsSimpleInterest(loan) ? Field::LastPaid : Field::Calculator;
      case DateMove::Done:
        break;
    }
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
        return Field::NextPayment;
      case DateMove::Done:
        break;
    }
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
  PrintAt(app.con, 23, 59, "N");
}

// 14. "Any changes to this section [Y/N] "
Field FinalPromptField(App& app) {
  LoanRecord& loan = app.loan;
  DrawResults(app);
  ReachFinalPrompt(loan);
  const bool balloon = HasBalloon(loan);
  ClearMessageArea(app);
  for (;;) {
    if (balloon) ShowBalloonNote(app);
    ShowFinalPrompt(app);
    for (;;) {
      const std::string key = WaitAnswerKey(app, 23, 59);
      if (key == "Y" || key == "y") {
        ClearMessageArea(app);
        ClearResults(app);
        return Field::LoanName;
      }
      if (key == "N" || key == "n" || keys::IsEnter(key) || keys::IsDown(key) || keys::IsRight(key)) {
        HandOnDerivedValues(loan);
        return LeaveFor(app, state::kInfoDoneOptStart);
      }
      if (keys::IsUp(key) || keys::IsLeft(key)) {
        ClearMessageArea(app);
        ClearResults(app);
        return Field::FinalPayment;
      }
      if (keys::IsEsc(key)) return LeaveFor(app, state::kInfoMenu);
      if (keys::IsF1(key)) {
        ShowHelp(app, balloon ? InfoHelp::Balloon : InfoHelp::FinalPrompt);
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
      return LoanAmountField(app);
    case Field::TermYears:
      return TermYearsField(app);
    case Field::InterestRate:
      return InterestRateField(app);
    case Field::PaymentsPerYear:
      return PaymentsPerYearField(app);
    case Field::PaymentAmount:
      return PaymentAmountField(app);
    case Field::ReportDate:
      return ReportDateField(app);
    case Field::CurrentBalance:
      return CurrentBalanceField(app);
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
  const std::string code = loan.StateCode;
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
    loan.ComputedPayment = 0;
  } else if (code == state::kOptInfoStart) {
    loan.StateCode.clear();
  }
  loan.ReportDate = BuildReportDate(TodayText(app.con));
  return Field::LoanName;
}

}  // namespace

void RunInfo(App& app) {
  Field field = EnterWith(app);
  DrawInfoScreen(app, ShowsInterestOnly(app.loan));
  while (field != Field::Done) field = RunField(app, field);
  Locate(app.con, 23, 1, false);
}

}  // namespace amortix
