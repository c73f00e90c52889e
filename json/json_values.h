#pragma once
// The values of the JSON outputs, written with nlohmann-json: money as a
// number of dollars with at most two decimals (from whole cents, half a
// cent up, as every figure of the program), counts and terms as the numbers
// the loan file holds (7 significant digits), dates as "YYYY-MM-DD" or
// null, keys in the order they are set, so the shape reads as documented
// in amortix(1).

#include <cstdint>
#include <nlohmann/json.hpp>

namespace amortix::json {

using Json = nlohmann::ordered_json;

Json Money(double amount);
Json Cents(std::int64_t cents);
// A single-precision count or term as the decimal the loan file writes
// (19.28 rather than 19.280000686645508); whole values are integers.
Json Number(float value);
// A rate or any other double as it is.
Json Number(double value);
Json Date(float month, float day, float year);

}  // namespace amortix::json
