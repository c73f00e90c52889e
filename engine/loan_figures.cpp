/*
 * Runs a loan to its end without extra payments and, if it has any, again with them, reducing each
 * run to one set of figures. RunFigures takes its totals from the run and the final date from
 * where the state stopped; FiguresOf then decides whether each final payment still counts as a
 * balloon.
 */
#include "engine/loan_figures.h"

#include "engine/amortization_engine.h"

namespace amortix {
namespace {

LoanFigures RunFigures(const LoanRecord& loan, RunKind kind) {
  EngineState state = StartRun(loan, kind);
  // The regular payment the loan starts with (events may change it later).
  const double regular = state.RegularPayment();
  const RunTotals totals = RunToEndEach(state, [](const EngineState&) {});
  LoanFigures figures;
  // A regular payment of 800 with an increase of 50 is reported as 850 for the accelerated run,
  // 800 for the base.
  figures.payment = regular + (kind == RunKind::Accelerated ? loan.PaymentIncrease : 0);
  figures.payments = totals.paymentCount;
  figures.finalMonth = state.paymentMonth;
  figures.finalDay = state.paymentDay;
  figures.finalYear = state.paymentYear;
  figures.totalInterest = totals.totalInterest;
  figures.totalPaid = totals.totalPaid;
  figures.balloon = totals.finalPayment;
  return figures;
}

}  // namespace

LoanComparison FiguresOf(LoanRecord& loan) {
  LoanComparison comparison;
  const BaseSummaryResult summary = BaseSummary(loan);
  comparison.base = RunFigures(loan, RunKind::Base);
  // RunFigures stores the final payment here whatever its kind, so it is cleared unless the flag
  // is "B".
  if (loan.BalloonFlag != "B") comparison.base.balloon = 0;
  comparison.hasExtras = loan.PrincipalReduction != 0 || loan.AnnualReduction != 0 || loan.PaymentIncrease != 0;
  if (comparison.hasExtras) {
    comparison.extras = RunFigures(loan, RunKind::Accelerated);
    // The accelerated chart's rule: a balloon remains only when no payment was saved.
    const AcceleratedSavings savings =
        AcceleratedTotals(summary, RunTotals{comparison.extras.payments, 0, comparison.extras.totalInterest,
                                             comparison.extras.totalPaid, comparison.extras.balloon, 0});
    comparison.extras.balloon = HasBalloon(loan) ? savings.finalPaymentShown : 0;
  } else {
    comparison.extras = comparison.base;
  }
  return comparison;
}

}  // namespace amortix
