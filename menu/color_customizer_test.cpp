/*
 * Drives the colour customizer with scripted keys and checks the resulting screen cells, cursor
 * and loan colours. Most cases build a fresh TestProgram, set colours on its loan if needed, run
 * the customizer and then read the screen by row and column. One test leaves the screen out and
 * calls StepColor directly, to compare the stepped colours with what the settings text gives back.
 * Item numbers, Down presses and rows go together throughout: item n is reached by n Downs and
 * stands on row 7 + n.
 */
#include "menu/color_customizer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "core/color_palettes.h"
#include "core/settings.h"
#include "menu/color_rules.h"
#include "tests/testkit/program_fixture.h"

namespace amortix {
namespace {

using testkit::TestProgram;

constexpr int kBorderRow = 7;

// Builds a script of count Down keys followed by the keys in then: Downs(5, {"Enter", "Enter"})
// makes seven keys.
std::vector<std::string> Downs(int count, std::vector<std::string> then = {}) {
  std::vector<std::string> keys(static_cast<std::size_t>(count), "Down");
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

// The row that carries the pointer; 0 when none does.
int PointerRow(const TestProgram& p) {
  int found = 0;
  for (int row = 7; row <= 17; ++row) {
    // A second pointer turns the result into -1, so a test that expects a row also proves that no
    // other row still shows one.
    if (p.Text(row, 19, 1) == "►") found = found == 0 ? row : -1;
  }
  return found;
}

TEST(ColorCustomizer, DrawsBoxItemsNumbersAndSampleBars) {
  TestProgram p;
  // The customizer returns only on Esc or F10, so a script without them makes Run give false.
  EXPECT_FALSE(p.Run(RunColorCustomizer));
  EXPECT_EQ(p.Text(4, 34, 16), "COLOR CUSTOMIZER");
  EXPECT_EQ(p.CellAt(4, 34).fg, 15);
  EXPECT_EQ(p.CellAt(4, 34).bg, 7);
  EXPECT_EQ(p.Text(5, 14, 54), Cp437ToUtf8(std::string(54, '\xc4')));
  EXPECT_EQ(p.CellAt(3, 14).bg, 7);
  EXPECT_EQ(p.CellAt(18, 67).bg, 7);
  // Column 13 lies just left of the box and still has the main background.
  EXPECT_EQ(p.CellAt(3, 13).bg, 1);
  EXPECT_EQ(p.Text(3, 68, 1), "▄");
  EXPECT_EQ(p.CellAt(4, 68).bg, 0);  // shadow
  EXPECT_EQ(p.CellAt(18, 68).bg, 0);
  EXPECT_EQ(p.Text(19, 15, 54), Cp437ToUtf8(std::string(54, '\xdf')));
  EXPECT_EQ(p.Text(19, 14, 1), " ");
  EXPECT_EQ(p.Row(21), Cp437ToUtf8(std::string(80, '\xc4')));
  EXPECT_EQ(p.Row(25), "  Esc ═ Done                 Space Bar ═ Select           ↑ ↓ Enter ═ Proceed   ");

  // Border is current: pointer, label from its second character, hint.
  EXPECT_EQ(p.Text(7, 17, 26), "  ►   Border" + std::string(14, ' '));
  // The pointer shifts the label by two, so the B of "Border" is at column 23; on the plain row
  // below, the M of "Main" is at column 21.
  EXPECT_EQ(p.CellAt(7, 23).fg, 15);
  EXPECT_EQ(p.Text(8, 17, 24), "    Main Background     ");
  EXPECT_EQ(p.CellAt(8, 21).fg, 0);
  EXPECT_EQ(p.Text(17, 17, 24), "    Default Colors      ");
  EXPECT_EQ(p.Text(23, 10, 60), "   Border colors are fixed on EGA, VGA and MCGA monitors.   ");
  // The hint starts with three blanks, which makes column 13 its first letter.
  EXPECT_EQ(p.CellAt(23, 13).fg, 15);
  EXPECT_EQ(p.CellAt(23, 13).bg, 1);
  EXPECT_EQ(p.Cursor(), std::make_pair(kBorderRow, 19));
  EXPECT_TRUE(p.con.screen.cursorVisible);

  // Colour numbers in the display form, none for Default Colors.
  const std::pair<int, std::string> numbers[] = {{8, " 1  "},  {9, " 3  "},  {10, " 7  "}, {11, " 0  "}, {12, " 15 "},
                                                 {13, " 28 "}, {14, " 26 "}, {15, " 0  "}, {16, " 11 "}, {17, "    "}};
  // Four cells are read, so the blanks after a one-digit number are checked as well.
  for (const auto& [row, text] : numbers) EXPECT_EQ(p.Text(row, 42, 4), text) << row;

  // Sample bars: principal cells then interest cells, growing downwards.
  const std::pair<int, int> principalCells[] = {{7, 2}, {11, 2}, {12, 4}, {14, 4}, {15, 6}, {17, 6}};
  // The rows lie on both sides of each change in length. For row 12 with 4 cells, column 51 is the
  // last principal cell and column 52 the first interest cell; the bar ends at column 62.
  for (const auto& [row, cells] : principalCells) {
    EXPECT_EQ(p.Text(row, 48, 15), "███████████████") << row;
    EXPECT_EQ(p.CellAt(row, 48 + cells - 1).fg, 0) << row;
    EXPECT_EQ(p.CellAt(row, 48 + cells).fg, 11) << row;
    EXPECT_EQ(p.CellAt(row, 62).fg, 11) << row;
    EXPECT_EQ(p.CellAt(row, 62).bg, 7) << row;
    EXPECT_EQ(p.Text(row, 63, 1), " ") << row;
  }
}

TEST(ColorCustomizer, ArrowsMoveThePointerAndTheHintWrapping) {
  const std::string kBlankHint(60, ' ');
  // Each script starts from Border on row 7: "2", "2", "2", "8" goes three down and one up, to row
  // 9, and eleven Downs come back to row 7.
  const struct {
    std::vector<std::string> keys;
    int row;
    std::string hint;
  } cases[] = {
      {{"Down"}, 8, kBlankHint},
      {{"Up"}, 17, "             Reset to original color settings.              "},
      {{"8", "8"}, 16, kBlankHint},
      {Downs(11), kBorderRow, "   Border colors are fixed on EGA, VGA and MCGA monitors.   "},
      {{"2", "2", "2", "8"}, 9, kBlankHint},
      {{"Down", "x", "Left", "F1"}, 8, kBlankHint},  // other keys are ignored
  };
  for (const auto& c : cases) {
    TestProgram p(c.keys);
    EXPECT_FALSE(p.Run(RunColorCustomizer));
    EXPECT_EQ(PointerRow(p), c.row) << c.keys.size() << "\n" << p.Dump();
    EXPECT_EQ(p.Cursor(), std::make_pair(c.row, 19));
    EXPECT_EQ(p.Text(23, 10, 60), c.hint) << c.row;
    // Shows that the Border row gets its plain label back once the pointer has left it, with no
    // shifted letters remaining.
    EXPECT_EQ(p.Text(kBorderRow, 17, 24),
              c.row == kBorderRow ? "  ►   Border" + std::string(12, ' ') : "    Border" + std::string(14, ' '));
  }
}

TEST(ColorCustomizer, BlinkingItemsBlinkTheirWordInTheirOwnColour) {
  // The item's label decides the bracket column: "[YES]" starts at 34 and "[NO]" at 35, and both
  // end at column 38.
  const struct {
    int downs;
    int bracket;  // column of "["
    std::string text;
    int color;  // blinking colour - 16
  } cases[] = {{6, 34, "[YES]", 12}, {7, 35, "[NO]", 10}};
  for (const auto& c : cases) {
    TestProgram p(Downs(c.downs));
    p.Run(RunColorCustomizer);
    const int row = 7 + c.downs;
    const int close = c.bracket + static_cast<int>(c.text.size()) - 1;
    EXPECT_EQ(p.Text(row, c.bracket, static_cast<int>(c.text.size())), c.text) << p.Dump();
    for (int column = c.bracket; column <= close; ++column) {
      EXPECT_EQ(p.CellAt(row, column).fg, c.color) << column;
      EXPECT_EQ(p.CellAt(row, column).bg, 7) << column;
      // Blinking is expected strictly between the brackets, which keep the same colour but stay
      // steady.
      EXPECT_EQ(p.CellAt(row, column).blink, column != c.bracket && column != close) << column;
    }
    EXPECT_EQ(p.CellAt(row, 23).fg, 15);  // "Blinking" in the title colour
    EXPECT_FALSE(p.CellAt(row, 23).blink);
  }
}

// The colours of one case; unnamed fields keep the colour palette.
struct Colors {
  // The defaults equal the palette that DefaultColorsLoadTheColourPaletteButNotTheSpare expects,
  // so a case names only the colours that matter to it.
  double border = 1, mainBackground = 1, mainText = 3, menuBackground = 7, menuText = 0, highlighted = 15,
         blinkingYes = 28, blinkingNo = 26, graphPrincipal = 0, graphInterest = 11;
};

void SetColors(LoanRecord& loan, const Colors& c) {
  loan.ColorBorder = c.border;
  loan.ColorMainBackground = c.mainBackground;
  loan.ColorMainText = c.mainText;
  loan.ColorMenuBackground = c.menuBackground;
  loan.ColorMenuText = c.menuText;
  // The title is set along with the highlighted text, as the two move together when that item is
  // stepped.
  loan.ColorHighlightedText = loan.ColorTitle = c.highlighted;
  loan.ColorBlinkingYes = c.blinkingYes;
  loan.ColorBlinkingNo = c.blinkingNo;
  loan.ColorGraphPrincipal = c.graphPrincipal;
  loan.ColorGraphInterest = c.graphInterest;
}

// The order is that of the rows on the screen, because a value serves both as the number of Down
// presses and as the index in ColorOfItem.
enum Item {
  kBorder,
  kMainBackground,
  kMainText,
  kMenuBackground,
  kMenuText,
  kHighlighted,
  kYes,
  kNo,
  kPrincipal,
  kInterest
};

double ColorOfItem(const LoanRecord& loan, int item) {
  // Must list the colours in the order of Item; there is no entry for Default Colors, so item has
  // to be below 10.
  const double values[] = {loan.ColorBorder,         loan.ColorMainBackground, loan.ColorMainText,
                           loan.ColorMenuBackground, loan.ColorMenuText,       loan.ColorHighlightedText,
                           loan.ColorBlinkingYes,    loan.ColorBlinkingNo,     loan.ColorGraphPrincipal,
                           loan.ColorGraphInterest};
  return values[item];
}

// One press of Space on an item: the next allowed value, forbidden values
// passed over, the wrap to the item's lowest value tested again.
TEST(ColorCustomizer, SpaceStepsToTheNextAllowedColour) {
  // Two cases traced: main text 0 on main background 1 goes to 2, as 1 would vanish into the
  // background. [NO] at 22 on menu background 7 goes to 24, as 23 is colour 7 blinking.
  const struct {
    int item;
    Colors colors;
    double expected;
  } cases[] = {
      {kBorder, {.border = 3}, 4},
      {kBorder, {.border = 7}, 0},
      {kMainBackground, {.mainBackground = 2, .mainText = 3}, 4},
      {kMainBackground, {.mainBackground = 7, .mainText = 3}, 0},
      {kMainBackground, {.mainBackground = 7, .mainText = 0}, 1},  // the wrapped value is tested too
      {kMainText, {.mainBackground = 1, .mainText = 0}, 2},
      {kMainText, {.mainBackground = 1, .mainText = 8}, 10},  // 9 is the bright main background
      {kMainText, {.mainBackground = 0, .mainText = 15}, 1},
      // 8 and 9 are skipped, and 10 would hide the [NO] answer's colour 26.
      {kMenuBackground, {.mainBackground = 1, .menuBackground = 7, .menuText = 0}, 11},
      {kMenuBackground, {.mainBackground = 1, .menuBackground = 15, .menuText = 0}, 2},
      {kMenuText, {.menuBackground = 7, .menuText = 6}, 8},
      {kHighlighted, {.mainBackground = 1, .menuBackground = 7, .highlighted = 6}, 8},
      {kHighlighted, {.mainBackground = 1, .menuBackground = 7, .highlighted = 0}, 2},
      {kYes, {.menuBackground = 7, .blinkingYes = 31}, 16},
      {kYes, {.menuBackground = 0, .blinkingYes = 31}, 17},
      {kYes, {.menuBackground = 9, .blinkingYes = 16}, 18},  // 17 = menu background + 8
      {kYes, {.blinkingYes = 5}, 16},                        // below the blinking range
      {kNo, {.menuBackground = 7, .blinkingNo = 22}, 24},
      {kPrincipal, {.menuBackground = 7, .graphPrincipal = 6}, 0},
      {kPrincipal, {.graphPrincipal = 2, .graphInterest = 3}, 4},
      {kInterest, {.mainBackground = 4, .graphPrincipal = 0, .graphInterest = 15}, 1},
      {kInterest, {.mainBackground = 4, .graphPrincipal = 2, .graphInterest = 15}, 1},  // never 0
      {kInterest, {.mainBackground = 4, .graphPrincipal = 0, .graphInterest = 11}, 13},
      {kInterest, {.mainBackground = 4, .graphPrincipal = 5, .graphInterest = 3}, 6},
  };
  for (const auto& c : cases) {
    TestProgram p(Downs(c.item, {"Space"}));
    // Has to happen before Run, which draws and steps from these colours.
    SetColors(p.loan, c.colors);
    const double before = ColorOfItem(p.loan, c.item);
    p.Run(RunColorCustomizer);
    EXPECT_EQ(ColorOfItem(p.loan, c.item), c.expected) << "item " << c.item << " from " << before;
    // The number is expected with a blank on each side, " 4 " or " 11 ", so the length to read
    // follows from the value.
    const std::string shown = " " + std::to_string(static_cast<int>(c.expected)) + " ";
    EXPECT_EQ(p.Text(7 + c.item, 42, static_cast<int>(shown.size())), shown) << "item " << c.item;
    EXPECT_EQ(PointerRow(p), 7 + c.item) << "item " << c.item;
  }
}

// What the customizer lets the user choose, the settings file gives back at
// the next start: a colour never steps onto a value that would hide another
// colour drawn on it.
TEST(ColorCustomizer, EveryColourItAllowsComesBackFromTheSettingsFile) {
  // Writes the colours out as settings text, reads that into a second record and writes it out
  // again. The second record starts from the defaults, so a colour that was not taken over shows
  // up as a difference unless it equals its default.
  const auto readBack = [](const LoanRecord& loan) {
    LoanRecord started;
    ApplyDefaultSettings(started);
    ReadSettings(SettingsLine(loan), started);
    return SettingsLine(started);
  };
  // Menu Text 2 on the default colours, then Menu Background stepped round:
  // 0 would hide the principal bars (0), 15 the title (15), 12 the [YES]
  // answer (28), besides the values the item forbids itself.
  LoanRecord loan;
  ApplyDefaultSettings(loan);
  StepColor(loan, ColorItem::MenuText);
  StepColor(loan, ColorItem::MenuText);
  // The list of steps below holds only with this menu text: 2 is then passed over as a menu
  // background.
  ASSERT_EQ(loan.ColorMenuText, 2);
  std::vector<double> steps;
  // Starting from 7, the steps pass over 9 and 10 to reach 11, then 12 to reach 13, and after 14
  // they pass over 15, 0, 1 and 2 to reach 3.
  for (int i = 0; i < 6; ++i) {
    StepColor(loan, ColorItem::MenuBackground);
    steps.push_back(loan.ColorMenuBackground);
    EXPECT_EQ(readBack(loan), SettingsLine(loan)) << "menu background " << loan.ColorMenuBackground;
  }
  EXPECT_EQ(steps, (std::vector<double>{8, 11, 13, 14, 3, 4}));

  // Random steps of every item from both palettes.
  std::mt19937 random(2512);
  // The fixed seed repeats the same walks in every run, so a reported walk and step can be found
  // again. Even walks start from the default colours, odd ones from the monochrome palette.
  for (int walk = 0; walk < 200; ++walk) {
    LoanRecord colors;
    ApplyDefaultSettings(colors);
    if (walk % 2 == 1) LoadMonochromePalette(colors);
    for (int step = 0; step < 40; ++step) {
      // The smaller modulus gives 0 to 9 and relies on Default Colors being the last item.
      const auto item = static_cast<ColorItem>(random() % (kColorItemCount - 1));  // Default Colors aside
      StepColor(colors, item);
      // Compared after each step, not just at the end of a walk, since a later step could cover up
      // a bad value.
      ASSERT_EQ(readBack(colors), SettingsLine(colors)) << "walk " << walk << " step " << step;
    }
  }
}

TEST(ColorCustomizer, EnterStepsLikeSpaceAndTheTitleFollowsTheHighlightedText) {
  // Five Downs lead to Highlighted Text on row 12.
  TestProgram p(Downs(5, {"Enter", "Enter"}));
  p.Run(RunColorCustomizer);
  EXPECT_EQ(p.loan.ColorHighlightedText, 2);  // 15 → 0 → 2 (1 is the main background)
  EXPECT_EQ(p.loan.ColorTitle, 2);
  EXPECT_EQ(p.CellAt(4, 34).fg, 2);  // "COLOR CUSTOMIZER"
  EXPECT_EQ(p.CellAt(12, 23).fg, 2);
  // This item's hint is all blanks, but the blanks still carry the text colour they were printed
  // in.
  EXPECT_EQ(p.CellAt(23, 10).fg, 2);  // the hint row
}

TEST(ColorCustomizer, EveryChangeRedrawsTheWholeScreenInTheNewColours) {
  // Border and Main Background go from 1 to 2, then seven Downs lead to Graph Principal on row 15,
  // which goes from 0 to 1.
  TestProgram p({"Space", "Down", "Space", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Space"});
  p.Run(RunColorCustomizer);
  EXPECT_EQ(p.con.screen.border, 2);
  // Corners and edges outside the box: the top left cell, the rule, the end of the key bar and the
  // cell left of the shadow's lower edge.
  for (const auto& [row, column] : {std::pair{1, 1}, {21, 1}, {25, 80}, {19, 14}}) {
    EXPECT_EQ(p.CellAt(row, column).bg, 2) << row << "," << column;
  }
  EXPECT_EQ(p.CellAt(25, 3).fg, 3);   // the key bar in the main text colour
  EXPECT_EQ(p.CellAt(19, 15).bg, 2);  // the shadow's top edge on the new background
  EXPECT_EQ(p.loan.ColorGraphPrincipal, 1);
  EXPECT_EQ(p.CellAt(7, 48).fg, 1);  // the bars take the new principal colour
  // Row 17 has six principal cells, columns 48 to 53, so column 54 is already interest.
  EXPECT_EQ(p.CellAt(17, 53).fg, 1);
  EXPECT_EQ(p.CellAt(17, 54).fg, 11);
  EXPECT_EQ(PointerRow(p), 15);  // the same item stays current
}

TEST(ColorCustomizer, DefaultColorsLoadTheColourPaletteButNotTheSpare) {
  // Up from the first item wraps to Default Colors, where Space loads the palette.
  TestProgram p({"Up", "Space"});
  SetColors(p.loan, {.border = 5,
                     .mainBackground = 0,
                     .mainText = 7,
                     .menuBackground = 3,
                     .menuText = 14,
                     .highlighted = 10,
                     .blinkingYes = 20,
                     .blinkingNo = 21,
                     .graphPrincipal = 4,
                     .graphInterest = 9});
  // Set apart from the highlighted text, so that the title has to be loaded itself. Every colour
  // set here differs from its palette value, so none can pass by being left alone.
  p.loan.ColorTitle = 12;
  p.loan.ColorSpare = 6;
  p.Run(RunColorCustomizer);
  const LoanRecord& l = p.loan;
  const double loaded[] = {l.ColorMainText,       l.ColorHighlightedText, l.ColorGraphPrincipal, l.ColorGraphInterest,
                           l.ColorMainBackground, l.ColorBorder,          l.ColorMenuBackground, l.ColorMenuText,
                           l.ColorBlinkingYes,    l.ColorBlinkingNo,      l.ColorTitle};
  // In the order of loaded above; the two lists are compared by position.
  const double palette[] = {3, 15, 0, 11, 1, 1, 7, 0, 28, 26, 15};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(loaded[i], palette[i]) << i;
  EXPECT_EQ(l.ColorSpare, 6);
  EXPECT_EQ(p.CellAt(1, 1).bg, 1);
  EXPECT_EQ(PointerRow(p), 17);
}

TEST(ColorCustomizer, EscAndF10Return) {
  for (const char* key : {"Esc", "F10"}) {
    TestProgram p({"Down", key});
    // Run gives true here because the customizer came back by itself.
    EXPECT_TRUE(p.Run(RunColorCustomizer)) << key;
  }
}

}  // namespace
}  // namespace amortix
