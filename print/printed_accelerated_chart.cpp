/*
 * Prints the report top to bottom in one pass: heading block, description of the extra payments,
 * one chart line per year while the engine runs, then totals and savings. The heading comes first
 * for more than layout, since it returns the base result without extras that the savings are
 * measured against at the end. Lines, page breaks and totals of the chart itself come from the
 * plain loan chart's functions; what differs here is the run that feeds them and the years at
 * which pages break.
 */
#include "print/printed_accelerated_chart.h"

#include <string>

#include "console/picture_format.h"
#include "engine/amortization_engine.h"
#include "loan/money_rounding.h"
#include "print/extra_payment_heading.h"
#include "print/print_control.h"
#include "print/printed_loan_chart.h"

namespace amortix {
namespace {

constexpr const char* kTitle = "A C C E L E R A T E D   C H A R T";
constexpr int kTitleColumn = 24;
constexpr int kRuleLength = 79;
// Fourteen characters wide, so amounts line up under each other: 1000 prints as five spaces and
// "$1,000.00".
constexpr const char* kExtraAmount = "$$#####,###.##";
constexpr const char* kTaxesNote = " + taxes, insurances, etc.)";
constexpr const char* kSavings = "$$#######,###.##";

std::string ExtraAmount(double amount) { return PictureFormat(kExtraAmount, {amount}); }

// "   A <amount><what>" and, at column 4, "<total label><total> + taxes ...".
void PrintExtra(Console& con, double amount, std::string_view what, std::string_view totalLabel, double total) {
  PrinterWrite(con, "   A " + ExtraAmount(amount) + std::string(what));
  PrintAtColumn(con, 4, std::string(totalLabel) + ExtraAmount(total) + kTaxesNote);
}

// Builds one line from pieces: each write but the last stays on the line. The Display form of a
// number brings a space on both sides, so "payments." needs none of its own and 18 comes out as
// "and  18 payments.".
void PrintTotalSavings(Console& con, const AcceleratedSavings& saved) {
  PrintAtColumn(con, 17, "TOTAL SAVINGS = ", Ending::Stay);
  PrinterWrite(con, PictureFormat(kSavings, {saved.savings}), Ending::Stay);
  PrinterWrite(con, " and ", Ending::Stay);
  PrinterWrite(con, NumberText(saved.paymentsSaved, NumberForm::Display), Ending::Stay);
  PrinterWrite(con, saved.paymentsSaved == 1 ? "payment." : "payments.");
}

}  // namespace

void PrintExtraPaymentDescription(App& app) {
  Console& con = app.con;
  const LoanRecord& loan = app.loan;
  if (HasBalloon(loan)) {
    PrintAtColumn(con, 5, "The above balloon payment loan has been amortized and graphed using the");
    PrinterWrite(con, "following extra principal payments.");
  } else {
    PrintAtColumn(con, 5, "The above loan has been amortized and graphed using the following extra");
    PrinterWrite(con, "principal payments.");
  }
  // Rounded to the cent before adding, so the totals agree with the payment shown in the heading:
  // 877.57 + 1000 gives 1,877.57.
  const double payment = RoundCents(loan.PaymentAmount);
  if (loan.PrincipalReduction != 0) {
    PrintExtra(con, loan.PrincipalReduction, " Principal Reduction added to the next payment.",
               "(Total Payment = ", payment + loan.PrincipalReduction);
  }
  // After a principal reduction the increase is worded as starting with the later payments. Its
  // total leaves the reduction out: 50 on 877.57 shows 927.57 even when 1000 is added to the next
  // payment.
  if (loan.PaymentIncrease != 0) {
    PrintExtra(con, loan.PaymentIncrease,
               loan.PrincipalReduction != 0 ? " Payment Increase added to each payment thereafter."
                                            : " Payment Increase added to each regular payment.",
               "(Total payment = ", loan.PaymentIncrease + payment);
  }
  if (loan.AnnualReduction != 0) {
    PrintExtra(
        con, loan.AnnualReduction,
        " Annual Reduction added each year on month" + NumberText(loan.AnnualReductionMonth, NumberForm::Display) + ".",
        "(Total payment = ", loan.AnnualReduction + payment);
  }
}

bool AcceleratedChartBreaksBefore(const LoanRecord& loan, float yearNumber) {
  if (IsManualFeed(loan)) {
    // Each extra payment takes two description lines, so with both given the first sheet holds 26
    // year lines instead of 28. The second sheet holds 42 either way (27 to 68, or 29 to 70).
    if (loan.PrincipalReduction > 0 && loan.PaymentIncrease > 0) return yearNumber == 27 || yearNumber == 69;
    return yearNumber == 29 || yearNumber == 71;
  }
  if (loan.PaperFeed == "T") return yearNumber == 33 || yearNumber == 76;
  return false;
}

void PrintAcceleratedChartReport(App& app) {
  Console& con = app.con;
  const BaseSummaryResult base = PrintExtraPaymentHeading(app, kTitle, kTitleColumn);
  PrintExtraPaymentDescription(app);
  PrintEmptyLine(con);
  PrintAtColumn(con, 31, "L O A N   C H A R T");
  CheckPrintKeys(app);
  PrinterWrite(con, Hyphens(kRuleLength));
  CheckPrintKeys(app);
  PrintChartColumnHeading(app);

  EngineState run = StartAcceleratedRun(app.loan);
  const RunTotals totals = RunToEndEach(run, [&app](const EngineState& s) {
    const YearRecord year = YearRecordOf(s);
    // The break comes before the line is printed, so the year that triggers it is the first one on
    // the new page.
    if (AcceleratedChartBreaksBefore(app.loan, year.yearNumber)) PrintChartPageBreak(app);
    PrintChartYearLine(app, year);
  });

  // Needs the finished run. The final payment it gives for display is 0 when a balloon loan is
  // paid off before its balloon falls due.
  const AcceleratedSavings saved = AcceleratedTotals(base, totals);
  PrintChartEndRule(app, false);
  PrintChartTotals(app, totals.paymentCount, totals.totalPrincipal, totals.totalInterest, saved.finalPaymentShown);
  PrintEmptyLine(con);
  PrintTotalSavings(con, saved);
  EndExtraPaymentReport(app);
}

}  // namespace amortix
