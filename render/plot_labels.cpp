// What the chart (render/balance_plot.h) knows without cairo: the format a
// name says and the labels of its axes; the PDF module draws with them.

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "render/balance_plot.h"

namespace amortix::render {

std::optional<PlotFormat> PlotFormatOfName(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".pdf") return PlotFormat::Pdf;
  if (extension == ".svg") return PlotFormat::Svg;
  if (extension == ".png") return PlotFormat::Png;
  return std::nullopt;
}

std::string DollarLabel(std::int64_t cents) {
  std::string digits = std::to_string(std::llabs(cents) / 100);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return (cents < 0 ? "-$" : "$") + digits;
}

int YearOfDay(int day) {
  using namespace std::chrono;
  return static_cast<int>(year_month_day{sys_days{days{day}}}.year());
}

}  // namespace amortix::render
