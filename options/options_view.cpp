/*
 * Paints the options screen from the loan record and works out hints and cursor positions from
 * that same record, so no copy of the choices is kept here. DrawOptionsScreen lays down the frame
 * and draws the fields unselected; a caller then repaints one field, or just its value, as keys
 * change it. The row and column constants, LayoutOf and LabelOf tie a field number to its place
 * and text, and the drawing functions and PlaceOptionsCursor share them, which keeps the cursor on
 * what was drawn. Hints and messages go below the panel.
 */
#include "options/options_view.h"

#include <array>
#include <string>

#include "base/cp437.h"
#include "console/picture_format.h"
#include "core/analysis_choice.h"
#include "core/screen_frame.h"

namespace amortix::options {
namespace {

constexpr unsigned char kMark = 236;
// The mark columns depend on the label texts: the blank between the parentheses of a chart label
// is its 22nd character, so a label printed at column 14 has it at 35, kChartMarkColumn. Changing
// a label's length or column means moving the mark as well.
constexpr int kLabelColumn = 14;
constexpr int kChartMarkColumn = 35;
constexpr int kOutputMarkColumn = 46;
constexpr int kChartRow = 6;   // rows 6, 7, 8: F, P, A
constexpr int kOutputRow = 6;  // rows 6, 7: S, P
constexpr int kCompactRow = 9;
constexpr int kHintColumn = 8;
constexpr int kMessageRow = 23;
constexpr std::string_view kDollarPicture = "$$####,######.##";

constexpr std::array<std::string_view, 3> kChartLabels = {"Loan/Savings Chart  ( )", "Accelerated Chart   ( )",
                                                          "Amortize Schedule   ( )"};
constexpr std::array<std::string_view, 2> kOutputLabels = {"( )   Screen Output", "( )   Printer Output"};
constexpr std::string_view kCompactLabel = "( )   Compact Printout";

struct NumberLayout {
  int row;
  int column;  // of the value
  std::string_view picture;
  int editColumn;  // the units digit
};

// The columns line the numbers up on their units digit at 46: "##" starts at 45, "####" at 43, and
// the dollar picture at 34, with its point at 47 and its cents at 48 and 49. The default row
// belongs to kIncreaseField, so a number that is no number field must be kept out by the caller.
NumberLayout LayoutOf(int field) {
  switch (field) {
    case kSubTotalsField:
      return {11, 45, "##", 46};
    case kNextNumberField:
      return {12, 43, "####", 46};
    case kPrincipalField:
      return {14, 34, kDollarPicture, 46};
    case kAnnualField:
      return {15, 34, kDollarPicture, 46};
    case kStartMonthField:
      return {16, 45, "##", 46};
    default:
      return {17, 34, kDollarPicture, 46};
  }
}

// The two wordings of a label that can change have the same length, so printing one over the other
// leaves no stray characters and keeps the bracketed note in its column.
std::string_view LabelOf(int field, const OptionsLabels& labels) {
  switch (field) {
    case kSubTotalsField:
      return "Sub-Totals Month";
    case kNextNumberField:
      return "Next Payment Number";
    case kPrincipalField:
      return "Principal Reduction                        (Optional)";
    case kAnnualField:
      return labels.annualPlural ? "Annual Reductions                          (Optional)"
                                 : "Annual Reduction                           (Optional)";
    case kStartMonthField:
      return "Starting Month";
    default:
      return labels.increaseRequired ? "Payment Increase                           (Required)"
                                     : "Payment Increase                           (Optional)";
  }
}

// The pictures repeat those of LayoutOf and must keep the same width, or the units digit moves
// away from editColumn and the cursor lands beside it.
std::string ValueText(const LoanRecord& loan, int field) {
  switch (field) {
    case kSubTotalsField:
      return PictureFormat("##", {loan.SubTotalsMonth});
    case kNextNumberField:
      return PictureFormat("####", {loan.NextPaymentNumber});
    case kPrincipalField:
      return PictureFormat(kDollarPicture, {loan.PrincipalReduction});
    case kAnnualField:
      return PictureFormat(kDollarPicture, {loan.AnnualReduction});
    case kStartMonthField:
      return PictureFormat("##", {loan.AnnualReductionMonth});
    default:
      return PictureFormat(kDollarPicture, {loan.PaymentIncrease});
  }
}

// The result serves both as an index into kChartLabels and as an offset from kChartRow, so the
// order here must follow the labels: Accelerated gives 1, hence row 7 for its mark and for the
// cursor.
int ChartIndex(const LoanRecord& loan) {
  switch (ChartKindOf(loan)) {
    case ChartKind::LoanSavings:
      break;
    case ChartKind::Accelerated:
      return 1;
    case ChartKind::Schedule:
      return 2;
  }
  return 0;
}

int OutputIndex(const LoanRecord& loan) { return IsPrinterOutput(loan) ? 1 : 0; }

// Sets the menu colours itself, so the mark looks the same whether or not its field is current.
// The console is left in those colours, which is why labels are printed before it.
void PrintMark(App& app, int row, int column) {
  SetColor(app.con, app.loan.ColorMenuText, app.loan.ColorMenuBackground);
  PrintAt(app.con, row, column, RepeatChar(1, kMark));
}

// Printing the labels again also wipes the old mark, because they carry a blank between the
// parentheses; the new mark must therefore come last. For the compact option that blank is the
// whole display of "off", and a mark is added only when IsCompact holds.
void DrawChoices(App& app, int field, bool current) {
  LoanRecord& loan = app.loan;
  SetColor(app.con, current ? loan.ColorTitle : loan.ColorMenuText, loan.ColorMenuBackground);
  switch (field) {
    case kChartField:
      for (int i = 0; i < static_cast<int>(kChartLabels.size()); ++i) {
        PrintAt(app.con, kChartRow + i, kLabelColumn, kChartLabels[i]);
      }
      PrintMark(app, kChartRow + ChartIndex(loan), kChartMarkColumn);
      break;
    case kOutputField:
      for (int i = 0; i < static_cast<int>(kOutputLabels.size()); ++i) {
        PrintAt(app.con, kOutputRow + i, kOutputMarkColumn - 1, kOutputLabels[i]);
      }
      PrintMark(app, kOutputRow + OutputIndex(loan), kOutputMarkColumn);
      break;
    default:
      PrintAt(app.con, kCompactRow, kOutputMarkColumn - 1, kCompactLabel);
      if (IsCompact(loan)) PrintMark(app, kCompactRow, kOutputMarkColumn);
      break;
  }
}

void DrawPanel(App& app) { DrawShadowedBox(app, 2, 11, 18, 69); }

void DrawRuleAndKeyBar(App& app) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground);
  PrintAt(con, 21, 1, RepeatChar(80, 196));
  DrawProceedKeyBar(app, "F1 ═ Assistance"_cp);
}

}  // namespace

