/*
 * Builds one loan's part of a report as a JSON object. ReportLoan summarizes a copy of the loan,
 * writes the file name and the loan's figures from it, then lets the analysis choose which row
 * builder runs. Each builder hands a callback to a row walker, and every call appends one object
 * to an array created empty beforehand, so an analysis without rows gives [] and not null.
 */
#include "json/json_tables.h"

#include "csv/table_rows.h"
#include "engine/loan_figures.h"
#include "engine/row_notes.h"
#include "engine/savings_table.h"
#include "json/loan_json.h"

namespace amortix::json {
namespace {

Json ChartRows(const EngineState& run) {
  Json rows = Json::array();
  csv::ForEachChartRow(run, [&rows](const csv::ChartRow& row) {
    Json line;
    line["year"] = row.line;
    line["begin_balance"] = Cents(row.beginBalance);
    line["principal"] = Cents(row.principal);
    line["interest"] = Cents(row.interest);
    rows.push_back(std::move(line));
  });
  return rows;
}

// A loan with events notes on each row what they did to it, as the CSV
// schedule's note column does ("" where nothing happened).
Json ScheduleRows(const LoanRecord& loan) {
  Json rows = Json::array();
  // Decided once for the whole loan: without Events the note key is absent from the rows, not
  // empty, and row.run is not dereferenced.
  const bool notes = loan.Events != nullptr;
  csv::ForEachScheduleRow(loan, [&rows, notes](const csv::ScheduleRow& row) {
    Json line;
    line["number"] = Number(row.number);
    line["date"] = Date(row.month, row.day, row.year);
    line["payment"] = Cents(row.payment);
    line["principal"] = Cents(row.principal);
    line["interest"] = Cents(row.interest);
    line["balance"] = Cents(row.balance);
    line["fiscal_year"] = row.fiscalYear;
    if (notes) line["note"] = RowNoteText(*row.run);
    rows.push_back(std::move(line));
  });
  return rows;
}

void AddSavingsRows(Json& object, const LoanRecord& loan, SavingsLadders ladders) {
  const bool balloonShown = HasBalloon(loan);
  // Up to 12 payments a year a row gives years and months and a null payments_saved. Above that,
  // as with 26, years and months are null and payments_saved holds the count.
  const bool yearsShown = loan.PaymentsPerYear <= 12;
  Json reductions = Json::array(), increases = Json::array();
  ForEachSavingsRow(loan, ladders, [&](const SavingsRow& row) {
    Json line;
    line["amount"] = Money(row.amount);
    line["interest_saved"] = Money(row.interestSaved);
    line["interest_expense"] = Money(row.interestExpense);
    line["balloon_payment"] = balloonShown ? Money(row.balloon) : Json(nullptr);
    line["payments"] = Number(row.paymentCount);
    line["years"] = yearsShown ? Number(row.years) : Json(nullptr);
    line["months"] = yearsShown ? Number(row.months) : Json(nullptr);
    line["payments_saved"] = yearsShown ? Json(nullptr) : Number(row.paymentsSaved);
    (row.kind == SavingsSectionKind::Reduction ? reductions : increases).push_back(std::move(line));
  });
  // Attached after the walk because one pass fills both arrays; either key is present even when
  // its array stayed empty.
  object["reductions"] = std::move(reductions);
  object["increases"] = std::move(increases);
}

}  // namespace

const char* AnalysisName(Analysis analysis) {
  switch (analysis) {
    case Analysis::LoanChart:
      return "loan";
    case Analysis::SavingsChart:
      return "savings";
    case Analysis::ScreenSavingsChart:
      return "screen-savings";
    case Analysis::AcceleratedChart:
      return "accelerated";
    case Analysis::Schedule:
      break;
  }
  return "schedule";
}

Json ReportLoan(const std::string& file, const LoanRecord& loan, Analysis analysis) {
  // The caller's record is const, so the summary works on a copy, and the analysis below must read
  // that copy.
  LoanRecord report = loan;
  BaseSummary(report);
  Json object;
  object["file"] = file;
  // FiguresOf gets a record of its own, so nothing it does there can reach the rows built from
  // report.
  LoanRecord figuresLoan = report;
  object["loan"] = LoanObject(report, FiguresOf(figuresLoan).base);
  switch (analysis) {
    case Analysis::LoanChart:
      object["chart"] = ChartRows(StartBaseRun(report));
      break;
    case Analysis::AcceleratedChart:
      object["chart"] = ChartRows(StartAcceleratedRun(report));
      break;
    case Analysis::SavingsChart:
      AddSavingsRows(object, report, SavingsLadders::Printed);
      break;
    case Analysis::ScreenSavingsChart:
      AddSavingsRows(object, report, SavingsLadders::Screen);
      break;
    case Analysis::Schedule:
      object["schedule"] = ScheduleRows(report);
      break;
  }
  return object;
}

}  // namespace amortix::json
