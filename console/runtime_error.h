#pragma once
// A trapped run-time error: the program's error number (console/error_numbers.h)
// and a location number that tells where it happened (0 when none fits).

#include <stdexcept>
#include <string>

#include "console/error_numbers.h"

namespace amortix {

struct RuntimeError : std::runtime_error {
  int number;
  int location;
  RuntimeError(int number_, int location_, const std::string& what)
      : std::runtime_error(what), number(number_), location(location_) {}
};

}  // namespace amortix
