#include "screen_reports/schedule.h"

#include "console/cp437.h"
#include "console/picture_format.h"
#include "core/state_codes.h"
#include "engine/amortization_engine.h"
#include "loan/calendar_tables.h"

namespace amortix {
namespace {

constexpr const char* kPaymentLine = R"(####  \ \ ##\\#### ####,######.## ###,######.## ####,######.## ###,######.##)";
constexpr const char* kSubtotalsLine = R"(\               \ #####,######.## ###,######.## ####,######.##)";
constexpr const char* kTotalsLine = R"(\           \###  #####,######.## ###,######.## ####,######.## ###,######.##)";
constexpr const char* kLegend = "                          Payment     Principal       Interest   New Balance";

// The line row counts the lines of a page; line n is drawn on row n + 1, so
// the first line of a page is on row 7, under the column heads.
constexpr int kFirstLineRow = 5;
constexpr int kLastLineRow = 20;  // a page of payment lines ends here
// The subtotal block and its legend take the five rows below the last line;
// a year that ends lower breaks the page first, keeping the key bar clear.
constexpr int kLastRowBeforeBlock = 24 - 6;

struct SchedulePage {
  int lineRow = kFirstLineRow;
  int flag = 0;  // 1: a new page starts; 2: the year's block stayed on this page
  float subtotalYears = 0;
};

void WritePageHeader(MonitorState& s) {
  Console& con = s.con;
  UseBodyColors(s);
  Locate(con, 3, 3, false);
  PrintText(con, s.loan.LoanName, Ending::Stay);
  UseTitleColors(s);
  PrintAt(con, 3, 28, "    A M O R T I Z E     ");
  UseBodyColors(s);
  PrintEndingAt(con, 3, 78, s.loan.ReportDate);
  PrintAt(con, 4, 3, RepeatChar(76, 196));
  PrintAt(con, 5, 3, "Number        Date        Payment     Principal       Interest   New Balance");
  PrintAt(con, 6, 3, RepeatChar(76, 196));
}

// The next line of the page, one row below the last.
void NextLine(MonitorState& s, SchedulePage& page, const std::string& text) {
  page.lineRow += 1;
  PrintAt(s.con, page.lineRow + 1, 3, text);
}

// A proceed key at a page end: a fresh page follows, or (on the last page)
// the end wait. A back key restarts at the introduction.
enum class PageAnswer { NextPage, Done };

PageAnswer WaitAtPageEnd(MonitorState& s, bool lastPage) {
  for (;;) {
    const KeyClass key = WaitPageKey(s);
    if (key == KeyClass::Back) throw ReportJump{ReportStep::Restart};
    if (key != KeyClass::Proceed) continue;
    if (!lastPage) {
      ClearReportScreen(s);
      WritePageHeader(s);
      return PageAnswer::NextPage;
    }
    return PageAnswer::Done;
  }
}

// After a payment line of a loan with more than 12 payments a year: a page
// full of lines, or a page low enough that the end of the loan is near.
bool InYearBreakDue(const LoanRecord& loan, const SchedulePage& page, const EngineState& run, StepResult step) {
  if (loan.PaymentsPerYear <= 12 || step == StepResult::FinalPayment || run.Balance() == 0) return false;
  if (page.lineRow == kLastLineRow) return true;
  if (page.lineRow <= 15) return false;
  if (run.Balance() < 3 * run.Payment()) return true;
  return run.paymentCount > loan.PaymentsBeforeFinal - 3 && run.paymentCount < loan.PaymentsBeforeFinal &&
         run.paymentInYear <= YearPaymentLimit(run) - 2;
}

bool YearTotalsTooLarge(const EngineState& run) {
  return run.TotalPaid() > 999999990.0 || run.TotalPrincipal() > 1000000000.0 || run.TotalInterest() > 1000000000.0;
}

bool PageBreaksAfterYear(float paymentsPerYear, float subtotalYears, bool scheduleEnded) {
  if (scheduleEnded || paymentsPerYear > 5) return true;
  const int years = static_cast<int>(subtotalYears);
  if (paymentsPerYear == 4 || paymentsPerYear == 2) return years % 2 == 0;
  if (paymentsPerYear == 1) return years % 3 == 0;
  return false;
}

}  // namespace

ReportStep ShowAmortizeSchedule(MonitorState& s) {
  const LoanRecord& loan = s.loan;
  const float firstNumber = loan.NextPaymentNumber == 0 ? 1.0f : loan.NextPaymentNumber;
  WritePageHeader(s);
  SchedulePage page;
  EngineState run = StartAcceleratedRun(s.loan, YearNumbering::Schedule);
  for (StepResult step; (step = StepPayment(run)) != StepResult::Done;) {
    const bool final = step == StepResult::FinalPayment;
    if (page.flag == 1) {
      page.lineRow = kFirstLineRow;
      page.flag = 0;
    }
    NextLine(s, page,
             PictureFormat(kPaymentLine, {firstNumber - 1 + run.paymentCount, MonthAbbreviation(run.paymentMonth),
                                          run.paymentDay, ",", loan.NextPaymentYear + run.yearNumber, run.Payment(),
                                          run.Principal(), run.Interest(), run.Balance()}));
    if (InYearBreakDue(loan, page, run, step)) {
      page.flag = 1;
      WaitAtPageEnd(s, false);
    }
    if (step == StepResult::Payment) continue;

    // The year's block: rule, subtotals, running totals, rule.
    if (page.flag == 1) {
      page.lineRow = kFirstLineRow;
      page.flag = 0;
    } else if (page.lineRow > kLastRowBeforeBlock) {
      WaitAtPageEnd(s, false);
      page.lineRow = kFirstLineRow;
    }
    NextLine(s, page, "                      ───────────  ────────────  ─────────────  ────────────"_cp);
    NextLine(s, page,
             PictureFormat(kSubtotalsLine, {"Subtotals ->", run.YearPaid(), run.YearPrincipal(), run.YearInterest()}));
    if (YearTotalsTooLarge(run)) ShowLoanTooLarge(s);
    UseTitleColors(s);
    NextLine(s, page,
             PictureFormat(kTotalsLine, {"Totals, Year", page.subtotalYears + 1, run.TotalPaid(), run.TotalPrincipal(),
                                         run.TotalInterest(), run.Balance()}));
    UseBodyColors(s);
    NextLine(s, page, RepeatChar(76, 196));
    page.subtotalYears += 1;
    page.flag = 1;
    if (!PageBreaksAfterYear(loan.PaymentsPerYear, page.subtotalYears, final)) {
      page.flag = 2;
      continue;
    }
    NextLine(s, page, kLegend);
    if (WaitAtPageEnd(s, final) == PageAnswer::Done) break;
  }

  // The end wait on the last page.
  for (;;) {
    const KeyClass key = WaitPageKey(s);
    if (key == KeyClass::Proceed) return LeaveReports(s, state::kMonOptStart);
    if (key == KeyClass::Back) {
      ClearReportScreen(s);
      return ReportStep::ScheduleIntro;
    }
  }
}

}  // namespace amortix
