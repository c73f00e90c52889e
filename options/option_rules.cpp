/*
 * Checks the analysis options field by field and words the refusals. ConfirmOption is the core: it
 * judges one field, may replace a bad value in the record, and returns a Verdict. ConfirmOptions
 * fills in defaults and then walks the fields in NextField's order, stopping at the first one it
 * cannot settle. CheckOption puts a single field through the same rules on a copy, and Acceptable
 * answers yes or no without changing the record.
 */
#include "options/option_rules.h"

#include "console/picture_format.h"
#include "core/analysis_choice.h"
#include "options/extra_payments.h"
#include "options/fiscal_year.h"
#include "options/option_defaults.h"

namespace amortix::options {
namespace {

// The extra payment a field holds (the increase for any other field).
ExtraPayment ExtraOf(int field) {
  if (field == kPrincipalField) return ExtraPayment::PrincipalReduction;
  if (field == kAnnualField) return ExtraPayment::AnnualReduction;
  return ExtraPayment::PaymentIncrease;
}

Verdict ConfirmAmount(LoanRecord& loan, int field) {
  const ExtraPayment extra = ExtraOf(field);
  // Kept in a variable because the amount is zeroed before the verdict is chosen, and a second
  // test would then see 0.
  const bool tooLarge = ExtraPaymentTooLarge(loan, extra);
  if (tooLarge || ExtraPaymentTooSmall(loan, extra)) {
    SetExtraPayment(loan, extra, 0);
    return tooLarge ? Verdict::TooLarge : Verdict::TooSmall;
  }
  // An increase of 0 normally means no extra payment, but the accelerated chart needs at least one
  // of the three.
  if (field == kIncreaseField && IncreaseRequired(loan) && loan.PaymentIncrease == 0) return Verdict::Stay;
  return Verdict::Accepted;
}

Verdict ConfirmStartingMonth(LoanRecord& loan) {
  const float month = loan.AnnualReductionMonth;
  // A month below 1 is left as it is, while one of 13 or more, or one without a payment, is set to
  // 0.
  if (month < 1) return Verdict::Stay;
  if (month >= 13) {
    loan.AnnualReductionMonth = 0;
    return Verdict::Reset;
  }
  if (IsPaymentMonth(loan, month)) return Verdict::Accepted;
  loan.AnnualReductionMonth = 0;
  return Verdict::NoPaymentThatMonth;
}

std::string Trimmed(std::string text) {
  // Text of blanks only is handled too: the first erase empties it, then npos + 1 wraps to 0 and
  // the second erases nothing.
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ShownNumber(float value) { return Trimmed(NumberText(value, NumberForm::Display)); }

// A month or number field's value out of its range, with what the field takes.
std::string OutOfRange(const LoanRecord& loan, int field, float value) {
  if (field == kStartMonthField) {
    // An empty list means that every month has a payment, so the plain range is shown instead of a
    // list.
    const std::vector<int> months = PaymentMonths(loan);
    return "Starting Month " + ShownNumber(value) + " is out of range." +
           (months.empty() ? std::string(" Enter 1 to 12.") : ValidMonthsText(months));
  }
  if (field == kSubTotalsField) return "Sub-Totals Month " + ShownNumber(value) + " is out of range. Enter 1 to 12.";
  return "Next Payment Number " + ShownNumber(value) + " is out of range. Enter 1 to " +
         ShownNumber(kLastPaymentNumber) + ".";
}

// What stops the walk at `field`; `value` is the field's value as it was.
std::string WalkMessage(const LoanRecord& loan, int field, Verdict verdict, float value) {
  switch (verdict) {
    case Verdict::TooLarge:
      return std::string(ExtraPaymentName(ExtraOf(field))) + " too large. Please redo.";
    case Verdict::TooSmall:
      return std::string(ExtraPaymentName(ExtraOf(field))) + " too small. Please redo.";
    case Verdict::TooLongForCompact:
      return Trimmed(std::string(kMsgTooLongForCompact));
    case Verdict::NoPaymentThatMonth:
      return Trimmed("Starting Month " + ShownNumber(value) + " has no payment." +
                     ValidMonthsText(PaymentMonths(loan)));
    // Stay and Reset end up here. For the increase field that means a missing extra payment, for
    // the others a value out of range.
    default:
      break;
  }
  if (field == kIncreaseField) {
    return "the accelerated chart needs a Principal Reduction, an Annual Reduction or a Payment Increase";
  }
  return Trimmed(OutOfRange(loan, field, value));
}

// The value of a month or number field.
float FieldValue(const LoanRecord& loan, int field) {
  if (field == kSubTotalsField) return loan.SubTotalsMonth;
  if (field == kNextNumberField) return loan.NextPaymentNumber;
  // Every other field gets the starting month as well. That does no harm, because WalkMessage uses
  // the value only for the three month and number fields.
  return loan.AnnualReductionMonth;
}

}  // namespace

int NextField(const LoanRecord& loan, int field) {
  // The starting month matters only with an annual reduction; without one the walk skips it, and
  // its value goes unchecked.
  if (field == kAnnualField) return loan.AnnualReduction != 0 ? kStartMonthField : kIncreaseField;
  return field + 1;
}

int PreviousField(const LoanRecord& loan, int field) {
  if (field == kIncreaseField) return loan.AnnualReduction > 0 ? kStartMonthField : kAnnualField;
  return field - 1;
}

bool IncreaseRequired(const LoanRecord& loan) {
  return ChartKindOf(loan) == ChartKind::Accelerated && loan.PrincipalReduction == 0 && loan.AnnualReduction == 0;
}

Verdict ConfirmOption(LoanRecord& loan, int field) {
  switch (field) {
    case kCompactField:
      // The limit applies only to a compact printout on a printer. A term of exactly 31 years
      // passes; a longer one switches the option to N, so confirming the field again would
      // succeed.
      if (IsCompact(loan) && IsPrinterOutput(loan) && loan.TermYears > kLongestCompactTerm) {
        loan.CompactPrintout = "N";
        return Verdict::TooLongForCompact;
      }
      return Verdict::Accepted;
    case kSubTotalsField:
      if (loan.SubTotalsMonth < 1) return Verdict::Stay;
      if (loan.SubTotalsMonth >= 13) {
        loan.SubTotalsMonth = 1;
        return Verdict::Reset;
      }
      // Accepting the month also refreshes PaymentsFirstYear, so a month changed without this call
      // leaves that count out of date. The cast drops a fraction: 12.5 is below 13 and counts as
      // 12.
      loan.PaymentsFirstYear = PaymentsInFirstFiscalYear(loan, static_cast<int>(loan.SubTotalsMonth));
      return Verdict::Accepted;
    case kNextNumberField:
      // Both ends are included: 1 and 2600 pass, while 0 and 2601 are replaced by 1.
      if (loan.NextPaymentNumber >= 1 && loan.NextPaymentNumber <= kLastPaymentNumber) return Verdict::Accepted;
      loan.NextPaymentNumber = 1;
      return Verdict::Reset;
    case kPrincipalField:
    case kAnnualField:
    case kIncreaseField:
      return ConfirmAmount(loan, field);
    case kStartMonthField:
      return ConfirmStartingMonth(loan);
    default:
      return Verdict::Accepted;
  }
}

bool Acceptable(const LoanRecord& loan, int field) {
  switch (field) {
    case kSubTotalsField:
      return loan.SubTotalsMonth >= 1 && loan.SubTotalsMonth < 13;
    case kNextNumberField:
      return loan.NextPaymentNumber >= 1 && loan.NextPaymentNumber <= kLastPaymentNumber;
    case kStartMonthField:
      return loan.AnnualReductionMonth >= 1 && loan.AnnualReductionMonth < 13 &&
             IsPaymentMonth(loan, loan.AnnualReductionMonth);
    default: {
      // Any field without a case of its own is judged by the payment increase, since ExtraOf falls
      // back to it.
      const ExtraPayment extra = ExtraOf(field);
      return !ExtraPaymentTooLarge(loan, extra) && !ExtraPaymentTooSmall(loan, extra);
    }
  }
}

std::string ValidMonthsText(const std::vector<int>& months) {
  std::string text = " Valid Months are";
  // No separator is added, so the gaps between the months must come from NumberText.
  for (int month : months) text += NumberText(static_cast<float>(month), NumberForm::Display);
  return text;
}

Result<void> ConfirmOptions(LoanRecord& loan) {
  // Must come before the walk: a month still at 0 would otherwise be answered with Stay and
  // refused.
  ApplyOptionDefaults(loan);
  for (int field = kChartField; field != kProceedField; field = NextField(loan, field)) {
    // Read before ConfirmOption can overwrite it, so the message names the value that was given: a
    // starting month of 13 is set to 0 but reported as 13.
    const float value = FieldValue(loan, field);
    // A sub-totals month of 14 gives Reset and becomes 1; the second confirmation accepts that 1
    // and counts the first year's payments for it.
    Verdict verdict = ConfirmOption(loan, field);
    // The field entered again with its first value, and Enter again.
    if (verdict == Verdict::Reset && field != kStartMonthField) verdict = ConfirmOption(loan, field);
    if (verdict != Verdict::Accepted) return Refusal{WalkMessage(loan, field, verdict, value)};
  }
  return {};
}

Result<void> CheckOption(const LoanRecord& loan, int field) {
  // The copy takes any correction, so the caller's record keeps its value even when the field is
  // refused.
  LoanRecord confirmed = loan;
  const Verdict verdict = ConfirmOption(confirmed, field);
  if (verdict == Verdict::Accepted) return {};
  // There is no second confirmation here, so a sub-totals month of 14 is refused, and the value
  // comes from the original because the copy already holds 1.
  return Refusal{WalkMessage(confirmed, field, verdict, FieldValue(loan, field))};
}

}  // namespace amortix::options
