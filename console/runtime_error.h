#pragma once
// A trapped run-time error: the program's error number (24 device timeout,
// 25 device fault, 27 out of paper, 53 file not found, 55 file already open,
// 57 device I/O error, 62 input past end of file, 70 permission denied,
// 71 disk not ready; 5 and 13 from the formatter) and a location number
// that tells where it happened (0 when none fits).

#include <stdexcept>
#include <string>

namespace amortix {

struct RuntimeError : std::runtime_error {
  int number;
  int location;
  RuntimeError(int number_, int location_, const std::string& what)
      : std::runtime_error(what), number(number_), location(location_) {}
};

}  // namespace amortix
