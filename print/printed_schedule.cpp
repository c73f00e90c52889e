#include "print/printed_schedule.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/picture_format.h"
#include "engine/amortization_engine.h"
#include "engine/row_notes.h"
#include "events/loan_events.h"
#include "loan/calendar_tables.h"
#include "print/extra_payment_heading.h"
#include "print/print_control.h"

namespace amortix {
namespace {

constexpr const char* kTitle = "A M O R T I Z E   S C H E D U L E";
// Columns count from 1, so 20 blanks come before the title.
constexpr int kTitleColumn = 21;
// A 17-character date starts at column 63 and ends at 79, flush with the rule.
constexpr int kDateBase = 80;
constexpr int kRuleLength = 79;
constexpr int kPageNumberColumn = 35;
// A page of more than 12 payments a year breaks inside a year at this line.
constexpr int kFullPageLines = 48;
// ... and after a year whose subtotal block ends below this one.
constexpr int kLastBlockLine = 46;
// Lines of the page heading on every page after the first.
constexpr int kPageHeadingLines = 4;
// Has to equal the number of lines PrintSubtotalBlock writes, or the weekly page breaks drift.
constexpr int kSubtotalBlockLines = 4;

constexpr const char* kColumnHeading =
    "Number        Date         Payment      Principal        Interest   New Balance";
// The amount heads stay in the columns of kColumnHeading, without the number and date.
constexpr const char* kCaption = "                           Payment      Principal        Interest   New Balance";
constexpr const char* kSubtotalRules =
    "                    --------------  -------------  --------------  ------------";
// The double backslash is a text field two wide: it takes the comma and pads it with a blank
// before the year. The amounts end in columns 34, 49, 65 and 79, under their heads.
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

// A row an event touched ends with this mark in the 80th column.
constexpr const char* kEventMark = "*";
constexpr const char* kEventLegend = "* marks a payment the loan's events changed.";
// With events a page of 12 or fewer payments a year, whose rate lines add
// to its years, breaks inside a year at this line.
constexpr int kFullPageLinesWithEvents = 58;

// What the schedule prints of a payment: its line (with the mark and note
// of its events, and the rate line under it), and after the last one of a
// year the year's sums and the running totals.
struct PrintedPayment {
  StepResult step = StepResult::Payment;
  bool beforeTheYearsLastTwo = false;  // a page may break after it inside the year
  bool withEvents = false;             // the loan has events
  bool marked = false;                 // ... that changed this payment
  bool noteAfterRow = false;           // ... said in a note after the row (the text report)
  float number = 0, month = 0, day = 0, year = 0;
  std::int64_t payment = 0, principal = 0, interest = 0, balance = 0;
  std::int64_t yearPaid = 0, yearPrincipal = 0, yearInterest = 0;
  std::int64_t totalPaid = 0, totalPrincipal = 0, totalInterest = 0;
  std::string note;  // what the events did to it
  std::string rate;  // the rate from it on, when an event changed it
  std::int64_t regularPayment = 0;
};

// The payment `run` has just applied, written into `p` (a fresh one).
void TakePrintedPayment(const LoanRecord& loan, StepResult step, const EngineState& run, PrintedPayment& p) {
  const EngineCents& c = run.cents;
  p.step = step;
  p.beforeTheYearsLastTwo = run.paymentInYear < YearPaymentLimit(run) - 1;
  p.number = NextPaymentNumberOf(loan) - 1 + run.paymentCount;
  p.month = run.paymentMonth;
  p.day = run.paymentDay;
  p.year = loan.NextPaymentYear + run.yearNumber;
  p.payment = c.payment;
  p.principal = c.principal;
  p.interest = c.interest;
  p.balance = c.balance;
  p.yearPaid = c.yearPaid;
  p.yearPrincipal = c.yearPrincipal;
  p.yearInterest = c.yearInterest;
  p.totalPaid = c.totalPaid;
  p.totalPrincipal = c.totalPrincipal;
  p.totalInterest = c.totalInterest;
  if (run.events == nullptr) return;
  p.withEvents = true;
  p.marked = run.notes != 0;
  p.noteAfterRow = run.events->notesAfterRows;
  if (p.marked && p.noteAfterRow) p.note = RowNoteText(run);
  p.rate = RowRateText(run);
  p.regularPayment = run.rowRegularPayment;
}

void PrintPaymentLine(Console& con, const SchedulePictures& pictures, const PrintedPayment& p) {
  PrinterWritePicture(con, pictures.payment,
                      {p.number, MonthAbbreviation(p.month), p.day, ",", p.year, FormatValue::Cents(p.payment),
                       FormatValue::Cents(p.principal), FormatValue::Cents(p.interest), FormatValue::Cents(p.balance)},
                      p.marked ? Ending::Stay : Ending::NewLine);
  if (!p.marked) return;
  if (!p.noteAfterRow) {
    PrinterWrite(con, kEventMark);
    return;
  }
  // The text report's note runs on past the printer's 80 columns.
  const int width = con.printer.width;
  SetPrinterWidth(con, 255);
  PrinterWrite(con, std::string(kEventMark) + " " + p.note);
  SetPrinterWidth(con, width);
}

// Under a row whose rate an event changed, the rate (and the payment) from
// it on; returns the lines printed.
int PrintRateLine(Console& con, const PrintedPayment& p) {
  if (p.rate.empty()) return 0;
  PrinterWrite(con, "              the rate is " + p.rate + " from this payment on, the payment " +
                        EventAmountText(p.regularPayment));
  return 1;
}

// With more than 12 payments a year a full page breaks inside the year,
// though never on the year's last two payments (its subtotals follow them).
// So does a page that the rate lines of a loan's events have filled.
bool InYearBreakDue(const LoanRecord& loan, const ScheduleCounters& counters, const PrintedPayment& p) {
  if (loan.PaymentsPerYear <= 12 && !p.withEvents) return false;
  const int full = loan.PaymentsPerYear > 12 ? kFullPageLines : kFullPageLinesWithEvents;
  return counters.lineCounter >= full && p.beforeTheYearsLastTwo;
}

void PrintSubtotalBlock(Console& con, const SchedulePictures& pictures, const ScheduleCounters& counters,
                        const PrintedPayment& p) {
  PrinterWrite(con, kSubtotalRules);
  PrinterWritePicture(con, pictures.subtotals,
                      {"  Subtotals ->", FormatValue::Cents(p.yearPaid), FormatValue::Cents(p.yearPrincipal),
                       FormatValue::Cents(p.yearInterest)});
  PrinterWritePicture(
      con, pictures.totals,
      {"  Totals, Year", counters.yearsPrinted, FormatValue::Cents(p.totalPaid), FormatValue::Cents(p.totalPrincipal),
       FormatValue::Cents(p.totalInterest), FormatValue::Cents(p.balance)});
  PrinterWrite(con, pictures.rule);
}

// The payments of the run with the user's extras, and the base summary of
// the heading: read off the same run when it is the base run (the loan has
// no extras), from a base run of its own otherwise, worked out first as it
// may correct the loan.
std::vector<PrintedPayment> WalkTheRun(LoanRecord& loan, BaseSummaryResult& base) {
  const bool baseRunPrinted = AcceleratedRunIsTheBaseRun(loan);
  if (!baseRunPrinted) base = BaseSummary(loan);
  std::vector<PrintedPayment> payments;
  EngineState run = StartAcceleratedRun(loan, YearNumbering::Schedule);
  // Room for the planned payments at once (the list grows past them if
  // events make the loan longer), each written where it stays.
  const float planned = run.paymentsBeforeFinal + 1;
  payments.reserve(planned > 0 && planned < kMaxRunPayments ? static_cast<std::size_t>(planned) : kMaxRunPayments);
  for (StepResult step; (step = StepPayment(run)) != StepResult::Done;) {
    TakePrintedPayment(loan, step, run, payments.emplace_back());
  }
  if (baseRunPrinted) base = SummaryOfFinishedRun(run);
  return payments;
}

// Pages of 12 or fewer payments a year hold whole years: 3 years of 12
// payments, 4 of 6, 6 of 4, 7 of 2 and 8 of 1 (the first page one fewer).
int YearsPerPage(float paymentsPerYear) {
  if (paymentsPerYear == 12) return 3;
  if (paymentsPerYear == 6) return 4;
  if (paymentsPerYear == 4) return 6;
  if (paymentsPerYear == 2) return 7;
  if (paymentsPerYear == 1) return 8;
  // Other frequencies get 0, which YearEndBreaks takes as no break at a year end.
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
  if (years == 0 || (counters.yearsPrinted + 1) % years != 0) return false;
  // The rate lines of a loan's events count the new page from its heading.
  counters.lineCounter = kPageHeadingLines;
  return true;
}

void PrintAmortizeScheduleReport(App& app) {
  Console& con = app.con;
  PrintExtraPaymentTitle(app, kTitle, kTitleColumn);
  BaseSummaryResult base;
  const std::vector<PrintedPayment> payments = WalkTheRun(app.loan, base);
  PrintExtraPaymentTerms(app, base);
  const SchedulePictures& pictures = Pictures();
  PrinterWrite(con, kColumnHeading);
  PrinterWrite(con, pictures.rule);

  ScheduleCounters counters;
  bool marked = false;
  for (const PrintedPayment& payment : payments) {
    PrintPaymentLine(con, pictures, payment);
    counters.lineCounter += 1;
    if (payment.withEvents) {
      marked = marked || payment.marked;
      counters.lineCounter += PrintRateLine(con, payment);
    }
    if (InYearBreakDue(app.loan, counters, payment)) {
      counters.lineCounter = kPageHeadingLines;
      counters.pageNumber += 1;
      PrinterWrite(con, kContinuedLine);
      EjectPage(app);
      PrintPageHeading(app, counters);
    }
    if (payment.step == StepResult::Payment) continue;

    counters.yearsPrinted += 1;
    PrintSubtotalBlock(con, pictures, counters, payment);
    counters.lineCounter += kSubtotalBlockLines;
    if (payment.step == StepResult::FinalPayment) {
      PrinterWrite(con, kCaption);
      if (marked) PrinterWrite(con, kEventLegend);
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
