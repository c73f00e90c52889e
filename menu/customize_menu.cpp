/*
 * Runs a full-screen menu in which the arrow keys pick one of four groups and Space or Enter acts
 * on it, with each change going straight into the loan record. RunCustomizeMenu draws the frame
 * with DrawMenu, then loops: a key changes the current group or a field, and EnterGroup repaints
 * labels, marks, hint and cursor from the record. The record therefore has to be changed before
 * EnterGroup runs. DrawMenu clears the screen, so it must come before EnterGroup, and it is
 * repeated when the palette has changed or another screen was shown.
 */
#include "menu/customize_menu.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "console/keys.h"
#include "core/printer_kind.h"
#include "core/screen_frame.h"
#include "core/state_codes.h"
#include "menu/color_customizer.h"
#include "menu/color_rules.h"

namespace amortix {
namespace {

// The order is the one Down walks through and the index into kFirstRows. kSave has to stay the
// last real group: EnterGroup marks the groups before it and leaves it unmarked unless it is
// current.
enum Group { kMonitor, kPrinter, kPaperFeed, kSave, kGroupCount };

struct Choice {
  int row;
  std::string_view label;
};

constexpr int kLabelColumn = 28;
// The blank between a label's brackets, the first of which stands in column 28. Printing a label
// wipes its mark, so the mark must be drawn afterwards.
constexpr int kMarkColumn = 29;
constexpr unsigned char kMark = 236;

constexpr std::array<Choice, 2> kMonitorChoices = {{{9, "( ) Color Monitor"}, {10, "( ) Monochrome Monitor"}}};
constexpr std::array<Choice, 3> kPrinterChoices = {
    {{12, "( ) Graphics Printer I"}, {13, "( ) Graphics Printer II"}, {14, "( ) Letter Quality"}}};
constexpr std::array<Choice, 2> kPaperChoices = {{{16, "( ) Automatic Paper Feed"}, {17, "( ) Manual Paper Feed"}}};
constexpr Choice kSaveChoice{19, "( ) Save Custom Settings"};

constexpr std::string_view kPrinterHint[] = {
    "Choose Graphics I for dot matrix and some laser printers. Graphics II",
    "is for laser and inkjet printers. Select Letter Quality for daisy-",
    "wheel printers or any other printer unable to handle Graphics I or II.",
};

bool ColorMonitor(const LoanRecord& loan) { return loan.MonitorType == "C"; }

int PrinterRow(const LoanRecord& loan) {
  const std::optional<PrinterKind> kind = PrinterKindNamed(loan.PrinterType);
  if (!kind) return 0;
  switch (*kind) {
    case PrinterKind::GraphicsI:
      return 12;
    case PrinterKind::GraphicsII:
      return 13;
    case PrinterKind::LetterQuality:
      break;
  }
  return 14;
}

// Rows of the marked choice of each group; 0 when the field holds no choice
// of the group.
int MarkedRow(const LoanRecord& loan, int group) {
  switch (group) {
    case kMonitor:
      return loan.MonitorType == "C" ? 9 : loan.MonitorType == "M" ? 10 : 0;
    case kPrinter:
      return PrinterRow(loan);
    case kPaperFeed:
      return loan.PaperFeed == "T" ? 16 : loan.PaperFeed == "S" ? 17 : 0;
    default:
      return kSaveChoice.row;
  }
}

// Places the cursor when MarkedRow gives 0, which is no row of the screen.
int FirstRow(int group) {
  constexpr std::array<int, kGroupCount> kFirstRows = {9, 12, 16, 19};
  return kFirstRows[group];
}

void DrawMark(App& app, int group) {
  if (const int row = MarkedRow(app.loan, group)) PrintAt(app.con, row, kMarkColumn, RepeatChar(1, kMark));
}

template <std::size_t N>
void DrawChoices(Console& con, const std::array<Choice, N>& choices) {
  for (const Choice& choice : choices) PrintAt(con, choice.row, kLabelColumn, choice.label);
}

void DrawGroupLabels(App& app, int group) {
  Console& con = app.con;
  switch (group) {
    case kMonitor:
      DrawChoices(con, kMonitorChoices);
      break;
    case kPrinter:
      DrawChoices(con, kPrinterChoices);
      break;
    case kPaperFeed:
      DrawChoices(con, kPaperChoices);
      break;
    default:
      PrintAt(con, kSaveChoice.row, kLabelColumn, kSaveChoice.label);
      break;
  }
}

void DrawMenu(App& app) {
  const LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground, loan.ColorBorder);
  ClearScreen(con);
  // Drawn before the box, whose shadow falls on this row and has to cover part of the rule.
  PrintAt(con, 21, 1, RepeatChar(80, 196));
  DrawProceedKeyBar(app, "Esc ═ Done     Space Bar ═ Select   F10 ═ Options Menu   "_cp);
  DrawShadowedBox(app, 5, 22, 20, 57);
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  PrintAt(con, 6, 33, "CUSTOMIZE MENU");
  PrintAt(con, 7, 22, RepeatChar(36, 196));
}

void ShowHint(App& app, int group) {
  const LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorHighlightedText, loan.ColorMainBackground);
  // The printer's hint fills three rows and the others one, so all three are blanked before a new
  // hint.
  for (int row = 22; row <= 24; ++row) PrintAt(con, row, 2, RepeatChar(76, ' '));
  switch (group) {
    case kMonitor:
      PrintAt(con, 23, 10,
              ColorMonitor(loan) ? "                 Press Enter to change colors."
                                 : "          Choose Monochrome for single color monitors.");
      break;
    case kPrinter:
      for (int line = 0; line < 3; ++line) PrintAt(con, 22 + line, 6, kPrinterHint[line]);
      break;
    case kPaperFeed:
      PrintAt(con, 23, 10,
              IsManualFeed(loan) ? "                 For hand-fed single sheets."
                                 : "          For tractor fed or continuous paper feeders.");
      break;
    default:
      PrintAt(con, 23, 10, "        Press [Enter] to save all Customize Menu settings.");
      break;
  }
}

