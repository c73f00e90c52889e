/*
 * Checks both outcomes of Result through two small functions that refuse odd numbers and empty
 * strings, and that a value which cannot be copied can be taken out.
 */
#include "base/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace amortix {
namespace {

Result<int> Half(int n) {
  if (n % 2 != 0) return Refusal{"odd"};
  return n / 2;
}

Result<void> NotEmpty(const std::string& s) {
  if (s.empty()) return Refusal{"empty"};
  return {};
}

TEST(Result, HoldsTheValueOrTheRefusalsMessage) {
  Result<int> half = Half(8);
  ASSERT_TRUE(half.ok());
  EXPECT_EQ(*half, 4);
  Result<int> odd = Half(7);
  EXPECT_FALSE(odd);
  EXPECT_EQ(odd.message(), "odd");

  EXPECT_TRUE(NotEmpty("x").ok());
  Result<void> empty = NotEmpty("");
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.message(), "empty");
}

TEST(Result, AValueThatOnlyMovesComesOut) {
  Result<std::unique_ptr<int>> r = std::make_unique<int>(5);
  // std::move picks the value() that returns an rvalue; the pointer could not be copied out
  // through the others.
  std::unique_ptr<int> p = std::move(r).value();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(*p, 5);
}

}  // namespace
}  // namespace amortix
