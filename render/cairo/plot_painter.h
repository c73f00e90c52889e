#pragma once
// The PDF module's drawing of a chart (render/balance_plot.h) with cairo,
// behind its entry in the module's table.

#include <string>

#include "base/result.h"
#include "render/balance_plot.h"
#include "render/paper.h"

namespace amortix::render {

// The chart's bytes in `format`, or why cairo could not make them.
Result<std::string> PaintPlot(const Plot& plot, PlotFormat format, Paper paper);

}  // namespace amortix::render
