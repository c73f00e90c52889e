/*
 * Puts a three-line paragraph about one options field on rows 22 to 24. ParagraphFor returns the
 * wording, the indents and the highlighted parts as data, and ShowOptionsHelp clears the message
 * area and prints that data piece by piece. The loan supplies the colours and the two numbers that
 * are quoted inside the text.
 */
#include "options/options_help.h"

#include <string>
#include <vector>

#include "console/picture_format.h"
#include "options/options_view.h"

namespace amortix::options {
namespace {

// A run of text in one colour. A line is split wherever the colour changes, so a number or key
// name can stand out in the middle of a sentence.
struct Piece {
  std::string text;
  bool highlighted = false;
};
using HelpLine = std::vector<Piece>;

// The first line has its own indent: firstColumn is used on row 22, otherColumn on the rows below
// it.
struct Paragraph {
  int firstColumn;
  int otherColumn;
  std::vector<HelpLine> lines;  // rows 22, 23, 24
};

// Drops one leading blank from the number's text. The piece before it already ends in a blank, so
// 25 reads "number 25." with a single space.
std::string PlainNumber(float value) {
  std::string text = NumberText(value, NumberForm::String);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// A field without a case of its own gets the default text, which describes the proceed prompt.
Paragraph ParagraphFor(const LoanRecord& loan, int field) {
  switch (field) {
    case kChartField:
      return {7,
              5,
              {{{"Select Loan/Savings Chart first for a complete analysis. Accelerated"}},
               {{"Chart gives a graphic look at the increased payments you choose below,"}},
               {{"and Amortize Schedule gives complete payment-by-payment schedules."}}}};
    case kOutputField:
      return {9,
              6,
              {{{"Select Screen Output using the space bar for fast on-screen results."}},
               {{"Printer Output allows a wider range of Payment Increases to be"}},
               {{"compared on the printed Savings Chart."}}}};
    case kCompactField:
      return {10,
              6,
              {{{"Select Compact Printout using the Space Bar to eliminate the"}},
               {{"Custom Cover Page. The loan information chart is then printed above"}},
               {{"the Loan Chart on page 2."}}}};
    case kSubTotalsField:
      return {10,
              6,
              {{{"Amortix will summarize each year ending with"}},
               {{"December's payment. To summarize after June or any other month, just"}},
               {{"change"},
                {NumberText(loan.SubTotalsMonth, NumberForm::Display), true},
                {"to the correct month, from 1 to 12."}}}};
    case kNextNumberField:
      return {9,
              6,
              {{{"Amortize Schedule will number each future payment beginning with"}},
               {{"number "},
                {PlainNumber(loan.NextPaymentNumber), true},
                {". Press ["},
                {"Enter", true},
                {"] to accept this value or change to the"}},
               {{"actual number of the next payment."}}}};
    case kPrincipalField:
      return {9,
              6,
              {{{"Principal Reductions are computed as a single one-time amount added"}},
               {{"to the next payment only; regular payments follow. Principal"}},
               {{"Reductions give the greatest savings of all extra payments."}}}};
    case kAnnualField:
    case kStartMonthField:
      return {9,
              6,
              {{{"Annual Reductions are computed once each year to the end, starting"}},
               {{"with the Starting Month. The proceeds of a savings account, a tax"}},
               {{"refund or an investment account may be applied each year."}}}};
    case kIncreaseField:
      return {9,
              6,
              {{{"Payment Increases are easier on the budget but do not generate"}},
               {{"savings as quickly as Principal Reductions. Paying more, and paying"}},
               {{"it sooner, saves the most interest."}}}};
    default:
      return {9,
              6,
              {{{"Press ["}, {"Enter", true}, {"] for a revealing look at the future of your loan and"}},
               {{"how it can be improved. When the program is done, control will be"}},
               {{"returned to this screen, allowing more options with the same loan."}}}};
  }
}

}  // namespace

void ShowOptionsHelp(App& app, int field) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  ClearMessageArea(app);
  const Paragraph paragraph = ParagraphFor(loan, field);
  // Counts screen rows along with the lines, so a paragraph must not have more than three lines to
  // stay within rows 22 to 24.
  int row = 22;
  for (const HelpLine& line : paragraph.lines) {
    Locate(con, row, row == 22 ? paragraph.firstColumn : paragraph.otherColumn);
    for (const Piece& piece : line) {
      // The colour is set for each piece, otherwise a highlight would run on into the text after
      // it.
      SetColor(con, piece.highlighted ? loan.ColorHighlightedText : loan.ColorMainText, loan.ColorMainBackground);
      // Ending::Stay leaves the cursor behind the piece, where the next one continues.
      PrintText(con, piece.text, Ending::Stay);
    }
    ++row;
  }
  Locate(con, 22, 1, false);
}

}  // namespace amortix::options
