/*
 * Draws the page that comes before the accelerated chart or the schedule and turns the answering
 * key into the next step. The loan is first run without extras, and the result is put in the
 * shared MonitorState, because the summary rows print from it and the accelerated totals use it
 * later. The lead text then picks its wording and hands back the row from which the extra-payment
 * lines count. The extra amounts come from slot 0 of the two screen ladders and from the annual
 * reduction, so those slots must hold the user's amounts before this page is shown.
 */
#include "screen_reports/report_intro.h"

#include "console/picture_format.h"
#include "core/state_codes.h"
#include "engine/amortization_engine.h"
#include "loan/money_rounding.h"

namespace amortix {
namespace {

// In these pictures a pair of backslashes encloses a text field and a run of # is a number. The
// raw strings keep the backslashes literal. Values are matched to fields from left to right, so a
// field added or moved here needs the same change in WriteLoanSummary.
constexpr const char* kIntroRow5 = R"(   \           \$$######,######.##    \               \$$#####,#######.##)";
constexpr const char* kIntroRow6 = R"(   \              \        ####.##    \                \$$##,#########.##)";
constexpr const char* kIntroRow7 = R"(   \              \       \      \    \                \$$##,#########.##)";
// This row takes five values where the others take four, because the percent label has a field of
// its own after the rate.
constexpr const char* kIntroRow8 = R"(   \              \        ##.####\ \ \                   \    \        \)";
constexpr const char* kIntroRow9 = R"(   \                    \  #######    \                     \      ######)";
constexpr const char* kIntroRow10 = R"(   \              \$$####,#####.##    \                   \        ######)";
constexpr const char* kIntroRow11 = R"(   \              \$$####,#####.##    \                \$$######,#####.##)";
constexpr const char* kIntroRow12 = R"(   \              \$$####,#####.##    \                \$$#####,######.##)";
constexpr const char* kExtraAmount = "$$#####,###.##";
constexpr const char* kTaxesNote = " + taxes, insurances, etc.)";

void WriteLoanSummary(MonitorState& s) {
  const LoanRecord& loan = s.loan;
  Console& con = s.con;
  PrintAt(con, 5, 3,
          PictureFormat(kIntroRow5, {kLabelLoanAmount, loan.LoanAmount, kLabelCurrentBalance, loan.CurrentBalance}));
  PrintAt(con, 6, 3,
          PictureFormat(kIntroRow6, {kLabelTermYears, loan.TermYears, kLabelComputedPayment, loan.ComputedPayment}));
  PrintAt(con, 7, 3,
          PictureFormat(kIntroRow7, {kLabelInterestType, s.interestTypeText, kLabelPaymentAmount, loan.PaymentAmount}));
  PrintAt(con, 8, 3,
          PictureFormat(kIntroRow8,
                        {kLabelInterestRate, loan.InterestRate, kLabelPercent, kLabelNextPaymentDate, s.dateText}));
  PrintAt(con, 9, 3,
          PictureFormat(kIntroRow9, {kLabelPaymentsPerYear, loan.PaymentsPerYear, kLabelPaymentsFirstYear,
                                     loan.PaymentsFirstYear}));
  // Slot 0 of the ladder is printed, not PrincipalReduction. The savings chart refills the
  // ladders, which is why it puts the user's amounts back in slot 0 when the back key leaves it.
  PrintAt(con, 10, 3,
          PictureFormat(kIntroRow10, {kLabelPrincipalRd, s.loan.ScreenReductionLadder[0], kLabelPaymentsRemaining,
                                      s.summary.paymentsRemaining}));
  PrintAt(con, 11, 3,
          PictureFormat(kIntroRow11, {kLabelAnnualRd, loan.AnnualReduction, kLabelBalloonPmt, s.summaryBalloonShown}));
  PrintAt(con, 12, 3,
          PictureFormat(kIntroRow12, {kLabelPaymentIncrease, s.loan.ScreenIncreaseLadder[0], kLabelInterestRemaining,
                                      s.summary.interestRemaining}));
  // Three blanks from column 3 put the 70 box characters in columns 6 to 75, in line with the rule
  // on row 4.
  PrintAt(con, 13, 3, "   " + RepeatChar(70, 196));
}

// The lead text under the summary; returns the line row the extra-payment
// lines count from.
int WriteLeadText(MonitorState& s, ReportKind kind) {
  Console& con = s.con;
  if (kind == ReportKind::Schedule) {
    PrintAt(con, 14, 9, "   The payment schedule will begin on the next screen.");
    // With no extras the page explains how to enter some. The 14 returned in that case places
    // nothing, since WriteExtraPayments skips amounts of zero.
    if (s.loan.ScreenReductionLadder[0] > 0 || s.loan.ScreenIncreaseLadder[0] > 0 || s.loan.AnnualReduction > 0) {
      PrintAt(con, 15, 3, "   Included are the following extra principal payments:");
      return 15;
    }
    PrintAt(con, 15, 3, "   To amortize an accelerated schedule, specify a Principal Reduction,");
    PrintAt(con, 16, 3, "   Annual Reduction or Payment Increase on the previous Loan Analysis");
    PrintAt(con, 17, 3, "   Options screen.");
    return 14;
  }
  if (HasBalloon(s.loan)) {
    PrintAt(con, 14, 3, "        The above balloon payment loan will be amortized on the next");
    PrintAt(con, 15, 3, "    screen, using the following extra principal payments.");
  } else {
    PrintAt(con, 14, 3, "        The above loan will be amortized on the next screen, using the");
    PrintAt(con, 15, 3, "    following extra principal payments.");
  }
  return 15;
}

std::string ExtraAmount(double amount) { return PictureFormat(kExtraAmount, {amount}); }

void WriteExtraPayments(MonitorState& s, int lineRow) {
  Console& con = s.con;
  const LoanRecord& loan = s.loan;
  // Rounded before it is added, so each total agrees with the payment as shown in cents.
  const double payment = RoundCents(loan.PaymentAmount);
  const double reduction = s.loan.ScreenReductionLadder[0];
  const double increase = s.loan.ScreenIncreaseLadder[0];
  if (reduction != 0) {
    // Only the reduction leaves a blank row above itself. From row 15 with all three extras, the
    // reduction takes rows 17 and 18, the increase 19 and 20, and the annual reduction 21 and 22.
    // Without a reduction the increase starts on row 16.
    lineRow += 2;
    PrintAt(con, lineRow, 3, "     A " + ExtraAmount(reduction) + " Principal Reduction added to the next payment.");
    lineRow += 1;
    PrintAt(con, lineRow, 3, "       (Total Payment = " + ExtraAmount(reduction + payment) + kTaxesNote);
  }
  if (increase != 0) {
    lineRow += 1;
    // The wording depends on the reduction: when one goes with the next payment, the increase is
    // described as starting after it.
    PrintAt(con, lineRow, 3,
            "     A " + ExtraAmount(increase) +
                (reduction != 0 ? " Payment Increase added to each payment thereafter."
                                : " Payment Increase added to each regular payment."));
    lineRow += 1;
    PrintAt(con, lineRow, 3, "       (Total payment = " + ExtraAmount(increase + payment) + kTaxesNote);
  }
  if (loan.AnnualReduction != 0) {
    lineRow += 1;
    PrintAt(con, lineRow, 3,
            "     A " + ExtraAmount(loan.AnnualReduction) + " Annual Reduction added each year on month" +
                NumberText(loan.AnnualReductionMonth, NumberForm::Display) + ".");
    lineRow += 1;
    // Each total adds one extra to the regular payment. With 877.57 and an annual reduction of
    // 1,000 it reads 1,877.57, even when an increase is listed above.
    PrintAt(con, lineRow, 3, "       (Total payment = " + ExtraAmount(payment + loan.AnnualReduction) + kTaxesNote);
  }
}

}  // namespace

ReportStep ShowReportIntroduction(MonitorState& s, ReportKind kind) {
  UseTitleColors(s);
  PrintAt(s.con, 3, 23,
          kind == ReportKind::Accelerated ? "A C C E L E R A T E D   C H A R T" : "A M O R T I Z E   S C H E D U L E");
  UseBodyColors(s);
  PrintAt(s.con, 4, 6, RepeatChar(70, 196));

  // Must run before WriteLoanSummary, which prints the remaining payments, the remaining interest
  // and the balloon from it.
  s.summary = BaseSummary(s.loan);
  s.summaryBalloonShown = HasBalloon(s.loan) ? s.summary.balloon : 0.0;

  WriteLoanSummary(s);
  // The inner call is evaluated first, so the lead text is on the screen and its row is known
  // before the extra lines are placed.
  WriteExtraPayments(s, WriteLeadText(s, kind));

  // A key of class Other simply waits again. Escape needs no branch, because WaitPageKey leaves
  // MONITOR by throwing.
  for (;;) {
    const KeyClass key = WaitPageKey(s);
    if (key == KeyClass::Back) return LeaveReports(s, state::kMonOptEnd);
    if (key == KeyClass::Proceed) {
      ClearReportScreen(s);
      return kind == ReportKind::Accelerated ? ReportStep::AcceleratedChart : ReportStep::Schedule;
    }
  }
}

}  // namespace amortix
