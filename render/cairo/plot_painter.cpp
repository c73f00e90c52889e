/*
 * Draws a chart of dated amounts as PDF, SVG or PNG bytes. PaintPlot finds and opens the font,
 * makes the surface for the format and has one routine draw on it in the same point units whatever
 * the format. That routine first measures the data and lays out the legend, since the plot area
 * starts below the legend's last row, and then draws axes, marks, curves and legend in that order.
 * PDF and SVG bytes stream out through a callback, while a PNG is encoded after the drawing;
 * errors are gathered from cairo's sticky status at the end.
 */
#include "render/cairo/plot_painter.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "render/cairo/font_face.h"
#include "render/cairo/monospace_font.h"

namespace amortix::render {
namespace {

template <typename T, void (*Destroy)(T*)>
struct Deleter {
  void operator()(T* p) const { Destroy(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;

// An exception must not pass through cairo's C frames, so a failed append becomes a status that
// cairo keeps on the surface.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

// How each series is drawn: a grey, a line width and a dash (none: solid),
// so that lines stay apart printed in black and white. Ten: every line of
// two adjustable rate loans with extra payments has a style of its own.
struct LineStyle {
  // Grey runs from 0 (black) to 1 (white); `dashes` is how many leading entries of `dash` are in
  // use.
  double grey, width;
  std::array<double, 6> dash;
  int dashes;
};
constexpr std::array<LineStyle, 10> kStyles = {{
    {0.0, 2.2, {}, 0},
    {0.35, 1.6, {7, 4}, 2},
    {0.0, 1.2, {1.5, 3}, 2},
    {0.5, 2.0, {10, 3, 2, 3}, 4},
    {0.2, 1.0, {4, 2}, 2},
    {0.6, 2.6, {}, 0},
    {0.0, 1.6, {14, 5}, 2},
    {0.4, 1.4, {8, 3, 1.5, 3, 1.5, 3}, 6},
    {0.25, 2.4, {1.5, 5}, 2},
    {0.65, 1.2, {10, 6}, 2},
}};

void UseStyle(cairo_t* cr, std::size_t index) {
  // Styles repeat after the tenth: index 10 looks like index 0. A count of 0 dashes also clears a
  // dash left by an earlier stroke.
  const LineStyle& style = kStyles[index % kStyles.size()];
  cairo_set_source_rgb(cr, style.grey, style.grey, style.grey);
  cairo_set_line_width(cr, style.width);
  cairo_set_dash(cr, style.dash.data(), style.dashes, 0);
}

// A step of 1, 2 or 5 times a power of ten, so that `span` takes at most `most` steps.
double NiceStep(double span, int most) {
  // For a span of 2000 and at most 8 steps, rough is 250 and power 100; 100 and 200 are too small,
  // so the step is 500. The span must be above zero for the logarithm.
  const double rough = span / most;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10 * power;
}

int DayOfYearStart(int year) {
  using namespace std::chrono;
  // Days are counted from 1970-01-01, so 1971 gives 365.
  return static_cast<int>(sys_days{std::chrono::year{year} / January / 1}.time_since_epoch().count());
}

std::string IsoDate(int day) {
  using namespace std::chrono;
  const year_month_day date{sys_days{days{day}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

void Text(cairo_t* cr, double x, double y, const std::string& text, double alignX) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // `alignX` is the share of the text's width put left of `x`: 0 starts there, 0.5 centres, 1 ends
  // there. `y` is the baseline.
  cairo_move_to(cr, x - extents.x_advance * alignX, y);
  cairo_show_text(cr, text.c_str());
}

// Draws the chart in a box of `width` x `height` points.
void Draw(cairo_t* cr, const Plot& plot, double width, double height, cairo_font_face_t* font) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_font_face(cr, font);

  int firstDay = 0, lastDay = 0;
  // Starting from zero keeps the dollar axis based at 0, whatever the smallest amount is.
  std::int64_t top = 0;
  bool any = false;
  for (const PlotSeries& series : plot.series) {
    for (const PlotPoint& p : series.points) {
      firstDay = any ? std::min(firstDay, p.day) : p.day;
      lastDay = any ? std::max(lastDay, p.day) : p.day;
      top = std::max(top, p.cents);
      any = true;
    }
  }
  for (const PlotMark& mark : plot.marks) {
    // Marks only widen a range that points have begun; without points the days stay at 0.
    if (!any) break;
    firstDay = std::min(firstDay, mark.day), lastDay = std::max(lastDay, mark.day);
  }
  // A single day would make `x` divide by zero, so the axis is given a year.
  if (lastDay <= firstDay) lastDay = firstDay + 365;
  // The floor of one dollar keeps the logarithm in NiceStep defined when all amounts are zero. A
  // top of $180,000 gives a rough step of 22,500, so a step of 50,000 and an axis up to 200,000.
  const double dollarStep = NiceStep(std::max(1.0, static_cast<double>(top) / 100.0), 8);
  const double dollarTop = std::max(dollarStep, std::ceil(static_cast<double>(top) / 100.0 / dollarStep) * dollarStep);

  // The legend under the title, in as many rows as its labels need.
  const double left = 100, right = width - 30, lower = height - 60;
  cairo_set_font_size(cr, 11);
  struct LegendEntry {
    double x, y;
  };
  std::vector<LegendEntry> legend;
  double legendX = left, legendY = 60;
  for (const PlotSeries& series : plot.series) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, series.label.c_str(), &extents);
    // An entry takes 36 points for its line sample and gap, then its label. The first test keeps a
    // label too wide for any row from leaving an empty row before it.
    if (legendX > left && legendX + 36 + extents.x_advance > right) legendX = left, legendY += 16;
    legend.push_back({legendX, legendY});
    legendX += 36 + extents.x_advance + 24;
  }
  const double upper = legendY + 30;
  // Both lambdas map data to points; `day` and `dollars` are doubles, so nothing is cut to whole
  // numbers. cairo's y grows downward, hence the subtraction from `lower`.
  const auto x = [&](double day) { return left + (day - firstDay) / (lastDay - firstDay) * (right - left); };
  const auto y = [&](double dollars) { return lower - dollars / dollarTop * (lower - upper); };

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_size(cr, 16);
  Text(cr, left, 36, plot.title, 0);

  // Dollars up: a faint rule and a label at each step.
  cairo_set_font_size(cr, 10);
  // The half step of slack keeps rounding from dropping the topmost rule.
  for (int step = 0; step * dollarStep <= dollarTop + dollarStep / 2; ++step) {
    const double dollars = step * dollarStep;
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, left, y(dollars));
    cairo_line_to(cr, right, y(dollars));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, left - 6, y(dollars) + 3.5, DollarLabel(std::llround(dollars * 100)), 1);
  }
  // Years across: a tick and the year at the start of every one, or of every 2nd, 5th, 10th.
  const int firstYear = YearOfDay(firstDay), lastYear = YearOfDay(lastDay);
  // Short ranges give a step below one, which the cast turns to 0 and would stall the loop; the
  // maximum makes it 1. The years 2024 to 2054 count 31, so the step is 5.
  const int yearStep = std::max(1, static_cast<int>(NiceStep(lastYear - firstYear + 1, 12)));
  // Starts at a multiple of the step, 2020 for 2024 with a step of 5, so labels fall on round
  // years; those outside the range are skipped below.
  for (int year = (firstYear / yearStep) * yearStep; year <= lastYear + 1; year += yearStep) {
    const int day = DayOfYearStart(year);
    if (day < firstDay || day > lastDay) continue;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, x(day), lower);
    cairo_line_to(cr, x(day), lower + 5);
    cairo_stroke(cr);
    Text(cr, x(day), lower + 18, std::to_string(year), 0.5);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, left, upper);
  cairo_line_to(cr, left, lower);
  cairo_line_to(cr, right, lower);
  cairo_stroke(cr);

