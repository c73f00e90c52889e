#include "csv/csv_tables.h"

#include <span>

#include "csv/csv_format.h"
#include "engine/amortization_engine.h"
#include "engine/savings_table.h"
#include "options/fiscal_year.h"

namespace amortix::csv {
namespace {

// Appends one record with the leading field first when there is one.
struct RecordWriter {
  std::string& out;
  const std::optional<std::string>& leading;

  void operator()(std::vector<std::string> fields) const {
    if (leading) fields.insert(fields.begin(), *leading);
    AppendRecord(out, fields);
  }
};

// The loan as a screen report starts on it: the user's extras at the top of
// the ladders, and the base summary's count of payments before the final one.
LoanRecord ReportLoan(const LoanRecord& loan) {
  LoanRecord copy = loan;
  copy.ScreenReductionLadder[0] = copy.PrincipalReduction;
  copy.ScreenIncreaseLadder[0] = copy.PaymentIncrease;
  BaseSummary(copy);
  return copy;
}

void ChartRecords(const RecordWriter& write, EngineState run) {
  int line = 0;
  RunToEndEach(run, [&](const EngineState& s) {
    line += 1;
    write({std::to_string(line), Money(s.yearBeginBalance), Money(s.yearPrincipal), Money(s.yearInterest)});
  });
}

void SavingsRecords(const RecordWriter& write, LoanRecord& loan) {
  FillScreenReductionLadder(loan);
  FillScreenIncreaseLadder(loan);
  EngineState base = StartBaseRun(loan);
  const SavingsBase savingsBase = SavingsBaseOf(RunToEndEach(base, [](const EngineState&) {}));
  const bool balloonShown = HasBalloon(loan);
  const bool yearsShown = loan.PaymentsPerYear <= 12;
  for (SavingsSectionKind kind : {SavingsSectionKind::Reduction, SavingsSectionKind::Increase}) {
    SavingsSection section = StartScreenSavingsSection(loan, kind);
    for (SavingsRow row; NextSavingsRow(loan, savingsBase, section, row);) {
      write({kind == SavingsSectionKind::Reduction ? "reduction" : "increase", Money(row.amount),
             Money(row.interestSaved), Money(row.interestExpense), balloonShown ? Money(row.balloon) : "",
             Count(row.paymentCount), yearsShown ? Count(row.years) : "", yearsShown ? Count(row.months) : "",
             yearsShown ? "" : Count(row.paymentsSaved)});
    }
  }
}

void ScheduleRecords(const RecordWriter& write, const LoanRecord& loan) {
  const float firstNumber = loan.NextPaymentNumber == 0 ? 1.0f : loan.NextPaymentNumber;
  const int subTotalsMonth =
      loan.SubTotalsMonth >= 1 && loan.SubTotalsMonth <= 12 ? static_cast<int>(loan.SubTotalsMonth) : 12;
  EngineState run = StartAcceleratedRun(loan, YearNumbering::Schedule);
  // A fiscal year is named after the year in which it ends, taken from its
  // first payment, so the records of one subtotal block share the name.
  bool yearStarts = true;
  int fiscalYear = 0;
  for (StepResult step; (step = StepPayment(run)) != StepResult::Done;) {
    if (yearStarts) fiscalYear = options::FiscalYearOf(run.paymentMonth, run.paymentYear, subTotalsMonth);
    yearStarts = step != StepResult::Payment;
    write({Count(firstNumber - 1 + run.paymentCount), Date(run.paymentMonth, run.paymentDay, run.paymentYear),
           Money(run.payment), Money(run.principal), Money(run.interest), Money(run.balance),
           std::to_string(fiscalYear)});
  }
}

}  // namespace

std::vector<std::string> Header(Analysis analysis, const std::optional<std::string>& leading) {
  std::vector<std::string> names;
  if (leading) names.push_back(*leading);
  switch (analysis) {
    case Analysis::LoanChart:
    case Analysis::AcceleratedChart:
      names.insert(names.end(), {"year", "begin_balance", "principal", "interest"});
      break;
    case Analysis::SavingsChart:
      names.insert(names.end(), {"section", "amount", "interest_saved", "interest_expense", "balloon_payment",
                                 "payments", "years", "months", "payments_saved"});
      break;
    case Analysis::Schedule:
      names.insert(names.end(), {"number", "date", "payment", "principal", "interest", "balance", "fiscal_year"});
      break;
  }
  return names;
}

void AppendRecords(std::string& out, const LoanRecord& loan, Analysis analysis,
                   const std::optional<std::string>& leading) {
  const RecordWriter write{out, leading};
  LoanRecord report = ReportLoan(loan);
  switch (analysis) {
    case Analysis::LoanChart:
      ChartRecords(write, StartBaseRun(report));
      break;
    case Analysis::AcceleratedChart:
      ChartRecords(write, StartAcceleratedRun(report));
      break;
    case Analysis::SavingsChart:
      SavingsRecords(write, report);
      break;
    case Analysis::Schedule:
      ScheduleRecords(write, report);
      break;
  }
}

std::string Table(const LoanRecord& loan, Analysis analysis) {
  std::string out;
  AppendRecord(out, Header(analysis));
  AppendRecords(out, loan, analysis);
  return out;
}

}  // namespace amortix::csv
