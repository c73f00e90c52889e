#include "app/near_miss.h"

#include <algorithm>
#include <numeric>

namespace amortix {

int EditDistance(std::string_view a, std::string_view b) {
  // Optimal string alignment: the rows for the two previous letters of `a`
  // are kept for a swap of neighbours.
  const std::size_t columns = b.size() + 1;
  std::vector<int> twoBack(columns), previous(columns), current(columns);
  std::iota(previous.begin(), previous.end(), 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int change = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        current[j] = std::min(current[j], twoBack[j - 2] + 1);
    }
    twoBack.swap(previous);
    previous.swap(current);
  }
  return previous[b.size()];
}

std::optional<std::string> NearestName(std::string_view word, const std::vector<std::string>& names) {
  if (word.empty()) return std::nullopt;
  std::vector<std::string> begun;
  for (const std::string& name : names) {
    if (name.size() > word.size() && name.starts_with(word)) begun.push_back(name);
  }
  if (begun.size() == 1) return begun.front();

  const int limit = word.size() <= 4 ? 1 : 2;
  std::optional<std::string> nearest;
  int best = limit + 1;
  bool tied = false;
  for (const std::string& name : names) {
    const int distance = EditDistance(word, name);
    if (distance < best) {
      best = distance;
      nearest = name;
      tied = false;
    } else if (distance == best) {
      tied = true;
    }
  }
  // A guess keeps at least one letter of the word: -f is not a slip of -h.
  const std::size_t letters = word.size() - std::min(word.find_first_not_of('-'), word.size());
  if (tied || best == 0 || static_cast<std::size_t>(best) >= letters) return std::nullopt;
  return nearest;
}

}  // namespace amortix