void DrawOptionsScreen(App& app, const OptionsLabels& labels) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground, loan.ColorBorder);
  ClearScreen(con);
  DrawPanel(app);
  DrawRuleAndKeyBar(app);
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  PrintAt(con, 3, 34, "OPTIONS MENU");
  // Has to follow DrawPanel, which paints the same area. Starting at column 11, 59 characters end
  // at 69, the same two columns the panel is given.
  PrintAt(con, 4, 11, RepeatChar(59, 196));  // the title's rule, in its colour
  // No field is highlighted yet; the caller shows the current one by calling DrawOptionsField
  // again with `current` true.
  for (int field = kChartField; field <= kIncreaseField; ++field) DrawOptionsField(app, field, false, labels);
}

void DrawOptionsField(App& app, int field, bool current, const OptionsLabels& labels) {
  if (IsChoiceField(field)) {
    DrawChoices(app, field, current);
    return;
  }
  // The proceed field has nothing in the panel. Without this check LayoutOf and LabelOf would fall
  // to their defaults and treat it as the payment increase on row 17.
  if (!IsNumberField(field)) return;
  LoanRecord& loan = app.loan;
  SetColor(app.con, current ? loan.ColorTitle : loan.ColorMenuText, loan.ColorMenuBackground);
  PrintAt(app.con, LayoutOf(field).row, kLabelColumn, LabelOf(field, labels));
  // The value must come after the label: the long labels of the dollar fields have blanks across
  // columns 34 to 49, where the amount stands, and would erase it.
  DrawOptionsValue(app, field, current);
}

void DrawOptionsValue(App& app, int field, bool current) {
  if (!IsNumberField(field)) return;
  LoanRecord& loan = app.loan;
  const NumberLayout layout = LayoutOf(field);
  SetColor(app.con, current ? loan.ColorTitle : loan.ColorMenuText, loan.ColorMenuBackground);
  PrintAt(app.con, layout.row, layout.column, ValueText(loan, field));
}

