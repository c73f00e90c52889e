/*
 * Holds the wording of the loan information screen's hints and [F1] help and writes it to message
 * rows 22 to 24. The text functions turn a topic into plain data, lines with their columns,
 * without touching the console. ShowHint and ShowHelp print such data, so another screen can pass
 * texts of its own through them. A hint is written and left standing, while help waits for a key
 * after each page. The lines are views of string literals, so they stay valid however long a
 * caller keeps them.
 */
#include "loan/info_help.h"

#include "base/cp437.h"
#include "console/console.h"

namespace amortix {
namespace {

// The first line of a help page stands three columns to the right of the rest. HelpText has the
// same two numbers as its defaults, so a change here does not reach a text that relies on those
// defaults.
constexpr int kHelpFirstColumn = 9;
constexpr int kHelpColumn = 6;

}  // namespace

// Rows a case does not name stay empty and the column stays at 8; the two interest hints move to
// 9. The spaces inside the texts place the words, so trimming them would shift the hint.
HintLines InfoHintLines(InfoHint hint) {
  switch (hint) {
    case InfoHint::LoanName:
      return {.row23 = "       Correct mistakes with the [Back Space] or [Del] Key.            "};
    case InfoHint::InterestMortgage:
      return {.row23 = " Real Estate Loans (360 days/year).   Select with [Space Bar].", .column = 9};
    case InfoHint::InterestSimple:
      return {.row23 = "Daily Interest Loans (365 days/year). Select with [Space Bar].", .column = 9};
    case InfoHint::LoanAmount:
      return {.row23 = "        Total amount borrowed. Leave at $0.00 if unknown.              "};
    case InfoHint::TermYears:
      return {.row23 = "  Enter years for loan to amortize to 0. Leave at 0.000 if unknown.    "};
    case InfoHint::InterestRate:
      return {.row23 = "Annual interest rate charged on the loan. Leave at 0.0000% if unknown. "};
    case InfoHint::PaymentsPerYear:
      return {.row23 = "       Press [Enter] to accept 12 or change to a listed option.         "};
    case InfoHint::PaymentAmount:
      return {.row22 = " Use normal payment here, minus any amounts for taxes or insurance.    ",
              .row23 = "             Press [Space Bar] to copy Computed Payment.               "};
    case InfoHint::ReportDate:
      return {.row23 = " Enter today's date. Use [Back Space] and [Del] key for corrections.   "};
    case InfoHint::CurrentBalance:
      return {.row22 = "     Enter amount owed after making the most recent payment.           ",
              .row23 = "             Press [Space Bar] to Copy Loan Amount.                    "};
    case InfoHint::Calculator:
      return {.row23 = "         Select with [Space Bar] to update Current Balance.            "};
    case InfoHint::PaymentDate:
      return {.row23 = "     Enter month, day and the full year. For example, 2/12/1992.       "};
    case InfoHint::FinalDate:
      // \x18 is the code page 437 byte for the up arrow, one cell on the screen. The bracket after
      // it ends the escape; a hex digit there would be read as part of the number.
      return {.row23 = "Press [Delete] and then [\x18] arrow to recalculate Final Payment Date"};
  }
  return {};
}

namespace {

// The report date's second line reads better one column to the left
// because it carries the example date (0: the column of the other lines).
int SecondLineColumn(InfoField field) { return field == InfoField::ReportDate ? kHelpColumn - 1 : 0; }

// Writes a help line: brace-marked parts in highlighted text, the rest in main text.
void WriteHelpLine(App& app, int row, int column, std::string_view line) {
  const LoanRecord& loan = app.loan;
  Locate(app.con, row, column);
  bool highlighted = false;
  std::string run;
  // Prints the collected run in the colour in force and empties it. Locate runs once for the line,
  // so the runs join up only because Ending::Stay leaves the cursor behind the last character.
  const auto flush = [&] {
    SetColor(app.con, highlighted ? loan.ColorHighlightedText : loan.ColorMainText, loan.ColorMainBackground);
    PrintText(app.con, run, Ending::Stay);
    run.clear();
  };
  for (char c : line) {
    if (c == '{' || c == '}') {
      // The run is flushed before the flag changes, so it gets the colour it was collected under:
      // "or [{Del}], and" prints "or [" in main text, "Del" highlighted and "], and" in main text.
      // The braces themselves are dropped.
      flush();
      highlighted = (c == '{');
    } else {
      run.push_back(c);
    }
  }
  // Writes what follows the last brace, or the whole line if it has none.
  flush();
}

}  // namespace

// An unused third line is given as an empty text, which ShowHelp skips.
std::vector<HelpPage> HelpPages(InfoField field) {
  switch (field) {
    case InfoField::LoanName:
      return {{{"The Loan Name can be up to 23 characters long. Correct mistakes",
                "with the [Back Space] key or [{Del}]. Press [{Enter}] or the Down arrow to",
                "proceed, or press the Up arrow or [{Esc}] to return to the Main Menu."}}};
    case InfoField::InterestType:
      return {{{"Choose [{R}] for mortgage loans on real estate, or [{N}] for loans on",
                "vehicles, boats, equipment and personal loans. [R] = monthly interest",
                "on a 360-day year; [N] = daily interest on a 365-day year."}}};
    case InfoField::LoanAmount:
      return {{{"The Loan Amount is the total amount borrowed. Use numbers and the ",
                "decimal point only, and correct mistakes with [Back Space] or [{Del}].",
                "For an unknown amount, enter 0, then the term, rate and payment."}}};
    case InfoField::TermYears:
      return {{{"The Term in Years is the number of years required for your loan to",
                "amortize to zero. A loan with a balloon payment due after 10 years",
                "but amortized over 30 years is entered as 30 years."}},
              {{"Enter years and months as decimal years: 8 years 4 months = 8.333.",
                "Months: 1=.083  2=.167  3=.250  4=.333  5=.417  6=.500  7=.583",
                "        8=.667  9=.750  10=.833  11=.917"}}};
    case InfoField::InterestRate:
      return {{{"The Interest Rate is the nominal annual rate charged for your loan.",
                "Enter fractions as decimals: 12 7/8 % = 12.875 %. Eighths: 1/8=.125",
                "2/8=.250  3/8=.375  4/8=.500  5/8=.625  6/8=.750  7/8=.875"}}};
    case InfoField::PaymentsPerYear:
      return {{{"Press [{Enter}] for 12 Payments per year or change to one of the", "other listed options. ", ""}}};
    case InfoField::PaymentAmount:
      return {{{"The Payment Amount should equal or exceed the Computed Payment. If",
                "it is smaller, the loan ends with a balloon payment. If it is larger,",
                "check that it includes no amounts for taxes or insurance."}},
              {{"For an Interest Only payment, enter the amount, term and rate, leave",
                "the Payment Amount at $0.00 and press the letter [{I}].", ""}}};
    case InfoField::ReportDate:
      return {{{"The date will be printed on all copies. We recommend using the",
                "full date, for example {July 4, 1994}. Correct mistakes with [Back Space]",
                "or [{Del}], and press Enter or the Down arrow to proceed."}}};
    case InfoField::CurrentBalance:
      return {
          {{"The Current Balance is the amount of money you owe after making",
            "your most recent payment. It is not the payoff balance, which grows",
            "daily with interest until the loan is paid off."}},
          {{"An accurate Current Balance matters for every analysis. If in doubt,",
            "ask your lender, or use the Current Balance Calculator to bring an", "out-of-date balance up to date."}}};
    case InfoField::Calculator:
      return {{{"The Current Balance Calculator may be used to update an out-of-",
                "date current balance, or to step through a loan with varying payments.", ""}}};
    case InfoField::LastPaid:
    case InfoField::NextPayment:
      return {{{"Dates are entered as Month/Day/Year. Press [{Enter}] after each  ",
                "number, and make changes with the Left or Right arrow. Please use",
                "the correct dates; if in doubt, ask your lender."}}};
    case InfoField::FinalPayment:
      return {{{"The Final Payment Date determines the number of payments left in ",
                "the loan. Balloon loans end long before they amortize to zero. Accept",
                "or change this date, or [Del] it and go Up and Down to recompute it."}}};
    case InfoField::FinalPrompt:
      return {{{"[{Y}] returns you to the Loan Name while Up and Left arrows take",
                "you back to the Final Payment Date. [{Enter}] brings up the Options",
                "Menu, and the Up arrow returns to this screen from there."}}};
    // Done has no text: with the empty list ShowHelp waits for no key and just clears the message
    // area.
    case InfoField::Done:
      break;
  }
  return {};
}

std::vector<HelpPage> BalloonHelpPages() {
  return {{{"If you are not expecting a balloon payment, look for a Current   ",
            "Balance too high, a Payment Amount too small or a Final Payment Date",
            "too soon. Enter [{Y}] or use the Up arrow to revise the loan."}}};
}

// The values follow the order of HelpText's members. For the report date the three lines start at
// columns 9, 5 and 6, for the other fields at 9, 6 and 6.
HelpText InfoHelpText(InfoField field) {
  return {HelpPages(field), kHelpFirstColumn, kHelpColumn, SecondLineColumn(field)};
}

HelpText BalloonHelpText() { return {BalloonHelpPages(), kHelpFirstColumn, kHelpColumn}; }

// Clearing comes first because a hint may leave rows unwritten: the payment hint fills rows 22 and
// 23, the loan amount hint row 23 alone, and old text would stay in row 22.
void ShowHint(App& app, const HintLines& hint) {
  ClearMessageArea(app);
  SetColor(app.con, app.loan.ColorHighlightedText, app.loan.ColorMainBackground);
  if (!hint.row22.empty()) PrintAt(app.con, 22, hint.column, hint.row22);
  if (!hint.row23.empty()) PrintAt(app.con, 23, hint.column, hint.row23);
  if (!hint.row24.empty()) PrintAt(app.con, 24, hint.column, hint.row24);
}

void ShowHint(App& app, InfoHint hint) { ShowHint(app, InfoHintLines(hint)); }

void ShowHelp(App& app, const HelpText& help) {
  for (const HelpPage& page : help.pages) {
    ClearMessageArea(app);
    for (int i = 0; i < 3; ++i) {
      if (page.lines[i].empty()) continue;
      // The second line's own column counts only when it is not 0; otherwise the line starts where
      // the third does.
      const int column =
          i == 0 ? help.firstColumn : (i == 1 && help.secondColumn != 0 ? help.secondColumn : help.otherColumn);
      WriteHelpLine(app, 22 + i, column, page.lines[i]);
    }
    Locate(app.con, 24, 78, false);
    // The key itself is dropped, so [Esc] turns the page like another key and does not leave the
    // screen. PromptKey discards keys typed ahead, so they cannot dismiss a page before it is
    // shown.
    PromptKey(app.con);
  }
  ClearMessageArea(app);
  SetColor(app.con, app.loan.ColorTitle, app.loan.ColorMenuBackground);
}

void ShowHelp(App& app, InfoField field) { ShowHelp(app, InfoHelpText(field)); }

}  // namespace amortix
