/*
 * Edits one date of the loan in place, part by part, with no copy to fall back on. EditDate hands
 * a reference to the current part to EditNumber, then lets ValidateDatePart decide whether to move
 * on, stay, or empty a part and return to it. Since typing changes the record at once, leaving by
 * Escape does not restore the old date.
 */
#include "loan/info_dates.h"

#include "console/keys.h"
#include "loan/info_fields.h"
#include "loan/info_layout.h"
#include "loan/info_messages.h"

namespace amortix {
namespace {

// Returns the record's own float, so whatever the editor stores is already in the loan. The final
// date is handled after the switch so that every path returns a reference.
float& PartValue(LoanRecord& loan, LoanDate which, DatePart part) {
  switch (which) {
    case LoanDate::LastPaid:
      return part == DatePart::Month ? loan.LastPaidMonth
             : part == DatePart::Day ? loan.LastPaidDay
                                     : loan.LastPaidYear;
    case LoanDate::NextPayment:
      return part == DatePart::Month ? loan.NextPaymentMonth
             : part == DatePart::Day ? loan.NextPaymentDay
                                     : loan.NextPaymentYear;
    case LoanDate::FinalPayment:
      break;
  }
  return part == DatePart::Month ? loan.FinalPaymentMonth
         : part == DatePart::Day ? loan.FinalPaymentDay
                                 : loan.FinalPaymentYear;
}

}  // namespace

DateMove EditDate(App& app, LoanDate which) {
  LoanRecord& loan = app.loan;
  const bool isFinal = which == LoanDate::FinalPayment;
  // EditNumber asks this before its own digit handling, which would otherwise take Del for the
  // single part. It marks the loan changed itself, because EditNumber does not do so for special
  // keys. The part being edited stays current.
  const SpecialKeys special = [&app, &loan, isFinal](const std::string& key) {
    if (!isFinal || !keys::IsDel(key)) return Special::NotMine;
    SetDate(loan, LoanDate::FinalPayment, {});
    loan.LoanChanged = 1;
    DrawDate(app, LoanDate::FinalPayment, true);
    return Special::Reenter;
  };
  DrawDate(app, which, true);
  DatePart part = DatePart::Month;
  for (;;) {
    // Built anew on each pass, since the column, the value and the digit limit depend on the part.
    const NumberField field{DateRow(which),
                            DatePartCursorColumn(part),
                            NumberRef::Of(PartValue(loan, which, part)),
                            {.digitLimit = part == DatePart::Year ? 4 : 2, .acceptsPoint = false},
                            [&app, which, part](bool) { DrawDatePart(app, which, part); },
                            {},
                            {},
                            isFinal ? InfoHint::FinalDate : InfoHint::PaymentDate,
                            isFinal ? InfoField::FinalPayment : InfoField::NextPayment,
                            true};
    // Moves backward leave the part unchecked. That is enough, because Done can be reached only by
    // going forward through the later parts again. A continue here restarts the loop, while the
    // break of Forward leads to the check.
    switch (EditNumber(app, field, special)) {
      case Move::Escape:
        return DateMove::Escape;
      case Move::Up:
        DrawDate(app, which, false);
        return DateMove::Back;
      case Move::Help:
        part = DatePart::Month;
        continue;
      case Move::Left:
        if (part == DatePart::Month) {
          DrawDate(app, which, false);
          return DateMove::Back;
        }
        part = part == DatePart::Year ? DatePart::Day : DatePart::Month;
        continue;
      case Move::Forward:
        break;
    }
    const DatePartCheck check = ValidateDatePart(loan, which, part);
    if (check.verdict == DatePartVerdict::Refused) {
      // The part emptied may not be the one just left: 2/29/1995 is refused at the year, but the
      // day becomes 0 and is edited next, with the year kept.
      PartValue(loan, which, check.clear) = 0;
      DrawDate(app, which, true);
      ShowMessage(app, check.message);
      part = check.clear;
      continue;
    }
    if (check.verdict == DatePartVerdict::Stay) continue;
    if (part == DatePart::Year) {
      DrawDate(app, which, false);
      return DateMove::Done;
    }
    part = part == DatePart::Month ? DatePart::Day : DatePart::Year;
  }
}

}  // namespace amortix
