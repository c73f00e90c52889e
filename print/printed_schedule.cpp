#include "print/printed_schedule.h"

#include <string_view>

#include "console/picture_format.h"
#include "engine/amortization_engine.h"
#include "loan/calendar_tables.h"
#include "print/extra_payment_heading.h"
#include "print/print_control.h"

namespace amortix {
namespace {

constexpr const char* kTitle = "A M O R T I Z E   S C H E D U L E";
constexpr int kTitleColumn = 21;
constexpr int kDateBase = 80;
constexpr int kRuleLength = 79;
constexpr int kPageNumberColumn = 35;
// A page of more than 12 payments a year breaks inside a year at this line.
constexpr int kFullPageLines = 48;
// ... and after a year whose subtotal block ends below this one.
constexpr int kLastBlockLine = 46;
// Lines of the page heading on every page after the first.
constexpr int kPageHeadingLines = 4;
constexpr int kSubtotalBlockLines = 4;

constexpr const char* kColumnHeading =
    "Number        Date         Payment      Principal        Interest   New Balance";
constexpr const char* kCaption = "                           Payment      Principal        Interest   New Balance";
constexpr const char* kSubtotalRules =
    "                    --------------  -------------  --------------  ------------";
constexpr const char* kPaymentLine =
    R"(####  \ \ ##\\#### #####,######.## ####,######.## ####,#######.## ####,#####.##)";
constexpr const char* kSubtotalsLine = R"(\                 \#####,######.## ####,######.## ####,#######.##)";
constexpr const char* kTotalsLine =
    R"(\            \ ### #####,######.## ####,######.## ####,#######.## ####,#####.##)";

// The schedule's lines, read once (they never change).
struct SchedulePictures {
  CompiledPicture payment{kPaymentLine};
  CompiledPicture subtotals{kSubtotalsLine};
  CompiledPicture totals{kTotalsLine};
  std::string rule = Hyphens(kRuleLength);
};

const SchedulePictures& Pictures() {
  static const SchedulePictures pictures;
  return pictures;
}

void PrintPageHeading(App& app, const ScheduleCounters& counters) {
  Console& con = app.con;
  PrintAtColumn(con, 1, app.loan.LoanName, Ending::Stay);
  PrintAtColumn(con, kPageNumberColumn, " - ", Ending::Stay);
  PrinterWrite(con, NumberText(counters.pageNumber, NumberForm::Display), Ending::Stay);
  PrinterWrite(con, " - ", Ending::Stay);
  PrintAtColumn(con, ReportDateColumn(app.loan, kDateBase), app.loan.ReportDate);
  PrinterWrite(con, Pictures().rule);
  PrinterWrite(con, kColumnHeading);
  PrinterWrite(con, Pictures().rule);
}

void PrintPaymentLine(App& app, const SchedulePictures& pictures, const EngineState& run) {
  const LoanRecord& loan = app.loan;
  PrinterWritePicture(app.con, pictures.payment,
                      {NextPaymentNumberOf(loan) - 1 + run.paymentCount, MonthAbbreviation(run.paymentMonth),
                       run.paymentDay, ",", loan.NextPaymentYear + run.yearNumber,
                       FormatValue::Cents(run.cents.payment), FormatValue::Cents(run.cents.principal),
                       FormatValue::Cents(run.cents.interest), FormatValue::Cents(run.cents.balance)});
}

// With more than 12 payments a year a full page breaks inside the year,
// though never on the year's last two payments (its subtotals follow them).
bool InYearBreakDue(const LoanRecord& loan, const ScheduleCounters& counters, const EngineState& run) {
  return loan.PaymentsPerYear > 12 && counters.lineCounter == kFullPageLines &&
         run.paymentInYear < YearPaymentLimit(run) - 1;
}

void PrintSubtotalBlock(App& app, const SchedulePictures& pictures, const ScheduleCounters& counters,
                        const EngineState& run) {
  Console& con = app.con;
  PrinterWrite(con, kSubtotalRules);
  PrinterWritePicture(con, pictures.subtotals,
                      {"  Subtotals ->", FormatValue::Cents(run.cents.yearPaid),
                       FormatValue::Cents(run.cents.yearPrincipal), FormatValue::Cents(run.cents.yearInterest)});
  PrinterWritePicture(con, pictures.totals,
                      {"  Totals, Year", counters.yearsPrinted, FormatValue::Cents(run.cents.totalPaid),
                       FormatValue::Cents(run.cents.totalPrincipal), FormatValue::Cents(run.cents.totalInterest),
                       FormatValue::Cents(run.cents.balance)});
  PrinterWrite(con, pictures.rule);
}

// Pages of 12 or fewer payments a year hold whole years: 3 years of 12
// payments, 4 of 6, 6 of 4, 7 of 2 and 8 of 1 (the first page one fewer).
int YearsPerPage(float paymentsPerYear) {
  if (paymentsPerYear == 12) return 3;
  if (paymentsPerYear == 6) return 4;
  if (paymentsPerYear == 4) return 6;
  if (paymentsPerYear == 2) return 7;
  if (paymentsPerYear == 1) return 8;
  return 0;
}

}  // namespace

bool YearEndBreaks(float paymentsPerYear, ScheduleCounters& counters) {
  if (paymentsPerYear > 12) {
    if (counters.lineCounter <= kLastBlockLine) return false;
    counters.lineCounter = kPageHeadingLines;
    return true;
  }
  const int years = YearsPerPage(paymentsPerYear);
  return years > 0 && (counters.yearsPrinted + 1) % years == 0;
}

void PrintAmortizeScheduleReport(App& app) {
  Console& con = app.con;
  PrintExtraPaymentHeading(app, kTitle, kTitleColumn);
  const SchedulePictures& pictures = Pictures();
  PrinterWrite(con, kColumnHeading);
  PrinterWrite(con, pictures.rule);

  ScheduleCounters counters;
  EngineState run = StartAcceleratedRun(app.loan, YearNumbering::Schedule);
  for (StepResult step; (step = StepPayment(run)) != StepResult::Done;) {
    PrintPaymentLine(app, pictures, run);
    counters.lineCounter += 1;
    if (InYearBreakDue(app.loan, counters, run)) {
      counters.lineCounter = kPageHeadingLines;
      counters.pageNumber += 1;
      PrinterWrite(con, kContinuedLine);
      EjectPage(app);
      PrintPageHeading(app, counters);
    }
    if (step == StepResult::Payment) continue;

    counters.yearsPrinted += 1;
    PrintSubtotalBlock(app, pictures, counters, run);
    counters.lineCounter += kSubtotalBlockLines;
    if (step == StepResult::FinalPayment) {
      PrinterWrite(con, kCaption);
      break;
    }
    if (YearEndBreaks(app.loan.PaymentsPerYear, counters)) {
      counters.pageNumber += 1;
      PrinterWrite(con, kCaption);
      EjectPage(app);
      PrintPageHeading(app, counters);
    }
  }
  EndExtraPaymentReport(app);
}

}  // namespace amortix
