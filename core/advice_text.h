#pragma once
// The advice on extra payments: three paragraphs that the third text screen
// of the screen reports and the printed loan/savings report both show, so
// screen and paper always say the same.

#include <vector>

namespace amortix {

struct AdviceParagraph {
  int screenRow;      // row of the heading on the advice screen
  int headingColumn;  // column of the heading, on the screen and on paper
  const char* heading;
  std::vector<const char*> lines;  // the first line is indented further than the rest
};

const std::vector<AdviceParagraph>& AdviceParagraphs();

}  // namespace amortix
