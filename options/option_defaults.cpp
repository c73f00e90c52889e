#include "options/option_defaults.h"

#include "core/analysis_choice.h"

namespace amortix::options {

void ApplyOptionDefaults(LoanRecord& loan) {
  if (!ChartKindNamed(loan.ChartType)) SetChart(loan, ChartKind::LoanSavings);
  if (!OutputKindNamed(loan.OutputDevice)) SetOutput(loan, OutputKind::Screen);
  if (loan.CompactPrintout != "Y" && loan.CompactPrintout != "N") loan.CompactPrintout = "N";
  // An unset month or number takes what a run would take for it; a value
  // out of range is the screen's to refuse.
  if (loan.SubTotalsMonth <= 0) loan.SubTotalsMonth = SubTotalsMonthOf(loan);
  if (loan.NextPaymentNumber <= 0) loan.NextPaymentNumber = NextPaymentNumberOf(loan);
  if (loan.AnnualReductionMonth <= 0) loan.AnnualReductionMonth = AnnualReductionMonthOf(loan);
}

}  // namespace amortix::options
