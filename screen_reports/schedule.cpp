#include "screen_reports/schedule.h"

#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/keys.h"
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

// A page of the schedule as it is shown: its lines below the header, and
// whether the loan's totals outgrew the screen on it.
struct ScheduleLine {
  int row;
  std::string text;
  bool title;  // in the title colour
};
struct ShownPage {
  std::vector<ScheduleLine> lines;
  bool tooLarge = false;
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
void NextLine(std::vector<ShownPage>& pages, SchedulePage& page, std::string text, bool title = false) {
  page.lineRow += 1;
  pages.back().lines.push_back({page.lineRow + 1, std::move(text), title});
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

// Every page of the schedule, laid out from the loan's accelerated run
// before any is shown, so that the pages can be turned both ways.
std::vector<ShownPage> LayOutSchedule(const LoanRecord& loan) {
  const float firstNumber = NextPaymentNumberOf(loan);
  std::vector<ShownPage> pages(1);
  SchedulePage page;
  EngineState run = StartAcceleratedRun(loan, YearNumbering::Schedule);
  for (StepResult step; (step = StepPayment(run)) != StepResult::Done;) {
    const bool final = step == StepResult::FinalPayment;
    if (page.flag == 1) {
      page.lineRow = kFirstLineRow;
      page.flag = 0;
    }
    NextLine(pages, page,
             PictureFormat(kPaymentLine, {firstNumber - 1 + run.paymentCount, MonthAbbreviation(run.paymentMonth),
                                          run.paymentDay, ",", loan.NextPaymentYear + run.yearNumber, run.Payment(),
                                          run.Principal(), run.Interest(), run.Balance()}));
    if (InYearBreakDue(loan, page, run, step)) {
      page.flag = 1;
      pages.emplace_back();
    }
    if (step == StepResult::Payment) continue;

    // The year's block: rule, subtotals, running totals, rule.
    if (page.flag == 1) {
      page.lineRow = kFirstLineRow;
      page.flag = 0;
    } else if (page.lineRow > kLastRowBeforeBlock) {
      pages.emplace_back();
      page.lineRow = kFirstLineRow;
    }
    NextLine(pages, page, "                      ───────────  ────────────  ─────────────  ────────────"_cp);
    NextLine(pages, page,
             PictureFormat(kSubtotalsLine, {"Subtotals ->", run.YearPaid(), run.YearPrincipal(), run.YearInterest()}));
    if (YearTotalsTooLarge(run)) {
      pages.back().tooLarge = true;
      return pages;
    }
    NextLine(pages, page,
             PictureFormat(kTotalsLine, {"Totals, Year", page.subtotalYears + 1, run.TotalPaid(), run.TotalPrincipal(),
                                         run.TotalInterest(), run.Balance()}),
             true);
    NextLine(pages, page, RepeatChar(76, 196));
    page.subtotalYears += 1;
    page.flag = 1;
    if (!PageBreaksAfterYear(loan.PaymentsPerYear, page.subtotalYears, final)) {
      page.flag = 2;
      continue;
    }
    NextLine(pages, page, kLegend);
    if (final) break;
    pages.emplace_back();
  }
  if (pages.size() > 1 && pages.back().lines.empty()) pages.pop_back();
  return pages;
}

// The schedule's own key bar: its paging keys, and the arrows as they act
// here (↑ goes back to the introduction).
void DrawScheduleKeyBar(MonitorState& s) {
  UseFrameColors(s);
  PrintAt(s.con, 25, 1, "  Esc ═ Options Menu  Space Bar ↓ Enter ═ Proceed  ↑ ═ Back  PgUp PgDn Home End "_cp);
  s.spaceBarColumn = 23;
  UseBodyColors(s);
}

void DrawPage(MonitorState& s, const ShownPage& page, bool clearFirst) {
  if (clearFirst) ClearReportScreen(s);
  DrawScheduleKeyBar(s);
  WritePageHeader(s);
  for (const ScheduleLine& line : page.lines) {
    if (line.title) UseTitleColors(s);
    PrintAt(s.con, line.row, 3, line.text);
    if (line.title) UseBodyColors(s);
  }
}

// The page a paging key turns to from `current` of `count`, or `current`.
std::size_t TurnedPage(const std::string& key, std::size_t current, std::size_t count) {
  if (keys::IsPgDn(key) && current + 1 < count) return current + 1;
  if (keys::IsPgUp(key) && current > 0) return current - 1;
  if (keys::IsHome(key)) return 0;
  if (keys::IsEnd(key)) return count - 1;
  return current;
}

}  // namespace

ReportStep ShowAmortizeSchedule(MonitorState& s) {
  const std::vector<ShownPage> pages = LayOutSchedule(s.loan);
  const std::size_t last = pages.size() - 1;
  std::size_t current = 0;
  DrawPage(s, pages[current], false);
  // The last page waits twice: a proceed key there is followed by the end wait.
  bool endWait = false;
  for (;;) {
    if (pages[current].tooLarge) ShowLoanTooLarge(s);
    const KeyClass key = WaitPageKey(s);
    const std::size_t turned = TurnedPage(s.lastKey, current, pages.size());
    if (turned != current) {
      current = turned;
      endWait = false;
      DrawPage(s, pages[current], true);
      continue;
    }
    if (key == KeyClass::Back) {
      if (!endWait) throw ReportJump{ReportStep::Restart};
      ClearReportScreen(s);
      return ReportStep::ScheduleIntro;
    }
    if (key != KeyClass::Proceed) continue;
    if (current < last) {
      DrawPage(s, pages[++current], true);
    } else if (!endWait) {
      endWait = true;
    } else {
      return LeaveReports(s, state::kMonOptStart);
    }
  }
}

}  // namespace amortix