// All labels and marks plainly, then the current group's labels in the
// title colour with its mark, its hint, and the cursor at the mark.
void EnterGroup(App& app, int group) {
  const LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMenuText, loan.ColorMenuBackground);
  // The group just left still has the title colour. Drawing its labels again in the menu text
  // colour takes that away, and the empty brackets remove old marks.
  for (int g = kMonitor; g < kSave; ++g) {
    DrawGroupLabels(app, g);
    DrawMark(app, g);
  }
  DrawGroupLabels(app, kSave);
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  // These labels overwrite the group's mark again, hence the second DrawMark below, once more in
  // the menu text colour.
  DrawGroupLabels(app, group);
  if (group == kMonitor) PrintAt(con, kMonitorChoices[0].row, kLabelColumn, "( ) Color Monitor ");
  SetColor(con, loan.ColorMenuText, loan.ColorMenuBackground);
  DrawMark(app, group);
  ShowHint(app, group);
  const int markRow = MarkedRow(loan, group);
  // Last, because the printing above moves the cursor.
  Locate(con, markRow != 0 ? markRow : FirstRow(group), kMarkColumn, true, loan.CursorStartLine, loan.CursorStopLine);
}

// Loads a whole palette, so colours chosen in the customizer are lost: a main background of 4 is 1
// after switching twice. A MonitorType that is neither "C" nor "M" switches to "C".
void SwitchMonitor(LoanRecord& loan) {
  if (ColorMonitor(loan)) {
    loan.MonitorType = "M";
    LoadMonochromePalette(loan);
  } else {
    loan.MonitorType = "C";
    LoadColorPalette(loan);
  }
}

void NextPrinter(LoanRecord& loan) { loan.PrinterType = PrinterCode(NextPrinterKind(PrinterKindOf(loan))); }

// Any value but "T", an unknown one included, becomes "T".
void NextPaperFeed(LoanRecord& loan) { loan.PaperFeed = loan.PaperFeed == "T" ? "S" : "T"; }

}  // namespace

bool RunCustomizeMenu(App& app) {
  LoanRecord& loan = app.loan;
  int group = kMonitor;
  DrawMenu(app);
  EnterGroup(app, group);
  for (;;) {
    const std::string key = EntryKey(app.con);
    if (keys::IsDown(key) || keys::Is(key, '2')) {
      group = (group + 1) % kGroupCount;
    } else if (keys::IsUp(key) || keys::Is(key, '8')) {
      // Adding kGroupCount keeps the remainder from going negative: from the monitor it is (0 + 4
      // - 1) % 4 = 3, the save.
      group = (group + kGroupCount - 1) % kGroupCount;
    } else if (keys::IsSpace(key)) {
      if (group == kMonitor) {
        SwitchMonitor(loan);
        // The new palette also colours the frame, key bar and border, which EnterGroup does not
        // draw.
        DrawMenu(app);
      } else if (group == kPrinter) {
        NextPrinter(loan);
      } else if (group == kPaperFeed) {
        NextPaperFeed(loan);
      } else {
        // Nothing changed, so the repaint below the key chain is skipped.
        continue;
      }
    } else if (keys::IsEnter(key)) {
      // The printer group takes no Enter, whatever HeadingMode holds.
      if (group == kSave) {
        loan.StateCode = state::kMenuMainSave;
        return true;
      }
      if (group != kMonitor || !ColorMonitor(loan)) continue;
      RunColorCustomizer(app);
      DrawMenu(app);
    } else if (keys::IsF10(key)) {
      loan.StateCode = ReadyForOptions(loan) ? state::kMenuOpt : state::kMenuInfoStart;
      return true;
    } else if (keys::IsEsc(key)) {
      return false;
    } else {
      continue;
    }
    EnterGroup(app, group);
  }
}

}  // namespace amortix
