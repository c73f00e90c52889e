/*
 * Splits the text of a data file into comma- or line-separated values, turns one such value into a
 * double, and puts quotes around text for writing. Splitting never fails: it flags odd quoting on
 * the value and leaves the judgement to the caller, while number parsing accepts or refuses the
 * whole text.
 */
#include "base/file_values.h"

#include <charconv>
#include <cmath>

namespace amortix {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDelimiter(char c) { return c == ',' || IsLineEnd(c); }

}  // namespace

std::vector<FileValue> SplitFileValues(std::string_view text, std::size_t count) {
  if (const std::size_t eof = text.find('\x1a'); eof != std::string_view::npos) text = text.substr(0, eof);
  std::vector<FileValue> values;
  std::size_t pos = 0;
  // Blank lines yield no value, but "a,,b" yields three, the middle one empty. A comma ending a
  // line adds none: "a,\nb" gives just a and b.
  while (values.size() < count) {
    while (pos < text.size() && (IsBlank(text[pos]) || IsLineEnd(text[pos]))) ++pos;
    if (pos >= text.size()) break;
    FileValue value;
    if (text[pos] == '"') {
      const std::size_t close = text.find('"', pos + 1);
      // Commas and line ends inside quotes belong to the value; an unclosed quote takes all the
      // remaining text.
      const std::size_t end = close == std::string_view::npos ? text.size() : close;
      value.text = text.substr(pos + 1, end - pos - 1);
      value.quoted = true;
      value.damaged = close == std::string_view::npos;
      pos = end == text.size() ? end : end + 1;
      while (pos < text.size() && !IsDelimiter(text[pos])) {
        if (!IsBlank(text[pos])) value.textAfterQuotes = true;
        ++pos;
      }
    } else {
      std::size_t end = pos;
      while (end < text.size() && !IsDelimiter(text[end])) ++end;
      std::size_t last = end;
      while (last > pos && IsBlank(text[last - 1])) --last;
      value.text = text.substr(pos, last - pos);
      value.damaged = value.text.find('"') != std::string::npos;
      pos = end;
    }
    if (pos < text.size()) ++pos;  // the comma or line end
    values.push_back(std::move(value));
  }
  return values;
}

bool ParseFileNumber(std::string_view text, double& out) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes neither a leading '+' nor a 'D' exponent, so the number is respelled first:
  // "+1.5D+02" becomes "1.5e+02", giving 150.
  std::string plain;
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') plain += text[i++];
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  std::size_t mantissaDigits = digits();
  if (i < text.size() && text[i] == '.') {
    plain += text[i++];
    mantissaDigits += digits();
  }
  // ".5" and "5." pass, a lone "." does not.
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    if (digits() == 0) return false;
  }
  if (i != text.size()) return false;
  double value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // Out-of-range numbers such as 1e999 are refused, with `out` left untouched.
  if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// The text must hold no quote itself to be read back whole, since SplitFileValues ends at the next
// one.
std::string QuotedFileText(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  return quoted + "\"";
}

}  // namespace amortix
