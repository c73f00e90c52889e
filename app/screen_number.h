#pragma once
// Numbers given on the command line for the fields of the screens, read as
// each field's editor takes them: money as app/money_argument.h reads it
// (digits, thousands separators, at most two decimals), a term with up to
// three decimals, a rate with up to five (the field types four, the loan
// keeps five), months and counts whole; never a
// sign or an exponent, and a decimal the field has no place for is refused
// rather than rounded away.

#include <CLI/CLI.hpp>
#include <string>

#include "base/result.h"

namespace amortix {

enum class ScreenField { Money, Term, Rate, Count, Month };

// The value of `text` given with `flag`; refused with the line naming both.
Result<double> ReadScreenNumber(const std::string& flag, const std::string& text, ScreenField field);

// The same as a CLI11 check of an option's text, which it rewrites as the
// plain decimal the option then reads ("4,200.50" as "4200.5").
CLI::Validator ScreenNumberCheck(ScreenField field);

// A value the user gave, as a message shows it: quoted as git quotes a name
// when it holds a control character, in double quotes when it holds a blank.
std::string GivenText(const std::string& text);

}  // namespace amortix
