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
// when there is one, then each field after a comma; End() closes it. The
// numbers are written in place, in room made for them ahead.
class Record {
 public:
  // `lead` is the quoted leading field and its comma, or nothing.
  Record(std::string& out, std::string_view lead) : out_(out) {
    out_ += lead;
    Room();
  }
  Record& Cents(std::int64_t cents) {
    return Put([&](char* at) { return PutCents(at, cents); });
  }
  Record& Money(double amount) {
    return Put([&](char* at) { return PutMoney(at, amount); });
  }
  Record& Count(float value) {
    return Put([&](char* at) { return PutCount(at, value); });
  }
  Record& Whole(int value) {
    return Put([&](char* at) { return PutWhole(at, value); });
  }
  Record& Date(float month, float day, float year) {
    return Put([&](char* at) { return PutDate(at, month, day, year); });
  }
  Record& Text(std::string_view text) {
    Cut();
    if (!first_) out_ += ',';
    first_ = false;
    AppendField(out_, text);
    at_ = nullptr;  // the room starts after the text
    Room();
    return *this;
  }
  Record& Empty() {
    return Put([](char* at) { return at; });
  }
  void End() {
    if (end_ - at_ < 2) Room();
    *at_++ = '\r';
    *at_++ = '\n';
    Cut();
  }

 private:
  // Room for a comma and the longest number, or for several.
  static constexpr std::size_t kRoom = 8 * (kMostNumberBytes + 1);
  void Room() {
    const std::size_t written = at_ == nullptr ? out_.size() : static_cast<std::size_t>(at_ - out_.data());
    out_.resize(written + kRoom);
    at_ = out_.data() + written;
    end_ = out_.data() + out_.size();
  }
  void Cut() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }
  template <class PutField>
  Record& Put(PutField put) {
    if (end_ - at_ < kMostNumberBytes + 1) Room();
    if (!first_) *at_++ = ',';
    first_ = false;
    at_ = put(at_);
    return *this;
  }
  std::string& out_;
  char* at_ = nullptr;
  char* end_ = nullptr;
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
// the ladders, and the base summary's count of payments before the final one
// (the base run is walked only where it can change that count).
LoanRecord ReportLoan(const LoanRecord& loan) {
  LoanRecord copy = loan;
  copy.ScreenReductionLadder[0] = copy.PrincipalReduction;
  copy.ScreenIncreaseLadder[0] = copy.PaymentIncrease;
  if (BaseSummaryAdjustsTheLoan(copy)) BaseSummary(copy);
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
