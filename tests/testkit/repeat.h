#pragma once
// A text written `count` times over: a rule of box characters as a row shows
// it, a run of printer bytes.

#include <string>
#include <string_view>

namespace amortix::testkit {

inline std::string Repeat(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

}  // namespace amortix::testkit
