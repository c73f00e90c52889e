#pragma once
// Comma-separated values as spreadsheets read them (RFC 4180): fields
// separated by commas, records ended by CR LF, a field holding a comma, a
// double quote or a line break enclosed in double quotes with its quotes
// doubled. Numbers use '.' and no thousands separators.
//
// The Append functions write straight into one output buffer with integer
// arithmetic; their text is the picture formatter's, byte for byte (the
// rare value outside their fast range goes through the picture formatter).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace amortix::csv {

// One field, quoted when it needs to be.
std::string Field(std::string_view text);
void AppendField(std::string& out, std::string_view text);

// Appends one record of fields (quoted as needed) and its CR LF.
void AppendRecord(std::string& out, const std::vector<std::string>& fields);

// Money with two decimals ("1234.50", "-0.25"): the picture
// "################.##" without its leading blanks.
void AppendCents(std::string& out, std::int64_t cents);
void AppendMoney(std::string& out, double amount);
std::string Money(double amount);

// A whole count or year ("360"), as the number formatter writes it to a file.
void AppendCount(std::string& out, float value);
std::string Count(float value);

// A date as YYYY-MM-DD; nothing when any part is 0.
void AppendDate(std::string& out, float month, float day, float year);
std::string Date(float month, float day, float year);

// The same fields written at `at`, returning the end, for a record built
// in place: at most kMostNumberBytes each.
inline constexpr int kMostNumberBytes = 48;
char* PutCents(char* at, std::int64_t cents);
char* PutMoney(char* at, double amount);
char* PutCount(char* at, float value);
char* PutWhole(char* at, int value);
char* PutDate(char* at, float month, float day, float year);

}  // namespace amortix::csv
