#pragma once
// The analyses the command line writes as tables (CSV, JSON): the charts and
// the schedule of the printed reports, and the screen's savings chart.

#include <cstdint>

namespace amortix {

enum class Analysis : std::uint8_t {
  LoanChart,           // a line per year without extra payments
  SavingsChart,        // the printed savings chart's ladders
  ScreenSavingsChart,  // the screen savings chart's shorter ladders
  AcceleratedChart,    // a line per year with the loan's extra payments
  Schedule,            // every payment of the amortize schedule
};

}  // namespace amortix
