#pragma once
// The guidance of the loan information screen: the one- or two-line hint
// written whenever a field is entered, and the [F1] help texts of one or two
// pages. Help lines mark highlighted key names with braces: "[{Del}]" shows
// the brackets in main text and Del in highlighted text.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/screen_frame.h"
#include "loan/info_rules.h"

namespace amortix {

enum class InfoHint {
  LoanName,
  InterestMortgage,
  InterestSimple,
  LoanAmount,
  TermYears,
  InterestRate,
  PaymentsPerYear,
  PaymentAmount,
  ReportDate,
  CurrentBalance,
  Calculator,
  PaymentDate,
  FinalDate,
};

struct HelpPage {
  std::array<std::string_view, 3> lines;  // empty lines are not written
};

// The pages of a field's help text (one or two); the last-paid and the next
// payment date share theirs. The final prompt of a loan that ends in a
// balloon payment has a help of its own.
std::vector<HelpPage> HelpPages(InfoField field);
std::vector<HelpPage> BalloonHelpPages();

// A hint of up to three rows (an empty row is not written), all starting at
// the same column.
struct HintLines {
  std::string_view row22 = {};
  std::string_view row23 = {};
  std::string_view row24 = {};
  int column = 8;
};

// A help text with the columns of each page's first line and of the others;
// a second line may start at a column of its own (0: the others' column).
struct HelpText {
  std::vector<HelpPage> pages;
  int firstColumn = 9;
  int otherColumn = 6;
  int secondColumn = 0;
};

HintLines InfoHintLines(InfoHint hint);
HelpText InfoHelpText(InfoField field);
HelpText BalloonHelpText();

// Clears the message area and writes the hint in highlighted text.
void ShowHint(App& app, const HintLines& hint);
void ShowHint(App& app, InfoHint hint);

// Shows each page and waits for a key after it, then clears the message
// area and leaves the colour at title text on the menu background.
void ShowHelp(App& app, const HelpText& help);
void ShowHelp(App& app, InfoField field);

}  // namespace amortix
