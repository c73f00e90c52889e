#include <algorithm>
#include <tuple>

#include "render/page_model.h"

namespace amortix::render {
namespace {

// Adds a rectangle for every run of set bits in `bits` (most significant bit
// first), `unit` wide a bit, from `x`. Ink goes only on the sheet: a dot that
// reaches past its edge is cut there, and one that starts beyond it leaves
// none, as on paper.
template <typename BitAt>
void AddRuns(std::vector<InkRect>& rects, int count, const BitAt& bitAt, int x, int y, int unit, int height) {
  if (y < 0 || y >= kPageHeight || x < 0) return;
  height = std::min(height, kPageHeight - y);
  int start = -1;
  for (int i = 0; i <= count; ++i) {
    const bool set = i < count && bitAt(i);
    if (set && start < 0) start = i;
    if (!set && start >= 0) {
      const int left = x + start * unit;
      const int right = std::min(x + i * unit, kPageWidth);
      if (right > left) rects.push_back({left, y, right - left, height});
      start = -1;
    }
  }
}

}  // namespace

std::vector<InkRect> InkRects(const Page& page) {
  std::vector<InkRect> rows;
  for (const BitImage& image : page.images) {
    const int columns = static_cast<int>(image.columns.size());
    for (int dot = 0; dot < 8; ++dot) {
      const auto bitAt = [&](int c) { return (image.columns[static_cast<std::size_t>(c)] >> (7 - dot)) & 1; };
      AddRuns(rows, columns, bitAt, image.x, image.top + dot * image.dotHeight, image.columnWidth, image.dotHeight);
    }
  }
  for (const RasterRow& row : page.rasterRows) {
    const auto bitAt = [&](int i) { return (row.bits[static_cast<std::size_t>(i / 8)] >> (7 - i % 8)) & 1; };
    AddRuns(rows, static_cast<int>(row.bits.size()) * 8, bitAt, row.x, row.top, row.pixelSize, row.pixelSize);
  }
  // Equal runs one below the other become one rectangle.
  std::sort(rows.begin(), rows.end(), [](const InkRect& a, const InkRect& b) {
    return std::tie(a.x, a.width, a.y, a.height) < std::tie(b.x, b.width, b.y, b.height);
  });
  std::vector<InkRect> merged;
  for (const InkRect& rect : rows) {
    if (!merged.empty()) {
      InkRect& last = merged.back();
      if (last.x == rect.x && last.width == rect.width && rect.y <= last.y + last.height) {
        last.height = std::max(last.height, rect.y + rect.height - last.y);
        continue;
      }
    }
    merged.push_back(rect);
  }
  return merged;
}

}  // namespace amortix::render
