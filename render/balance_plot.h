#pragma once
// A chart of amounts over time, drawn with cairo as a PDF, an SVG or a PNG:
// a line for each series of dated amounts, dates across (years marked) and
// dollars up, a legend, and marked dates as upright lines with their
// labels. It is made to be read in grey print: the lines differ in dash and
// weight, not only in shade. It knows nothing of loans: the series come in
// as days and whole cents. The drawing is done by the PDF module
// (render/pdf_module.h), loaded on the first chart or PDF.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "render/paper.h"

namespace amortix::render {

struct PlotPoint {
  int day = 0;  // days since 1970-01-01
  std::int64_t cents = 0;
};

struct PlotSeries {
  std::string label;              // UTF-8
  std::vector<PlotPoint> points;  // in order of days
};

struct PlotMark {
  int day = 0;
  std::string label;
};

struct Plot {
  std::string title;
  std::vector<PlotSeries> series;
  std::vector<PlotMark> marks;
};

enum class PlotFormat { Pdf, Svg, Png };

// The format a file's extension names (.pdf, .svg, .png in any case).
std::optional<PlotFormat> PlotFormatOfName(const std::string& path);

// The chart's bytes: a landscape sheet of `paper` for a PDF, 11 x 8.5
// inches for an SVG, 1650 x 1275 pixels for a PNG. Refused when cairo
// cannot make it (for want of memory, or of the font).
Result<std::string> DrawPlot(const Plot& plot, PlotFormat format, Paper paper = Paper::Letter);

// The chart written whole to `path` through a temporary beside it.
Result<void> WritePlotFile(const Plot& plot, const std::string& path, PlotFormat format, Paper paper = Paper::Letter);

// Labels of the axes, as the chart writes them: "$1,250,000", and a day's year.
std::string DollarLabel(std::int64_t cents);
int YearOfDay(int day);

}  // namespace amortix::render
