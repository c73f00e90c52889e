#pragma once
// The two in-place editors of the loan information screen. The numeric
// editor changes the value itself digit by digit (there is no text buffer);
// the text editor appends to and trims a text. Both only change the value:
// drawing, hints and messages belong to the screen.

#include <string>
#include <string_view>

#include "console/picture_format.h"

namespace amortix {

// A number of the loan record at its own width: a single (float) or a double.
// Every result is stored at the width of the field that receives it.
struct NumberRef {
  double* wide = nullptr;
  float* single = nullptr;

  static NumberRef Of(double& value) { return {&value, nullptr}; }
  static NumberRef Of(float& value) { return {nullptr, &value}; }
  double Get() const { return wide ? *wide : static_cast<double>(*single); }
  void Set(double value) const {
    if (wide) {
      *wide = value;
    } else {
      *single = static_cast<float>(value);
    }
  }
  FormatValue Format() const { return wide ? FormatValue(*wide) : FormatValue(*single); }
};

struct NumericRules {
  int decimals = 0;                        // decimal places that may be typed
  int digitLimit = 0;                      // integer digits allowed; 0: no limit
  std::string_view digits = "0123456789";  // digit keys the field accepts
  bool acceptsPoint = true;
  bool backspaceAllowed = true;  // false: Backspace is ignored
};

struct NumericEditor {
  bool untouched = true;
  int decimalState = 0;  // 0 integer digits; 1 after the point; 2.. after each decimal
  int digitCount = 0;    // integer digits typed, for fields with a digit limit
};

enum class NumericKey { NotMine, Ignored, Changed };

// Applies a digit, ".", Backspace or Del to the value. NotMine: the key is
// none of these (the field handles it); Ignored: the key has no effect here;
// Changed: the value or the editor state changed.
NumericKey ApplyNumericKey(NumericEditor& editor, const NumericRules& rules, NumberRef value, const std::string& key);

// The cursor column for a value whose last integer digit is at `lastDigitColumn`:
// the point is one column further, and each decimal typed moves one more.
int NumericCursorColumn(const NumericEditor& editor, int lastDigitColumn);

struct TextRules {
  int maxLength;
  bool (*accepts)(unsigned char ch);
};

struct TextEditor {
  bool untouched = true;  // the first accepted character replaces the old text
};

enum class TextKey { NotMine, Ignored, Cleared, Appended, Removed };

// Applies a character or Backspace to the text. Cleared: the first character
// on an untouched field emptied the old text (and then was appended).
TextKey ApplyTextKey(TextEditor& editor, const TextRules& rules, std::string& text, const std::string& key);

}  // namespace amortix
