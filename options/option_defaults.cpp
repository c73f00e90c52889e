/*
 * Replaces letters outside the known choices and numbers not above zero; a month above 12 passes
 * through here and is dealt with when its field is confirmed.
 */
#include "options/option_defaults.h"

namespace amortix::options {

void ApplyOptionDefaults(LoanRecord& loan) {
  if (loan.ChartType != "F" && loan.ChartType != "P" && loan.ChartType != "A") loan.ChartType = "F";
  if (loan.OutputDevice != "S" && loan.OutputDevice != "P") loan.OutputDevice = "S";
  if (loan.CompactPrintout != "Y" && loan.CompactPrintout != "N") loan.CompactPrintout = "N";
  if (loan.SubTotalsMonth <= 0) loan.SubTotalsMonth = 12;
  if (loan.NextPaymentNumber <= 0) loan.NextPaymentNumber = 1;
  if (loan.AnnualReductionMonth <= 0) loan.AnnualReductionMonth = 1;
}

}  // namespace amortix::options
