// Keys that arrive in one burst (typed ahead, over a slow link, pasted by a
// terminal without bracketed paste) all reach an entry field, a list or a
// menu, in order; a question never takes a key typed before it was asked,
// nor does a field after a message or a beep.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menu/main_menu.h"
#include "options/options_screen.h"
#include "options/options_test_fixture.h"
#include "tests/testkit/loan_builder.h"
#include "tests/testkit/program_fixture.h"

namespace amortix {
namespace {

using testkit::DownTo;
using testkit::Join;
using testkit::OptionsProgram;
using testkit::TestProgram;

constexpr int kPrincipalRow = 14, kPrincipalColumn = 34;

TEST(KeyBursts, AFieldTakesEveryKeyOfABurst) {
  struct Case {
    std::vector<std::string> keys;
    std::string shown;
    double value;
  };
  const Case cases[] = {
      {{"Burst:5000"}, "       $5,000.00", 5000},
      {{"Burst:12.5"}, "          $12.50", 12.5},
      {{"Burst:75|Backspace|6"}, "          $76.00", 76},
      {{"Burst:1", "Burst:25"}, "         $125.00", 125},  // two bursts, one after the other
  };
  for (const Case& c : cases) {
    OptionsProgram p(Join(DownTo(6), c.keys));
    EXPECT_FALSE(p.Run());
    EXPECT_EQ(p.Text(kPrincipalRow, kPrincipalColumn, 16), c.shown) << c.shown;
    EXPECT_DOUBLE_EQ(p.loan.PrincipalReduction, c.value) << c.shown;
  }
}

// A message is held for seconds: what was typed before it was seen is
// dropped, what is typed after it counts.
TEST(KeyBursts, KeysTypedBeforeAMessageAreDropped) {
  const auto run = [](const std::vector<std::string>& keys) {
    auto p = std::make_unique<OptionsProgram>(Join(DownTo(6), keys));
    p->loan.PaymentAmount = 1000;
    p->loan.CurrentBalance = 50000;
    EXPECT_FALSE(p->Run());
    return p;
  };
  const auto dropped = run({"Burst:490017"});  // 49001 is too large; the 7 came with it
  EXPECT_TRUE(dropped->Showed(std::string(19, ' ') + "Principal Reduction too large. Please redo."));
  EXPECT_EQ(dropped->Text(kPrincipalRow, kPrincipalColumn, 16), "           $0.00");
  const auto after = run({"Burst:49001", "7"});
  EXPECT_EQ(after->Text(kPrincipalRow, kPrincipalColumn, 16), "           $7.00");
}

int HighlightedMenuRow(const TestProgram& p) {
  for (int row = 9; row <= 14; ++row) {
    if (p.Text(row, 34, 1) == "►") return row;
  }
  return 0;
}

TEST(KeyBursts, AMenuMovesOnceForEachKey) {
  TestProgram p({"Burst:Down|Down|Down"});
  p.Run(RunMenu);
  EXPECT_EQ(HighlightedMenuRow(p), 12);
}

// The Save list takes a typed name whole; the replace question the name
// leads to takes none of the keys that came after it in the burst, but the
// key typed once it is seen.
TEST(KeyBursts, AQuestionTakesNoKeyTypedBeforeItWasAsked) {
  const auto run = [](const std::vector<std::string>& keys) {
    auto p = std::make_unique<TestProgram>(keys);
    testkit::SetLoan(p->loan, {});
    p->disk.files = {{"CAR.LPF", "old"}};
    p->Run(RunMenu);
    return p;
  };
  const auto named = run({"s", "Burst:home|Enter"});
  EXPECT_EQ(named->disk.files.count("HOME.LPF"), 1u);

  const auto asked = run({"s", "Burst:car|Enter|Right|Enter"});
  EXPECT_EQ(asked->Text(18, 21, 23), "REPLACE EXISTING FILE ?");
  EXPECT_TRUE(asked->CellAt(18, 48).blink) << "[YES] still chosen";
  EXPECT_EQ(asked->disk.files["CAR.LPF"], "old");

  const auto answered = run({"s", "Burst:car|Enter|Right|Enter", "Right", "Enter"});
  EXPECT_EQ(answered->disk.files["CAR.LPF"], "old");
  EXPECT_EQ(answered->Text(18, 21, 23), "                       ");  // [NO]: back to the list
}

}  // namespace
}  // namespace amortix
