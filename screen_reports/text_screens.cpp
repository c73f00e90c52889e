/*
 * Draws three fixed-position text pages and turns the reader's key into the next report step. Each
 * function paints its page from the shared MonitorState, then loops on WaitPageKey until the key
 * is classed as moving on or back. The returned ReportStep names the step that follows, so the
 * screens never call each other. The normal path is terms, chart guide, advice, loan chart, with a
 * way back at each stage.
 */
#include "screen_reports/text_screens.h"

#include "base/cp437.h"
#include "console/picture_format.h"
#include "core/advice_text.h"
#include "core/state_codes.h"

namespace amortix {
namespace {

// Raw strings keep the backslashes that bracket the text fields; the runs of # take numbers.
// Values fill the fields from left to right, so a changed picture needs its argument list at the
// call changed too: row 20 takes five values, the others four.
constexpr const char* kTermsRow17 = R"(    \         \$$######,######.##    \               \$$#####,#######.##)";
constexpr const char* kTermsRow18 = R"(    \            \        ####.##    \                \$$##,#########.##)";
constexpr const char* kTermsRow19 = R"(    \            \       \      \    \                \$$##,#########.##)";
constexpr const char* kTermsRow20 = R"(    \            \        ##.####\ \ \                   \    \        \)";
constexpr const char* kTermsRow21 = R"(    \                  \  #######    \                     \      ######)";

// Drawn from column 7, the 68 characters end at column 74, the column also given for the report
// date.
const std::string kRule68 = RepeatChar(68, 196);

// Starts at the cursor and leaves it after the text, so the sentence can continue on the same row.
// The colour afterwards is ColorMenuText, whatever it was before the call.
void PrintHighlighted(MonitorState& s, std::string_view text) {
  SetColor(s.con, s.loan.ColorHighlightedText);
  PrintText(s.con, text, Ending::Stay);
  SetColor(s.con, s.loan.ColorMenuText);
}

void BlankRowOne(MonitorState& s) {
  UseFrameColors(s);
  PrintAt(s.con, 1, 1, std::string(80, ' '));
  UseBodyColors(s);
}

}  // namespace

// interestTypeText and dateText are read as they stand, so both must be set before the call.
ReportStep ShowLoanTermsScreen(MonitorState& s) {
  LoanRecord& loan = s.loan;
  Console& con = s.con;
  UseFrameColors(s);
  PrintAt(con, 1, 22, " Press [");
  SetColor(con, loan.ColorHighlightedText);
  PrintText(con, "ENTER", Ending::Stay);
  SetColor(con, loan.ColorMainText);
  PrintText(con, "] to bypass text screens ", Ending::Stay);

  const std::string title = "A M O R T I X";
  UseTitleColors(s);
  // Centres the title in 80 columns: 13 characters give (80 - 13) / 2 + 1 = 34. The cast keeps the
  // subtraction signed.
  PrintAt(con, 4, (80 - static_cast<int>(title.size())) / 2 + 1, title);
  UseBodyColors(s);
  PrintAt(con, 6, 34, "By Quillmark");
  PrintAt(con, 9, 7, loan.LoanName);
  PrintEndingAt(con, 9, 74, loan.ReportDate);
  PrintAt(con, 12, 11, "The terms below will be used to compute the future of your loan.");
  PrintAt(con, 13, 7, "Please check them for accuracy.");
  UseTitleColors(s);
  PrintAt(con, 15, 26, "L O A N   I N F O R M A T I O N");
  UseBodyColors(s);
  PrintAt(con, 16, 7, kRule68);
  PrintAt(con, 17, 3,
          PictureFormat(kTermsRow17, {kLabelLoanAmount, loan.LoanAmount, kLabelCurrentBalance, loan.CurrentBalance}));
  PrintAt(con, 18, 3,
          PictureFormat(kTermsRow18, {kLabelTermYears, loan.TermYears, kLabelComputedPayment, loan.ComputedPayment}));
  PrintAt(
      con, 19, 3,
      PictureFormat(kTermsRow19, {kLabelInterestType, s.interestTypeText, kLabelPaymentAmount, loan.PaymentAmount}));
  PrintAt(con, 20, 3,
          PictureFormat(kTermsRow20,
                        {kLabelInterestRate, loan.InterestRate, kLabelPercent, kLabelNextPaymentDate, s.dateText}));
  PrintAt(con, 21, 3,
          PictureFormat(kTermsRow21, {kLabelPaymentsPerYear, loan.PaymentsPerYear, kLabelPaymentsFirstYear,
                                      loan.PaymentsFirstYear}));
  PrintAt(con, 22, 7, kRule68);

  for (;;) {
    const KeyClass kind = WaitPageKey(s);
    if (kind == KeyClass::Back) return LeaveReports(s, state::kMonOptEnd);
    if (kind == KeyClass::Proceed) {
      // The chart guide prints nothing in row 1, so it would not overwrite the ENTER hint left
      // there.
      BlankRowOne(s);
      ClearReportScreen(s);
      // Code 32, the ASCII space, goes on to the chart guide; another proceeding key skips both
      // remaining text screens.
      return s.keyCode == 32 ? ReportStep::TextScreen2 : ReportStep::LoanChart;
    }
  }
}

ReportStep ShowChartGuideScreen(MonitorState& s) {
  LoanRecord& loan = s.loan;
  Console& con = s.con;
  // Picks the wording of rows 7 and 8 and decides whether row 18 is shown.
  const bool balloon = HasBalloon(loan);
  UseBodyColors(s);
  PrintAt(con, 4, 11, "The ");
  PrintHighlighted(s, "LOAN CHART");
  PrintText(con, ", coming up soon, shows your annual loan progress ", Ending::Stay);
  PrintAt(con, 5, 7, "starting with your next payment. The Principal Ratio graph compares");
  PrintAt(con, 6, 7, "each year's principal (");
  // The sample block takes its colour from the loan's graph setting, so the colour must be set
  // before it and put back before the sentence continues.
  SetColor(con, loan.ColorGraphPrincipal);
  PrintText(con, "\xDB", Ending::Stay);
  SetColor(con, loan.ColorMenuText);
  PrintText(con, ") to interest (", Ending::Stay);
  SetColor(con, loan.ColorGraphInterest);
  PrintText(con, "\xDB", Ending::Stay);
  SetColor(con, loan.ColorMenuText);
  PrintText(con, ").  Totals are displayed", Ending::Stay);
  if (balloon) {
    PrintAt(con, 7, 7, "for the number of payments made, the principal amount paid, the");
    PrintAt(con, 8, 7, "interest expense charged followed by the final balloon payment.");
  } else {
    PrintAt(con, 7, 7, "for the number of payments made followed by the principal amount  ");
    PrintAt(con, 8, 7, "paid and the interest expense charged.");
  }
  PrintAt(con, 10, 7, "The ");
  PrintHighlighted(s, "SAVINGS CHART");
  PrintText(con, " columns are defined as follows:", Ending::Stay);
  PrintAt(con, 12, 7, "Principal Reduction - - - A single amount added to your next payment.");
  PrintAt(con, 14, 7, "Payment Increase - - - - - - - Amount added to every regular payment.");
  PrintAt(con, 16, 7, "Interest Saved - - - - - - Total interest avoided through reductions.");
  // Without a balloon row 18 stays empty; the rows below keep their places.
  if (balloon) PrintAt(con, 18, 7, "Balloon Payment - - - - - - - - - Reduced balloon payment due at end.");
  PrintAt(con, 20, 7, "Interest Expense - - - - - - -  Total interest paid using reductions.");
  PrintAt(con, 22, 7, "Payments Remaining - - - - -  Total payments or years and months left");
  PrintAt(con, 23, 7, "                                     with prompt start of reductions.");

  for (;;) {
    const KeyClass kind = WaitPageKey(s);
    // An unrelated key is skipped before the clear, so the page stays up.
    if (kind == KeyClass::Other) continue;
    ClearReportScreen(s);
    return kind == KeyClass::Proceed ? ReportStep::TextScreen3 : ReportStep::TextScreen1;
  }
}

ReportStep ShowAdviceScreen(MonitorState& s) {
  UseBodyColors(s);
  for (const AdviceParagraph& paragraph : AdviceParagraphs()) {
    Locate(s.con, paragraph.screenRow, paragraph.headingColumn);
    PrintHighlighted(s, paragraph.heading);
    // The body starts one row under its heading, with only its first line indented: for screenRow
    // 4, row 5 starts at column 11 and row 6 at column 7.
    int row = paragraph.screenRow + 1;
    for (const char* line : paragraph.lines) {
      PrintAt(s.con, row, row == paragraph.screenRow + 1 ? 11 : 7, line);
      ++row;
    }
  }
  for (;;) {
    const KeyClass kind = WaitPageKey(s);
    if (kind == KeyClass::Other) continue;
    ClearReportScreen(s);
    return kind == KeyClass::Proceed ? ReportStep::LoanChart : ReportStep::TextScreen2;
  }
}

}  // namespace amortix
