#pragma once
// Picture formatting: every number a screen or a page shows is laid out by
// a picture such as "$$####,#######.##" or "##/##/####". Values carry their
// width, since it changes the text: float is a single, double a double,
// int a 16-bit integer. Bad pictures raise RuntimeError 5, a value of the
// wrong kind for its field RuntimeError 13.
//
// A picture is read into its pieces (literal runs and fields) once: a
// report that prints the same line many times keeps a CompiledPicture and
// appends each line's values straight into its buffer with AppendPicture.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace amortix {

// A text value refers to the caller's string: build FormatValues inside the
// call (PictureFormat(pic, {a, b})) or keep the strings alive meanwhile.
struct FormatValue {
  enum class Kind { Integer, Single, Double, Text };
  Kind kind;
  double number = 0;  // exact for every single and 16-bit integer
  std::string_view text;
  // A double made from whole cents (Cents): the same number, with its
  // cents at hand, so a money field need not find them again.
  bool fromCents = false;
  std::int64_t cents = 0;

  FormatValue(int v) : kind(Kind::Integer), number(static_cast<std::int16_t>(v)) {}
  FormatValue(float v) : kind(Kind::Single), number(v) {}
  FormatValue(double v) : kind(Kind::Double), number(v) {}
  FormatValue(std::string_view v) : kind(Kind::Text), text(v) {}
  FormatValue(const std::string& v) : kind(Kind::Text), text(v) {}
  FormatValue(const char* v) : kind(Kind::Text), text(v) {}
  // The double cents / 100, the dollars of an amount held in whole cents.
  static FormatValue Cents(std::int64_t wholeCents) {
    FormatValue value(static_cast<double>(wholeCents) / 100.0);
    value.fromCents = true;
    value.cents = wholeCents;
    return value;
  }
};

// One field of a picture.
struct PictureField {
  enum class Kind { Numeric, String };
  Kind kind = Kind::Numeric;
  int positions = 0;  // integer positions, the '$' of "$$" included
  bool dollar = false;
  bool thousands = false;
  bool point = false;
  int decimals = 0;
  int width = 0;         // string field
  bool tooLong = false;  // a numeric field past 24 characters: refused when reached
  // The integer parts a numeric field holds without overflowing, above the
  // largest: for a positive value and for a negative one (its sign takes a
  // position).
  std::uint64_t wholeLimit[2] = {0, 0};
};

// How far a printer's column moves for some bytes: a carriage return goes
// back to column 1, and each printable byte (32 and up) after the last one
// moves a column on.
struct ColumnAdvance {
  int columns = 0;             // printable bytes (after the last carriage return)
  bool fromLineStart = false;  // a carriage return came first: count from column 1
  void Add(const ColumnAdvance& next) {
    columns = next.fromLineStart ? next.columns : columns + next.columns;
    fromLineStart = fromLineStart || next.fromLineStart;
  }
};
ColumnAdvance ColumnAdvanceOf(std::string_view bytes);

// A picture read into its pieces: literal run k comes before field k, and
// one more literal run ends the picture.
//
// A picture whose fields all have a length of their own (no numeric field
// past 24 characters) also keeps its line as one pass through it writes
// it before the values come: the literals with every field blank. A value
// that fits its field fills exactly the field's width, so a pass of one
// value a field whose numbers all fit and whose texts hold no control
// byte is that line with the values written into their places.
class CompiledPicture {
 public:
  // A picture used once (PictureFormat) is read into its pieces alone.
  enum class Use { Repeated, Once };
  explicit CompiledPicture(std::string_view picture, Use use = Use::Repeated);

  std::size_t FieldCount() const { return fields_.size(); }
  const PictureField& Field(std::size_t k) const { return fields_[k]; }
  std::string_view Literal(std::size_t k) const {
    return std::string_view(picture_).substr(literals_[k].start, literals_[k].length);
  }
  const ColumnAdvance& LiteralAdvance(std::size_t k) const { return literals_[k].advance; }
  // The most bytes one pass through the picture writes: its literals and
  // the widest text each field can take.
  std::size_t MostBytes() const { return mostBytes_; }

  // The blank line (empty when the picture has none), where field k
  // starts in it, and how far the line moves a printer's column.
  std::string_view BlankLine() const { return blankLine_; }
  std::size_t FieldOffset(std::size_t k) const { return fieldOffsets_[k]; }
  const ColumnAdvance& BlankLineAdvance() const { return blankLineAdvance_; }

 private:
  struct Run {
    std::size_t start = 0, length = 0;
    ColumnAdvance advance;
  };
  std::string picture_;
  std::vector<Run> literals_;
  std::vector<PictureField> fields_;
  std::size_t mostBytes_ = 0;
  std::string blankLine_;
  std::vector<std::size_t> fieldOffsets_;
  ColumnAdvance blankLineAdvance_;
};

// Appends the values laid out by the picture to `out`: each value fills the
// next field, the literals between them stand as they are, and a picture
// whose fields are used up starts again. Returns how far the appended bytes
// move a printer's column. On a refusal `out` may hold part of the text.
ColumnAdvance AppendPicture(std::string& out, const CompiledPicture& picture, std::span<const FormatValue> values);
inline ColumnAdvance AppendPicture(std::string& out, const CompiledPicture& picture,
                                   std::initializer_list<FormatValue> values) {
  return AppendPicture(out, picture, std::span<const FormatValue>(values.begin(), values.size()));
}

std::string PictureFormat(std::string_view picture, std::span<const FormatValue> values);
std::string PictureFormat(std::string_view picture, std::initializer_list<FormatValue> values);

// Display: sign or blank, digits, one trailing blank. String: sign or blank,
// digits. File: '-' or nothing, digits.
enum class NumberForm { Display, String, File };
std::string NumberText(FormatValue value, NumberForm form);

}  // namespace amortix
