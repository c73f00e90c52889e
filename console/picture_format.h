#pragma once
// Picture formatting: every number a screen or a page shows is laid out by
// a picture such as "$$####,#######.##" or "##/##/####". Values carry their
// width, since it changes the text: float is a single, double a double,
// int a 16-bit integer. Bad pictures raise RuntimeError 5, a value of the
// wrong kind for its field RuntimeError 13.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace amortix {

// A text value refers to the caller's string: build FormatValues inside the
// call (PictureFormat(pic, {a, b})) or keep the strings alive meanwhile.
struct FormatValue {
  enum class Kind { Integer, Single, Double, Text };
  Kind kind;
  double number = 0;  // exact for every single and 16-bit integer
  std::string_view text;

  FormatValue(int v) : kind(Kind::Integer), number(static_cast<std::int16_t>(v)) {}
  FormatValue(float v) : kind(Kind::Single), number(v) {}
  FormatValue(double v) : kind(Kind::Double), number(v) {}
  FormatValue(std::string_view v) : kind(Kind::Text), text(v) {}
  FormatValue(const std::string& v) : kind(Kind::Text), text(v) {}
  FormatValue(const char* v) : kind(Kind::Text), text(v) {}
};

std::string PictureFormat(std::string_view picture, std::span<const FormatValue> values);
std::string PictureFormat(std::string_view picture, std::initializer_list<FormatValue> values);

// Display: sign or blank, digits, one trailing blank. String: sign or blank,
// digits. File: '-' or nothing, digits.
enum class NumberForm { Display, String, File };
std::string NumberText(FormatValue value, NumberForm form);

}  // namespace amortix
