#include "csv/csv_tables.h"

#include <charconv>
#include <span>
#include <string_view>

#include "csv/csv_format.h"
#include "engine/amortization_engine.h"
#include "engine/row_notes.h"
#include "engine/savings_table.h"
#include "options/fiscal_year.h"

namespace amortix::csv {
namespace {

// Builds one record straight into the output: the leading field first
// when there is one, then each field after a comma; End() closes it.
class Record {
 public:
  // `lead` is the quoted leading field and its comma, or nothing.
  Record(std::string& out, std::string_view lead) : out_(out) { out_ += lead; }
  Record& Cents(std::int64_t cents) {
    return Next([&] { AppendCents(out_, cents); });
  }
  Record& Money(double amount) {
    return Next([&] { AppendMoney(out_, amount); });
  }
  Record& Count(float value) {
    return Next([&] { AppendCount(out_, value); });
  }
  Record& Whole(int value) {
    return Next([&] {
      char digits[16];
      const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
      out_.append(digits, static_cast<std::size_t>(end - digits));
    });
  }
  Record& Date(float month, float day, float year) {
    return Next([&] { AppendDate(out_, month, day, year); });
  }
  Record& Text(std::string_view text) {
    return Next([&] { AppendField(out_, text); });
  }
  Record& Empty() {
    return Next([] {});
  }
  void End() { out_ += "\r\n"; }

 private:
  template <class Append>
  Record& Next(Append append) {
    if (!first_) out_ += ',';
    first_ = false;
    append();
    return *this;
  }
  std::string& out_;
  bool first_ = true;
};

// Where the records of one loan go.
class RecordWriter {
 public:
  RecordWriter(std::string& out, const std::optional<std::string>& leading) : out_(out) {
    if (leading) {
      AppendField(lead_, *leading);
      lead_ += ',';
    }
  }
  Record Begin() const { return Record(out_, lead_); }

 private:
  std::string& out_;
  std::string lead_;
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
    write.Begin()
        .Whole(line)
        .Cents(s.cents.yearBeginBalance)
        .Cents(s.cents.yearPrincipal)
        .Cents(s.cents.yearInterest)
        .End();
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
      Record record = write.Begin();
      record.Text(kind == SavingsSectionKind::Reduction ? "reduction" : "increase")
          .Money(row.amount)
          .Money(row.interestSaved)
          .Money(row.interestExpense);
      if (balloonShown) {
        record.Money(row.balloon);
      } else {
        record.Empty();
      }
      record.Count(row.paymentCount);
      if (yearsShown) {
        record.Count(row.years).Count(row.months).Empty();
      } else {
        record.Empty().Empty().Count(row.paymentsSaved);
      }
      record.End();
    }
  }
}

void ScheduleRecords(const RecordWriter& write, const LoanRecord& loan, bool notes) {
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
    const EngineCents& c = run.cents;
    Record record = write.Begin();
    record.Count(firstNumber - 1 + run.paymentCount)
        .Date(run.paymentMonth, run.paymentDay, run.paymentYear)
        .Cents(c.payment)
        .Cents(c.principal)
        .Cents(c.interest)
        .Cents(c.balance)
        .Whole(fiscalYear);
    if (notes) record.Text(RowNoteText(run));
    record.End();
  }
}

}  // namespace

std::vector<std::string> Header(Analysis analysis, const std::optional<std::string>& leading, bool notes) {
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
      if (notes) names.emplace_back("note");
      break;
  }
  return names;
}

void AppendRecords(std::string& out, const LoanRecord& loan, Analysis analysis,
                   const std::optional<std::string>& leading, bool notes) {
  const RecordWriter write(out, leading);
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
      ScheduleRecords(write, report, notes);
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