// The text is picked from the loan as it is now, so a change of chart or output shows up only when
// this is called again. Choice fields get a second line on row 22, and clearing first removes that
// line when the next field has none.
void ShowFieldHint(App& app, int field) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  ClearMessageArea(app);
  SetColor(con, loan.ColorHighlightedText, loan.ColorMainBackground);
  if (IsChoiceField(field)) PrintAt(con, 22, kHintColumn, "                      Select with [Space Bar]");
  std::string_view hint;
  switch (field) {
    case kChartField:
      hint = ChartIndex(loan) == 0   ? "  Select Loan/Savings Chart first for a complete loan analysis.  "
             : ChartIndex(loan) == 1 ? "   Accelerated Chart will amortize and graph interest savings.   "
                                     : "     Select Amortize Schedule for complete payment schedules.    ";
      break;
    case kOutputField:
      hint = "          Choose your printer under Customize, Main Menu.";
      break;
    case kCompactField:
      hint = " Compact Printouts save paper by omitting the Custom Cover Page. ";
      break;
    case kSubTotalsField:
      hint = "         Fiscal year ends with this month. Enter 1 to 12.        ";
      break;
    case kNextNumberField:
      hint = "      Amortize Schedule will begin with this payment number.     ";
      break;
    case kPrincipalField:
      hint = "  A Principal Reduction is an amount added to the next payment.  ";
      break;
    case kAnnualField:
      hint = "      Annual Reductions are added once each year to the end.     ";
      break;
    case kStartMonthField:
      hint = "        Annual Reductions begin this month. Enter 1 to 12.       ";
      break;
    case kIncreaseField:
      hint = "            Payment Increases are easy on the budget.            ";
      break;
    // Reached by the proceed field, whose prompt is longer for printer output; PlaceOptionsCursor
    // picks its column by the same test.
    default:
      hint = IsPrinterOutput(loan) ? "        Printer on and paper set? Press [Enter] to proceed."
                                   : "                     Press [Enter] to proceed";
      break;
  }
  PrintAt(con, kMessageRow, kHintColumn, hint);
}

void ShowMessage(App& app, int column, std::string_view text) {
  ClearMessageArea(app);
  SetColor(app.con, app.loan.ColorHighlightedText, app.loan.ColorMainBackground);
  PrintAt(app.con, kMessageRow, column, text);
}

void ShowValidMonths(App& app, const std::vector<int>& months) { ShowMessage(app, 24, ValidMonthsText(months)); }

void ShowProgramRunning(App& app) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorHighlightedText, loan.ColorMainBackground);
  PrintAt(con, 23, kHintColumn, "             Program is Running.  Press [Esc] to Quit");
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground);
  PrintAt(con, 24, kHintColumn, "                    Press [Space Bar] to Pause");
}

// On the chart and output fields the cursor sits on the chosen line, not the first one: with
// printer output chosen it goes to row 7, column 46. The starting row and column are those of the
// proceed prompt, just past its text, so that case changes nothing.
void PlaceOptionsCursor(App& app, int field, const NumericEntry& entry) {
  const LoanRecord& loan = app.loan;
  int row = 23;
  int column = IsPrinterOutput(loan) ? 68 : 55;
  switch (field) {
    case kChartField:
      row = kChartRow + ChartIndex(loan);
      column = kChartMarkColumn;
      break;
    case kOutputField:
      row = kOutputRow + OutputIndex(loan);
      column = kOutputMarkColumn;
      break;
    case kCompactField:
      row = kCompactRow;
      column = kOutputMarkColumn;
      break;
    case kProceedField:
      break;
    default:
      row = LayoutOf(field).row;
      column = LayoutOf(field).editColumn;
      // Whole dollars keep the cursor on the units digit at 46. Otherwise the extra 1 steps over
      // that digit to the point at 47, and the state's number counts on from there: 1 gives 48,
      // the first cents digit, and 2 gives 49.
      if (IsDollarField(field))
        column += entry.decimals == DecimalState::WholeDollars ? 0 : 1 + static_cast<int>(entry.decimals);
      break;
  }
  Locate(app.con, row, column, true, loan.CursorStartLine, loan.CursorStopLine);
}

}  // namespace amortix::options
