/*
 * Applies one key at a time to a number or a text, with the progress of the typing held in a small
 * editor state owned by the caller. ApplyNumericKey sorts the key and passes it to TypeDigit,
 * TypePoint or RemoveLast, which change the value and the state together. The two must stay in
 * step, since decimalState alone tells which decimal place comes next. A new editor is untouched,
 * so the first accepted key replaces the old value or text.
 */
#include "loan/info_editors.h"

#include <cmath>

#include "console/keys.h"

namespace amortix {
namespace {

// Powers of ten for the decimal places.
constexpr double kScale[] = {1, 10, 100, 1000, 10000};

// Cuts a value to `places` decimals. The small allowance keeps a digit whose
// binary value lies just below it (a single such as 0.7 is 0.69999999): the
// digits the user typed are what must survive.
double CutDecimals(double value, int places) {
  // The number of places must be 0 to 4, the indexes that kScale has.
  const double scaled = value * kScale[places];
  return std::floor(scaled + 1e-4) / kScale[places];
}

NumericKey TypeDigit(NumericEditor& ed, const NumericRules& rules, NumberRef value, int digit) {
  if (ed.untouched) {
    value.Set(0);
    ed.untouched = false;
  }
  if (ed.decimalState == 0) {
    if (rules.digitLimit > 0) {
      // A leading zero uses up none of the limit, so "05" still counts as one digit.
      if (ed.digitCount == 0 && digit == 0) return NumericKey::Changed;
      if (ed.digitCount >= rules.digitLimit) {
        // A digit over the limit empties the field and is itself dropped: with a limit of 3,
        // "1234" gives 0 and a following 5 gives 5.
        value.Set(0);
        ed.digitCount = 0;
        return NumericKey::Changed;
      }
      ed.digitCount += 1;
    }
    value.Set(value.Get() * 10 + digit);
    return NumericKey::Changed;
  }
  const int place = ed.decimalState;  // 1 for tenths, 2 for hundredths, ...
  if (place > rules.decimals) return NumericKey::Changed;
  value.Set(value.Get() + digit / kScale[place]);
  ed.decimalState += 1;
  return NumericKey::Changed;
}

NumericKey TypePoint(NumericEditor& ed, NumberRef value) {
  if (ed.untouched) {
    value.Set(0);
    // This point only clears the field and does not start the decimals, so ".5" gives 5 and "..25"
    // gives 0.25.
    ed.untouched = false;
    return NumericKey::Changed;
  }
  if (ed.decimalState != 0) return NumericKey::Ignored;
  ed.decimalState = 1;
  return NumericKey::Changed;
}

NumericKey RemoveLast(NumericEditor& ed, const NumericRules& rules, NumberRef value) {
  if (!rules.backspaceAllowed || ed.untouched) return NumericKey::Ignored;
  // A zero value can still have a point or decimals to take back, as in "0.0", so the state is
  // tested too.
  if (value.Get() <= 0 && ed.decimalState <= 0) return NumericKey::Ignored;
  switch (ed.decimalState) {
    case 0:
      value.Set(std::floor(value.Get() / 10));
      break;
    case 1:
      ed.decimalState = 0;
      break;
    default:
      // State 3 means two decimals were typed, so one is kept: 12.34 becomes 12.3 and the next
      // digit is again a hundredth.
      value.Set(CutDecimals(value.Get(), ed.decimalState - 2));
      ed.decimalState -= 1;
      break;
  }
  if (rules.digitLimit > 0 && ed.digitCount > 0) ed.digitCount -= 1;
  return NumericKey::Changed;
}

}  // namespace

NumericKey ApplyNumericKey(NumericEditor& editor, const NumericRules& rules, NumberRef value, const std::string& key) {
  if (keys::IsDel(key)) {
    value.Set(0);
    // Touched, unlike a new editor, so that a point typed after Del starts the decimals at once
    // and ".5" gives 0.5.
    editor = NumericEditor{.untouched = false};
    return NumericKey::Changed;
  }
  if (keys::IsBackspace(key)) return RemoveLast(editor, rules, value);
  if (key.size() != 1) return NumericKey::NotMine;
  const char ch = key[0];
  if (ch == '.') return rules.acceptsPoint ? TypePoint(editor, value) : NumericKey::Ignored;
  if (ch >= '0' && ch <= '9') {
    if (rules.digits.find(ch) == std::string_view::npos) return NumericKey::Ignored;
    return TypeDigit(editor, rules, value, ch - '0');
  }
  return NumericKey::NotMine;
}

int NumericCursorColumn(const NumericEditor& editor, int lastDigitColumn) {
  // One column is for the point and one for the decimal about to be typed. With the last digit at
  // 33, the states 1, 2 and 3 give 35, 36 and 37.
  return editor.decimalState == 0 ? lastDigitColumn : lastDigitColumn + 1 + editor.decimalState;
}

TextKey ApplyTextKey(TextEditor& editor, const TextRules& rules, std::string& text, const std::string& key) {
  if (keys::IsBackspace(key)) {
    if (editor.untouched || text.empty()) return TextKey::Ignored;
    text.pop_back();
    return TextKey::Removed;
  }
  if (key.size() != 1) return TextKey::NotMine;
  const unsigned char ch = static_cast<unsigned char>(key[0]);
  // Tested before the old text is cleared, so a refused first character leaves that text as it
  // was.
  if (!rules.accepts(ch)) return TextKey::NotMine;
  TextKey result = TextKey::Appended;
  if (editor.untouched) {
    text.clear();
    editor.untouched = false;
    result = TextKey::Cleared;
  }
  if (static_cast<int>(text.size()) >= rules.maxLength) return TextKey::Ignored;
  text.push_back(static_cast<char>(ch));
  return result;
}

}  // namespace amortix
