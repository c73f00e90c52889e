#pragma once
// Comma-separated values as spreadsheets read them (RFC 4180): fields
// separated by commas, records ended by CR LF, a field holding a comma, a
// double quote or a line break enclosed in double quotes with its quotes
// doubled. Numbers use '.' and no thousands separators.

#include <string>
#include <string_view>
#include <vector>

namespace amortix::csv {

// One field, quoted when it needs to be.
std::string Field(std::string_view text);

// Appends one record of fields (quoted as needed) and its CR LF.
void AppendRecord(std::string& out, const std::vector<std::string>& fields);

// Money with two decimals ("1234.50", "-0.25"), through the picture formatter.
std::string Money(double amount);
// A whole count or year ("360"), through the number formatter.
std::string Count(float value);
// A date as YYYY-MM-DD; empty when any part is 0.
std::string Date(float month, float day, float year);

}  // namespace amortix::csv
