/*
 * Turns a place of the calculator into its texts: CalculatorHint gives the hint lines for rows 22
 * to 24 and CalculatorHelp the pages shown on [F1]. Both are plain lookups over CalculatorPlace
 * and keep no state. The column positions travel with the text in the returned value.
 */
#include "calculator/calculator_guide.h"

namespace amortix {
namespace {

// The hint texts are padded to 70 characters, so from here they fill columns 6 to 75; keep that
// width when rewording one.
constexpr int kHintColumn = 6;
// HelpText takes its two columns by position, so swapping this one and the next would still
// compile.
constexpr int kHelpFirstColumn = 7;
constexpr int kHelpColumn = 5;

constexpr std::string_view kLastPaymentNote = "              Press [F1] for last payment information.                ";

}  // namespace

HintLines CalculatorHint(CalculatorPlace place) {
  switch (place) {
    case CalculatorPlace::Payment:
      return {.row22 = "              Press [Space Bar] to copy Payment Amount.               ",
              .row23 = "    Enter the actual payment. Set to 0.00 if no payment was made.     ",
              .column = kHintColumn};
    case CalculatorPlace::Period:
      // Amortize adds 1 to Period as part of the step, so a start at 0 numbers the first step 1.
      return {.row23 = "    Set Period at 0 or the period before the first one amortized.     ", .column = kHintColumn};
    case CalculatorPlace::Days:
      return {.row22 = "  Enter the number of days between payments. Break out the calendar!  ",
              .row23 = kLastPaymentNote,
              .column = kHintColumn};
    case CalculatorPlace::Amortize:
      return {.row22 = " Press [Enter] to amortize the above payment or [Up Arrow] to change. ",
              .row23 = "      Use [Left Arrow] to Clear or Accept. Press [Esc] to exit.       ",
              .row24 = kLastPaymentNote,
              .column = kHintColumn};
    case CalculatorPlace::Clear:
      return {.row23 = "        Press [Enter] to reset the Current Balance Calculator.        ", .column = kHintColumn};
    case CalculatorPlace::Accept:
      return {.row22 = "      Press [Enter] to replace Current Balance with New Balance.      ",
              .row23 = "            [Esc] will exit and retain the Current Balance.           ",
              .column = kHintColumn};
  }
  // Neither switch has a default label, which lets a compiler warn when a new place has no case;
  // this return serves a value outside the enumerators.
  return {};
}

HelpText CalculatorHelp(CalculatorPlace place) {
  switch (place) {
    case CalculatorPlace::Payment:
      // Braces mark a key name to be highlighted and take up no cell themselves: [{Enter}] appears
      // as [Enter] with the name in the highlight colour.
      return {{{{"Enter the payment you wish to amortize here. Highlight Amortize and",
                 "press [{Enter}] to view the results: the principal and interest of",
                 "each period are shown together with a running interest total."}}},
              9,
              6};
    case CalculatorPlace::Period:
      return {
          {{{"Start the Period counter at 0 if your first payment is #1. To match",
             "a payment schedule, set the Period one less than the number of the", "first payment to be amortized."}}},
          kHelpFirstColumn,
          kHelpColumn};
    case CalculatorPlace::Days:
      // The advice on an oversize payment rests on the final payment branch of Amortize: with
      // 500.00 owed and 5.00 interest, 600.00 is replaced by 505.00.
      return {{{{"Enter the correct number of days from the last payment. Amortize and",
                 "return here to enter the next period's days. To get the correct last",
                 "payment, amortize an oversize one covering balance plus interest."}}},
              kHelpFirstColumn,
              kHelpColumn};
    case CalculatorPlace::Amortize:
      return {{{{"Make any corrections to the payment above, then press [{Enter}] to",
                 "amortize it. Accept replaces the Current Balance with the New",
                 "Balance; [{Esc}] leaves the Current Balance unchanged."}},
               {{"To get the correct last payment, enter a payment larger than the New",
                 "Balance plus the previous interest and amortize it: the oversize",
                 "payment is replaced by the correct amount."}}},
              kHelpFirstColumn,
              kHelpColumn};
    case CalculatorPlace::Clear:
      // The empty third string keeps this page at three entries like the others.
      return {{{{"Press [{Enter}] or down arrow to reset the Current Balance Calculator",
                 "with the Current Balance and the Payment Amount.", ""}}},
              kHelpFirstColumn,
              kHelpColumn};
    case CalculatorPlace::Accept:
      return {{{{"Press [{Enter}] to replace the Current Balance with the New Balance.",
                 "[{Esc}] returns without replacing the Current Balance.", ""}}},
              kHelpFirstColumn,
              kHelpColumn};
  }
  return {};
}

}  // namespace amortix