  for (const PlotMark& mark : plot.marks) {
    const double dash[] = {2, 2};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x(mark.day), upper);
    cairo_line_to(cr, x(mark.day), lower);
    cairo_stroke(cr);
    // The dash is state of the context and would carry over into later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
    Text(cr, x(mark.day) + 4, upper + 12, mark.label + " " + IsoDate(mark.day), 0);
  }

  for (std::size_t i = 0; i < plot.series.size(); ++i) {
    const PlotSeries& series = plot.series[i];
    if (series.points.empty()) continue;
    // The style follows the series' index, as in the legend below, so a series without points
    // still keeps its own style.
    UseStyle(cr, i);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, x(series.points[0].day), y(static_cast<double>(series.points[0].cents) / 100));
    for (const PlotPoint& p : series.points) cairo_line_to(cr, x(p.day), y(static_cast<double>(p.cents) / 100));
    cairo_stroke(cr);
  }

  cairo_set_font_size(cr, 11);
  for (std::size_t i = 0; i < plot.series.size(); ++i) {
    UseStyle(cr, i);
    cairo_move_to(cr, legend[i].x, legend[i].y);
    cairo_line_to(cr, legend[i].x + 30, legend[i].y);
    cairo_stroke(cr);
    // UseStyle left the series' grey as the source; labels are black.
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, legend[i].x + 36, legend[i].y + 4, plot.series[i].label, 0);
  }
}

}  // namespace

