// The picture formatter on arbitrary pictures and values.
//
// Raw pictures: the formatter gives text or refuses with error 5 (a bad
// picture) or 13 (a value of the wrong kind); nothing else.
//
// Built pictures, whose fields the target knows: a numeric field longer than
// 24 characters is refused with error 5; otherwise, unless a value is too
// wide for its field (shown with a leading '%'), the text has the picture's
// width, every literal stands where it stands in the picture, a text field
// holds its text cut or padded to its width, and a numeric field holds the
// value rounded to its decimals, with its point where the picture has it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/picture_format.h"
#include "console/runtime_error.h"
#include "fuzz/fuzz_check.h"

namespace {

using amortix::FormatValue;
using amortix::RuntimeError;
using amortix::fuzz::Bytes;
using amortix::fuzz::Check;
using amortix::fuzz::CheckOn;
using amortix::fuzz::Escaped;

constexpr int kLongestNumericField = 24;
// Characters that are literals in any position: none of them starts,
// continues or ends a field.
constexpr std::string_view kLiterals =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/:;-()=+*^&!?'\"<>[]{}|~@_";

struct Piece {
  enum class Kind { Literal, Numeric, Text } kind;
  std::size_t start = 0, width = 0;  // where it stands in the picture
  int decimals = -1;                 // numeric: digits after the point, -1 without a point
};

FormatValue TakeValue(Bytes& in, Piece::Kind kind, std::vector<std::string>& texts) {
  if (kind == Piece::Kind::Text) {
    texts.emplace_back(in.Piece(40));
    return FormatValue(std::string_view(texts.back()));
  }
  switch (in.Byte() % 3) {
    case 0:
      return FormatValue(static_cast<int>(in.Raw<std::int16_t>()));
    case 1:
      return FormatValue(in.Raw<float>());
    default:
      return FormatValue(in.Raw<double>());
  }
}

void RawPicture(Bytes& in) {
  const std::string picture(in.Piece(100));
  std::vector<std::string> texts;
  texts.reserve(8);
  std::vector<FormatValue> values;
  const int count = in.Byte() % 6;
  for (int i = 0; i < count; ++i) {
    values.push_back(TakeValue(in, in.Byte() % 2 ? Piece::Kind::Text : Piece::Kind::Numeric, texts));
  }
  try {
    amortix::PictureFormat(picture, values);
  } catch (const RuntimeError& e) {
    Check(e.number == 5 || e.number == 13, "refused with an unexpected error", std::to_string(e.number));
  }
}

// The picture and the text it gave, shown when a check of the text fails.
struct Shown {
  std::string_view picture, out;
};
void Expect(bool holds, const char* what, const Shown& shown, double value = 0) {
  if (!holds) {
    amortix::fuzz::Fail(what, Escaped(shown.picture) + " -> " + Escaped(shown.out) + " value " + std::to_string(value));
  }
}

void CheckNumber(std::string_view slice, const Piece& p, const FormatValue& v, const Shown& context) {
  for (char c : slice)
    Expect(std::string_view(" -$0123456789,.").find(c) != std::string_view::npos, "stray character in a number",
           context);
  if (p.decimals >= 0) {
    Expect(slice[slice.size() - 1 - p.decimals] == '.', "point out of place", context);
  } else {
    Expect(slice.find('.') == std::string_view::npos, "point in a field without one", context);
  }
  std::string plain;
  for (char c : slice) {
    if (c == '-' || c == '.' || (c >= '0' && c <= '9')) plain += c;
  }
  const bool anyDigit = plain.find_first_of("0123456789") != std::string::npos;
  const double shown = anyDigit ? std::strtod(plain.c_str(), nullptr) : 0;
  const double step = std::pow(10.0, -(p.decimals < 0 ? 0 : p.decimals));
  const double allowed = step / 2 * (1 + 1e-9) + std::fabs(v.number) * 1e-15;
  Expect(std::fabs(shown - v.number) <= allowed, "number shown is not the value rounded to the field", context,
         v.number);
}

void BuiltPicture(Bytes& in) {
  std::string picture;
  std::vector<Piece> pieces;
  bool tooLong = false;
  const int tokens = 1 + in.Byte() % 8;
  const auto literal = [&] {
    pieces.push_back({Piece::Kind::Literal, picture.size(), 1});
    picture += kLiterals[in.Byte() % kLiterals.size()];
  };
  for (int t = 0; t < tokens; ++t) {
    const std::uint8_t what = in.Byte();
    if (what % 3 == 0) {
      literal();
      continue;
    }
    Piece p{what % 3 == 1 ? Piece::Kind::Numeric : Piece::Kind::Text, picture.size()};
    if (p.kind == Piece::Kind::Numeric) {
      const std::uint8_t shape = in.Byte();
      std::string field = (shape & 1) ? "$$" : "#";
      for (int i = in.Byte() % 28; i > 0; --i) field += (in.Byte() % 4 == 0) ? ',' : '#';
      if (shape & 2) {
        field += '.';
        p.decimals = in.Byte() % 28;
        field.append(p.decimals, '#');
      }
      tooLong = tooLong || field.size() > kLongestNumericField;
      picture += field;
      p.width = field.size();
    } else {
      const std::string field = "\\" + std::string(in.Byte() % 20, ' ') + "\\";
      picture += field;
      p.width = field.size();
    }
    pieces.push_back(p);
    literal();  // keeps the next field apart from this one
  }

  std::vector<std::string> texts;
  texts.reserve(pieces.size() * 2);
  std::vector<FormatValue> values;
  const int passes = 1 + in.Byte() % 2;  // more values than fields start the picture again
  for (int pass = 0; pass < passes; ++pass) {
    for (const Piece& p : pieces) {
      if (p.kind != Piece::Kind::Literal) values.push_back(TakeValue(in, p.kind, texts));
    }
  }
  if (values.empty()) return;

  std::string out;
  try {
    out = amortix::PictureFormat(picture, values);
  } catch (const RuntimeError& e) {
    if (!tooLong || e.number != 5) {
      amortix::fuzz::Fail("a good picture refused", Escaped(picture) + " error " + std::to_string(e.number));
    }
    return;
  }
  CheckOn(!tooLong, "a numeric field over 24 characters accepted", picture);
  if (out.find('%') != std::string::npos) return;  // a value too wide for its field
  const Shown context{picture, out};
  Expect(out.size() == picture.size() * passes, "text not as wide as the picture", context);
  std::size_t valueIndex = 0;
  for (int pass = 0; pass < passes; ++pass) {
    const std::size_t base = picture.size() * pass;
    for (const Piece& p : pieces) {
      const std::string_view slice = std::string_view(out).substr(base + p.start, p.width);
      if (p.kind == Piece::Kind::Literal) {
        Expect(slice[0] == picture[p.start], "literal changed", context);
        continue;
      }
      const FormatValue& v = values[valueIndex++];
      if (p.kind == Piece::Kind::Text) {
        const std::string_view cut = v.text.substr(0, p.width);
        Expect(slice.substr(0, cut.size()) == cut && slice.find_first_not_of(' ', cut.size()) == std::string_view::npos,
               "text field", context);
      } else {
        CheckNumber(slice, p, v, context);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  if (in.Byte() % 4 == 0) {
    RawPicture(in);
  } else {
    BuiltPicture(in);
  }
  return 0;
}
