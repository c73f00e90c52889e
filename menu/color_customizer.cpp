/*
 * Runs a key loop over a list of colour items and repaints from the loan record, which holds the
 * colours themselves, so a step shows as soon as it is drawn. Moving the pointer repaints the
 * items and the hint; stepping a colour goes through StepColor and repaints everything. The index
 * of the current item is the only state kept here, and it links label, screen row and ColorItem.
 */
#include "menu/color_customizer.h"

#include <array>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "console/keys.h"
#include "console/picture_format.h"
#include "core/screen_frame.h"
#include "menu/color_rules.h"

namespace amortix {
namespace {

// The order must match ColorItem, since ItemAt casts an index straight to the enum and the same
// index picks the label.
constexpr std::array<std::string_view, kColorItemCount> kLabels = {
    "    Border              ", "    Main Background     ", "    Main Text           ", "    Menu Background     ",
    "    Menu Text           ", "    Highlighted Text    ", "    Blinking   [YES]    ", "    Blinking    [NO]    ",
    "    Graph Principal     ", "    Graph Interest      ", "    Default Colors      ",
};

constexpr int kFirstItemRow = 7;
constexpr int kLabelColumn = 17;
constexpr int kNumberColumn = 42;
constexpr int kBarColumn = 48;
constexpr int kBarLength = 15;
constexpr int kHintRow = 23;
constexpr int kHintColumn = 10;

ColorItem ItemAt(int index) { return static_cast<ColorItem>(index); }
int RowOf(int index) { return kFirstItemRow + index; }

// The principal part of the sample bar on each item row: the bars grow
// towards the bottom of the box.
int PrincipalCells(int row) { return row <= 11 ? 2 : row <= 14 ? 4 : 6; }

void DrawFrame(App& app) {
  const LoanRecord& loan = app.loan;
  Console& con = app.con;
  // The border colour is set only here, so a changed border needs the frame redrawn.
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground, loan.ColorBorder);
  ClearScreen(con);
  DrawShadowedBox(app, 3, 14, 18, 67);
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  PrintAt(con, 4, 34, "COLOR CUSTOMIZER");
  PrintAt(con, 5, 14, RepeatChar(54, 196));
  SetColor(con, loan.ColorMainText, loan.ColorMainBackground);
  PrintAt(con, 21, 1, RepeatChar(80, 196));
  DrawProceedKeyBar(app, "Esc ═ Done                 Space Bar ═ Select"_cp, 56);
}

void DrawSampleBars(App& app) {
  const LoanRecord& loan = app.loan;
  Console& con = app.con;
  for (int index = 0; index < kColorItemCount; ++index) {
    const int row = RowOf(index);
    const int principal = PrincipalCells(row);
    SetColor(con, loan.ColorGraphPrincipal, loan.ColorMenuBackground);
    PrintAt(con, row, kBarColumn, RepeatChar(principal, 219));
    SetColor(con, loan.ColorGraphInterest, loan.ColorMenuBackground);
    // Continues where the principal cells ended, so the two parts fill 15 cells: row 12 has 4
    // principal and 11 interest cells.
    PrintText(con, RepeatChar(kBarLength - principal, 219), Ending::Stay);
  }
}

// Every item plainly, with its colour number.
void DrawItems(App& app) {
  LoanRecord& loan = app.loan;
  Console& con = app.con;
  SetColor(con, loan.ColorMenuText, loan.ColorMenuBackground);
  for (int index = 0; index < kColorItemCount; ++index) {
    PrintAt(con, RowOf(index), kLabelColumn, kLabels[index]);
    // ColorOf gives null for an item without a colour of its own, and its number column then stays
    // empty.
    if (const double* color = ColorOf(loan, ItemAt(index))) {
      PrintAt(con, RowOf(index), kNumberColumn, NumberText(*color, NumberForm::Display));
    }
  }
}

std::string_view HintOf(ColorItem item) {
  switch (item) {
    case ColorItem::Border:
      return "   Border colors are fixed on EGA, VGA and MCGA monitors.   ";
    case ColorItem::DefaultColors:
      return "             Reset to original color settings.              ";
    default:
      // As wide as the other hints, so that it wipes the one shown before.
      return "                                                            ";
  }
}

// The current item in the title colour with its pointer; the answer word of
// a Blinking item blinks in its own colour between steady brackets.
void DrawCurrentItem(App& app, int index) {
  const LoanRecord& loan = app.loan;
  Console& con = app.con;
  const ColorItem item = ItemAt(index);
  const int row = RowOf(index);
  // Three characters replace the label's first one, which moves the words two columns right and
  // puts the pointer at column 19. The 26 characters end on column 42, where the number has only
  // its leading blank.
  const std::string text = "  \x10" + std::string(kLabels[index].substr(1));
  SetColor(con, loan.ColorTitle, loan.ColorMenuBackground);
  PrintAt(con, row, kLabelColumn, text);
  if (item == ColorItem::BlinkingYes || item == ColorItem::BlinkingNo) {
    const bool yes = item == ColorItem::BlinkingYes;
    const double blinking = yes ? loan.ColorBlinkingYes : loan.ColorBlinkingNo;
    const int column = kLabelColumn + static_cast<int>(text.find('['));
    // Colours from 16 up blink, and 16 less is the same colour steady: 28 blinks, 12 does not.
    SetColor(con, blinking - 16, loan.ColorMenuBackground);
    PrintAt(con, row, column, "[");
    SetColor(con, blinking, loan.ColorMenuBackground);
    PrintText(con, yes ? "YES" : "NO", Ending::Stay);
    SetColor(con, blinking - 16, loan.ColorMenuBackground);
    PrintText(con, "]", Ending::Stay);
  }
  SetColor(con, loan.ColorHighlightedText, loan.ColorMainBackground);
  PrintAt(con, kHintRow, kHintColumn, HintOf(item));
  Locate(con, row, 19, true, loan.CursorStartLine, loan.CursorStopLine);
}

void Highlight(App& app, int current) {
  // Repainting every item first removes the pointer and the shifted label from the row just left.
  DrawItems(app);
  DrawCurrentItem(app, current);
}

void DrawScreen(App& app, int current) {
  // Must come first, because it clears the screen.
  DrawFrame(app);
  DrawSampleBars(app);
  Highlight(app, current);
}

}  // namespace

void RunColorCustomizer(App& app) {
  int current = 0;
  DrawScreen(app, current);
  for (;;) {
    const std::string key = EntryKey(app.con);
    if (keys::IsDown(key) || keys::Is(key, '2')) {
      current = (current + 1) % kColorItemCount;
      Highlight(app, current);
    } else if (keys::IsUp(key) || keys::Is(key, '8')) {
      // The added count keeps the left side from going negative: from item 0 it gives 10, the last
      // one.
      current = (current + kColorItemCount - 1) % kColorItemCount;
      Highlight(app, current);
    } else if (keys::IsEnter(key) || keys::IsSpace(key)) {
      StepColor(app.loan, ItemAt(current));
      // One step can change colours used all over the screen, so repainting the items alone would
      // leave old colours behind.
      DrawScreen(app, current);
    } else if (keys::IsEsc(key) || keys::IsF10(key)) {
      // Nothing is undone here: the steps are already stored in app.loan.
      return;
    }
  }
}

}  // namespace amortix
