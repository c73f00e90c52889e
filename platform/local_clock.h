#pragma once
// The machine's clock in local time, as the platforms report it.

#include <string>

namespace amortix {

// The local time now, laid out by a strftime format ("%H:%M:%S", "%m-%d-%Y").
std::string LocalTimeText(const char* format);

}  // namespace amortix
