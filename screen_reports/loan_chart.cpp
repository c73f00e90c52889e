/*
 * Draws the loan year by year, then its totals, on one report screen. ShowLoanChart writes the
 * header, starts a base run and hands it to DrawYearChart, which steps the engine, stores each
 * finished year in s.years and places its line. The last row it returns tells WriteChartTotals
 * where to continue, and the totals go into s.base before the page waits for a key. Escape and
 * values too large for the chart leave through a thrown ReportJump, not a return value.
 */
#include "screen_reports/loan_chart.h"

#include "console/picture_format.h"
#include "engine/amortization_engine.h"
#include "screen_reports/ratio_bar.h"

namespace amortix {
namespace {

// Fifteen lines fill rows 6 to 20, so the rule, the totals and the row after them end at row 23,
// above the key bar in row 25.
constexpr int kWindowHeight = 15;

constexpr const char* kTotalsLine = " ####  PAYMENTS       $$####,#####.##$$######,#####.##  <-INTEREST EXPENSE";
constexpr const char* kYearsMonthsLong = "  ###yr ##mo ";
constexpr const char* kYearsMonthsShort = "    #yr ##mo ";
constexpr const char* kYearsMonthsBalloonLong = "  ###yr ##mo  BLN PMT=$$####,#####.##";
constexpr const char* kYearsMonthsBalloonShort = "    #yr ##mo  BLN PMT=$$####,#####.##";
constexpr const char* kBalloonOnly = "              BLN PMT=$$####,#####.##";

}  // namespace

void WriteChartHeader(MonitorState& s) {
  Console& con = s.con;
  UseBodyColors(s);
  Locate(con, 3, 5, false);
  PrintText(con, s.loan.LoanName, Ending::Stay);
  UseTitleColors(s);
  PrintAt(con, 3, 31, "L O A N   C H A R T");
  UseBodyColors(s);
  PrintEndingAt(con, 3, 76, s.loan.ReportDate);
  PrintAt(con, 4, 5, RepeatChar(72, 196));
  PrintAt(con, 5, 5, "YEAR");
  PrintAt(con, 5, 13, " BEG BALANCE");
  PrintAt(con, 5, 31, "PRINCIPAL");
  PrintAt(con, 5, 49, "INTEREST");
  PrintAt(con, 5, 61, "PRINCIPAL RATIO");
}

void WriteChartTotals(MonitorState& s, int lastRow, float paymentCount, double totalPrincipal, double totalInterest,
                      double finalPayment) {
  Console& con = s.con;
  const LoanRecord& loan = s.loan;
  UseBodyColors(s);
  PrintAt(con, lastRow + 1, 5, RepeatChar(72, 196));
  PrintAt(con, lastRow + 2, 3, PictureFormat(kTotalsLine, {paymentCount, totalPrincipal, totalInterest}));
  // Years and months appear for at most 12 payments a year; above that the row holds the balloon
  // alone or is not written.
  const bool monthsShown = loan.PaymentsPerYear <= 12;
  const YearsMonths term = PaymentsAsYearsMonths(paymentCount, loan.PaymentsPerYear);
  const bool longTerm = term.years >= 10;
  if (HasBalloon(loan)) {
    if (monthsShown) {
      PrintAt(con, lastRow + 3, 3,
              PictureFormat(longTerm ? kYearsMonthsBalloonLong : kYearsMonthsBalloonShort,
                            {term.years, term.months, finalPayment}));
    } else {
      PrintAt(con, lastRow + 3, 3, PictureFormat(kBalloonOnly, {finalPayment}));
    }
  } else if (monthsShown) {
    PrintAt(con, lastRow + 3, 3,
            PictureFormat(longTerm ? kYearsMonthsLong : kYearsMonthsShort, {term.years, term.months}));
  }
}

// The comparisons are strict, so a value equal to a limit still passes. The lower principal limit
// has one digit less, which leaves room for the minus sign: -9,999,990 is as long as 99,999,990.
bool YearLineTooLarge(double beginBalance, double yearPrincipal, double yearInterest) {
  return beginBalance > 999999990.0 || yearPrincipal > 99999990.0 || yearPrincipal < -9999990.0 ||
         yearInterest > 999999990.0;
}

}  // namespace amortix

namespace amortix {

YearChartEnd DrawYearChart(MonitorState& s, EngineState& run, int windowHeight, bool pauseBeforeLateFinal) {
  s.years.Clear();
  int year = 0;
  int row = 5;
  for (StepResult step; (step = StepPayment(run)) != StepResult::Done;) {
    if (step == StepResult::Payment) continue;
    ++year;
    PollReportKey(s);
    // ShowLoanTooLarge ends only by throwing, so such a year is neither stored nor drawn.
    if (YearLineTooLarge(run.YearBeginBalance(), run.YearPrincipal(), run.YearInterest())) ShowLoanTooLarge(s);
    StoreYear(s, year, run.YearBeginBalance(), run.YearPrincipal(), run.YearInterest());
    const bool final = step == StepResult::FinalPayment;
    // Must come before PlaceYearLine: with 15 lines, placing a final year 16 scrolls year 1 out of
    // view. A final line that still fits gets no pause.
    if (final && pauseBeforeLateFinal && year == windowHeight + 1) PauseReport(s);
    row = PlaceYearLine(s, year, windowHeight);
    if (!final && year == windowHeight) PauseReport(s);
  }
  return {row, TotalsOf(run)};
}

ReportStep ShowLoanChart(MonitorState& s) {
  WriteChartHeader(s);
  EngineState run = StartBaseRun(s.loan);
  const YearChartEnd end = DrawYearChart(s, run, kWindowHeight, true);
  const RunTotals& totals = end.totals;
  WriteChartTotals(s, end.lastRow, totals.paymentCount, totals.totalPrincipal, totals.totalInterest,
                   totals.finalPayment);
  s.base = SavingsBaseOf(totals);

  for (;;) {
    const KeyClass key = WaitPageKey(s);
    if (key == KeyClass::Other) continue;
    ClearReportScreen(s);
    return key == KeyClass::Proceed ? ReportStep::SavingsChart : ReportStep::TextScreen1;
  }
}

}  // namespace amortix
