#pragma once
// The rows of the command line's tables, walked once for every format that
// writes them (CSV here, JSON in json/): a chart line per year, a line per
// payment of the schedule. `onRow` gets each row as the engine closes it;
// the loan must be derived and its options set.

#include <cstdint>

#include "core/loan_record.h"
#include "engine/amortization_engine.h"
#include "options/fiscal_year.h"

namespace amortix::csv {

struct ChartRow {
  int line = 0;                                                // 1 for the first year
  std::int64_t beginBalance = 0, principal = 0, interest = 0;  // cents
};

struct ScheduleRow {
  float number = 0;  // the schedule's payment number
  float month = 0, day = 0, year = 0;
  std::int64_t payment = 0, principal = 0, interest = 0, balance = 0;  // cents
  int fiscalYear = 0;                                                  // named after the calendar year in which it ends
  const EngineState* run = nullptr;  // the run at this row while onRow runs: what its events did (engine/row_notes.h)
};

// The year lines of a started run (the loan chart's base run or the
// accelerated chart's run), the final one included.
template <class OnRow>
void ForEachChartRow(EngineState run, OnRow&& onRow) {
  int line = 0;
  RunToEndEach(run, [&](const EngineState& s) {
    onRow(ChartRow{++line, s.cents.yearBeginBalance, s.cents.yearPrincipal, s.cents.yearInterest});
  });
}

// Every payment of the amortize schedule (the accelerated run, numbered
// from the next payment number).
template <class OnRow>
void ForEachScheduleRow(const LoanRecord& loan, OnRow&& onRow) {
  const float firstNumber = NextPaymentNumberOf(loan);
  const int subTotalsMonth = static_cast<int>(SubTotalsMonthOf(loan));
  EngineState run = StartAcceleratedRun(loan, YearNumbering::Schedule);
  // A fiscal year is named after the year in which it ends, taken from its
  // first payment, so the records of one subtotal block share the name.
  bool yearStarts = true;
  int fiscalYear = 0;
  for (StepResult step; (step = StepPayment(run)) != StepResult::Done;) {
    if (yearStarts) fiscalYear = options::FiscalYearOf(run.paymentMonth, run.paymentYear, subTotalsMonth);
    yearStarts = step != StepResult::Payment;
    const EngineCents& c = run.cents;
    onRow(ScheduleRow{firstNumber - 1 + run.paymentCount, run.paymentMonth, run.paymentDay, run.paymentYear, c.payment,
                      c.principal, c.interest, c.balance, fiscalYear, &run});
  }
}

}  // namespace amortix::csv
