/*
 * Feeds key sequences to the two editors without a screen and checks the value or text left
 * behind. The tables hold rules, a starting value, tokens and the expected result. Tokens are
 * split into keys by the testkit and applied one by one to an editor that starts untouched, so the
 * order within a sequence matters. Separate tests cover what the tables cannot show: single
 * precision, the returned key kind and the cursor column.
 */
#include "loan/info_editors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loan/loan_limits.h"
#include "tests/testkit/scripted_platform.h"

namespace amortix {
namespace {

const NumericRules kMoney{.decimals = 2};
const NumericRules kTerm{.decimals = 3, .digitLimit = 3};
// Four decimals is the most the editor's table of powers of ten can serve.
const NumericRules kRate{.decimals = 4, .digitLimit = 2};
// The keys 0, 3, 7, 8 and 9 are ignored even as a first key, so the old value stays: 12 followed
// by "3" is still 12.
const NumericRules kPerYear{.digitLimit = 2, .digits = "12456", .acceptsPoint = false};
const NumericRules kYear{.digitLimit = 4, .acceptsPoint = false};

struct NumericCase {
  const char* name;
  const NumericRules* rules;
  double start;  // the value when the field is entered
  std::vector<std::string> tokens;
  double expect;
};

// Types the tokens into a fresh (untouched) editor.
template <typename T>
T Type(const NumericRules& rules, T start, const std::vector<std::string>& tokens, NumericEditor& editor) {
  // A copy typed as T, so that NumberRef::Of picks the single or the double overload and each step
  // is rounded to that width.
  T value = start;
  for (const std::string& token : tokens) {
    for (const std::string& key : testkit::KeysOfToken(token))
      ApplyNumericKey(editor, rules, NumberRef::Of(value), key);
  }
  return value;
}

// The Backspace cases type on afterwards to check the state as well as the value. After "123" and
// Backspace the count is back to 2, so 4 fits as the third digit and gives 124; with a count left
// at 3 it would reset the field. After "12.34" and Backspace, 9 lands in the hundredths and gives
// 12.39.
TEST(NumericEditorTest, KeySequencesGiveTheTypedValue) {
  const NumericCase cases[] = {
      {"first digit replaces the old value", &kMoney, 500, {"7"}, 7},
      {"money keeps two decimals, a third is ignored", &kMoney, 0, {"1234.567"}, 1234.56},
      {"point on an untouched field only clears it", &kTerm, 30, {".5"}, 5},
      {"zero, point, five", &kTerm, 30, {"0.5"}, 0.5},
      {"two points start the decimals", &kMoney, 9, {"..25"}, 0.25},
      {"Del marks the field touched", &kMoney, 9, {"Del", ".5"}, 0.5},
      {"a leading zero is not an integer digit", &kTerm, 0, {"05"}, 5},
      {"a fourth integer digit resets the term", &kTerm, 0, {"1234"}, 0},
      {"typing goes on after the reset", &kTerm, 0, {"12345"}, 5},
      {"a third rate digit resets the rate", &kRate, 0, {"123"}, 0},
      {"rate keeps four decimals", &kRate, 0, {"8.12345"}, 8.1234},
      {"payments per year ignore 3", &kPerYear, 12, {"3"}, 12},
      {"5 then 2 is 52", &kPerYear, 12, {"52"}, 52},
      {"three digits reset payments per year", &kPerYear, 12, {"126"}, 0},
      {"payments per year ignore the point", &kPerYear, 12, {".", "4"}, 4},
      {"a full year", &kYear, 0, {"1995"}, 1995},
      {"a fifth year digit resets the year", &kYear, 0, {"19950"}, 0},
      {"Backspace drops an integer digit", &kMoney, 0, {"125", "Backspace"}, 12},
      {"Backspace after the point leaves the integer part", &kMoney, 0, {"12.", "Backspace", "5"}, 125},
      {"Backspace drops the only decimal", &kMoney, 0, {"12.3", "Backspace", "7"}, 12.7},
      {"Backspace drops the second decimal", &kMoney, 0, {"12.34", "Backspace", "9"}, 12.39},
      {"Backspace on the third term decimal", &kTerm, 0, {"8.333", "Backspace"}, 8.33},
      {"Backspace keeps a zero decimal's neighbour", &kTerm, 0, {"0.70", "Backspace"}, 0.7},
      {"Backspace on the fourth rate decimal", &kRate, 0, {"9.1259", "Backspace"}, 9.125},
      {"Backspace walks back to zero", &kRate, 0, {"9.5", "Backspace", "Backspace", "Backspace"}, 0},
      {"Backspace on an untouched field does nothing", &kMoney, 500, {"Backspace"}, 500},
      {"Backspace lowers the digit count", &kTerm, 0, {"123", "Backspace", "4"}, 124},
  };
  for (const NumericCase& c : cases) {
    NumericEditor editor;
    // Decimals are added one at a time and may differ from the literal in the last bits, so the
    // comparison allows a few units of rounding.
    EXPECT_DOUBLE_EQ(Type<double>(*c.rules, c.start, c.tokens, editor), c.expect) << c.name;
  }
}

// Here the comparison is exact: storing every step as a float must end on the same float as the
// literal.
TEST(NumericEditorTest, SinglesAreEditedAtTheirWidth) {
  NumericEditor editor;
  const float term = Type<float>(kTerm, 30.0f, {"8.333"}, editor);
  EXPECT_EQ(term, 8.333f);
  NumericEditor again;
  // The stored 0.7f is slightly below 0.7, so scaling by 10 gives just under 7. Without the
  // allowance in CutDecimals the result would be cut to 0.6.
  EXPECT_EQ(Type<float>(kTerm, 0.0f, {"0.70", "Backspace"}, again), 0.7f);
}

TEST(NumericEditorTest, PaymentsPerYearBackspaceCanBeSwitchedOff) {
  NumericRules locked = kPerYear;
  locked.backspaceAllowed = false;
  NumericEditor editor;
  // With Backspace allowed, the single digit would be removed and the result would be 0, so 5
  // shows that the key had no effect.
  EXPECT_EQ(Type<double>(locked, 12, {"5", "Backspace"}, editor), 5);
}

TEST(NumericEditorTest, KeysTheEditorDoesNotOwnAreLeftToTheField) {
  NumericEditor editor;
  double value = 3;
  for (const char* key : {" ", "I", "-", "/"}) {
    EXPECT_EQ(ApplyNumericKey(editor, kMoney, NumberRef::Of(value), key), NumericKey::NotMine) << key;
  }
  // A key left to the field must not count as typing, or the next digit would be added to the old
  // 3 instead of replacing it.
  EXPECT_TRUE(editor.untouched);
  EXPECT_EQ(value, 3);
}

TEST(NumericEditorTest, CursorFollowsThePointAndTheDecimals) {
  NumericEditor editor;
  double value = 0;
  std::vector<int> columns{NumericCursorColumn(editor, 33)};
  // The digit has to come first, because a point on an untouched field would only clear it and
  // leave the cursor at 33.
  for (const char* key : {"1", ".", "2", "5"}) {
    ApplyNumericKey(editor, kMoney, NumberRef::Of(value), key);
    columns.push_back(NumericCursorColumn(editor, 33));
  }
  // The first entry is taken before any key. An integer digit leaves the cursor in place, the
  // point moves it two columns, and each decimal moves it one more.
  EXPECT_EQ(columns, (std::vector<int>{33, 33, 35, 36, 37}));
}

struct TextCase {
  const char* name;
  bool loanName;  // else the report date
  std::string start;
  std::vector<std::string> tokens;
  std::string expect;
};

// Refused characters are simply dropped here, since the return value is not looked at: "1#2;3&4:"
// leaves "1234" for the report date. At the maximum length further characters are ignored and the
// text is kept, unlike the numeric fields, which reset.
TEST(TextEditorTest, KeySequencesGiveTheText) {
  const TextCase cases[] = {
      {"first character replaces the old name", true, "Old name", {"N"}, "N"},
      {"name takes its punctuation", true, "", {"#12 & Co.(a)*+,-/:;'"}, "#12 & Co.(a)*+,-/:;'"},
      {"name refuses other symbols", true, "", {"a!b@c$d%e?"}, "abcde"},
      {"name stops at 23 characters", true, "", {"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, "ABCDEFGHIJKLMNOPQRSTUVW"},
      {"Backspace removes the last character", true, "", {"abc", "Backspace"}, "ab"},
      {"Backspace before typing keeps the text", true, "Keep", {"Backspace"}, "Keep"},
      {"Backspace on an emptied text stays empty", true, "", {"a", "Backspace", "Backspace"}, ""},
      {"report date takes its characters", false, "", {"July 4, 1994"}, "July 4, 1994"},
      {"report date refuses name-only symbols", false, "", {"1#2;3&4:"}, "1234"},
      {"report date stops at 21 characters", false, "", {"September 30, 1994 xyz"}, "September 30, 1994 xy"},
  };
  for (const TextCase& c : cases) {
    // The lengths 23 and 21 are written out here, so the expected texts that stop at the limit
    // depend on these two numbers.
    const TextRules rules = c.loanName ? TextRules{23, LoanNameAccepts} : TextRules{21, ReportDateAccepts};
    // A new editor for each case, so the first accepted character replaces the starting text,
    // while Backspace before any typing leaves it alone.
    TextEditor editor;
    std::string text = c.start;
    for (const std::string& token : c.tokens) {
      for (const std::string& key : testkit::KeysOfToken(token)) ApplyTextKey(editor, rules, text, key);
    }
    EXPECT_EQ(text, c.expect) << c.name;
  }
}

}  // namespace
}  // namespace amortix
