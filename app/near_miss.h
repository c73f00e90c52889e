#pragma once
// "Did you mean show?": the name a mistyped word most likely meant, for the
// command line's usage errors.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace amortix {

// Edits (a letter put in, taken out, changed, or two neighbours swapped)
// that turn `a` into `b`.
int EditDistance(std::string_view a, std::string_view b);

// The one of `names` that `word` most likely meant: the only name it begins,
// else the nearest within two edits (one for a word of up to four letters)
// that is nearer than every other and keeps a letter of the word. None when
// nothing is that close or two are equally close.
std::optional<std::string> NearestName(std::string_view word, const std::vector<std::string>& names);

}  // namespace amortix
