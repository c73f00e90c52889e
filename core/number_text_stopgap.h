#pragma once
// Stand-in for NumberText until the picture formatter is in the tree: whole
// numbers exactly, others in up to 7 (single) or 15 (double) digits. Only the
// handlers and the settings file use it; it goes when the formatter lands.

#include <cmath>
#include <cstdio>
#include <string>

#include "console/picture_format.h"

namespace amortix::stopgap {

inline std::string NumberText(FormatValue value, NumberForm form) {
  const double v = value.number;
  char digits[64];
  if (std::fabs(v) < 1e15 && v == std::floor(v)) {
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(v));
  } else {
    std::snprintf(digits, sizeof digits, "%.*G", value.kind == FormatValue::Kind::Double ? 15 : 7, std::fabs(v));
  }
  const std::string sign = v < 0 ? "-" : (form == NumberForm::File ? "" : " ");
  return sign + digits + (form == NumberForm::Display ? " " : "");
}

}  // namespace amortix::stopgap
