/*
 * Prints a table of savings rows, principal reductions first and payment increases second.
 * PrintSavingsChart fills both ladders in the loan record, decides on a new page and prints the
 * heading; PrintSection then pulls rows one at a time from the savings table and hands them to
 * PrintSavingsRow. A printed line is built from several writes with Ending::Stay, and the write
 * without it ends the line. HasBalloon picks the columns in both the heading and the rows, so
 * those branches have to change together.
 */
#include "print/printed_savings_chart.h"

#include "console/picture_format.h"
#include "print/print_control.h"

namespace amortix {
namespace {

constexpr int kDateBase = 79;

// Returns a reference into the loan record, not a copy; the callers here use slots 8 to 19.
const std::string& Picture(const App& app, int slot) { return app.loan.ReportPictures[static_cast<std::size_t>(slot)]; }

void PrintHeading(App& app, bool ownPage) {
  Console& con = app.con;
  const LoanRecord& loan = app.loan;
  PrintAtColumn(con, 28, "S A V I N G S   C H A R T");
  if (ownPage) {
    PrintAtColumn(con, 2, loan.LoanName, Ending::Stay);
    PrintAtColumn(con, ReportDateColumn(loan, kDateBase), loan.ReportDate);
  }
  // The leading blank puts the rule in columns 2 to 78.
  PrinterWrite(con, " " + Hyphens(77));
  if (HasBalloon(loan)) {
    PrintAtColumn(con, 2, "PRINCIPAL RD", Ending::Stay);
    PrintAtColumn(con, 16, "INTEREST SAVED", Ending::Stay);
    PrintAtColumn(con, 35, "BALLOON PMT", Ending::Stay);
    PrintAtColumn(con, 51, "INTEREST EXP", Ending::Stay);
    PrintAtColumn(con, 67, "PAYMENTS REM");
  } else {
    PrintAtColumn(con, 2, "PRINCIPAL REDUCTION", Ending::Stay);
    PrintAtColumn(con, 26, "INTEREST SAVED", Ending::Stay);
    PrintAtColumn(con, 44, "INTEREST EXPENSE", Ending::Stay);
    PrintAtColumn(con, 67, "PAYMENTS REM");
  }
}

void PrintSection(App& app, const SavingsBase& base, SavingsSectionKind kind) {
  SavingsSection section = StartPrintedSavingsSection(app.loan, kind, base);
  SavingsRow row;
  while (NextSavingsRow(app.loan, base, section, row)) {
    PrintSavingsRow(app, row);
    // Checked once the row has ended its line, so a pause or stop falls between rows.
    CheckPrintKeys(app);
  }
}

}  // namespace

void PrintSavingsRow(App& app, const SavingsRow& row) {
  Console& con = app.con;
  const LoanRecord& loan = app.loan;
  if (HasBalloon(loan)) {
    PrinterWrite(con, PictureFormat(Picture(app, 16), {row.amount}), Ending::Stay);
    PrinterWrite(con, PictureFormat(Picture(app, 17), {row.interestSaved}), Ending::Stay);
    PrinterWrite(con, PictureFormat(Picture(app, 18), {row.balloon}), Ending::Stay);
    PrinterWrite(con, PictureFormat(Picture(app, 19), {row.interestExpense}), Ending::Stay);
  } else {
    PrinterWrite(con, PictureFormat(Picture(app, 8), {row.amount}), Ending::Stay);
    PrinterWrite(con, PictureFormat(Picture(app, 9), {row.interestSaved}), Ending::Stay);
    PrinterWrite(con, PictureFormat(Picture(app, 10), {row.interestExpense}), Ending::Stay);
  }
  // At 26 payments a year one picture takes two counts; at 12 the remaining time is also split
  // into years and months.
  if (loan.PaymentsPerYear > 12) {
    PrinterWrite(con, PictureFormat(Picture(app, 12), {row.paymentCount, row.paymentsSaved}));
  } else {
    PrinterWrite(con, PictureFormat(Picture(app, 11), {row.paymentCount}), Ending::Stay);
    // 9 years takes slot 14, 10 years slot 13.
    PrinterWrite(con, PictureFormat(Picture(app, row.years < 10 ? 14 : 13), {row.years}), Ending::Stay);
    PrinterWrite(con, PictureFormat(Picture(app, 15), {row.months}));
  }
}

void PrintSavingsChart(App& app, const SavingsBase& base) {
  Console& con = app.con;
  LoanRecord& loan = app.loan;
  // Both ladders have to be filled before PrintSection reads rows from the loan record.
  FillReductionLadder(loan);
  FillIncreaseLadder(loan);
  const bool ownPage = base.chartLines >= kSavingsChartOwnPageLines;
  if (ownPage) {
    PrintEmptyLine(con);
    PrintEmptyLine(con);
    EjectPage(app);
  }
  PrintEmptyLine(con);
  if (ownPage && PrinterKindOf(loan) == PrinterKind::GraphicsII && !IsCompact(loan)) {
    for (int i = 0; i < 4; ++i) PrintEmptyLine(con);
  }
  PrintHeading(app, ownPage);
  PrintSection(app, base, SavingsSectionKind::Reduction);
  // A raw string, so the backslashes reach PictureFormat as the marks of a text field.
  PrinterWrite(con, PictureFormat(R"(    \               \)", {"PAYMENT INCREASE"}));
  PrintSection(app, base, SavingsSectionKind::Increase);
}

}  // namespace amortix
