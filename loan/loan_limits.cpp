/*
 * Tests single characters for the loan name and report date.
 */
#include "loan/loan_limits.h"

namespace amortix {

bool LoanNameAccepts(unsigned char ch) {
  // 38 to 59 runs from & to ; with the digits.
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == ' ' || ch == '#' || (ch >= 38 && ch <= 59);
}

bool ReportDateAccepts(unsigned char ch) {
  // 44 to 57 runs from comma to 9.
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == ' ' || (ch >= 44 && ch <= 57);
}

}  // namespace amortix
