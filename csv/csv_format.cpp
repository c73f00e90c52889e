#include "csv/csv_format.h"

#include <cstdio>

#include "console/picture_format.h"

namespace amortix::csv {
namespace {

std::string_view TrimLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

}  // namespace

std::string Field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void AppendRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += Field(fields[i]);
  }
  out += "\r\n";
}

std::string Money(double amount) {
  // Room for the largest balance a run can hold (ten trillion) and a sign.
  return std::string(TrimLeadingBlanks(PictureFormat("################.##", {amount})));
}

std::string Count(float value) { return NumberText(value, NumberForm::File); }

std::string Date(float month, float day, float year) {
  if (month <= 0 || day <= 0 || year <= 0) return "";
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(year), static_cast<int>(month),
                static_cast<int>(day));
  return text;
}

}  // namespace amortix::csv