Result<std::string> PaintPlot(const Plot& plot, PlotFormat format, Paper paper) {
  const Result<std::string> fontFile = FindMonospaceFont();
  if (!fontFile) return Refusal{fontFile.message()};
  // The pages' own font, from its file: no font lookup that keeps caches of its own.
  bool outOfMemory = false;
  const OpenedFont font = OpenFontFace(*fontFile, outOfMemory);
  if (!font.face) {
    return Refusal{outOfMemory ? std::string("the chart could not be made: out of memory")
                               : "cannot load the font " + *fontFile};
  }
  // cairo writes here through a bare pointer, so `bytes` is declared before the surface and
  // outlives it on an early return.
  std::string bytes;
  double width = 792, height = 612;
  Surface surface;
  if (format == PlotFormat::Pdf) {
    const SheetGeometry sheet = GeometryOf(paper);
    width = sheet.height, height = sheet.width;  // landscape
    surface.reset(cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height));
    if (!plot.title.empty())
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, plot.title.c_str());
  } else if (format == PlotFormat::Svg) {
    surface.reset(cairo_svg_surface_create_for_stream(AppendBytes, &bytes, width, height));
  } else {
    surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1650, 1275));
  }
  Context cr(cairo_create(surface.get()));
  // Both factors come to about 2.083, so the drawing keeps its proportions and Draw still works in
  // points.
  if (format == PlotFormat::Png) cairo_scale(cr.get(), 1650 / width, 1275 / height);
  Draw(cr.get(), plot, width, height, font.face.get());
  // Read before the context goes: a failed drawing can leave the surface's own status untouched.
  const cairo_status_t drawn = cairo_status(cr.get());
  cr.reset();
  if (format == PlotFormat::Png && drawn == CAIRO_STATUS_SUCCESS) {
    if (cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
      return Refusal{"the chart could not be made: out of memory"};
  }
  // Finishing writes what is left of a PDF or SVG, so `bytes` is complete only after this.
  cairo_surface_finish(surface.get());
  const cairo_status_t finished = cairo_surface_status(surface.get());
  if (drawn != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS)
    return Refusal{std::string("the chart could not be made: ") +
                   cairo_status_to_string(drawn != CAIRO_STATUS_SUCCESS ? drawn : finished)};
  return bytes;
}

}  // namespace amortix::render
