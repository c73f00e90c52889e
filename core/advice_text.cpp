/*
 * Keeps the advice wording and its layout numbers in one table that callers read through a shared
 * const reference.
 */
#include "core/advice_text.h"

namespace amortix {

const std::vector<AdviceParagraph>& AdviceParagraphs() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Values go by position: screenRow, headingColumn, heading, lines. The headings stand
  // seven rows apart (4, 11, 18), which leaves six rows under each of the first two for its lines.
  static const std::vector<AdviceParagraph> paragraphs = {
      {4,
       31,
       "CHOOSE YOUR FUTURE",
       {"With the Savings Chart as a guide, you should be able to develop",
        "a reduction plan that suits your finances: for example, a modest",
        "payment increase every month plus larger principal reductions",
        "whenever you can afford them.  Remember that the sooner the extra",
        "payments are made, the greater the savings will be."}},
      {11,
       30,
       "PREPAYMENT PENALTY ?",
       {"If a prepayment penalty applies, keep your extra payments",
        "below the annual activating level, usually 20% of the balance per",
        "year, and talk to your lender before paying more than that.  Such",
        "penalties are seldom enforced except when the property is sold,",
        "and they usually expire after the first 5 years of the loan."}},
      {18,
       31,
       "NOTIFY YOUR LENDER",
       {"Be certain to notify your lender of your intentions to",
        "make extra payments.  Send each extra amount together with your",
        "regular payment and mark it on the check to be applied to the", "\"BALANCE ON PRINCIPAL\"."}},
  };
  return paragraphs;
}

}  // namespace amortix
