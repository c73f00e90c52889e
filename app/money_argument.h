#pragma once
// Amounts of money as a person types them on the command line: "4200",
// "4,200", "4,200.50", "17.6", with thousands separators only between
// groups of three digits and at most two decimals; no sign.

#include <cstdint>
#include <string_view>

#include "base/result.h"

namespace amortix {

// Whole cents of `text`, up to 90,000,000,000 dollars; the refusal says what is wrong.
Result<std::int64_t> ParseMoneyCents(std::string_view text);

}  // namespace amortix
