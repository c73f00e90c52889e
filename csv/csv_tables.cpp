#include "csv/csv_tables.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string_view>

#include "csv/csv_format.h"
#include "csv/table_rows.h"
#include "engine/amortization_engine.h"
#include "engine/row_notes.h"
#include "engine/savings_table.h"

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
    // A text that needs no quotes and fits the room goes in as a number
    // does (an empty one writes nothing but its comma).
    if (text.empty()) return Empty();
    if (text.size() <= static_cast<std::size_t>(kMostNumberBytes) &&
        text.find_first_of(",\"\r\n") == std::string_view::npos) {
      return Put([&](char* at) { return std::copy(text.begin(), text.end(), at); });
    }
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
    // An empty string still makes a column, lead_ being a lone comma; only nullopt leaves the
    // column out.
    if (leading) {
      AppendField(lead_, *leading);
      lead_ += ',';
    }
  }
  // The lead is written at once, straight into the shared output, so a record must be closed with
  // End before the next Begin.
  Record Begin() const { return Record(out_, lead_); }

 private:
  std::string& out_;
  std::string lead_;
};

// The loan as a report starts on it: the base summary's count of payments
// before the final one (the base run is walked only where it can change
// that count).
LoanRecord ReportLoan(const LoanRecord& loan) {
  LoanRecord copy = loan;
  if (BaseSummaryAdjustsTheLoan(copy)) BaseSummary(copy);
  return copy;
}

void ChartRecords(const RecordWriter& write, EngineState run) {
  ForEachChartRow(run, [&](const ChartRow& row) {
    write.Begin().Whole(row.line).Cents(row.beginBalance).Cents(row.principal).Cents(row.interest).End();
  });
}

void SavingsRecords(const RecordWriter& write, const LoanRecord& loan, SavingsLadders ladders) {
  const bool balloonShown = HasBalloon(loan);
  const bool yearsShown = loan.PaymentsPerYear <= 12;
  ForEachSavingsRow(loan, ladders, [&](const SavingsRow& row) {
    Record record = write.Begin();
    record.Text(row.kind == SavingsSectionKind::Reduction ? "reduction" : "increase")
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
  });
}

void ScheduleRecords(const RecordWriter& write, const LoanRecord& loan, bool notes) {
  ForEachScheduleRow(loan, [&](const ScheduleRow& row) {
    Record record = write.Begin();
    record.Count(row.number)
        .Date(row.month, row.day, row.year)
        .Cents(row.payment)
        .Cents(row.principal)
        .Cents(row.interest)
        .Cents(row.balance)
        .Whole(row.fiscalYear);
    if (notes) {
      // Most rows have no note: their field is empty without making one.
      if (HasRowNote(*row.run)) {
        record.Text(RowNoteText(*row.run));
      } else {
        record.Empty();
      }
    }
    record.End();
  });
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
    case Analysis::ScreenSavingsChart:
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
      SavingsRecords(write, report, SavingsLadders::Printed);
      break;
    case Analysis::ScreenSavingsChart:
      SavingsRecords(write, report, SavingsLadders::Screen);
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
