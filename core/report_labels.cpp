/*
 * Turns loan record values into the texts the reports show for interest type and next payment
 * date.
 */
#include "core/report_labels.h"

#include "console/picture_format.h"

namespace amortix {
namespace {

std::string DatePartText(float part) {
  std::string text = NumberText(part, NumberForm::String);
  // Drops one leading blank, so " 3" becomes "3"; a text starting otherwise stays whole.
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

std::string InterestTypeText(const LoanRecord& loan) { return loan.InterestType == "M" ? "Mortgage" : "  Simple"; }

std::string NextPaymentDateText(const LoanRecord& loan) {
  return DatePartText(loan.NextPaymentMonth) + "/" + DatePartText(loan.NextPaymentDay) + "/" +
         DatePartText(loan.NextPaymentYear);
}

}  // namespace amortix
