/*
 * Fills the two screen ladders, then runs the loan once for each amount and prints the result
 * against the base left by the loan chart. The reductions come first and the increases follow
 * under their own heading, with the line row and the running payment carried from one section into
 * the next. A section ends early once its amount fails the stop test. The keyboard is polled after
 * each row, so a pause or Esc takes effect between rows.
 */
#include "screen_reports/savings_chart.h"

#include <array>
#include <span>

#include "console/picture_format.h"
#include "core/state_codes.h"
#include "engine/savings_table.h"
#include "loan/money_rounding.h"

namespace amortix {
namespace {

// Last slots, counted from 0: seven reductions and eleven increases. With the heading between them
// they take 19 lines, rows 6 to 24, just above the key bar.
constexpr int kReductionLastSlot = 6;
constexpr int kIncreaseLastSlot = 10;

void WriteHeader(MonitorState& s, bool balloon) {
  Console& con = s.con;
  UseBodyColors(s);
  Locate(con, 3, 5, false);
  PrintText(con, s.loan.LoanName, Ending::Stay);
  UseTitleColors(s);
  PrintAt(con, 3, 30, "S A V I N G S    C H A R T");
  UseBodyColors(s);
  PrintEndingAt(con, 3, 76, s.loan.ReportDate);
  PrintAt(con, 4, 5, RepeatChar(72, 196));
  if (balloon) {
    PrintAt(con, 5, 5, "PRINCIPAL RD");
    PrintAt(con, 5, 21, " INT SAVED");
    PrintAt(con, 5, 34, "BALLOON PMT");
    PrintAt(con, 5, 47, " INT EXPENSE");
    PrintAt(con, 5, 65, "PAYMENTS REM");
  } else {
    PrintAt(con, 5, 5, "PRINCIPAL REDUCTION");
    PrintAt(con, 5, 28, "INTEREST SAVED");
    PrintAt(con, 5, 46, "INTEREST EXP");
    PrintAt(con, 5, 65, "PAYMENTS REM");
  }
}

void WritePaymentsColumn(MonitorState& s, const SavingsRow& row) {
  Console& con = s.con;
  const float perYear = s.loan.PaymentsPerYear;
  // Up to monthly, the count is also given as years and months: 358 payments read 29yr 10mo. More
  // frequent payments show the number saved instead.
  if (perYear <= 12) {
    PrintText(con, PictureFormat("#####", {row.paymentCount}), Ending::Stay);
    PrintText(con, PictureFormat(row.years >= 10 ? "###yr " : "  #yr ", {row.years}), Ending::Stay);
    PrintText(con, PictureFormat("##mo", {row.months}), Ending::Stay);
  } else {
    PrintText(con, PictureFormat("####  Save ####", {row.paymentCount, row.paymentsSaved}), Ending::Stay);
  }
}

void WriteSavingsRow(MonitorState& s, int lineRow, const SavingsRow& row) {
  Console& con = s.con;
  if (HasBalloon(s.loan)) {
    // Tested before anything is written, so a row that does not fit leaves no trace.
    // ShowLoanTooLarge throws and does not come back here.
    if (row.interestSaved > 99999990.0 || row.balloon > 9999990.0 || row.interestExpense > 9999990.0) {
      ShowLoanTooLarge(s);
    }
    Locate(con, lineRow, 5, false);
    PrintText(con, PictureFormat("####,###.## ", {row.amount}), Ending::Stay);
    PrintText(con, PictureFormat("######,####.## ", {row.interestSaved}), Ending::Stay);
    PrintText(con, PictureFormat("######,###.## ", {row.balloon}), Ending::Stay);
    PrintText(con, PictureFormat("######,###.##   ", {row.interestExpense}), Ending::Stay);
  } else {
    Locate(con, lineRow, 6, false);
    PrintText(con, PictureFormat("##########,####.## ", {row.amount}), Ending::Stay);
    PrintText(con, PictureFormat("#########,####.## ", {row.interestSaved}), Ending::Stay);
    PrintText(con, PictureFormat("#######,####.##    ", {row.interestExpense}), Ending::Stay);
  }
  // Both layouts end at column 61, so the payments column starts at 62 in either. A change to one
  // picture's width must be made up in another.
  WritePaymentsColumn(s, row);
}

// One section of the chart; `runningPayment` carries the payment the stop
// test compares with from row to row.
void WriteSection(MonitorState& s, std::span<double> ladder, SavingsSectionKind kind, int& lineRow,
                  double& runningPayment) {
  for (double& slot : ladder) {
    if (slot == 0) {
      PollReportKey(s);
      continue;
    }
    // The slot is a reference, so the rounded amount is also stored back in the ladder.
    slot = RoundCents(slot);
    // Returns rather than skips, so the larger amounts after this one are not tried. With 10,000
    // owed and a payment of 500, 5,000 gets a row and 10,000 ends the section.
    if (SavingsStopReached(slot, runningPayment, s.loan.CurrentBalance)) return;
    const SavingsRow row = ComputeSavingsRow(s.loan, s.base, kind, slot);
    runningPayment = RunningPaymentAfter(s.loan, row);
    lineRow += 1;
    WriteSavingsRow(s, lineRow, row);
    PollReportKey(s);
  }
}

}  // namespace

ReportStep ShowSavingsChart(MonitorState& s) {
  FillScreenReductionLadder(s.loan);
  FillScreenIncreaseLadder(s.loan);
  WriteHeader(s, HasBalloon(s.loan));
  int lineRow = 5;
  double runningPayment = s.loan.PaymentAmount;
  WriteSection(s, std::span<double>(s.loan.ScreenReductionLadder.data(), kReductionLastSlot + 1),
               SavingsSectionKind::Reduction, lineRow, runningPayment);
  // Counted from the last row written, so the heading moves up when the reductions stop early.
  lineRow += 1;
  PrintAt(s.con, lineRow, 8, "PAYMENT INCREASE");
  WriteSection(s, std::span<double>(s.loan.ScreenIncreaseLadder.data(), kIncreaseLastSlot + 1),
               SavingsSectionKind::Increase, lineRow, runningPayment);

  for (;;) {
    const KeyClass key = WaitPageKey(s);
    if (key == KeyClass::Proceed) return LeaveReports(s, state::kMonOptStart);
    if (key == KeyClass::Back) {
      // Filling the ladders has moved the user's amounts out of slot 0, where the other reports
      // read them, so they are put back before the loan chart runs again.
      s.loan.ScreenReductionLadder[0] = s.loan.PrincipalReduction;
      s.loan.ScreenIncreaseLadder[0] = s.loan.PaymentIncrease;
      ClearReportScreen(s);
      return ReportStep::LoanChart;
    }
  }
}

}  // namespace amortix
