/*
 * Walks a text one UTF-8 character at a time, with PrintableCharacter deciding what may stand as
 * it is. Where it gives 0, OneLine and QuotedName escape a single byte and resume at the next, so
 * malformed input still moves forward. QuotedName returns a name unchanged unless NeedsQuotes
 * finds a reason to rewrite it, while OneLine leaves quotes and backslashes alone.
 */
#include "base/quoted_name.h"

#include <cstdio>

namespace amortix {
namespace {

// The length of the UTF-8 character at the start of `text` when it is a
// printable one (no C0 or C1 control, no DEL), else 0.
std::size_t PrintableCharacter(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : 0;
  std::size_t length = 0;
  char32_t code = 0;
  if ((lead & 0xe0) == 0xc0) {
    length = 2, code = lead & 0x1f;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3, code = lead & 0x0f;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4, code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3f);
  }
  // The smallest code each length may hold, indexed by length, to refuse overlong forms: C0 AF
  // decodes to 0x2f, which is below 0x80. Surrogates and codes past 0x10ffff are refused too.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  if (code >= 0x80 && code < 0xa0) return 0;  // C1 controls
  return length;
}

bool NeedsQuotes(std::string_view name) {
  for (std::size_t i = 0; i < name.size();) {
    if (name[i] == '"' || name[i] == '\\') return true;
    const std::size_t length = PrintableCharacter(name.substr(i));
    if (length == 0) return true;
    i += length;
  }
  return false;
}

void AppendOctal(std::string& out, char c) {
  // Room for a backslash, three digits and the closing zero. The width is fixed so that a digit
  // following in the text cannot join the escape: byte 9B before 31m gives \23331m, read as \233
  // and then 31m.
  char octal[5];
  std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
  out += octal;
}

}  // namespace

std::string OneLine(std::string_view message) {
  std::string line;
  line.reserve(message.size());
  for (std::size_t i = 0; i < message.size();) {
    if (message[i] == '\n' || message[i] == '\r') {
      line += ' ';
      ++i;
    } else if (const std::size_t length = PrintableCharacter(message.substr(i)); length > 0) {
      line.append(message.substr(i, length));
      i += length;
    } else {
      AppendOctal(line, message[i]);
      ++i;
    }
  }
  // For a line of blanks only, npos + 1 wraps to 0 and the whole line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

bool AllPrintable(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = PrintableCharacter(text.substr(i));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string QuotedName(std::string_view name) {
  if (!NeedsQuotes(name)) return std::string(name);
  std::string quoted = "\"";
  for (std::size_t i = 0; i < name.size();) {
    const char c = name[i];
    const char* named = c == '\n'   ? "\\n"
                        : c == '\t' ? "\\t"
                        : c == '\r' ? "\\r"
                        : c == '"'  ? "\\\""
                        : c == '\\' ? "\\\\"
                                    : nullptr;
    if (named != nullptr) {
      quoted += named;
      ++i;
      continue;
    }
    if (const std::size_t length = PrintableCharacter(name.substr(i)); length > 0) {
      quoted.append(name.substr(i, length));
      i += length;
      continue;
    }
    AppendOctal(quoted, c);
    ++i;
  }
  return quoted + "\"";
}

}  // namespace amortix
