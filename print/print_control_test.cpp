#include "print/print_control.h"

#include <gtest/gtest.h>

#include "print/print_test_fixture.h"
#include "print/printed_reports.h"

namespace amortix {
namespace {

using testkit::PrintProgram;

// A report of `lines` numbered lines with a keyboard check after each.
void NumberedLines(App& app, int lines) {
  RunPrintedReport(app, [lines](App& a) {
    for (int i = 1; i <= lines; ++i) {
      PrinterWrite(a.con, "line " + std::to_string(i));
      CheckPrintKeys(a);
    }
    a.loan.StateCode = "MAIN-OPT-START";
  });
}

int ShownCount(const testkit::ScriptedPlatform& platform, std::string_view prefix, int fg) {
  int count = 0;
  for (const auto& line : platform.shownLines) {
    if (line.text.starts_with(prefix) && line.fg == fg) ++count;
  }
  return count;
}

TEST(PrintKeys, EscStopsWithAFormFeedAndTheEndCode) {
  PrintProgram p({}, {"~~~Esc"});  // two checks find no key, the third finds Esc
  ASSERT_TRUE(p.Run([](App& a) { NumberedLines(a, 10); }));
  EXPECT_EQ(p.Printed(), "line 1\r\nline 2\r\nline 3\r\n\f");
  EXPECT_EQ(p.loan.StateCode, "MAIN-OPT-END");
  EXPECT_EQ(p.platform.printer.stoppedReports, 1);  // the printer is told the report ended early
}

TEST(PrintKeys, SpacePausesUntilSpaceAndTheSpaceBarIsShownPlainAgain) {
  PrintProgram p({}, {"~Space", "x", "Space"});  // a letter does not resume
  ASSERT_TRUE(p.Run([](App& a) { NumberedLines(a, 3); }));
  EXPECT_EQ(p.Printed(), "line 1\r\nline 2\r\nline 3\r\n");
  EXPECT_EQ(p.loan.StateCode, "MAIN-OPT-START");
  EXPECT_EQ(p.Text(24, 35, 9), "Space Bar");  // back in the Main Text colour
  EXPECT_EQ(p.CellAt(24, 35).fg, static_cast<int>(p.loan.ColorMainText));
}

TEST(PrintKeys, EscIsNamedWhileTheReportPrints) {
  PrintProgram p({}, {"~Space"});  // paused after line 1; the script ends while it waits
  PrintAt(p.con, 23, 8, "        Printer on and paper set? Press [Enter] to proceed.");
  EXPECT_FALSE(p.Run([](App& a) { NumberedLines(a, 3); }));
  EXPECT_EQ(p.Text(23, 8, 62), "              Program is Running.  Press [Esc] to Quit.       ");  // old prompt gone
  EXPECT_TRUE(p.platform.Showed("Space Bar", 35));
  EXPECT_EQ(p.CellAt(24, 35).fg, static_cast<int>(p.loan.ColorHighlightedText));  // paused
  EXPECT_EQ(p.CellAt(24, 34).fg, static_cast<int>(p.loan.ColorMainText));
}

TEST(PrintKeys, NothingMoreIsPrintedWhilePaused) {
  PrintProgram p({}, {"~Enter"});  // paused after line 1; the script ends while it waits
  EXPECT_FALSE(p.Run([](App& a) { NumberedLines(a, 3); }));
  EXPECT_EQ(p.Printed(), "line 1\r\n");
}

TEST(PrintKeys, EscDuringAPauseStops) {
  PrintProgram p({}, {"~Space", "Esc"});
  ASSERT_TRUE(p.Run([](App& a) { NumberedLines(a, 3); }));
  EXPECT_EQ(p.Printed(), "line 1\r\n\f");
  EXPECT_EQ(p.loan.StateCode, "MAIN-OPT-END");
}

TEST(PrintKeys, OtherKeysAreIgnored) {
  PrintProgram p({}, {"~x", "~Down"});
  ASSERT_TRUE(p.Run([](App& a) { NumberedLines(a, 3); }));
  EXPECT_EQ(testkit::CountOf(p.Printed(), "line"), 3u);
  EXPECT_EQ(p.loan.StateCode, "MAIN-OPT-START");
}

void EjectTwice(App& app) {
  RunPrintedReport(app, [](App& a) {
    PrinterWrite(a.con, "page 1");
    EjectPage(a);
    PrinterWrite(a.con, "page 2");
    EjectPage(a);
    a.loan.StateCode = "MAIN-OPT-START";
  });
}

TEST(PageEject, ContinuousPaperDoesNotWait) {
  PrintProgram p;
  ASSERT_TRUE(p.Run(EjectTwice));  // no keys: a wait would end the script
  EXPECT_EQ(p.Printed(), "page 1\r\n\fpage 2\r\n\f");
}

TEST(PageEject, ManualFeedAsksForEverySheet) {
  PrintProgram p({}, {"Enter"});
  p.loan.PaperFeed = "S";
  EXPECT_FALSE(p.Run(EjectTwice));  // waits for the second sheet
  EXPECT_EQ(p.Printed(), "page 1\r\n\fpage 2\r\n\f");
  const int highlighted = static_cast<int>(p.loan.ColorHighlightedText);
  EXPECT_EQ(ShownCount(p.platform, "Insert next sheet in printer.", highlighted), 2);
  // Shown when the report starts and again after each sheet.
  EXPECT_EQ(ShownCount(p.platform, "Program is Running.  Press [Esc] to Quit.", highlighted), 2);
  EXPECT_TRUE(p.platform.Showed("Insert next sheet in printer.", 27));
  EXPECT_TRUE(p.platform.Showed("Program is Running.  Press [Esc] to Quit.", 22));
}

// A file, PDF or command keeps the page breaks of manual feed but asks for
// no sheet.
TEST(PageEject, ADestinationThatTakesNoSheetsIsNeverAskedForOne) {
  PrintProgram p;
  p.loan.PaperFeed = "S";
  p.platform.printer.takesSheets = false;
  ASSERT_TRUE(p.Run(EjectTwice));  // no keys: a sheet request would end the script
  EXPECT_EQ(p.Printed(), "page 1\r\n\fpage 2\r\n\f");
  EXPECT_EQ(ShownCount(p.platform, "Insert next sheet in printer.", static_cast<int>(p.loan.ColorHighlightedText)), 0);
}

TEST(PageEject, EscAtTheSheetRequestStops) {
  PrintProgram p({}, {"Esc"});
  p.loan.PaperFeed = "S";
  ASSERT_TRUE(p.Run(EjectTwice));
  EXPECT_EQ(p.Printed(), "page 1\r\n\f\f");  // the stop sends its own form feed
  EXPECT_EQ(p.loan.StateCode, "MAIN-OPT-END");
}

TEST(PrintedReport, APrinterFailurePassesToTheCallerAndResetsTheLine) {
  PrintProgram p;
  p.platform.printer.FailAfter(10, 25);
  p.con.printer.width = 255;
  try {
    RunPrintedReport(p.app, [](App& a) {
      SetPrinterWidth(a.con, 255);
      PrinterWrite(a.con, "a line longer than ten bytes");
      a.loan.StateCode = "MAIN-OPT-START";
    });
    FAIL() << "the failure was swallowed";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number, 25);
  }
  EXPECT_EQ(p.Printed(), "a line lon");
  EXPECT_NE(p.loan.StateCode, "MAIN-OPT-START");
  EXPECT_EQ(p.con.printer.width, 80);
  EXPECT_EQ(p.con.printer.column, 1);
}

// The end of a report tells, without a key, what became of it; a printer at
// the desk (no outcome) tells nothing.
TEST(PrintedReport, TheEndSaysWhereTheReportWent) {
  struct Case {
    const char* what;
    const char* key;  // a token, or none
    std::string outcome;
    int finished, stopped;
  };
  const Case cases[] = {
      {"complete", nullptr, "Report written to report.pdf", 1, 0},
      {"stopped", "~Esc", "Report stopped; report.pdf keeps the last complete report", 0, 1},
  };
  for (const Case& c : cases) {
    PrintProgram p = c.key ? PrintProgram({}, {c.key}) : PrintProgram();
    p.platform.printer.outcome = c.outcome;
    ASSERT_TRUE(p.Run([](App& a) { NumberedLines(a, 3); })) << c.what;  // no key is awaited
    EXPECT_EQ(p.platform.printer.finishedReports, c.finished) << c.what;
    EXPECT_EQ(p.platform.printer.stoppedReports, c.stopped) << c.what;
    const int column = 41 - static_cast<int>(c.outcome.size()) / 2;
    EXPECT_TRUE(p.platform.Showed(c.outcome, column)) << c.what;
    EXPECT_EQ(p.Text(23, 4, 74), std::string(74, ' ')) << c.what;  // gone before the next screen
  }
  PrintProgram desk;
  ASSERT_TRUE(desk.Run([](App& a) { NumberedLines(a, 3); }));
  for (const auto& line : desk.platform.shownLines) EXPECT_FALSE(line.text.starts_with("Report")) << line.text;
}

TEST(PrintedReport, EachReportTellsThePrinterWhatItIs) {
  PrintProgram p;
  p.loan.LoanName = "HOME";
  PrintAmortizeSchedule(p.app);
  ASSERT_EQ(p.platform.printer.jobs.size(), 1u);
  EXPECT_EQ(p.platform.printer.jobs[0].loanName, "HOME");
  EXPECT_EQ(p.platform.printer.jobs[0].report, "schedule");
  EXPECT_EQ(p.platform.printer.jobs[0].title, "Amortize Schedule");
}

TEST(TopMargin, TwoEmptyLinesOnlyForAFullPclPrintout) {
  struct Case {
    const char* printer;
    const char* compact;
    const char* bytes;
  };
  for (const Case& c : {Case{"II", "N", "\r\n\r\n"}, Case{"II", "Y", ""}, Case{"I", "N", ""}, Case{"L", "N", ""}}) {
    PrintProgram p;
    p.loan.PrinterType = c.printer;
    p.loan.CompactPrintout = c.compact;
    PrintTopMargin(p.app);
    EXPECT_EQ(p.Printed(), c.bytes) << c.printer << " compact " << c.compact;
  }
}

TEST(DerivedTexts, NextPaymentIsPaddedToTenCharacters) {
  struct Case {
    int month, day, year;
    const char* text;
  };
  for (const Case& c : {Case{3, 5, 2027, "3/5/2027  "}, Case{10, 5, 2027, "10/5/2027 "},
                        Case{3, 15, 2027, "3/15/2027 "}, Case{12, 15, 2027, "12/15/2027"}}) {
    LoanRecord loan;
    loan.NextPaymentMonth = static_cast<float>(c.month);
    loan.NextPaymentDay = static_cast<float>(c.day);
    loan.NextPaymentYear = static_cast<float>(c.year);
    EXPECT_EQ(PrintedNextPaymentText(loan), c.text);
  }
}

TEST(DerivedTexts, InterestTypeAndPrinterKind) {
  LoanRecord loan;
  loan.InterestType = "M";
  EXPECT_EQ(InterestTypeText(loan), "Mortgage");
  loan.InterestType = "S";
  EXPECT_EQ(InterestTypeText(loan), "  Simple");
  for (const auto& [type, kind] :
       {std::pair{"I", PrinterKind::GraphicsI}, std::pair{"II", PrinterKind::GraphicsII},
        std::pair{"L", PrinterKind::LetterQuality}, std::pair{"", PrinterKind::LetterQuality}}) {
    loan.PrinterType = type;
    EXPECT_EQ(PrinterKindOf(loan), kind) << type;
  }
}

}  // namespace
}  // namespace amortix
