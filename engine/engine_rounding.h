#pragma once
// Cent rounding used by the engine for every stored money sum and
// difference: floor(x * 100 + 0.5) / 100 in double precision, so halves
// round upwards for negative amounts too (-0.005 becomes 0.00).

#include <cmath>

namespace amortix::engine_internal {

inline double RoundCents(double x) { return std::floor(x * 100.0 + 0.5) / 100.0; }

}  // namespace amortix::engine_internal
